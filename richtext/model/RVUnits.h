#pragma once

namespace rv {

class TRVStyle;

// The process-wide length unit of documents. Pixels until the topic editor frame
// switches to twips.
enum TRVUnits
{
    rvuPixels,
    rvuTwips
};

TRVUnits GlobalUnits();
void SetGlobalUnits(TRVUnits units);

constexpr int TwipsPerInch = 1440;
constexpr int PointsPerInch = 72;
// The resolution documents are designed at; screen pixels there are 15 twips each.
constexpr int DesignPixelsPerInch = 96;
constexpr int TwipsPerPixel = 15;

// Pixels to the current unit: unchanged, or times 15.
int PixelsToUnits(int pixels);
// The current unit to pixels: unchanged, or divided by 15 with halves to even.
int UnitsToPixels(int units);

// A length in the current unit as pixels at a resolution, and back. Pixel units
// are pixels at the style's units resolution (96 without a style).
int UnitsToDevicePixels(int units, int pixelsPerInch, const TRVStyle* style);
int DevicePixelsToUnits(int pixels, int pixelsPerInch, const TRVStyle* style);

} // namespace rv
