#include "equation/atoms/BaseEditInfo.h"

#include "equation/atoms/BaseAtom.h"

TMathBaseEditInfo::TMathBaseEditInfo(TMathBaseAtom* AAtom) : TCustomMathEditInfo(AAtom) {}

TCustomMathEditInfo* TMathBaseEditInfo::BaseInfo() const
{
    const TMathAtom* base = static_cast<const TMathBaseAtom&>(*FAtom).Base();
    return base ? base->EditInfo() : nullptr;
}

int TMathBaseEditInfo::CountBaseStops(bool /*ACanUseViewInfo*/,
                                      const TCustomEquationProperties* /*AProperties*/)
{
    const TCustomMathEditInfo* base = BaseInfo();
    if (!base)
        return 1;
    return base->Stops() + 1 + (base->AfterItemStopInclude() ? 0 : 1);
}

void TMathBaseEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    TCustomMathEditInfo* base = BaseInfo();
    if (AValue <= 0)
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
    else if (base && AValue < FBaseStops)
        base->GetStopByValue(AValue - 1, AStop);
    else
        AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

int TMathBaseEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    if (AStop.Atom == FAtom && AStop.StopType == stBeforeBase)
        return 0;
    const TMathAtom* base = static_cast<const TMathBaseAtom&>(*FAtom).Base();
    if (const TCustomMathEditInfo* info = BaseInfo(); info && base->IsOwner(AStop.Atom))
        return info->GetStopValue(AStop) + 1;
    return FBaseStops;
}

void TMathBaseEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                        bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    TCustomMathEditInfo* base = BaseInfo();
    if (!base)
        return;
    TStopProperties stop;
    int distance = 0;
    base->FindNearestStop(AX, AY, stop, distance, true, AWithScripts, AScriptsAllowed);
    if (distance < ADistance) {
        AStop = stop;
        ADistance = distance;
    }
}

void TMathBaseEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    if (TCustomMathEditInfo* base = BaseInfo())
        base->Clear();
}
