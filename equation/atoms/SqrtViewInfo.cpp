/*
 * Lays out and draws a radical. It picks a sign glyph tall enough for the radicand, or builds an
 * assembly, and places the rule (the vinculum) above the radicand. The radicand goes right of the
 * sign, and the degree goes in the notch. Initialize must run first: it creates the sign's draw
 * info and remembers its base glyph. GetBodyLayout resets the per-layout state, restores that
 * glyph, and fills FSqrtRect, FSignShiftY and FRadicalOffsetX. Drawing, SVG output and GetRect
 * then read those fields.
 */
#include "equation/atoms/SqrtViewInfo.h"

#include "core/delphi/Rounding.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathSvgWriters.h"

#include <algorithm>

namespace {

constexpr char32_t RadicalSign = 0x221A;

TCustomMathViewInfo* ChildInfo(const TMathAtom* AChild)
{
    return AChild ? AChild->ViewInfo() : nullptr;
}

} // namespace

TMathSqrtViewInfo::TMathSqrtViewInfo(TMathSqrtAtom* AAtom) : TCustomMathAtomViewInfo(AAtom) {}

// The cast holds because the only constructor takes a TMathSqrtAtom.
const TMathSqrtAtom& TMathSqrtViewInfo::Sqrt() const
{
    return static_cast<const TMathSqrtAtom&>(*FAtom);
}

// Calls the TCustomMathViewInfo version directly rather than TCustomMathAtomViewInfo's.
void TMathSqrtViewInfo::GetAccentAttachment(int& AX, bool& AHasAttachment, bool& AOneGlyph) const
{
    TCustomMathViewInfo::GetAccentAttachment(AX, AHasAttachment, AOneGlyph);
}

void TMathSqrtViewInfo::ResetOffsets()
{
    TCustomMathAtomViewInfo::ResetOffsets();
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child))
            info->ResetOffsets();
    }
}

// The rule rect is stored relative to the sign, so it is moved by the atom offset plus
// FRadicalOffsetX, the same origin the drawing code uses.
TRect TMathSqrtViewInfo::GetRect() const
{
    TRect rect = TCustomMathAtomViewInfo::GetRect();
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (const TCustomMathViewInfo* info = ChildInfo(child))
            rect = UnionRectEx(rect, info->GetFullRect());
    }
    if (!FSqrtRect.IsEmpty())
        rect = UnionRectEx(rect, FSqrtRect.Offset(FOffsetX + FRadicalOffsetX, FOffsetY));
    return rect;
}

// Children keep positions of their own, so moving the radical must move them too, scripts
// included.
void TMathSqrtViewInfo::MoveBy(int ADX, int ADY)
{
    TCustomMathAtomViewInfo::MoveBy(ADX, ADY);
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child))
            info->MoveWithScripts(ADX, ADY);
    }
}

int TMathSqrtViewInfo::GetCornerKern(int, TMathKernArea, const TEquationLayoutInfo&)
{
    return 0;
}

void TMathSqrtViewInfo::PrepareLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    TCustomMathAtomViewInfo::PrepareLayout(ALayoutInfo);
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child))
            info->PrepareLayout(ALayoutInfo);
    }
}

// Returns to the base radical glyph when an earlier layout switched to a larger variant or an
// assembly. Each layout then searches from the base glyph, not from the one chosen last time. With
// no draw info, or the base glyph already in place, nothing changes.
void TMathSqrtViewInfo::RestoreSign(const TEquationLayoutInfo& ALayoutInfo)
{
    if (!FDrawInfo ||
        (FDrawInfo->GetGlyphId() == FBaseGlyphId && !dynamic_cast<TAssemblyDrawInfo*>(FDrawInfo.get())))
        return;
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(FShapeDtls, RadicalSign, FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo)));
}

// Example: a glyph of height 800 and depth 200 gives real 1000. With need 900 the surplus is 50.
// With a radicand depth of 150, FSignShiftY = 50 + 150 − 200 = 0. The rule then spans y −800 to
// −760 for thickness 40, and ADepth is 200. A radicand of height 700 with gap 10 leaves 60 under
// the rule. A glyph shorter than need gets no surplus.
void TMathSqrtViewInfo::PlaceGlyph(const TLayoutData& ARadicand, int ANeed, int AThickness, int& AReal,
                                   int& AWidth, int& ADepth)
{
    const TLayoutData glyph = FDrawInfo->GetLayout();
    AReal = glyph.Height + glyph.Depth;
    const int surplus = AReal > ANeed ? (AReal - ANeed) / 2 : 0;
    FSignShiftY = surplus + ARadicand.Depth - glyph.Depth;
    FSqrtRect = TRect(glyph.Width, FSignShiftY - glyph.Height, glyph.Width + ARadicand.Width,
                      FSignShiftY + AThickness - glyph.Height);
    AWidth = glyph.Width;
    ADepth = FSignShiftY + glyph.Depth;
}

