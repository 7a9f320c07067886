/*
 * Keeps tab hit regions in a list ordered newest first and found by scanning for an equal
 * rectangle; Add puts an entry at the front and Trim then drops from the back, so the entries
 * added longest ago go first.
 */
#include "controls/tabs/TQZTBXTabRegionCache.h"

#include "core/delphi/Exceptions.h"

const QRegion* TQZTBXTabRegionCache::Find(const TRect& ARect) const
{
    for (const TQZTBXTabRegionCacheItem& item : FItems) {
        if (item.TabRect == ARect)
            return &item.TabRegion;
    }
    return nullptr;
}

void TQZTBXTabRegionCache::Add(const TRect& ARect, const QRegion& ARegion)
{
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->TabRect == ARect) {
            it->TabRegion = ARegion;
            // Moving the existing node keeps a re-added rectangle newest without a second entry,
            // so the count does not grow and no trim is needed.
            FItems.splice(FItems.begin(), FItems, it);
            return;
        }
    }
    FItems.push_front({ARect, ARegion});
    Trim();
}

void TQZTBXTabRegionCache::SetCapacity(int Value)
{
    if (Value < -1 || Value == 0)
        throw EQZException(QStringLiteral("Capacity must be -1 (to cache all regions) or > 0"));
    if (Value == FCapacity)
        return;
    FCapacity = Value;
    Trim();
}

void TQZTBXTabRegionCache::Trim()
{
    if (FCapacity == -1)
        return;
    while (Count() > FCapacity)
        FItems.pop_back();
}
