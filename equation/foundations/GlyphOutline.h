#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <hb.h>

class QPainter;
class QRectF;

// A glyph measured in whole pixels as the desktop's glyph-outline query gives it: the
// black box rounded outwards (left and bottom down, right and top up), y growing upwards
// from the baseline, the cell increment the rounded advance. A blank keeps a 1 x 1 box at
// the origin.
struct TGlyphMetrics
{
    int gmBlackBoxX = 0;
    int gmBlackBoxY = 0;
    QPoint gmptGlyphOrigin; // top left of the black box, y up
    int gmCellIncX = 0;
    int gmCellIncY = 0;
};

// AExtents and AAdvance in design units (HarfBuzz's y-up extents).
TGlyphMetrics GlyphPixelMetrics(const hb_glyph_extents_t& AExtents, int AAdvance, int APixelsPerEm,
                                int AUnitsPerEm);

// The outline of a glyph of a design-scale font in pixels at APixelsPerEm, origin on the
// baseline, y growing downwards; quadratic pieces are raised to cubics.
QPainterPath GlyphOutlinePath(hb_font_t* AFont, hb_codepoint_t AGlyph, int APixelsPerEm, int AUnitsPerEm);

// Fills a glyph antialiased in AColor with its baseline origin at AOrigin, clipped to
// AClip when given (an assembly's band); the painter's state is kept.
void PaintGlyph(QPainter& APainter, hb_font_t* AFont, hb_codepoint_t AGlyph, const QPointF& AOrigin,
                int APixelsPerEm, int AUnitsPerEm, const QColor& AColor, const QRectF* AClip = nullptr);
