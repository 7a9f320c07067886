#pragma once

#include <QtGlobal>

// Colour arithmetic on the desktop's hue, luminance and saturation scale, where each runs
// from 0 to 240 (not QColor's 0 to 359 and 0 to 255), so shades come out as the classic
// drawing utilities made them. Colours keep red in the low byte; a negative colour names a
// system colour and is resolved first. Results are plain colours.
namespace gfx {

constexpr int HLSMax = 240;

struct HLSColor
{
    int Hue = 0;
    int Luminance = 0;
    int Saturation = 0;
};

HLSColor colorToHLS(qint32 color);
qint32 hlsToColor(const HLSColor& hls);

// Luminance raised (at most 240) or lowered (at least 0) by amount.
qint32 lighterColor(qint32 color, int amount);
qint32 darkerColor(qint32 color, int amount);
// Lighter for 0 < amount < 256, darker by -amount for -256 < amount < 0, else unchanged.
qint32 adjustColor(qint32 color, int amount);
// Per channel (1 - weight/255) * background + weight/255 * foreground, to the nearest integer.
qint32 blendColors(qint32 foreground, qint32 background, int weight);
// The hue turned halfway round, fully saturated, at the given luminance.
qint32 complementColor(qint32 color, int luminance);

} // namespace gfx
