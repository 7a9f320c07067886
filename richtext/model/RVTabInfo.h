#pragma once

#include <QString>
#include <vector>

namespace rv {

enum TRVTabAlign
{
    rvtaLeft,
    rvtaRight,
    rvtaCenter
};

struct TRVTabInfo
{
    int Position = 0;
    TRVTabAlign Align = rvtaLeft;
    QString Leader;

    friend bool operator==(const TRVTabInfo&, const TRVTabInfo&) = default;
};

// A paragraph's tab stops, kept in order of position.
class TRVTabInfos
{
public:
    int Count() const { return int(FItems.size()); }
    const TRVTabInfo& operator[](int index) const { return FItems.at(std::size_t(index)); }

    // Inserts behind every tab stop at the same or a smaller position.
    void Add(const TRVTabInfo& tab);
    void Add(int position, TRVTabAlign align, const QString& leader = QString());
    void Delete(int index);
    void Clear() { FItems.clear(); }

    friend bool operator==(const TRVTabInfos&, const TRVTabInfos&) = default;

private:
    std::vector<TRVTabInfo> FItems;
};

} // namespace rv
