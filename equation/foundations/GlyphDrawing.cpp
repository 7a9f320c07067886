/*
 * Draws shaped glyphs, strings and glyph assemblies onto a TGlyphCanvas, which either fills each
 * glyph outline on a QPainter or collects the outlines into one path. Callers pass pixel
 * positions, and each glyph's baseline origin, shaping offset and advance come from the glyph or
 * string info. Assembly parts are placed from their design-unit offsets scaled by the font's
 * pixels per em. Each part but the last can be clipped to a band over its own span. Each
 * status-returning function returns GlyphDrawNoFont without drawing when the canvas font has no
 * HarfBuzz font.
 */
#include "equation/foundations/GlyphDrawing.h"

#include "core/delphi/Rounding.h"

#include <QPainter>

namespace {

// Reaches past any coordinate a drawing can have, as the unclipped side of a band.
constexpr int kBandUnlimited = 8388607;

// Draws glyphs AFrom up to but excluding ATo from a pen at AOrigin. Offsets move a glyph right by
// du and up by dv, hence the minus on the downward y axis. Only drawn glyphs advance the pen.
void DrawGlyphRange(TGlyphCanvas& ACanvas, QPoint AOrigin, const TStringItemInfo& AItem, int AFrom, int ATo)
{
    for (int i = AFrom; i < ATo; ++i) {
        const TGOffset& offset = AItem.gOffsets[size_t(i)];
        ACanvas.DrawGlyph(AItem.GlyphsID[size_t(i)], AOrigin + QPoint(offset.du, -offset.dv), nullptr);
        AOrigin.rx() += AItem.piAdvances[size_t(i)];
    }
}

int DrawAssemblyParts(TGlyphCanvas& ACanvas, int AX, int AY, int AOffset, const TGlyphInfo& AInfo,
                      bool AIsVertical, const std::vector<TGlyphAssemblyPosition>& AAssembly, bool AClip)
{
    const TShapingFont& font = ACanvas.Font();
    if (!font.Font)
        return GlyphDrawNoFont;
    // Part offsets are in design units, so they are scaled with the face's units per em and the
    // font's pixel size.
    const int upem = int(hb_face_get_upem(hb_font_get_face(font.Font)));
    auto pixels = [&](int ADesign) {
        return delphi::MulDiv(ADesign, font.PixelsPerEm, upem);
    };
    for (size_t i = 0; i < AAssembly.size(); ++i) {
        const TGlyphAssemblyPosition& part = AAssembly[i];
        const int start = pixels(part.Offset);
        const bool last = i + 1 == AAssembly.size();
        // For the last part, next is only a placeholder, because that part is drawn without a
        // band.
        const int next = last ? 0 : pixels(AAssembly[i + 1].Offset);
        // A band reaches one pixel into the next part: the next part's ink edge lies between
        // pixels, and a band ending exactly there leaves a light seam across the assembly.
        TRect band;
        QPoint origin;
        if (AIsVertical) {
            // y0 is the assembly's bottom: the baseline moved down by AOffset. Parts stack
            // upwards, each start pixels above y0.
            const int y0 = AY + AInfo.BaselinePoint.y() + AOffset;
            origin = QPoint(AX + AInfo.BaselinePoint.x(), y0 + part.Delta - start);
            // The vertical band runs from the part's own start up past the next part's start and
            // is unbounded sideways.
            band = TRect(-kBandUnlimited, y0 - next - 1, kBandUnlimited, y0 - start);
        } else {
            // Horizontal assemblies run rightwards from x0, the baseline origin moved left by
            // AOffset.
            const int x0 = AX + AInfo.BaselinePoint.x() - AOffset;
            origin = QPoint(x0 + start, AY + AInfo.BaselinePoint.y());
            band = TRect(x0 + start, -kBandUnlimited, x0 + next + 1, kBandUnlimited);
        }
        ACanvas.DrawGlyph(part.Glyph, origin + QPoint(AInfo.gOffset.du, -AInfo.gOffset.dv),
                          AClip && !last ? &band : nullptr);
    }
    return GlyphDrawOk;
}

} // namespace

TGlyphCanvas::TGlyphCanvas(const TShapingFont& AFont) : FFont(AFont) {}

TGlyphCanvas::TGlyphCanvas(const TShapingFont& AFont, QPainter& APainter, const QColor& AColor)
    : FFont(AFont), FPainter(&APainter), FColor(AColor)
{}