// Returns false and leaves FDrawInfo untouched when the sign is not a plain glyph or the manager
// gives no assembly for it.
bool TMathSqrtViewInfo::PlaceAssembly(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ARadicand,
                                      int ANeed, int AThickness, int& AReal, int& AWidth, int& ADepth)
{
    const auto* glyph = dynamic_cast<const TGlyphDrawInfo*>(FDrawInfo.get());
    if (!glyph)
        return false;
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    const TMathSize size = FAtom->GetAtomSize();
    const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
    const int ppi = ALayoutInfo.PixelsPerInch;
    const int fontsize = ALayoutInfo.FontsizeDouble();
    int italicCorrection = 0;
    std::vector<TGlyphAssemblyPosition> parts;
    if (!manager.GetAssembly(ppi, fontsize, style, size, sizeEx, glyph->GetGlyphId(), true, ANeed, AReal,
                             italicCorrection, parts))
        return false;
    // The sign's width is the advance of the first assembly part.
    AWidth = manager.GetGlyphMetric(ppi, fontsize, style, size, sizeEx, parts.front().Glyph).gmCellIncX;
    for (TGlyphAssemblyPosition& part : parts) {
        // As every vertical assembly: a part whose ink reaches below its own baseline is
        // lifted so that its ink bottom sits on its position.
        const TGlyphMetrics metrics = manager.GetGlyphMetric(ppi, fontsize, style, size, sizeEx, part.Glyph);
        part.Delta = std::min(metrics.gmptGlyphOrigin.y() - metrics.gmBlackBoxY, 0);
    }
    TGlyphInfo info = glyph->Info();
    info.ItalicCorrection = italicCorrection;
    info.NextBaselinePoint.setX(info.BaselinePoint.x() + AWidth);
    // Same vertical rule as PlaceGlyph, with the assembly's bottom at the shift; FSignShiftY stays
    // 0 because the assembly draw info carries the shift itself.
    const int shift = (AReal > ANeed ? (AReal - ANeed) / 2 : 0) + ARadicand.Depth;
    FDrawInfo = std::make_unique<TAssemblyDrawInfo>(info, true, shift, AReal, std::move(parts));
    FSignShiftY = 0;
    FSqrtRect = TRect(AWidth, shift - AReal, AWidth + ARadicand.Width, shift - AReal + AThickness);
    ADepth = shift;
    return true;
}

TLayoutData TMathSqrtViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                             const TWidthLimit& ALimit)
{
    // The per-layout fields are cleared first, so a fallback to the base layout leaves no rule and
    // no offsets from an earlier pass.
    FRadicalOffsetX = 0;
    FSignShiftY = 0;
    FSqrtRect = TRect();
    RestoreSign(ALayoutInfo);
    TCustomMathViewInfo* radicand = ChildInfo(Sqrt().Value());
    if (!radicand || !FDrawInfo)
        return TCustomMathAtomViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    const TMathSize size = FAtom->GetAtomSize();
    const TMathSizeEx sizeEx = FAtom->GetAtomSizeEx();
    const int thickness = MathConst(ALayoutInfo, mcRadicalRuleThickness);
    const int gap = MathConst(ALayoutInfo, mcRadicalVerticalGap);

    const TLayoutData value = radicand->CalcLayout(ALayoutInfo, ALimit);
    // The sign must cover the radicand, the gap above it and the rule.
    const int need = value.Height + value.Depth + gap + thickness;
    quint16 variant = 0;
    int variantSize = 0;
    bool canAssembly = false;
    int real = 0;
    int width = 0;
    int depth = 0;
    // A variant tall enough is used directly. Otherwise an assembly is tried if one is allowed,
    // and failing that the current glyph is placed even though it is short.
    if (manager.FindGlyphByMinSize(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(), style, size,
                                   sizeEx, FDrawInfo->GetGlyphId(), true, need, variant, variantSize,
                                   canAssembly)) {
        FDrawInfo->UpdateGlyphId(variant, style, size, sizeEx, ALayoutInfo, manager);
        PlaceGlyph(value, need, thickness, real, width, depth);
    } else if (!canAssembly || !PlaceAssembly(ALayoutInfo, value, need, thickness, real, width, depth)) {
        PlaceGlyph(value, need, thickness, real, width, depth);
    }
    // The radicand starts right after the sign.
    radicand->MoveWithScripts(width, 0);
    TLayoutData body;
    body.Width = width + value.Width;
    body.Depth = depth;
    // Example: real 1000 and depth 200 give a height of 800 plus the extra ascender above the
    // rule.
    body.Height = MathConst(ALayoutInfo, mcRadicalExtraAscender) + real - depth;

    TCustomMathViewInfo* degree = ChildInfo(Sqrt().Degree());
    if (!degree)
        return body;
    const TLayoutData index = degree->CalcLayout(ALayoutInfo, ALimit);
    const auto shiftPixels = [&](const TTeXSize& AShift) {
        return TMathSqrtAtom::IsShiftSet(AShift) ? AShift.Size(ALayoutInfo, manager, style, size, sizeEx) : 0;
    };
    // Example: real 1000 at 60 percent with depth 200 puts the degree's ink bottom 400 above the
    // baseline. Adding index.Depth lifts its baseline to match, and a set up shift raises it
    // further.
    const int raise =
        delphi::MulDiv(real, ALayoutInfo.GetMathConst2(manager, mcRadicalDegreeBottomRaisePercent), 100) -
        depth + index.Depth + shiftPixels(Sqrt().UpShift());
    const int kernBefore = MathConst(ALayoutInfo, mcRadicalKernBeforeDegree);
    const int kernAfter = -MathConst(ALayoutInfo, mcRadicalKernAfterDegree);
    const int left = shiftPixels(Sqrt().LeftShift());
    // The degree normally sits left of the sign's origin, ending kernAfter into the sign, and a
    // left shift moves it further left.
    int x = kernAfter - index.Width - left;
    // When the degree would reach past kernBefore, it is pinned there and the sign and radicand
    // move right instead. Example: kernBefore 50, kernAfter 100, width 200 and no shift give an
    // offset of 200 + 50 − 100 = 150, so the degree overlaps the sign by 100.
    if (index.Width + left > kernAfter - kernBefore) {
        x = kernBefore;
        FRadicalOffsetX = left + index.Width + kernBefore - kernAfter;
        body.Width += FRadicalOffsetX;
        radicand->MoveWithScripts(FRadicalOffsetX, 0);
    }
    degree->MoveWithScripts(x, -raise);
    // The body grows to cover the raised degree above and any of it below the sign's depth.
    body.Height = std::max(body.Height, raise + index.Height);
    body.Depth = std::max(body.Depth, index.Depth - raise);
    return body;
}

