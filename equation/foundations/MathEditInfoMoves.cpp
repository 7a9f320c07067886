/*
 * Moves the caret inside a math atom. It turns each stop type into a point taken from the atom's
 * view info. It finds the stop whose x lies nearest a given x, among the atom's own stops and,
 * when asked, its scripts' stops. Vertical moves and line queries climb the owner chain, passing
 * each owner the child they came from; the first owner whose edit info answers wins.
 */
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathEditInfo.h"

#include <cstdlib>

// Every x is measured from the view's OffsetX, which is the before-base position. With OffsetX 40,
// BaseOffsetX 10, base width 30 and layout width 60, the stops fall at: before item 30, after base
// 70, after item 90. An atom without view info gives a default point.
QPoint TCustomMathEditInfo::GetStopPoint(TStopType AStopType, int AIndex) const
{
    const TCustomMathViewInfo* view = FAtom->ViewInfo();
    if (!view)
        return {};
    const int x0 = view->OffsetX();
    int x = x0;
    switch (AStopType) {
    case stBeforeItem:
        x = x0 - view->BaseOffsetX();
        break;
    case stBeforeBase:
        break;
    case stInsideBase:
        x = x0 + GetInnerStopX(AIndex);
        break;
    case stAfterBase:
        x = x0 + view->BaseLayoutData().Width;
        break;
    case stAfterItem:
        x = x0 + view->LayoutData().Width - view->BaseOffsetX();
        break;
    }
    return {x, view->OffsetY()};
}

int TCustomMathEditInfo::GetStopX(TStopType AStopType, int AIndex) const
{
    return GetStopPoint(AStopType, AIndex).x();
}

// Only horizontal distance counts; AY is just passed on to the scripts. The first candidate always
// replaces the caller's values. After that, only a strictly smaller distance wins, so on a tie the
// candidate offered earlier is kept.
void TCustomMathEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                          bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    bool found = false;
    const auto offer = [&](const TStopProperties& AStopFound, int ADistanceFound) {
        if (!found || ADistanceFound < ADistance) {
            AStop = AStopFound;
            ADistance = ADistanceFound;
            found = true;
        }
    };
    const auto offerOwn = [&](TStopType AType, int AIndex) {
        offer(TStopProperties::Create(FAtom, AType, AIndex), std::abs(AX - GetStopX(AType, AIndex)));
    };
    offerOwn(stBeforeItem, 0);
    // Without scripts, the before-base and after-base stops are not offered.
    if (FAtom->HaveScripts()) {
        offerOwn(stBeforeBase, 0);
        offerOwn(stAfterBase, 0);
    }
    // Inner stops run from 1 to FBaseStops - 1. Positions 0 and FBaseStops are the before-base and
    // after-base stops.
    if (FAtom->IsToken() && HasInnerStops()) {
        for (int i = 1; i < FBaseStops; ++i)
            offerOwn(stInsideBase, i);
    }
    if (AWithAfterItem)
        offerOwn(stAfterItem, 0);
    // Scripts are searched only when both flags are set.
    if (!AWithScripts || !AScriptsAllowed)
        return;
    for (const TMathAtom* script :
         {FAtom->Superscript(), FAtom->Subscript(), FAtom->PreSuperscript(), FAtom->PreSubscript()}) {
        if (TCustomMathEditInfo* info = script ? script->EditInfo() : nullptr) {
            TStopProperties stop;
            int distance = 0;
            // Each script offers its own after-item stop, and the same flags let nested scripts be
            // searched in turn.
            info->FindNearestStop(AX, AY, stop, distance, true, AWithScripts, AScriptsAllowed);
            offer(stop, distance);
        }
    }
}

