/*
 * Scales a font by a percentage in whichever unit it was set in, pixels or points.
 */
#include "controls/RelativeFont.h"

#include "core/delphi/Rounding.h"

QFont RelativeFont(const QFont& font, int relativeFontSize)
{
    if (relativeFontSize == 100 || relativeFontSize < 11)
        return font;
    QFont scaled = font;
    // pixelSize() is -1 for a font set in points, which then takes the point branch; 12 px at 150
    // gives 18 px.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(delphi::MulDiv(font.pixelSize(), relativeFontSize, 100));
    else
        scaled.setPointSizeF(font.pointSizeF() * relativeFontSize / 100.0);
    return scaled;
}