// No side bearings are reported for the radical.
void TMathSqrtViewInfo::GetSideBearings(int& ALeft, int& ARight) const
{
    ALeft = 0;
    ARight = 0;
}

QString TMathSqrtViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    QString text;
    // The sign and rule are placed at the atom offset plus FRadicalOffsetX, while the children are
    // passed AX and AY because their own offsets already place them.
    const int x = AX + FOffsetX + FRadicalOffsetX;
    const int y = AY + FOffsetY;
    const TMathColor color = FAtom->GetActualColor();
    if (FDrawInfo)
        text += SVGFillPath(FDrawInfo->GetSVGPath(x, y + FSignShiftY, FAtom->GetActualStyle(),
                                                  FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                  Manager(ALayoutInfo)),
                            color);
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child))
            text += info->ToSVG(AX, AY, ALayoutInfo, ADefs);
    }
    // A rule is drawn only with positive height, which rules out the empty rect left when no sign
    // was placed.
    if (FSqrtRect.Height() > 0)
        text += SVGFillRect(FSqrtRect.Offset(x, y).ToQRect(), color);
    return text;
}

void TMathSqrtViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                 bool AColor, const TRect& AClip, bool AClipFlag)
{
    const int x = AX + FOffsetX + FRadicalOffsetX;
    const int y = AY + FOffsetY;
    if (FDrawInfo)
        FDrawInfo->Draw(x, y + FSignShiftY, FAtom->GetActualStyle(), FAtom->GetAtomSize(),
                        FAtom->GetAtomSizeEx(), ALayoutInfo, Manager(ALayoutInfo));
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child))
            info->Draw(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    }
    // The rule uses the atom's colour only when colour output is on, otherwise the device text
    // colour.
    if (FSqrtRect.Height() > 0)
        ALayoutInfo.DrawHorzLine(FSqrtRect.Offset(x, y),
                                 AColor ? FAtom->GetActualColor() : ALayoutInfo.DC.TextColor, mlsSolidLine);
}

bool TMathSqrtViewInfo::IsPointInside(int AX, int AY, TMathAtom*& AAtom) const
{
    // Children are tested first, so a hit on the degree or the radicand reports that child rather
    // than the radical.
    for (const TMathAtom* child : {Sqrt().Degree(), Sqrt().Value()}) {
        if (TCustomMathViewInfo* info = ChildInfo(child); info && info->HitTest(AX, AY, AAtom))
            return true;
    }
    return TCustomMathAtomViewInfo::IsPointInside(AX, AY, AAtom);
}

void TMathSqrtViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    // FShapeDtls is kept so RestoreSign can rebuild the sign the same way.
    FShapeDtls = AParams.IsAccent;
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(FShapeDtls, RadicalSign, FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo)));
    // The base glyph id is remembered for RestoreSign; it is 0 when no draw info could be made.
    FBaseGlyphId = FDrawInfo ? FDrawInfo->GetGlyphId() : 0;
}

void TMathSqrtViewInfo::Clear()
{
    // Clears the layout results that GetBodyLayout sets, so drawing after a clear shows no rule or
    // offsets.
    TCustomMathAtomViewInfo::Clear();
    FSqrtRect = TRect();
    FRadicalOffsetX = 0;
    FSignShiftY = 0;
}
