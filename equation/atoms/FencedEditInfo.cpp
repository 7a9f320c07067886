#include "equation/atoms/FencedEditInfo.h"

#include "equation/atoms/FencedAtom.h"

namespace {

// The positions an item takes in the group's numbering.
int ItemStops(const TMathAtom* AItem)
{
    const TCustomMathEditInfo* info = AItem ? AItem->EditInfo() : nullptr;
    if (!info)
        return 0;
    return info->Stops() + (info->AfterItemStopInclude() ? 0 : 1);
}

} // namespace

TMathFencedEditInfo::TMathFencedEditInfo(TMathFencedAtom* AAtom) : TCustomMathEditInfo(AAtom) {}

const TMathFencedAtom& TMathFencedEditInfo::Fenced() const
{
    return static_cast<const TMathFencedAtom&>(*FAtom);
}

int TMathFencedEditInfo::CountBaseStops(bool, const TCustomEquationProperties*)
{
    int stops = 1;
    for (const TMathAtom* item : Fenced().List())
        stops += ItemStops(item);
    return stops;
}

void TMathFencedEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    if (AValue <= 0) {
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
        return;
    }
    int rest = AValue - 1;
    for (TMathAtom* item : Fenced().List()) {
        const int stops = ItemStops(item);
        if (rest < stops) {
            TCustomMathEditInfo& info = *item->EditInfo();
            if (rest == info.Stops())
                AStop = TStopProperties::Create(item, stAfterItem, 0);
            else
                info.GetStopByValue(rest, AStop);
            return;
        }
        rest -= stops;
    }
    AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

int TMathFencedEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    if (AStop.Atom == FAtom)
        return AStop.StopType == stAfterBase || AStop.StopType == stAfterItem ? FBaseStops : 0;
    int count = 1;
    for (const TMathAtom* item : Fenced().List()) {
        const TCustomMathEditInfo* info = item ? item->EditInfo() : nullptr;
        if (info && item->IsOwner(AStop.Atom)) {
            if (AStop.Atom == item && AStop.StopType == stAfterItem && !info->AfterItemStopInclude())
                return count + info->Stops();
            return count + info->GetStopValue(AStop);
        }
        count += ItemStops(item);
    }
    return 0;
}

void TMathFencedEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                          bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    for (TMathAtom* item : Fenced().List()) {
        if (item && item->EditInfo())
            item->EditInfo()->FindNearestStop(AX, AY, AStop, ADistance, true, AWithScripts, AScriptsAllowed);
    }
}

void TMathFencedEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    for (TMathAtom* item : Fenced().List()) {
        if (item && item->EditInfo())
            item->EditInfo()->Clear();
    }
}
