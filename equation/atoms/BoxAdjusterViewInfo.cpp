/*
 * Lays out the box-adjusting atoms on screen. Each view info first gets the base's box from
 * TMathBaseViewInfo, then changes its width, height or depth, and moves the base together with its
 * scripts where the content must move inside that box. The move and resize views instead store the
 * base's box in LayOutBase and shift the base later, in PrepareLayout, through ShiftBaseTo, which
 * remembers the offset it has already applied. All lengths from the atoms are turned into pixels
 * by one helper.
 */
#include "equation/atoms/BoxAdjusterViewInfo.h"

#include "equation/atoms/BoxAdjusterAtoms.h"

namespace {

// Pixels of a size of AInfo's atom against ABaseValue, relative sizes measuring ABox.
int AdjusterSizePixels(TCustomMathViewInfo& AInfo, const TTeXSize& ASize, int ABaseValue,
                       const TLayoutData& ABox, const TEquationLayoutInfo& ALayoutInfo)
{
    TMathAtom& atom = *AInfo.Atom();
    // ABaseValue is the reference value for relative sizes: shifts pass 0, while resize dimensions
    // pass the base's own measure.
    return ASize.SizeRelative(ALayoutInfo, AInfo.Manager(ALayoutInfo), ABaseValue, ABox,
                              atom.GetActualStyle(), atom.GetAtomSize(), atom.GetAtomSizeEx());
}

} // namespace

TMathPhantomViewInfo::TMathPhantomViewInfo(TMathPhantomAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

// Nothing shows, so nothing counts towards the drawn area; an editor still needs the base's place.
TRect TMathPhantomViewInfo::GetRect() const
{
    // An empty rectangle keeps the hidden base out of the drawn area unless the atom is being
    // edited.
    return FAtom->EditInfo() ? TMathBaseViewInfo::GetRect() : TRect();
}

TLayoutData TMathPhantomViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                const TWidthLimit& ALimit)
{
    // The base is laid out in full and only then are the chosen measures zeroed, so the base keeps
    // its own layout.
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    const TPhantomTypes types = static_cast<const TMathPhantomAtom&>(BaseAtom()).PhantomTypes();
    if (types.Contains(ptWidth))
        box.Width = 0;
    if (types.Contains(ptHeight))
        box.Height = 0;
    if (types.Contains(ptDepth))
        box.Depth = 0;
    return box;
}

QString TMathPhantomViewInfo::BodyToSVG(int, int, const TEquationLayoutInfo&, QStringList&)
{
    // A phantom writes no SVG, and the matching DrawBody below draws nothing.
    return {};
}

void TMathPhantomViewInfo::DrawBody(int, int, TEquationLayoutInfo&, bool, bool, const TRect&, bool) {}

TMathSmashViewInfo::TMathSmashViewInfo(TMathSmashAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

int TMathSmashViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

TLayoutData TMathSmashViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                              const TWidthLimit& ALimit)
{
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    const TSmashType type = static_cast<const TMathSmashAtom&>(BaseAtom()).SmashType();
    // The same rule as the writers: stHeight zeroes only the height, stDepth only the depth, and
    // any other type zeroes both.
    if (type != stDepth)
        box.Height = 0;
    if (type != stHeight)
        box.Depth = 0;
    return box;
}

TMathVCenterViewInfo::TMathVCenterViewInfo(TMathVCenterAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

int TMathVCenterViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

// The half is truncated, so an odd total height loses a pixel at the bottom.
TLayoutData TMathVCenterViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                const TWidthLimit& ALimit)
{
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TCustomMathViewInfo* base = BaseInfo();
    if (!base)
        return box;
    const int axis = MathConst(ALayoutInfo, mcAxisHeight);
    // The box is split around the math axis. Height 12, depth 2 and axis 3 give half 7, so height
    // becomes 10 and depth becomes 4.
    const int half = (box.Height + box.Depth) / 2;
    const int baseHeight = box.Height;
    box.Height = half + axis;
    box.Depth = half - axis;
    // The base moves down by the height it lost (2 pixels in that example), so its top meets the
    // new height.
    base->MoveWithScripts(0, baseHeight - box.Height);
    return box;
}

TMathOverlapViewInfo::TMathOverlapViewInfo(TMathOverlapAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

int TMathOverlapViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

TLayoutData TMathOverlapViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                const TWidthLimit& ALimit)
{
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TCustomMathViewInfo* base = BaseInfo();
    if (!base)
        return box;
    // A centre overlap moves the base left by half its width and a left overlap by all of it; any
    // other type leaves it in place.
    switch (static_cast<const TMathOverlapAtom&>(BaseAtom()).OverlapType()) {
    case otCenter:
        base->MoveWithScripts(-box.Width / 2, 0);
        break;
    case otLeft:
        base->MoveWithScripts(-box.Width, 0);
        break;
    default:
        break;
    }
    // The width is zeroed after the move, because the move needs the base's width.
    box.Width = 0;
    return box;
}

