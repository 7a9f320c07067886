#include "richtext/model/RVUnits.h"

#include "core/delphi/Rounding.h"

namespace rv {
namespace {

TRVUnits& Units()
{
    static TRVUnits units = rvuPixels;
    return units;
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

} // namespace rv
