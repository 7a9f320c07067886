#pragma once

#include "equation/foundations/GlyphConstruction.h"
#include "equation/foundations/GlyphShaping.h"

#include <QColor>
#include <QPainterPath>
#include <vector>

class QPainter;

// Where shaped glyphs go: filled on a painter in one colour, or collected into one outline
// (the SVG path of a draw info). Positions are pixels of the baseline origin.
class TGlyphCanvas
{
public:
    // Collects outlines.
    explicit TGlyphCanvas(const TShapingFont& AFont);
    // Fills on APainter.
    TGlyphCanvas(const TShapingFont& AFont, QPainter& APainter, const QColor& AColor);
    virtual ~TGlyphCanvas() = default;

    const TShapingFont& Font() const { return FFont; }
    // One glyph at AOrigin, clipped to AClip when given.
    virtual void DrawGlyph(quint16 AGlyph, const QPoint& AOrigin, const TRect* AClip);
    // What a collecting canvas gathered.
    const QPainterPath& Path() const { return FPath; }

private:
    TShapingFont FFont;
    QPainter* FPainter = nullptr;
    QColor FColor;
    QPainterPath FPath;
};

// The drawing results: 0 when drawn, 1 when the canvas has no font.
constexpr int GlyphDrawOk = 0;
constexpr int GlyphDrawNoFont = 1;

int DrawGlyphInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TGlyphInfo& AInfo,
                  const TRect* AClip = nullptr);
int DrawStringInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TStringInfo& AInfo);
// Glyphs AStart .. AStart + ACount - 1 at AX + baseline x + AStartShift.
int DrawPartialStringInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AStartShift, int AStart, int ACount,
                          const TStringInfo& AInfo);
int DrawStringItemsInfo(TGlyphCanvas& ACanvas, int AX, int AY, const TStringItemsInfo& AInfo);
// Glyph indices count through the items in order.
int DrawPartialStringItemsInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AStartShift, int AStart, int ACount,
                               const TStringItemsInfo& AInfo);
// The parts of an assembly, each but the last clipped to its band so that overlaps do not
// draw twice; AOffset is the depth (vertical) or the left shift (horizontal) in pixels.
int DrawAssemblyInfo(TGlyphCanvas& ACanvas, int AX, int AY, int AOffset, const TGlyphInfo& AInfo,
                     bool AIsVertical, const std::vector<TGlyphAssemblyPosition>& AAssembly);
// The same places without clipping (the SVG outline).
int DrawAssemblyInfoNoClip(TGlyphCanvas& ACanvas, int AX, int AY, int AOffset, const TGlyphInfo& AInfo,
                           bool AIsVertical, const std::vector<TGlyphAssemblyPosition>& AAssembly);
