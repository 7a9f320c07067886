/*
 * Lays out a set atom by placing the over and under atoms above and below the base. The gaps come
 * from the upper and lower limit constants and the widths are shared by alignment. During layout
 * it records the over atom's bottom edge and the under atom's top edge, and the set's edit info
 * uses these to pick a child. Offset resets, moves, bounds, drawing, SVG and hit tests are passed
 * on to the decorations after the base class has handled its part.
 */
#include "equation/atoms/SetViewInfo.h"

#include "equation/atoms/SetAtom.h"
#include "equation/foundations/EquationLayoutInfo.h"

#include <algorithm>

namespace {

// Where a part starts inside a wider room by its alignment; the default centres.
int AlignedStart(TAtomAlign AAlign, int ARoom)
{
    // For a room of 10, left gives 0, right gives 10 and the default gives 5.
    switch (AAlign) {
    case aaLeft:
        return 0;
    case aaRight:
        return ARoom;
    default:
        return ARoom / 2;
    }
}

TCustomMathViewInfo* InfoOf(const TMathAtom* AAtom)
{
    return AAtom ? AAtom->ViewInfo() : nullptr;
}

} // namespace

TMathSetViewInfo::TMathSetViewInfo(TMathSetAtom* AAtom) : TMathBaseViewInfo(AAtom) {}

const TMathSetAtom& TMathSetViewInfo::Set() const
{
    return static_cast<const TMathSetAtom&>(*FAtom);
}

TCustomMathViewInfo* TMathSetViewInfo::OverInfo() const
{
    return InfoOf(Set().Over());
}

TCustomMathViewInfo* TMathSetViewInfo::UnderInfo() const
{
    return InfoOf(Set().Under());
}

int TMathSetViewInfo::ChildMathConst(const TEquationLayoutInfo& ALayoutInfo, const TMathAtom& AChild,
                                     TMathConst AConst) const
{
    auto& child = const_cast<TMathAtom&>(AChild);
    // The constant is looked up at the child's own style and size rather than the set's.
    return ALayoutInfo.GetMathConst(Manager(ALayoutInfo), AConst, child.GetActualStyle(), child.GetAtomSize(),
                                    child.GetAtomSizeEx());
}

// An accent over a set sits over the whole set, not at the base's attachment.
void TMathSetViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    // With no attachment point reported, an accent on the set is placed over the whole width.
    AX = 0;
    AHasAttachment = false;
    AOneGlyph = false;
}

void TMathSetViewInfo::ResetOffsets()
{
    TMathBaseViewInfo::ResetOffsets();
    for (TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            child->ResetOffsets();
    }
}

TRect TMathSetViewInfo::GetRect() const
{
    TRect rect = TMathBaseViewInfo::GetRect();
    for (const TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            rect = UnionRectEx(rect, child->GetFullRect());
    }
    return rect;
}

void TMathSetViewInfo::MoveBy(int ADX, int ADY)
{
    TMathBaseViewInfo::MoveBy(ADX, ADY);
    for (TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            child->MoveWithScripts(ADX, ADY);
    }
}

// The decorations above and below leave no corner for scripts to tuck into.
int TMathSetViewInfo::GetCornerKern(int /*AHeight*/, TMathKernArea /*AArea*/,
                                    const TEquationLayoutInfo& /*ALayoutInfo*/)
{
    return 0;
}

void TMathSetViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TMathBaseViewInfo::PrepareLayout(ALayoutInfo);
    for (TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            child->PrepareLayout(ALayoutInfo);
    }
}

