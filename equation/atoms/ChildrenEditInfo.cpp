/*
 * Numbers the caret stops of an atom whose body is its children in sequence. Value 0 is the stop
 * before the body, then each child takes a block of ScriptStops values in Children order, and past
 * the last block comes the stop after the body. GetBaseStop and GetBaseStopValue convert in
 * opposite directions over this same walk, so they must stay in step. GetBaseStopValue answers
 * FBaseStops for the stop after the body.
 */
#include "equation/atoms/ChildrenEditInfo.h"

#include "equation/foundations/MathAtom.h"

int TMathChildrenEditInfo::CountBaseStops(bool /*ACanUseViewInfo*/,
                                          const TCustomEquationProperties* /*AProperties*/)
{
    // The count starts at 1 to cover the stop before the body.
    int stops = 1;
    for (const TMathAtom* child : Children())
        stops += ScriptStops(child);
    return stops;
}

void TMathChildrenEditInfo::GetBaseStop(int AValue, TStopProperties& AStop)
{
    if (AValue <= 0) {
        AStop = TStopProperties::Create(FAtom, stBeforeBase, 0);
        return;
    }
    // With children of 3 and 2 stops, values 1 to 3 fall in the first child, 4 and 5 in the
    // second, and 6 or more give the stop after the body.
    int rest = AValue - 1;
    for (TMathAtom* child : Children()) {
        const int stops = ScriptStops(child);
        if (rest < stops) {
            TCustomMathEditInfo& info = *child->EditInfo();
            // A position equal to the child's own stop count is the after-item stop that the
            // child's numbering leaves out.
            if (rest == info.Stops())
                AStop = TStopProperties::Create(child, stAfterItem, 0);
            else
                info.GetStopByValue(rest, AStop);
            return;
        }
        rest -= stops;
    }
    AStop = TStopProperties::Create(FAtom, stAfterBase, 0);
}

int TMathChildrenEditInfo::GetBaseStopValue(const TStopProperties& AStop) const
{
    // For the atom's own stops, an after stop maps to FBaseStops and any other stop type maps to
    // 0.
    if (AStop.Atom == FAtom)
        return AStop.StopType == stAfterBase || AStop.StopType == stAfterItem ? FBaseStops : 0;
    int count = 1;
    for (const TMathAtom* child : Children()) {
        const TCustomMathEditInfo* info = child ? child->EditInfo() : nullptr;
        // The first child whose IsOwner accepts the stop's atom holds the stop; null children are
        // skipped.
        if (info && child->IsOwner(AStop.Atom)) {
            // This mirrors GetBaseStop: a child's after-item stop that falls outside its numbering
            // counts as one past its stops.
            if (AStop.Atom == child && AStop.StopType == stAfterItem && !info->AfterItemStopInclude())
                return count + info->Stops();
            return count + info->GetStopValue(AStop);
        }
        count += ScriptStops(child);
    }
    // A stop inside the atom but in no child maps to FBaseStops; a stop outside the atom throws.
    if (!FAtom->IsOwner(AStop.Atom))
        throw EMathEditException(QStringLiteral("Invalid GetStopValue"));
    return FBaseStops;
}

void TMathChildrenEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                            bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    // The atom's own stops are searched first. A child replaces the result only when strictly
    // nearer, so on a tie the earlier candidate wins.
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    for (const TMathAtom* child : Children())
        OfferChildStop(child, AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
}

void TMathChildrenEditInfo::Clear()
{
    TCustomMathEditInfo::Clear();
    for (const TMathAtom* child : Children()) {
        // Clears the atom's own info first, then each child's; children without edit info are
        // skipped.
        if (TCustomMathEditInfo* info = child ? child->EditInfo() : nullptr)
            info->Clear();
    }
}

void TMathChildrenEditInfo::OfferChildStop(const TMathAtom* AChild, int AX, int AY, TStopProperties& AStop,
                                           int& ADistance, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo* info = AChild ? AChild->EditInfo() : nullptr;
    if (!info)
        return;
    TStopProperties stop;
    int distance = 0;
    // Children are always searched with their after-item stops, whatever AWithAfterItem says.
    info->FindNearestStop(AX, AY, stop, distance, true, AWithScripts, AScriptsAllowed);
    if (distance < ADistance) {
        AStop = stop;
        ADistance = distance;
    }
}
