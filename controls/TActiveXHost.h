#pragma once

#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class TFunction;
class TTypeLibViewer;

// Makes the player widget of a class id.
using TActiveXFactory = std::function<QWidget*(QWidget* Parent)>;

// From now on AClassID makes its player with AFactory, in place of the one it had.
void RegisterActiveXClass(const QUuid& AClassID, TActiveXFactory AFactory);

// Holds a player made by class id, lists its properties, methods and events from its
// meta-object, and reads, writes and calls them by name.
class TActiveXHost : public QWidget
{
public:
    // Raises EQZException for a class id that no player is registered for.
    TActiveXHost(QWidget* AOwner, const QUuid& AClassID);
    ~TActiveXHost() override;

    QWidget* Control() const { return FControl; }
    QUuid ClassID() const { return FClassID; }
    const QStringList& Properties() const { return FProps; }
    const QStringList& Methods() const { return FMethods; }
    const QStringList& Events() const { return FEvents; }
    const TTypeLibViewer& TypeLibViewer() const { return *FTypeLibViewer; }

    // Unknown names and failing calls raise EQZException.
    QVariant GetPropertyValue(const QString& AName) const;
    void SetPropertyValue(const QString& AName, const QVariant& Value);
    QVariant InvokeMethod(const QString& AMethodName, const QVariantList& AParams = {});
    const TFunction* FindFunction(const QString& AMethodName) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QUuid FClassID;
    QWidget* FControl;
    QStringList FProps;
    QStringList FMethods;
    QStringList FEvents;
    std::unique_ptr<TTypeLibViewer> FTypeLibViewer;
};
