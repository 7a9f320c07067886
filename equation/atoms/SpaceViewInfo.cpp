/*
 * Lays out and draws space and kern atoms. Initialize runs before layout. When the properties show
 * a space's non-printing symbol, it gives break and zero-width spaces a draw info built from a
 * mark character. GetBodyLayout then returns that glyph's layout, or else asks the equation
 * manager for the width and measures a TVisibleSpaceMarker from it. GetRect, drawing and SVG use
 * the marker with the atom's offsets. The alignment-point column is set through SetAlignPointRect
 * and shown only while its non-printing symbol is on.
 */
#include "equation/atoms/SpaceViewInfo.h"

#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/MathSvgWriters.h"

namespace {

// The mark character of a space kind and the non-printing symbol that shows it; 0 for none.
char32_t SpaceMarkChar(const TMathSpaceAtom& ASpace, TMathNonPrintingSymbol& ASymbol)
{
    // A custom space of nonzero width still sets the zero-space symbol but returns 0, so it gets
    // no mark. Kinds in the default case leave ASymbol as the caller set it.
    switch (ASpace.SpaceType()) {
    case mstBreak:
        ASymbol = mpsBreak;
        return 0x21B5;
    case mstDisplayBreak:
        ASymbol = mpsDisplayBreak;
        return 0x21A9;
    case mstSoftBreak:
        ASymbol = mpsSoftBreak;
        return 0x00AC;
    case mstCustom:
        ASymbol = mpsZeroSpace;
        return ASpace.Size() == 0 ? 0x00A6 : 0;
    default:
        return 0;
    }
}

TMathColor MarkerDrawColor(const TMathAtom* AAtom, const TEquationLayoutInfo& ALayoutInfo, bool AColor)
{
    // Uses the atom's own colour only when colour drawing is on and there is an atom; otherwise it
    // uses the device text colour.
    return AColor && AAtom ? AAtom->GetActualColor() : ALayoutInfo.DC.TextColor;
}

} // namespace

TMathSpaceViewInfo::TMathSpaceViewInfo(TMathSpaceAtom* AAtom) : TCustomMathAtomViewInfo(AAtom) {}

const TMathSpaceAtom& TMathSpaceViewInfo::Space() const
{
    return static_cast<const TMathSpaceAtom&>(*FAtom);
}

bool TMathSpaceViewInfo::HasVisibleWidth() const
{
    // Breaks and alignment points have no width, so no marker is drawn for them.
    switch (Space().SpaceType()) {
    case mstNormal:
    case mstFigure:
    case mstPunct:
        return true;
    case mstCustom:
        return Space().Size() != 0;
    default:
        return false;
    }
}

bool TMathSpaceViewInfo::ShowsAlignPoint(const TEquationLayoutInfo& ALayoutInfo) const
{
    // Requires an align-point space, a column already set, and properties that show the
    // align-point symbol.
    return Space().SpaceType() == mstAlignPoint && !FRect.IsEmpty() && ALayoutInfo.Properties &&
           ALayoutInfo.Properties->IsShowNPSymbol(mpsAlignPoint);
}

TRect TMathSpaceViewInfo::GetRect() const
{
    // Widened to hold the marker and, for an align point, its column, both shifted by the atom's
    // offsets.
    TRect rect = FMarker.Widen(TCustomMathAtomViewInfo::GetRect(), FOffsetX, FOffsetY);
    if (Space().SpaceType() == mstAlignPoint)
        rect = UnionRectEx(rect, FRect.Offset(FOffsetX, FOffsetY));
    return rect;
}