TLayoutData TMathSetViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit)
{
    // The bands are reset first so that the early return without a base leaves them at 0.
    FOverY = 0;
    FUnderY = 0;
    TCustomMathViewInfo* base = BaseInfo();
    if (!base)
        return TCustomMathViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    const TLayoutData baseBox = base->CalcLayout(ALayoutInfo, ALimit);
    TLayoutData body = baseBox;

    // The decorations get the same width limit as the set, with the flag set to true.
    const TWidthLimit childLimit{ALimit.Width, true};
    TCustomMathViewInfo* over = OverInfo();
    TCustomMathViewInfo* under = UnderInfo();
    const TLayoutData overBox = over ? over->CalcLayout(ALayoutInfo, childLimit) : TLayoutData();
    const TLayoutData underBox = under ? under->CalcLayout(ALayoutInfo, childLimit) : TLayoutData();

    // A decoration that reaches past the base's italic correction sets the width alone; one a
    // little narrower than that may so leave the width below the base's.
    const int italic = baseBox.ItalicCorrection;
    int width = baseBox.Width;
    // With a base width of 20 and an italic correction of 4, an over atom of width 22 is less than
    // 26, so the width becomes 22. An over atom of width 18 is less than 22, so the width becomes
    // 18, which is narrower than the base.
    if (over && width < overBox.Width + italic)
        width = overBox.Width;
    if (under && width < underBox.Width + italic)
        width = underBox.Width;
    // The over atom's room loses half the italic correction and is then shifted right by the full
    // correction.
    const int overRoom = width - italic / 2;

    // The base is shifted only when the decorations widen the set. A narrower width keeps the
    // base's width in the body.
    if (width > baseBox.Width) {
        base->MoveWithScripts(AlignedStart(Set().Base()->GetActualAlign(), width - baseBox.Width), 0);
        body.Width = width;
    }

    if (over) {
        // For example, a rise constant of 10 and a base height of 8 give 18. With an over depth of
        // 2 and a gap of 3 the minimum is 13, so the rise stays 18 and the body height becomes 18
        // plus the over atom's height.
        int rise = MathConst(ALayoutInfo, mcUpperLimitBaselineRiseMin) + baseBox.Height;
        // An over atom wholly above its baseline already keeps its own distance.
        if (overBox.Depth < 0)
            rise -= ChildMathConst(ALayoutInfo, *Set().Over(), mcAccentBaseHeight);
        rise = std::max(rise, baseBox.Height + overBox.Depth + MathConst(ALayoutInfo, mcUpperLimitGapMin));
        body.Height = rise + overBox.Height;
        // An over atom at least as wide as the set starts at x 0 and gets no alignment or italic
        // shift.
        const int x = overBox.Width >= width
                          ? 0
                          : AlignedStart(Set().Over()->GetActualAlign(), overRoom - overBox.Width) + italic;
        over->MoveWithScripts(x, -rise);
        // This is the over atom's bottom edge in set coordinates. It is negative above the
        // baseline because y grows downward.
        FOverY = overBox.Depth - rise;
    }

    if (under) {
        // This mirrors the over case, using the depth and the lower limit constants.
        int drop = MathConst(ALayoutInfo, mcLowerLimitBaselineDropMin) + baseBox.Depth;
        if (underBox.Height < 0)
            drop -= ChildMathConst(ALayoutInfo, *Set().Under(), mcAccentBaseHeight);
        drop = std::max(drop, baseBox.Depth + underBox.Height + MathConst(ALayoutInfo, mcLowerLimitGapMin));
        body.Depth = drop + underBox.Depth;
        const int x = underBox.Width >= width
                          ? 0
                          : AlignedStart(Set().Under()->GetActualAlign(), width - underBox.Width);
        under->MoveWithScripts(x, drop);
        // This is the under atom's top edge in set coordinates.
        FUnderY = drop - underBox.Height;
    }
    return body;
}

QString TMathSetViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                    QStringList& ADefs)
{
    QString text = TMathBaseViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    for (TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            text += child->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    return text;
}

void TMathSetViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                bool AColor, const TRect& AClip, bool AClipFlag)
{
    TMathBaseViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    for (TCustomMathViewInfo* child : {OverInfo(), UnderInfo()}) {
        if (child)
            child->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
}

bool TMathSetViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // Hit tests try the base, then the over atom, then the under atom, and only after those the
    // set itself.
    for (TCustomMathViewInfo* child : {BaseInfo(), OverInfo(), UnderInfo()}) {
        if (child && child->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathViewInfo::IsPointInside(AX, AY, AAtom);
}

void TMathSetViewInfo::Clear()
{
    TMathBaseViewInfo::Clear();
    // The bands are zeroed together with the rest of the layout.
    FOverY = 0;
    FUnderY = 0;
}
