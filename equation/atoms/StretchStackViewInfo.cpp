/*
 * Lays out and draws a stretchy stack. The character's draw info is built at Initialize and again
 * before a layout that follows a stretch. GetBodyLayout measures both children, stretches the
 * character to the widest part, and moves the children above and below it. Drawing, SVG output and
 * hit testing then rely on the offsets left by that layout, with the character shifted by
 * FCharOffsetX. Each child's view info is looked up through the atom on every call, so a missing
 * child is simply skipped.
 */
#include "equation/atoms/StretchStackViewInfo.h"

#include "equation/atoms/StretchStackAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

// Where a part narrower than the stack starts, by its own alignment; the default centres.
int StackPartStart(TAtomAlign AAlign, int AWidth, int APartWidth)
{
    // For example, with width 40 and part width 10: left gives 0, right gives 30, and the default
    // gives 15.
    switch (AAlign) {
    case aaLeft:
        return 0;
    case aaRight:
        return AWidth - APartWidth;
    default:
        return (AWidth - APartWidth) / 2;
    }
}

} // namespace

TMathStretchStackViewInfo::TMathStretchStackViewInfo(TMathStretchStackAtom* AAtom)
    : TCustomMathAtomViewInfo(AAtom)
{}

const TMathStretchStackAtom& TMathStretchStackViewInfo::Stack() const
{
    return static_cast<const TMathStretchStackAtom&>(*FAtom);
}

TCustomMathViewInfo* TMathStretchStackViewInfo::ChildInfo(int AIndex) const
{
    const TMathAtom* child = Stack().GetSubAtom(AIndex);
    return child ? child->ViewInfo() : nullptr;
}

void TMathStretchStackViewInfo::CreateCharGlyph(const TEquationLayoutInfo& ALayoutInfo)
{
    // The old draw info is dropped first, so a zero character leaves none.
    FDrawInfo.reset();
    FGlyphChanged = false;
    if (Stack().StretchChar() == 0)
        return;
    FDrawInfo = TMathDrawInfo::CreateInfoByChar(FShapeDtls, Stack().StretchChar(), FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo));
}

void TMathStretchStackViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo,
                                           const TDrawInfoParams& AParams)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    // The IsAccent flag is kept and passed to CreateInfoByChar on every rebuild of the glyph.
    FShapeDtls = AParams.IsAccent;
    CreateCharGlyph(ALayoutInfo);
}

void TMathStretchStackViewInfo::Clear()
{
    TCustomMathAtomViewInfo::Clear();
    FCharOffsetX = 0;
    FAxis = 0;
    FGlyphChanged = false;
}

// No attachment of the character's own: accents over the stack take the middle of its box.
void TMathStretchStackViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    // Calls the generic TCustomMathViewInfo version directly, skipping the atom-level base class.
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

void TMathStretchStackViewInfo::ResetOffsets()
{
    TCustomMathAtomViewInfo::ResetOffsets();
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->ResetOffsets();
    }
}

TRect TMathStretchStackViewInfo::GetRect() const
{
    // The box grows to cover each child's full rect.
    TRect rect = TCustomMathAtomViewInfo::GetRect();
    for (int i = 0; i < 2; ++i) {
        if (const TCustomMathViewInfo* child = ChildInfo(i))
            rect = UnionRectEx(rect, child->GetFullRect());
    }
    return rect;
}

void TMathStretchStackViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathAtomViewInfo::MoveBy(ADX, ADY);
    for (int i = 0; i < 2; ++i) {
        // Children move with their scripts, keeping them in place relative to the stack.
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->MoveWithScripts(ADX, ADY);
    }
}

// Scripts never kern into the children.
int TMathStretchStackViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

void TMathStretchStackViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathAtomViewInfo::PrepareLayout(ALayoutInfo);
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->PrepareLayout(ALayoutInfo);
    }
}

