/*
 * Finds the first alignment-point space below an atom and works out where its line aligns and how
 * tall its mark should be. FindAlignPointAtom searches through the atom-kind hook; HaveAlignPoint
 * reads the x, and SetAlignPoint sizes the mark from the nearest non-empty list around it. Both
 * read offsets and boxes, so their results only mean something after layout.
 */
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathViewInfo.h"

namespace {

TMathAtom* FindAlignPointAtom(TMathAtom* AAtom)
{
    // With no atom or no registered hook there is nothing to search, so the result is null; points
    // without a view info are passed over because their offsets are read later.
    const auto& isPoint = MathAtomKindHooks().IsAlignPointSpace;
    if (!AAtom || !isPoint)
        return nullptr;
    TMathAtom* point = nullptr;
    AAtom->ForEachAtom([&](TMathAtom& AVisited) {
        if (isPoint(AVisited) && AVisited.ViewInfo())
            point = &AVisited;
        // The visitor returns true once a point is recorded, so the walk can end at the first one.
        return point != nullptr;
    });
    return point;
}

// The view info of the first item after APoint in its list that is not a space; null when none.
const TCustomMathViewInfo* NextNonSpaceItem(const TMathAtom& AList, const TMathAtom& APoint)
{
    const int count = AList.GetChildCount(mctItem);
    bool after = false;
    for (int i = 0; i < count; ++i) {
        const TMathAtom* item = AList.GetChild(mctItem, i);
        if (!item)
            continue;
        if (item == &APoint)
            after = true;
        else if (after && item->GetSideClass(0) != macSpace && item->ViewInfo())
            return item->ViewInfo();
    }
    return nullptr;
}

bool IsNonEmptyList(const TMathAtom* AAtom)
{
    if (!AAtom || !AAtom->IsAtomList() || !AAtom->ViewInfo())
        return false;
    const TLayoutData& box = AAtom->ViewInfo()->LayoutData();
    return box.Height != 0 || box.Depth != 0;
}

} // namespace

bool TCustomMathViewInfo::HaveAlignPoint(int& AOffset) const
{
    const TMathAtom* point = FindAlignPointAtom(FAtom);
    if (!point)
        return false;
    AOffset = point->ViewInfo()->OffsetX();
    // When the point sits in a list, the line aligns at the next visible item rather than at the
    // space itself.
    if (const TMathAtom* list = point->Owner(); list && list->IsAtomList()) {
        if (const TCustomMathViewInfo* next = NextNonSpaceItem(*list, *point))
            AOffset = next->OffsetX();
    }
    return true;
}

bool TCustomMathViewInfo::SetAlignPoint(const TLayoutData& ALayout) const
{
    TMathAtom* point = FindAlignPointAtom(FAtom);
    if (!point)
        return false;
    TCustomMathViewInfo& mark = *point->ViewInfo();
    const TMathAtom* owner = point->Owner();
    if (IsNonEmptyList(owner)) {
        const TCustomMathViewInfo& list = *owner->ViewInfo();
        const TCustomMathViewInfo* next = NextNonSpaceItem(*owner, *point);
        // Example: list OffsetY 20, Height 10, Depth 4 and mark OffsetY 14 give dy 6 and a column
        // from -4 to 10, relative to the mark.
        const int x = next ? next->OffsetX() - mark.OffsetX() : 0;
        const int dy = list.OffsetY() - mark.OffsetY();
        mark.SetAlignPointRect(x, dy - list.LayoutData().Height, dy + list.LayoutData().Depth);
        return true;
    }
    // Otherwise the nearest enclosing non-empty list gives the height, with the column at the
    // mark's own x.
    for (const TMathAtom* up = owner; up; up = up->Owner()) {
        if (IsNonEmptyList(up)) {
            const TCustomMathViewInfo& list = *up->ViewInfo();
            const int dy = list.OffsetY() - mark.OffsetY();
            mark.SetAlignPointRect(0, dy - list.LayoutData().Height, dy + list.LayoutData().Depth);
            return true;
        }
    }
    // With no such list the mark moves to its owner's y and spans the given layout.
    if (owner && owner->ViewInfo())
        mark.MoveBy(0, owner->ViewInfo()->OffsetY() - mark.OffsetY());
    mark.SetAlignPointRect(0, -ALayout.Height, ALayout.Depth);
    return true;
}