// A canvas without a painter appends the outline at AOrigin to FPath and ignores AClip; a painting
// canvas fills the glyph, clipped when AClip is given.
void TGlyphCanvas::DrawGlyph(quint16 AGlyph, const QPoint& AOrigin, const TRect* AClip)
{
    if (!FFont.Font)
        return;
    const int upem = int(hb_face_get_upem(hb_font_get_face(FFont.Font)));
    if (!FPainter) {
        FPath.addPath(GlyphOutlinePath(FFont.Font, AGlyph, FFont.PixelsPerEm, upem).translated(AOrigin));
        return;
    }
    const QRectF clip = AClip ? QRectF(AClip->ToQRect()) : QRectF();
    PaintGlyph(*FPainter, FFont.Font, AGlyph, AOrigin, FFont.PixelsPerEm, upem, FColor,
               AClip ? &clip : nullptr);
}

int DrawGlyphInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TGlyphInfo& AInfo, const TRect* AClip)
{
    if (!ACanvas.Font().Font)
        return GlyphDrawNoFont;
    // gOffset moves the glyph right by du and up by dv, so dv is subtracted on the y-down axis.
    ACanvas.DrawGlyph(AInfo.GlyphID,
                      QPoint(AX + AInfo.BaselinePoint.x() + AInfo.gOffset.du,
                             AY + AInfo.BaselinePoint.y() - AInfo.gOffset.dv),
                      AClip);
    return GlyphDrawOk;
}

int DrawStringInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TStringInfo& AInfo)
{
    return DrawPartialStringInfo(ACanvas, AX, AY, 0, 0, AInfo.GlyphsCount, AInfo);
}

int DrawPartialStringInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AStartShift, int AStart, int ACount,
                          const TStringInfo& AInfo)
{
    if (!ACanvas.Font().Font)
        return GlyphDrawNoFont;
    const int from = std::max(AStart, 0);
    const int to = std::min(AInfo.GlyphsCount, AStart + ACount);
    // Glyphs before AStart are not advanced over, so AStartShift has to carry their width. The
    // range is clamped to 0 through GlyphsCount.
    DrawGlyphRange(ACanvas, AInfo.BaselinePoint + QPoint(AX + AStartShift, AY), AInfo, from, to);
    return GlyphDrawOk;
}

int DrawStringItemsInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TStringItemsInfo& AInfo)
{
    // An empty item list also returns GlyphDrawNoFont.
    if (!ACanvas.Font().Font || AInfo.Items.empty())
        return GlyphDrawNoFont;
    for (const auto& item : AInfo.Items)
        DrawGlyphRange(ACanvas, item.BaselinePoint + QPoint(AX, AY), item, 0, item.GlyphsCount);
    return GlyphDrawOk;
}

int DrawPartialStringItemsInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AStartShift, int AStart, int ACount,
                               const TStringItemsInfo& AInfo)
{
    if (!ACanvas.Font().Font || AInfo.Items.empty())
        return GlyphDrawNoFont;
    // Example: items of 3 and 4 glyphs with AStart 2 and ACount 3, so end is 5. The first item
    // draws its glyph 2 at AX + AStartShift; the second starts at index 3 and draws its glyphs 0
    // and 1.
    const int end = AStart + ACount;
    int itemStart = 0;
    for (const auto& item : AInfo.Items) {
        const int count = item.GlyphsCount;
        if (itemStart + count <= AStart) {
            // Wholly before the range.
        } else if (AStart > itemStart) {
            const int from = AStart - itemStart;
            DrawGlyphRange(ACanvas, QPoint(AX + AStartShift, AY + item.BaselinePoint.y()), item, from,
                           std::min(count, from + ACount));
        } else {
            // An item that starts at or after end gets n <= 0 and draws nothing.
            const int n = end >= itemStart + count ? count : end - itemStart;
            if (n > 0)
                DrawGlyphRange(ACanvas, item.BaselinePoint + QPoint(AX, AY), item, 0, n);
        }
        itemStart += count;
    }
    return GlyphDrawOk;
}

int DrawAssemblyInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AOffset, const TGlyphInfo& AInfo,
                     bool AIsVertical, const std::vector<TGlyphAssemblyPosition>& AAssembly)
{
    return DrawAssemblyParts(ACanvas, AX, AY, AOffset, AInfo, AIsVertical, AAssembly, true);
}

int DrawAssemblyInfoNoClip(TGlyphCanvas& ACanvas, int AX, int AY, int AOffset, const TGlyphInfo& AInfo,
                           bool AIsVertical, const std::vector<TGlyphAssemblyPosition>& AAssembly)
{
    return DrawAssemblyParts(ACanvas, AX, AY, AOffset, AInfo, AIsVertical, AAssembly, false);
}
