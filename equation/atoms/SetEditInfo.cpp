/*
 * Supplies the caret stops of a set atom and vertical moves between its children.
 * `FindNearestStop` picks one child by comparing the point with the over and under bands that the
 * set's view info records during layout. `GetStopVertFromChild` moves the caret up into the over
 * atom or down into the under atom, and falls back to the default when there is nowhere to go.
 */
#include "equation/atoms/SetEditInfo.h"

#include "equation/atoms/SetAtom.h"
#include "equation/atoms/SetViewInfo.h"

TMathSetEditInfo::TMathSetEditInfo(TMathSetAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

const TMathSetAtom& TMathSetEditInfo::Set() const
{
    return static_cast<const TMathSetAtom&>(*FAtom);
}

std::vector<TMathAtom*> TMathSetEditInfo::Children() const
{
    // The stops are ordered base, under, over.
    return {Set().Base(), Set().Under(), Set().Over()};
}

void TMathSetEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                       bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    // The set's own stops are offered first, and then those of one chosen child.
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    const TMathSetAtom& set = Set();
    const auto* view = dynamic_cast<const TMathSetViewInfo*>(FAtom->ViewInfo());
    // Without a view info the offset is 0 and no band test can pass, so the base is always the
    // child chosen.
    const int offsetY = view ? view->OffsetY() : 0;
    const TMathAtom* child = set.Base();
    // `OverY` and `UnderY` are relative to the set's origin, so the view's offset is added before
    // they are compared with the point.
    if (set.Over() && view && AY <= offsetY + view->OverY())
        child = set.Over();
    else if (set.Under() && view && AY >= offsetY + view->UnderY())
        child = set.Under();
    OfferChildStop(child, AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
}

bool TMathSetEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                            int AY)
{
    const TMathSetAtom& set = Set();
    const TMathAtom* target = nullptr;
    // From the under atom or the base, up goes to the over atom. From the over atom or the base,
    // down goes to the under atom. Any other case leaves no target.
    if (AChild && (AChild == set.Under() || AChild == set.Base()) && AUp)
        target = set.Over();
    else if (AChild && (AChild == set.Over() || AChild == set.Base()) && !AUp)
        target = set.Under();
    TCustomMathEditInfo* info = target ? target->EditInfo() : nullptr;
    // When there is no target, or the target has no edit info yet, the default vertical move is
    // used.
    if (!info)
        return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
    int distance = 0;
    // The target's nearest stop to the point is taken, with its after-item stop included. The
    // result is true whatever distance comes back.
    info->FindNearestStop(AX, AY, AStop, distance, true, false, false);
    return true;
}
