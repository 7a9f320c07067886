/*
 * Converts between colours with red in the low byte and hue, luminance and saturation on a 0 to
 * 240 scale, using integer arithmetic that mostly rounds half up at each division. colorToHLS
 * splits the channels; hlsToColor rebuilds them from a high and a low value through hueToChannel.
 * The other functions go through one or both to shift luminance or turn the hue, or mix channels
 * directly. Each input is first resolved by colorToRGB, and rebuilt colours pass through
 * clampedRgb, which keeps every channel within 0 to 255.
 */
#include "gfx/HLSColors.h"

#include "gfx/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace gfx {
namespace {

constexpr int RGBMax = 255;
// The hue of greys, which have none.
constexpr int UndefinedHue = HLSMax * 2 / 3;

int red(qint32 color)
{
    return color & 0xFF;
}
int green(qint32 color)
{
    return (color >> 8) & 0xFF;
}
int blue(qint32 color)
{
    return (color >> 16) & 0xFF;
}
// Packs red into the low byte and blue into the third, clamping each to 0 to 255 first.
qint32 clampedRgb(int r, int g, int b)
{
    return qint32(std::clamp(r, 0, RGBMax) | (std::clamp(g, 0, RGBMax) << 8) |
                  (std::clamp(b, 0, RGBMax) << 16));
}

// One channel on the 0 to 240 scale: after a single wrap into range it rises from low to high over
// the first sixth of the hue circle, holds high up to half, falls back over the next sixth and
// then stays low. For pure red (low 0, high 240) green at hue 0 is (0 + 20) / 40 = 0.
int hueToChannel(int low, int high, int hue)
{
    if (hue < 0)
        hue += HLSMax;
    if (hue > HLSMax)
        hue -= HLSMax;
    if (hue < HLSMax / 6)
        return low + ((high - low) * hue + HLSMax / 12) / (HLSMax / 6);
    if (hue < HLSMax / 2)
        return high;
    if (hue < HLSMax * 2 / 3)
        return low + ((high - low) * (HLSMax * 2 / 3 - hue) + HLSMax / 12) / (HLSMax / 6);
    return low;
}

// Scales 0 to 240 up to 0 to 255, rounding half up: 120 gives (30600 + 120) / 240 = 128.
int channelTo255(int value)
{
    return (value * RGBMax + HLSMax / 2) / HLSMax;
}

} // namespace

HLSColor colorToHLS(qint32 color)
{
    color = colorToRGB(color);
    const int r = red(color);
    const int g = green(color);
    const int b = blue(color);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    HLSColor hls;
    // Pure red: (255 × 240 + 255) / 510 = 120 luminance, and below saturation gives (61200 + 127)
    // / 255 = 240.
    hls.Luminance = ((cMax + cMin) * HLSMax + RGBMax) / (2 * RGBMax);
    // Greys keep the struct's default saturation of 0.
    if (cMax == cMin) {
        hls.Hue = UndefinedHue;
        return hls;
    }
    const int spread = cMax - cMin;
    if (hls.Luminance <= HLSMax / 2)
        hls.Saturation = (spread * HLSMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        hls.Saturation = (spread * HLSMax + (2 * RGBMax - cMax - cMin) / 2) / (2 * RGBMax - cMax - cMin);
    // Each delta is how far a channel lies below the maximum, scaled to a sixth of the circle; for
    // pure red, green and blue both give 40, so the hue is 40 - 40 = 0.
    const int rDelta = ((cMax - r) * (HLSMax / 6) + spread / 2) / spread;
    const int gDelta = ((cMax - g) * (HLSMax / 6) + spread / 2) / spread;
    const int bDelta = ((cMax - b) * (HLSMax / 6) + spread / 2) / spread;
    if (r == cMax)
        hls.Hue = bDelta - gDelta;
    else if (g == cMax)
        hls.Hue = HLSMax / 3 + rDelta - bDelta;
    else
        hls.Hue = HLSMax * 2 / 3 + gDelta - rDelta;
    if (hls.Hue < 0)
        hls.Hue += HLSMax;
    if (hls.Hue > HLSMax)
        hls.Hue -= HLSMax;
    return hls;
}

qint32 hlsToColor(const HLSColor& hls)
{
    const int l = hls.Luminance;
    const int s = hls.Saturation;
    if (s == 0) {
        // Greys truncate rather than round: luminance 120 gives 127.
        const int grey = l * RGBMax / HLSMax;
        return clampedRgb(grey, grey, grey);
    }
    // high and low are the largest and smallest channel values on the 0 to 240 scale; pure red at
    // luminance 120 and saturation 240 gives high (57600 + 120) / 240 = 240 and low 0.
    const int high =
        l <= HLSMax / 2 ? (l * (HLSMax + s) + HLSMax / 2) / HLSMax : l + s - (l * s + HLSMax / 2) / HLSMax;
    const int low = 2 * l - high;
    // Red samples a third ahead and blue a third behind; at hue 0, blue asks for -80, wrapped to
    // 160, which returns low.
    return clampedRgb(channelTo255(hueToChannel(low, high, hls.Hue + HLSMax / 3)),
                      channelTo255(hueToChannel(low, high, hls.Hue)),
                      channelTo255(hueToChannel(low, high, hls.Hue - HLSMax / 3)));
}

qint32 lighterColor(qint32 color, int amount)
{
    HLSColor hls = colorToHLS(color);
    hls.Luminance = std::min(hls.Luminance + amount, HLSMax);
    return hlsToColor(hls);
}

qint32 darkerColor(qint32 color, int amount)
{
    HLSColor hls = colorToHLS(color);
    hls.Luminance = std::max(hls.Luminance - amount, 0);
    return hlsToColor(hls);
}

qint32 adjustColor(qint32 color, int amount)
{
    // An amount of 0, or of magnitude 256 or more, leaves the colour as its resolved RGB.
    if (amount > 0 && amount < 256)
        return lighterColor(color, amount);
    if (amount < 0 && amount > -256)
        return darkerColor(color, -amount);
    return colorToRGB(color);
}

qint32 blendColors(qint32 foreground, qint32 background, int weight)
{
    foreground = colorToRGB(foreground);
    background = colorToRGB(background);
    // Weight 0 gives the background and 255 the foreground; weight 128 mixing 255 over 0 gives 255
    // × 128 / 255 = 128. Weights outside 0 to 255 extrapolate and are then clamped per channel.
    const double share = weight / 255.0;
    const auto mix = [share](int fore, int back) {
        return int(std::lround((1 - share) * back + share * fore));
    };
    return clampedRgb(mix(red(foreground), red(background)), mix(green(foreground), green(background)),
                      mix(blue(foreground), blue(background)));
}

qint32 complementColor(qint32 color, int luminance)
{
    HLSColor hls = colorToHLS(color);
    // Half a turn: pure red's hue 0 becomes 120, and a grey's 160 becomes 40, which the full
    // saturation then makes visible.
    hls.Hue = (hls.Hue + HLSMax / 2) % HLSMax;
    hls.Saturation = HLSMax;
    hls.Luminance = luminance;
    return hlsToColor(hls);
}

} // namespace gfx
