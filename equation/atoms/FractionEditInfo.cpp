#include "equation/atoms/FractionEditInfo.h"

#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/FractionViewInfo.h"

namespace {

// Offers the child's nearest stop when it is nearer than the one found so far.
void OfferChildStop(const TMathAtom* AChild, int AX, int AY, TStopProperties& AStop, int& ADistance,
                    bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo* info = AChild ? AChild->EditInfo() : nullptr;
    if (!info)
        return;
    TStopProperties stop;
    int distance = 0;
    info->FindNearestStop(AX, AY, stop, distance, true, AWithScripts, AScriptsAllowed);
    if (distance < ADistance) {
        AStop = stop;
        ADistance = distance;
    }
}

} // namespace

TMathFracEditInfo::TMathFracEditInfo(TMathFracAtom* AAtom) : TCustomMathEditInfo(AAtom) {}

const TMathFracAtom& TMathFracEditInfo::Fraction() const
{
    return static_cast<const TMathFracAtom&>(*FAtom);
}

int TMathFracEditInfo::CountBaseStops(bool, const TCustomEquationProperties*)
{
    return 1 + ScriptStops(Fraction().Nominator()) + ScriptStops(Fraction().Denominator());
}

void TMathFracEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    if (AValue <= 0) {
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
        return;
    }
    int rest = AValue - 1;
    for (TMathAtom* child : {Fraction().Nominator(), Fraction().Denominator()}) {
        const int stops = ScriptStops(child);
        if (rest < stops) {
            child->EditInfo()->GetStopByValue(rest, AStop);
            return;
        }
        rest -= stops;
    }
    AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

int TMathFracEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    int before = 1;
    for (const TMathAtom* child : {Fraction().Nominator(), Fraction().Denominator()}) {
        if (child && child->EditInfo() && child->IsOwner(AStop.Atom))
            return before + child->EditInfo()->GetStopValue(AStop);
        before += ScriptStops(child);
    }
    if (AStop.Atom == FAtom && (AStop.StopType == stAfterBase || AStop.StopType == stAfterItem))
        return FBaseStops;
    return 0;
}

void TMathFracEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                        bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    const TMathFracAtom& fraction = Fraction();
    if (fraction.IsSlashKind()) {
        OfferChildStop(fraction.Nominator(), AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
        OfferChildStop(fraction.Denominator(), AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
        return;
    }
    const auto* view = dynamic_cast<const TMathFracViewInfo*>(FAtom->ViewInfo());
    const int axisY = view ? view->OffsetY() + view->Axis() : 0;
    OfferChildStop(AY <= axisY ? fraction.Nominator() : fraction.Denominator(), AX, AY, AStop, ADistance,
                   AWithScripts, AScriptsAllowed);
}

bool TMathFracEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                             int AY)
{
    const TMathFracAtom& fraction = Fraction();
    const TMathAtom* target = nullptr;
    if (AUp && AChild && AChild == fraction.Denominator())
        target = fraction.Nominator();
    else if (!AUp && AChild && AChild == fraction.Nominator())
        target = fraction.Denominator();
    TCustomMathEditInfo* info = target ? target->EditInfo() : nullptr;
    if (!info)
        return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
    int distance = 0;
    info->FindNearestStop(AX, AY, AStop, distance, true, false, false);
    return true;
}

void TMathFracEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    for (const TMathAtom* child : {Fraction().Nominator(), Fraction().Denominator()}) {
        if (TCustomMathEditInfo* info = child ? child->EditInfo() : nullptr)
            info->Clear();
    }
}