// When AChild is one of this atom's scripts, a move toward the body lands on the body's nearest
// stop. Otherwise the move goes into the scripts on the side of AUp, whichever is nearest. A false
// result tells the caller to ask the next owner.
bool TCustomMathEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                               int AY)
{
    const bool fromBelow = AChild && (AChild == FAtom->Subscript() || AChild == FAtom->PreSubscript());
    const bool fromAbove = AChild && (AChild == FAtom->Superscript() || AChild == FAtom->PreSuperscript());
    if (fromBelow || fromAbove) {
        // A move from a subscript must go up, and one from a superscript must go down. For
        // example, going down from a subscript gives false.
        if (fromBelow != AUp)
            return false;
        int distance = 0;
        // Scripts are left out, so the stop found is one of this atom's own stops.
        FindNearestStop(AX, AY, AStop, distance, true, false, false);
        // Coming back from a script the caret stays at the body, never beyond its scripts.
        if (AStop.StopType == stBeforeItem)
            AStop.StopType = stBeforeBase;
        else if (AStop.StopType == stAfterItem)
            AStop.StopType = stAfterBase;
        return true;
    }
    bool found = false;
    int best = 0;
    const TMathAtom* post = AUp ? FAtom->Superscript() : FAtom->Subscript();
    const TMathAtom* pre = AUp ? FAtom->PreSuperscript() : FAtom->PreSubscript();
    // The post-script is tried first, so on a tie it wins over the pre-script.
    for (const TMathAtom* script : {post, pre}) {
        if (TCustomMathEditInfo* info = script ? script->EditInfo() : nullptr) {
            TStopProperties stop;
            int distance = 0;
            info->FindNearestStop(AX, AY, stop, distance, true, false, false);
            if (!found || distance < best) {
                AStop = stop;
                best = distance;
                found = true;
            }
        }
    }
    return found;
}

// Forwards the question to the owner, with this atom as the child. At the root the answer is
// offset 0 and an empty layout.
void TCustomMathEditInfo::GetChildLineInfo(TMathAtom* /*AChild*/, int& AOffsetY, TLayoutData& ALayout)
{
    TMathAtom* owner = FAtom->Owner();
    if (TCustomMathEditInfo* info = owner ? owner->EditInfo() : nullptr) {
        info->GetChildLineInfo(FAtom, AOffsetY, ALayout);
        return;
    }
    AOffsetY = 0;
    ALayout.Empty();
}

TLayoutData TCustomMathEditInfo::GetLineInfo(int& AOffsetY)
{
    TLayoutData layout;
    GetChildLineInfo(FAtom, AOffsetY, layout);
    return layout;
}

bool TCustomMathEditInfo::FindLineBreakInfo(int& AFirstLine, int& ABreakLine)
{
    // child stays the direct child of owner at each step, so every owner can tell which of its
    // children asked.
    for (TMathAtom *child = FAtom, *owner = FAtom->Owner(); owner; child = owner, owner = owner->Owner()) {
        TCustomMathEditInfo* info = owner->EditInfo();
        if (info && info->GetLineBreakInfo(child, AFirstLine, ABreakLine))
            return true;
    }
    return false;
}

bool TCustomMathEditInfo::GetStopToLine(bool AStart, TStopProperties& AStop)
{
    for (TMathAtom *child = FAtom, *owner = FAtom->Owner(); owner; child = owner, owner = owner->Owner()) {
        TCustomMathEditInfo* info = owner->EditInfo();
        if (info && info->GetLineBoundaryStop(AStart, child, AStop))
            return true;
    }
    return false;
}

bool TCustomMathEditInfo::GetStopVert(bool AUp, const TStopProperties& ACurrentStop, TStopProperties& AStop)
{
    const QPoint point = GetStopPoint(ACurrentStop.StopType, ACurrentStop.Index);
    const bool inBody = ACurrentStop.StopType == stBeforeBase || ACurrentStop.StopType == stInsideBase ||
                        ACurrentStop.StopType == stAfterBase;
    // Passing FAtom as the child, which is none of its own scripts, makes a stop in the body first
    // try this atom's own scripts.
    if (inBody && GetStopVertFromChild(AUp, point.x(), AStop, FAtom, point.y()))
        return true;
    for (TMathAtom *child = FAtom, *owner = FAtom->Owner(); owner; child = owner, owner = owner->Owner()) {
        TCustomMathEditInfo* info = owner->EditInfo();
        if (info && info->GetStopVertFromChild(AUp, point.x(), AStop, child, point.y()))
            return true;
    }
    return false;
}
