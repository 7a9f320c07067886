#pragma once

#include <QtGlobal>
#include <functional>

namespace rv {

// Colours keep red in the low byte, green in the next and blue in the third; a
// negative value names a system colour by its low byte.
using TColor = qint32;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = TColor(0xFF000008);

constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(TColor color)
{
    return color & 0xFF;
}
constexpr int GetGValue(TColor color)
{
    return (color >> 8) & 0xFF;
}
constexpr int GetBValue(TColor color)
{
    return (color >> 16) & 0xFF;
}

// Resolves a system colour to its current value; any other colour is returned unchanged.
TColor ColorToRGB(TColor color);

// The current value of a system colour by its index. The default table holds the
// classic desktop colours; the graphics layer installs the live ones.
using TSystemColorResolver = std::function<TColor(int index)>;
void SetSystemColorResolver(TSystemColorResolver resolver);

} // namespace rv
