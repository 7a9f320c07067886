#pragma once

#include "core/QZSystemEnums.h"
#include "project/model/QZLocation.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TQZDataAbstractionLayer;

// A store class as the registry keeps it: its media type, its class function
// CanOpenLocation and its constructor.
struct TQZDALClass
{
    QString MediaType;
    std::function<bool(const QString& ALocation)> CanOpenLocation;
    std::function<std::unique_ptr<TQZDataAbstractionLayer>()> Create;

    template <class TStore> static TQZDALClass Of()
    {
        return {TStore::MediaType(), &TStore::CanOpenLocation, [] {
                    return std::make_unique<TStore>();
                }};
    }
};

// Store classes by media type; media types compare without regard to letter case.
class TQZDALRegistry
{
public:
    // Keeps the first class registered under a media type.
    void Register(const TQZDALClass& AClass);
    // An empty media type gives the first registered class. Raises EQZAssertion
    // when nothing is registered or the media type is unknown.
    const TQZDALClass& Find(const QString& AMediaType) const;
    bool IsEmpty() const { return FClasses.empty(); }

private:
    std::vector<TQZDALClass> FClasses;
};

// The process-wide registry.
TQZDALRegistry& DALRegistry();
void RegisterDALClass(const TQZDALClass& AClass);
const TQZDALClass& FindDALClass(const QString& AMediaType);

// A store of the location's class with the project opened; nullptr when the
// class cannot open the location or the project fails to open, so that no
// half-open store reaches the caller. The registry's failures raise.
std::unique_ptr<TQZDataAbstractionLayer>
OpenDALForLocation(const QString& ALocation, TQZProjectOpenFlags AOpenFlags, const QByteArray& APassword);
