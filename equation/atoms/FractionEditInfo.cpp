/*
 * Caret navigation for a fraction. Children lists both children in order, null entries included.
 * The two overrides choose which child's stops to offer, from the pointer position or from the
 * direction of vertical movement.
 */
#include "equation/atoms/FractionEditInfo.h"

#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/FractionViewInfo.h"

TMathFracEditInfo::TMathFracEditInfo(TMathFracAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

const TMathFracAtom& TMathFracEditInfo::Fraction() const
{
    return static_cast<const TMathFracAtom&>(*FAtom);
}

std::vector<TMathAtom*> TMathFracEditInfo::Children() const
{
    // Unlike the atom's own Children, this keeps null entries, so the list always has two items.
    return {Fraction().Nominator(), Fraction().Denominator()};
}

void TMathFracEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                        bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    const TMathFracAtom& fraction = Fraction();
    // Slash kinds set the children side by side, so both are offered instead of splitting at the
    // axis.
    if (fraction.IsSlashKind()) {
        OfferChildStop(fraction.Nominator(), AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
        OfferChildStop(fraction.Denominator(), AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
        return;
    }
    const auto* view = dynamic_cast<const TMathFracViewInfo*>(FAtom->ViewInfo());
    // Without a fraction view the axis is taken as 0, so only points at or above y 0 reach the
    // numerator.
    const int axisY = view ? view->OffsetY() + view->Axis() : 0;
    // A point exactly on the axis counts as the numerator.
    OfferChildStop(AY <= axisY ? fraction.Nominator() : fraction.Denominator(), AX, AY, AStop, ADistance,
                   AWithScripts, AScriptsAllowed);
}

bool TMathFracEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                             int AY)
{
    const TMathFracAtom& fraction = Fraction();
    const TMathAtom* target = nullptr;
    // Movement crosses only the middle of the fraction. Going up from the numerator, down from the
    // denominator, or into a child without edit info is left to the base.
    if (AUp && AChild && AChild == fraction.Denominator())
        target = fraction.Nominator();
    else if (!AUp && AChild && AChild == fraction.Nominator())
        target = fraction.Denominator();
    TCustomMathEditInfo* info = target ? target->EditInfo() : nullptr;
    if (!info)
        return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
    // The distance is discarded: the nearest stop in the target is taken whatever its distance,
    // with the after-item stop allowed and scripts excluded.
    int distance = 0;
    info->FindNearestStop(AX, AY, AStop, distance, true, false, false);
    return true;
}