TLayoutData TMathSpaceViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo,
                                              const TWidthLimit& ALimit)
{
    // The marker is reset first, so a space shown by a mark glyph keeps no marker from an earlier
    // layout; that path returns the glyph's layout.
    FMarker = TVisibleSpaceMarker();
    if (FDrawInfo)
        return TCustomMathAtomViewInfo::GetBodyLayout(ALayoutInfo, ALimit);
    TLayoutData box;
    TEquationManager& manager = Manager(ALayoutInfo);
    const TMathStyle style = FAtom->GetActualStyle();
    // Fixed spaces get their width from the manager by type and custom spaces from their mu count,
    // both at the atom's style and size. Breaks and alignment points keep width 0.
    switch (Space().SpaceType()) {
    case mstNormal:
    case mstFigure:
    case mstPunct:
        box.Width =
            manager.GetSpaceSize(Space().SpaceType(), ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(),
                                 style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
        break;
    case mstCustom:
        box.Width = manager.GetMuSpace(ALayoutInfo.PixelsPerInch, ALayoutInfo.FontsizeDouble(),
                                       Space().Size(), style, FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
        break;
    default:
        break;
    }
    FMarker = TVisibleSpaceMarker::Measure(box.Width, *FAtom, manager, ALayoutInfo);
    return box;
}

QString TMathSpaceViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                      QStringList& ADefs)
{
    // Writes the base output first, then the marker only for spaces with a width, then the
    // alignment column as a filled rectangle in the properties' colour.
    QString text = TCustomMathAtomViewInfo::BodyToSVG(AX, AY, ALayoutInfo, ADefs);
    if (HasVisibleWidth())
        text += FMarker.ToSVG(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, FAtom->GetActualColor(), ADefs);
    if (ShowsAlignPoint(ALayoutInfo))
        text += SVGFillRect(FRect.Offset(AX + FOffsetX, AY + FOffsetY).ToQRect(),
                            ALayoutInfo.Properties->AlignPointColor());
    return text;
}

void TMathSpaceViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground,
                                  bool AColor, const TRect& AClip, bool AClipFlag)
{
    // Follows the same order as BodyToSVG. On screen the column is a solid vertical line, and the
    // marker colour follows AColor, while SVG always uses the atom's colour.
    TCustomMathAtomViewInfo::DrawBody(AX, AY, ALayoutInfo, ABackground, AColor, AClip, AClipFlag);
    if (HasVisibleWidth())
        FMarker.Draw(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, MarkerDrawColor(FAtom, ALayoutInfo, AColor));
    if (ShowsAlignPoint(ALayoutInfo))
        ALayoutInfo.DrawVertLine(FRect.Offset(AX + FOffsetX, AY + FOffsetY),
                                 ALayoutInfo.Properties->AlignPointColor(), mlsSolidLine);
}

void TMathSpaceViewInfo::Initialize(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams)
{
    TCustomMathAtomViewInfo::Initialize(ALayoutInfo, AParams);
    // Starts as mpsSpace because SpaceMarkChar sets the symbol only in its named cases. No draw
    // info is made without a mark, without properties, or while the symbol is hidden.
    TMathNonPrintingSymbol symbol = mpsSpace;
    const char32_t mark = SpaceMarkChar(Space(), symbol);
    if (!mark || !ALayoutInfo.Properties || !ALayoutInfo.Properties->IsShowNPSymbol(symbol))
        return;
    SetDrawInfo(TMathDrawInfo::CreateInfoByChar(AParams.IsAccent, mark, FAtom->GetActualStyle(),
                                                FAtom->GetAtomSize(), FAtom->GetAtomSizeEx(), ALayoutInfo,
                                                Manager(ALayoutInfo)));
}

void TMathSpaceViewInfo::Clear()
{
    // Drops the column and marker with the base state, so layout and SetAlignPointRect must set
    // them again.
    TCustomMathAtomViewInfo::Clear();
    FRect = TRect();
    FMarker = TVisibleSpaceMarker();
}

void TMathSpaceViewInfo::SetAlignPointRect(int AX, int ATop, int ABottom)
{
    // The column is one unit wide: (10, -20, 5) gives x 10..11 and y -20..5.
    FRect = TRect(AX, ATop, AX + 1, ABottom);
}

TMathKernViewInfo::TMathKernViewInfo(TMathKernAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

TRect TMathKernViewInfo::GetRect() const
{
    return FMarker.Widen(TCustomMathViewInfo::GetRect(), FOffsetX, FOffsetY);
}

TLayoutData TMathKernViewInfo::GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit&)
{
    TEquationManager& manager = Manager(ALayoutInfo);
    TLayoutData box;
    // The kern's width comes from its TeX size at the atom's style and size, and the width limit
    // is not used. The marker is measured from that width.
    box.Width = static_cast<const TMathKernAtom&>(*FAtom).Size().Size(
        ALayoutInfo, manager, FAtom->GetActualStyle(), FAtom->GetAtomSize(), FAtom->GetAtomSizeEx());
    FMarker = TVisibleSpaceMarker::Measure(box.Width, *FAtom, manager, ALayoutInfo);
    return box;
}

QString TMathKernViewInfo::BodyToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                                     QStringList& ADefs)
{
    // A kern's SVG is only its marker.
    return FMarker.ToSVG(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, FAtom->GetActualColor(), ADefs);
}

void TMathKernViewInfo::DrawBody(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool, bool AColor,
                                 const TRect&, bool)
{
    // Draws only the marker and never calls the base drawing.
    FMarker.Draw(ALayoutInfo, AX + FOffsetX, AY + FOffsetY, MarkerDrawColor(FAtom, ALayoutInfo, AColor));
}

void TMathKernViewInfo::Clear()
{
    TCustomMathViewInfo::Clear();
    FMarker = TVisibleSpaceMarker();
}
