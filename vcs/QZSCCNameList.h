#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

// The file names of one provider call as UTF-8, with the pointer array and count handed
// over as they stand.
class TQZNamePointerList
{
public:
    explicit TQZNamePointerList(const QStringList& ANames)
    {
        FNames.reserve(std::size_t(ANames.size()));
        for (const QString& name : ANames)
            FNames.push_back(name.toUtf8());
        FItems.reserve(FNames.size());
        for (const QByteArray& name : FNames)
            FItems.push_back(name.constData());
    }

    int32_t Count() const { return int32_t(FItems.size()); }
    const char* const* Items() const { return FItems.data(); }

private:
    std::vector<QByteArray> FNames;
    std::vector<const char*> FItems;
};
