#pragma once

#include "richtext/model/RVColor.h"

#include <QToolButton>

enum TGlyphType
{
    gtBackGround,
    gtText,
    gtLines,
    gtNone,
};

// A button of the colour picker that stands for one colour. A swatch shows the colour as
// a framed square; the picker's main button shows the picture of its glyph type with the
// colour in its bar.
class TSubColorButton : public QToolButton
{
public:
    explicit TSubColorButton(QWidget* AOwner = nullptr);

    rv::TColor DisplayColor() const { return fDisplayColor; }
    void SetDisplayColor(rv::TColor Value);
    // A main button paints the glyph picture of the type instead of a swatch.
    void SetMainGlyph(TGlyphType Value);
    // The glyph at the screen resolution's size (16, 24 or 32 pixels).
    QImage Glyph() const;

private:
    void UpdateGlyph();

    rv::TColor fDisplayColor = rv::clNone;
    bool FMain = false;
    TGlyphType FGlyphType = gtText;
};

// The picture's area connected to the seed pixel, in the seed's colour, takes the new one.
void FloodFill(QImage& Image, const QPoint& Seed, QRgb NewColor);