// Without a character the children are still set, around an empty box, so they never overlap.
TLayoutData TMathStretchStackViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                                     const TWidthLimit& ALimit)
{
    FCharOffsetX = 0;
    // Negative, because y grows downward: the axis lies above the baseline.
    FAxis = -MathConst(ALayoutInfo, mcAxisHeight);
    // A glyph stretched by the last layout is rebuilt, so it is measured unstretched again.
    if (FGlyphChanged)
        CreateCharGlyph(ALayoutInfo);
    // These are the font's own metrics; without a character, a zero layout.
    const TLayoutData glyph = FDrawInfo ? FDrawInfo->GetLayout() : TLayoutData();

    TCustomMathViewInfo* over = ChildInfo(0);
    TCustomMathViewInfo* under = ChildInfo(1);
    // A child list may wrap at the stack's width.
    const TWidthLimit childLimit{ALimit.Width, true};
    const TLayoutData overBox = over ? over->CalcLayout(ALayoutInfo, childLimit) : TLayoutData();
    const TLayoutData underBox = under ? under->CalcLayout(ALayoutInfo, childLimit) : TLayoutData();
    // For example, a glyph 20 wide under an over atom 50 wide and over an under atom 30 wide gives
    // width 50.
    int width = std::max({glyph.Width, overBox.Width, underBox.Width});

    TLayoutData body = glyph;
    // Continuing the example: if the stretched glyph reaches only 46, the character starts at
    // (50-46)/2 = 2 and the body stays 50 wide. If it reaches 54, width becomes 54 and the
    // children are placed against 54.
    if (glyph.Width < width) {
        if (FDrawInfo) {
            StretchGlyphHorz(width, FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(),
                             ALayoutInfo, Manager(ALayoutInfo), FDrawInfo);
            FGlyphChanged = true;
            body = FDrawInfo->GetLayout();
        }
        if (body.Width < width) {
            FCharOffsetX = StackPartStart(FAtom->GetActualAlign(), width, body.Width);
            body.Width = width;
        } else {
            width = body.Width;
        }
    }

    // The gaps are measured from the character as the font gives it, before stretching.
    if (over) {
        // The larger of the fixed shift and the glyph height plus the over atom's depth plus the
        // gap. For example, a constant of 30 against 10+4+5 = 19 gives 30.
        const int shift =
            std::max(MathConst(ALayoutInfo, mcStretchStackTopShiftUp),
                     glyph.Height + overBox.Depth + MathConst(ALayoutInfo, mcStretchStackGapAboveMin));
        body.Height = shift + overBox.Height;
        const int x =
            overBox.Width >= width ? 0 : StackPartStart(over->Atom()->GetActualAlign(), width, overBox.Width);
        over->MoveWithScripts(x, -shift);
    }
    if (under) {
        const int shift =
            std::max(MathConst(ALayoutInfo, mcStretchStackBottomShiftDown),
                     glyph.Depth + underBox.Height + MathConst(ALayoutInfo, mcStretchStackGapBelowMin));
        body.Depth = shift + underBox.Depth;
        const int x = underBox.Width >= width
                          ? 0
                          : StackPartStart(under->Atom()->GetActualAlign(), width, underBox.Width);
        under->MoveWithScripts(x, shift);
    }
    return body;
}

QString TMathStretchStackViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                             QStringList& ADefs)
{
    QString text;
    if (FDrawInfo) {
        // Only the character takes this stack's offsets; the children are drawn from AX and AY
        // because their own offsets already hold their positions.
        const QString path = FDrawInfo->GetSVGPath(AX + FOffsetX + FCharOffsetX, AY + FOffsetY,
                                                   FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                                                   FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
        text = SVGFillPath(path, FAtom->GetActualColor());
    }
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            text += child->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    return text;
}

void TMathStretchStackViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                         bool AColor, const TRect& AClip, bool AClipFlag)
{
    if (FDrawInfo)
        FDrawInfo->Draw(AX + FOffsetX + FCharOffsetX, AY + FOffsetY, FAtom->GetActualStyle(),
                        FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i))
            child->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
}

bool TMathStretchStackViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // Children are tested first, so a point over a child reports that child rather than the stack.
    for (int i = 0; i < 2; ++i) {
        if (TCustomMathViewInfo* child = ChildInfo(i)) {
            if (child->HitTest(AX, AY, AAtom))
                return true;
        }
    }
    return TCustomMathAtomViewInfo::IsPointInside(AX, AY, AAtom);
}