TMathRaiseLowerViewInfo::TMathRaiseLowerViewInfo(TMathRaiseLowerAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

int TMathRaiseLowerViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

TLayoutData TMathRaiseLowerViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                   const TWidthLimit& ALimit)
{
    TLayoutData box = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TCustomMathViewInfo* base = BaseInfo();
    if (!base)
        return box;
    const auto& atom = static_cast<const TMathRaiseLowerAtom&>(BaseAtom());
    // A raise gives a positive shift and a lower a negative one. Raising by 4 turns height 10 and
    // depth 3 into 14 and -1, and moves the base 4 pixels up.
    int shift = AdjusterSizePixels(*this, atom.Shift(), 0, box, ALayoutInfo);
    if (atom.ShiftType() == stLower)
        shift = -shift;
    box.Height += shift;
    box.Depth -= shift;
    base->MoveWithScripts(0, -shift);
    return box;
}

void TMathShiftedBaseViewInfo::ResetOffsets()
{
    // The remembered shift is cleared along with the offsets, so the next ShiftBaseTo measures its
    // move from zero.
    TMathBaseViewInfo::ResetOffsets();
    FShiftX = 0;
    FShiftY = 0;
}

int TMathShiftedBaseViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

void TMathShiftedBaseViewInfo::Clear()
{
    TMathBaseViewInfo::Clear();
    // Clearing also empties the stored base box, so nothing is measured against a stale layout.
    FBaseSize.Empty();
    FShiftX = 0;
    FShiftY = 0;
}

TLayoutData TMathShiftedBaseViewInfo::LayOutBase(const TEquationLayoutInfo& ALayoutInfo,
                                                 const TWidthLimit& ALimit)
{
    // The base's box is kept so that PrepareLayout can resolve relative lengths against it.
    FBaseSize = TMathBaseViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    return FBaseSize;
}

void TMathShiftedBaseViewInfo::ShiftBaseTo(int ADX, int ADY)
{
    TCustomMathViewInfo* base = BaseInfo();
    if (!base)
        return;
    // Only the difference from the last applied shift is moved: a shift to 5 followed by a shift
    // to 8 moves the base by 3.
    base->MoveWithScripts(ADX - FShiftX, ADY - FShiftY);
    FShiftX = ADX;
    FShiftY = ADY;
}

TMathMoveViewInfo::TMathMoveViewInfo(TMathMoveCommandAtom* AAtom) : TMathShiftedBaseViewInfo(AAtom) {}

void TMathMoveViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TMathShiftedBaseViewInfo::PrepareLayout(ALayoutInfo);
    if (!BaseInfo())
        return;
    const auto& atom = static_cast<const TMathMoveCommandAtom&>(BaseAtom());
    // The distance is measured against the box stored by the last LayOutBase, so the layout pass
    // must come before this.
    const int distance = AdjusterSizePixels(*this, atom.MoveSize(), 0, BaseSize(), ALayoutInfo);
    // Screen y grows downward, so up is a negative y shift. Any other move type leaves the base
    // where it is.
    switch (atom.MoveType()) {
    case mtRight:
        return ShiftBaseTo(distance, 0);
    case mtLeft:
        return ShiftBaseTo(-distance, 0);
    case mtUp:
        return ShiftBaseTo(0, -distance);
    case mtDown:
        return ShiftBaseTo(0, distance);
    }
}

TLayoutData TMathMoveViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                             const TWidthLimit& ALimit)
{
    // A move keeps the base's box unchanged; only the base's position changes.
    return LayOutBase(ALayoutInfo, ALimit);
}

TMathResizeViewInfo::TMathResizeViewInfo(TMathResizeBoxAtom* AAtom) : TMathShiftedBaseViewInfo(AAtom) {}

// A positive left space moves the content right, a positive vertical offset up.
void TMathResizeViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TMathShiftedBaseViewInfo::PrepareLayout(ALayoutInfo);
    if (!BaseInfo())
        return;
    const auto& atom = static_cast<const TMathResizeBoxAtom&>(BaseAtom());
    const int dx = AdjusterSizePixels(*this, atom.LSpace(), 0, BaseSize(), ALayoutInfo);
    const int dy = AdjusterSizePixels(*this, atom.VOffset(), 0, BaseSize(), ALayoutInfo);
    // The offset is negated because screen y grows downward.
    ShiftBaseTo(dx, -dy);
}

TLayoutData TMathResizeViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                               const TWidthLimit& ALimit)
{
    const TLayoutData base = LayOutBase(ALayoutInfo, ALimit);
    if (!BaseInfo())
        return base;
    const auto& atom = static_cast<const TMathResizeBoxAtom&>(BaseAtom());
    TLayoutData box = base;
    // Each measure is resolved with the base's own value as its reference, so relative sizes are
    // measured against the base.
    box.Width = AdjusterSizePixels(*this, atom.Width(), base.Width, base, ALayoutInfo);
    box.Height = AdjusterSizePixels(*this, atom.Height(), base.Height, base, ALayoutInfo);
    box.Depth = AdjusterSizePixels(*this, atom.Depth(), base.Depth, base, ALayoutInfo);
    return box;
}
