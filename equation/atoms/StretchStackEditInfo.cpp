/*
 * Handles caret movement through a stretchy stack, reading the stack atom and its view info.
 * Children() lists the under atom before the over atom, the reverse of the atom's own order.
 * FindNearestStop takes the base class's own stops first and then offers one child's stops.
 * GetStopVertFromChild moves the caret directly between the two children.
 */
#include "equation/atoms/StretchStackEditInfo.h"

#include "equation/atoms/StretchStackAtom.h"
#include "equation/atoms/StretchStackViewInfo.h"

TMathStretchStackEditInfo::TMathStretchStackEditInfo(TMathStretchStackAtom* AAtom)
    : TMathChildrenEditInfo(AAtom)
{}

const TMathStretchStackAtom& TMathStretchStackEditInfo::Stack() const
{
    return static_cast<const TMathStretchStackAtom&>(*FAtom);
}

std::vector<TMathAtom*> TMathStretchStackEditInfo::Children() const
{
    // Under first, so the under atom's stops come before the over atom's.
    return {Stack().Under(), Stack().Over()};
}

void TMathStretchStackEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                                bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    const TMathStretchStackAtom& stack = Stack();
    const TMathAtom* child = stack.Over() ? stack.Over() : stack.Under();
    if (stack.Over() && stack.Under()) {
        const auto* view = dynamic_cast<const TMathStretchStackViewInfo*>(FAtom->ViewInfo());
        // The axis as an absolute y; without a stack view info it is 0. For example, with OffsetY
        // 100 and Axis -12, axisY is 88, so a point at y 90 goes to the under atom.
        const int axisY = view ? view->OffsetY() + view->Axis() : 0;
        child = AY > axisY ? stack.Under() : stack.Over();
    }
    OfferChildStop(child, AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
}

bool TMathStretchStackEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop,
                                                     TMathAtom* AChild, int AY)
{
    const TMathStretchStackAtom& stack = Stack();
    const TMathAtom* target = nullptr;
    // Only moving from one child to the other is handled here; every other move goes to the base
    // class.
    if (AUp && AChild && AChild == stack.Under())
        target = stack.Over();
    else if (!AUp && AChild && AChild == stack.Over())
        target = stack.Under();
    TCustomMathEditInfo* info = target ? target->EditInfo() : nullptr;
    if (!info)
        return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
    int distance = 0;
    // The target's nearest stop under the same x and y, with after-item stops but no scripts. The
    // distance is not used, and the move always succeeds.
    info->FindNearestStop(AX, AY, AStop, distance, true, false, false);
    return true;
}
