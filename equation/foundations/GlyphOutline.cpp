/*
 * Turns HarfBuzz glyph data into pixel geometry. GlyphPixelMetrics rounds a glyph's design extents
 * outwards to whole pixels. GlyphOutlinePath replays a glyph outline through one shared set of
 * HarfBuzz draw callbacks into a QPainterPath, scaled to pixels with y flipped downwards, and
 * PaintGlyph fills that path on a painter.
 */
#include "equation/foundations/GlyphOutline.h"

#include "core/delphi/Rounding.h"

#include <QPainter>

namespace {

// Floor of AValue * APixelsPerEm / AUnitsPerEm. C++ division truncates towards zero, so a negative
// quotient with a remainder is moved down by one. Example: -5 at 10 pixels and 3 units gives -50 /
// 3, truncated to -16 and corrected to -17.
qint64 FloorScaledToPixels(qint64 AValue, int APixelsPerEm, int AUnitsPerEm)
{
    const qint64 n = AValue * APixelsPerEm;
    qint64 q = n / AUnitsPerEm;
    if ((n % AUnitsPerEm != 0) && ((n < 0) != (AUnitsPerEm < 0)))
        --q;
    return q;
}

// Ceiling through the floor of the negated value, since ceil(x) = -floor(-x).
qint64 CeilScaledToPixels(qint64 AValue, int APixelsPerEm, int AUnitsPerEm)
{
    return -FloorScaledToPixels(-AValue, APixelsPerEm, AUnitsPerEm);
}

// State handed to the draw callbacks. last holds the current point, which the quadratic conversion
// needs as the curve's start.
struct GlyphOutlineSink
{
    QPainterPath path;
    double scale;
    QPointF last;

    // Scales design units to pixels and negates y, because HarfBuzz outlines grow upwards while
    // Qt's y grows downwards.
    QPointF At(float x, float y) const { return QPointF(x * scale, -y * scale); }
};

hb_draw_funcs_t* OutlineDrawFuncs()
{
    // The function-local static builds the callback set once on first use; it is then made
    // immutable and shared by every outline call.
    static hb_draw_funcs_t* funcs = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* s = static_cast<GlyphOutlineSink*>(data);
                s->last = s->At(x, y);
                s->path.moveTo(s->last);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                auto* s = static_cast<GlyphOutlineSink*>(data);
                s->last = s->At(x, y);
                s->path.lineTo(s->last);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
                auto* s = static_cast<GlyphOutlineSink*>(data);
                const QPointF c = s->At(cx, cy);
                const QPointF p = s->At(x, y);
                // A quadratic with start P0, control C and end P is the cubic with controls P0 +
                // 2/3 (C - P0) and P + 2/3 (C - P).
                s->path.cubicTo(s->last + (c - s->last) * 2.0 / 3.0, p + (c - p) * 2.0 / 3.0, p);
                s->last = p;
            },
            nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y,
               float x, float y, void*) {
                auto* s = static_cast<GlyphOutlineSink*>(data);
                s->last = s->At(x, y);
                s->path.cubicTo(s->At(c1x, c1y), s->At(c2x, c2y), s->last);
            },
            nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f,
            [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) {
                static_cast<GlyphOutlineSink*>(data)->path.closeSubpath();
            },
            nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

TGlyphMetrics GlyphPixelMetrics(const hb_glyph_extents_t& AExtents, int AAdvance, int APixelsPerEm,
                                int AUnitsPerEm)
{
    TGlyphMetrics m;
    // A non-positive units per em yields all-zero metrics.
    if (AUnitsPerEm <= 0)
        return m;
    m.gmCellIncX = delphi::MulDiv(AAdvance, APixelsPerEm, AUnitsPerEm);
    // A blank glyph still gets its rounded advance but keeps a 1 x 1 box at the origin.
    if (AExtents.width == 0 || AExtents.height == 0) {
        m.gmBlackBoxX = 1;
        m.gmBlackBoxY = 1;
        return m;
    }
    // Taking min and max gives the right box edges whatever the signs of width and height.
    const qint64 x0 = std::min<qint64>(AExtents.x_bearing, qint64(AExtents.x_bearing) + AExtents.width);
    const qint64 x1 = std::max<qint64>(AExtents.x_bearing, qint64(AExtents.x_bearing) + AExtents.width);
    const qint64 y1 = std::max<qint64>(AExtents.y_bearing, qint64(AExtents.y_bearing) + AExtents.height);
    const qint64 y0 = std::min<qint64>(AExtents.y_bearing, qint64(AExtents.y_bearing) + AExtents.height);
    // Example: 1000 units, 12 pixels, x_bearing 50, width 400, y_bearing 700, height -710. left =
    // floor 0.6 = 0, right = ceil 5.4 = 6, top = ceil 8.4 = 9, bottom = floor -0.12 = -1, so the
    // box is 6 x 10 with origin (0, 9).
    const qint64 left = FloorScaledToPixels(x0, APixelsPerEm, AUnitsPerEm);
    const qint64 right = CeilScaledToPixels(x1, APixelsPerEm, AUnitsPerEm);
    const qint64 top = CeilScaledToPixels(y1, APixelsPerEm, AUnitsPerEm);
    const qint64 bottom = FloorScaledToPixels(y0, APixelsPerEm, AUnitsPerEm);
    m.gmptGlyphOrigin = QPoint(int(left), int(top));
    // The box never collapses below one pixel in either direction.
    m.gmBlackBoxX = int(std::max<qint64>(right - left, 1));
    m.gmBlackBoxY = int(std::max<qint64>(top - bottom, 1));
    return m;
}

QPainterPath GlyphOutlinePath(hb_font_t* AFont, hb_codepoint_t AGlyph, int APixelsPerEm, int AUnitsPerEm)
{
    // Without a positive units per em the scale is 0, and every point lands on the origin.
    GlyphOutlineSink sink{QPainterPath(), AUnitsPerEm > 0 ? double(APixelsPerEm) / AUnitsPerEm : 0.0,
                          QPointF()};
    // Outline points arrive in the font's scale; the shaping font is scaled to its units per em,
    // so they are design units.
    hb_font_get_glyph_shape(AFont, AGlyph, OutlineDrawFuncs(), &sink);
    return sink.path;
}

void PaintGlyph(QPainter& APainter, hb_font_t* AFont, hb_codepoint_t AGlyph, const QPointF& AOrigin,
                int APixelsPerEm, int AUnitsPerEm, const QColor& AColor, const QRectF* AClip)
{
    const QPainterPath outline = GlyphOutlinePath(AFont, AGlyph, APixelsPerEm, AUnitsPerEm);
    // An empty outline returns before the painter's state is touched.
    if (outline.isEmpty())
        return;
    // save and restore undo the antialiasing hint and the clip, so the painter's state is
    // restored.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, true);
    if (AClip)
        APainter.setClipRect(*AClip, Qt::IntersectClip);
    APainter.fillPath(outline.translated(AOrigin), AColor);
    APainter.restore();
}
