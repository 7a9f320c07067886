/*
 * Keeps the process-wide unit in a function-local static and converts lengths between it, screen
 * pixels and device pixels. Twips conversions use 15 per pixel. Device conversions scale by the
 * device resolution over the unit's resolution per inch.
 */
#include "richtext/model/RVUnits.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVStyle.h"

namespace rv {
namespace {

constexpr int DefaultPixelsPerInch = 96;

TRVUnits& Units()
{
    static TRVUnits units = rvuPixels;
    return units;
}

// Twips always count 1440 per inch. Pixel units count the style's resolution when it is positive,
// otherwise 96.
int UnitsPerInch(const TRVStyle* style)
{
    if (Units() == rvuTwips)
        return TwipsPerInch;
    return style && style->UnitsPixelsPerInch > 0 ? style->UnitsPixelsPerInch : DefaultPixelsPerInch;
}

} // namespace

TRVUnits GlobalUnits()
{
    return Units();
}

void SetGlobalUnits(TRVUnits units)
{
    Units() = units;
}

int PixelsToUnits(int pixels)
{
    if (Units() == rvuPixels)
        return pixels;
    return pixels * TwipsPerPixel;
}

int UnitsToPixels(int units)
{
    if (Units() == rvuPixels)
        return units;
    return int(delphi::Round(double(units) / TwipsPerPixel));
}

int UnitsToDevicePixels(int units, int pixelsPerInch, const TRVStyle* style)
{
    return delphi::MulDiv(units, pixelsPerInch, UnitsPerInch(style));
}

int DevicePixelsToUnits(int pixels, int pixelsPerInch, const TRVStyle* style)
{
    return delphi::MulDiv(pixels, UnitsPerInch(style),
                          pixelsPerInch > 0 ? pixelsPerInch : DefaultPixelsPerInch);
}

} // namespace rv
