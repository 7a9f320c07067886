#pragma once

#include "gfx/TRect.h"

#include <QRegion>
#include <list>

// One tab rectangle with the hit region made for it.
struct TQZTBXTabRegionCacheItem
{
    TRect TabRect{-1, -1, -1, -1};
    QRegion TabRegion;
};

// Tab regions by rectangle, newest first, at most Capacity of them (-1: all).
class TQZTBXTabRegionCache
{
public:
    // The region of the first entry with an equal rectangle, or none; finding does not
    // reorder.
    const QRegion* Find(const TRect& ARect) const;
    // The new entry goes to the front; an entry with an equal rectangle moves there and
    // takes the new region. The oldest entries beyond the capacity are dropped.
    void Add(const TRect& ARect, const QRegion& ARegion);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

    int Capacity() const { return FCapacity; }
    // -1 or a positive value; anything else raises.
    void SetCapacity(int Value);

private:
    void Trim();

    std::list<TQZTBXTabRegionCacheItem> FItems;
    int FCapacity = 1;
};
