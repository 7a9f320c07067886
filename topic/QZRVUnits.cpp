/*
 * Converts lengths between document units, pixels and device pixels. Every conversion first checks
 * the global unit; in pixel mode, all but the device conversions return n unchanged. Twips convert
 * at the fixed design resolution unless a ppi is given. Device conversions scale by the layout's
 * screen-to-device ratio.
 */
#include "topic/QZRVUnits.h"

#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVDocWidthChange.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZTopicDocument.h"

#include <algorithm>
#include <limits>

namespace {

bool InTwips()
{
    return rv::GlobalUnits() == rv::rvuTwips;
}

// In twips with unequal resolutions, ppi is ignored. Example: 1440 twips, screen 96, device 600
// gives MulDiv(1440, 600, 96 × 15) = 600 device pixels.
int UnitsToDevice(int n, int screen, int device, int ppi)
{
    if (!InTwips())
        return delphi::MulDiv(n, device, screen);
    if (screen == device)
        return delphi::MulDiv(n, ppi, rv::TwipsPerInch);
    return delphi::MulDiv(n, device, screen * rv::TwipsPerPixel);
}

} // namespace

int RVUnitsToPixels(int n)
{
    // At the design resolution, 1440 twips gives 96 pixels.
    return InTwips() ? delphi::MulDiv(n, rv::DesignPixelsPerInch, rv::TwipsPerInch) : n;
}

int PixelsToRVUnits(int n)
{
    if (!InTwips())
        return n;
    // A length beyond what a document holds becomes the largest that converts back exactly.
    constexpr int limit = std::numeric_limits<int>::max() / rv::TwipsPerPixel;
    return std::clamp(n, -limit, limit) * rv::TwipsPerPixel;
}

int RVUnitsToPixelsDPI(int n, int ppi)
{
    return InTwips() ? delphi::MulDiv(n, ppi, rv::TwipsPerInch) : n;
}

int PixelsToRVUnitsDPI(int n, int ppi)
{
    // Example: 100 pixels at 144 ppi gives 100 × 1440 / 144 = 1000 twips.
    return InTwips() ? delphi::MulDiv(n, rv::TwipsPerInch, ppi) : n;
}

int RVUnitsToDeviceX(int n, const rv::TRVScreenAndDevice& sad, int ppi)
{
    return UnitsToDevice(n, sad.ScreenPixelsPerInchX, sad.DevicePixelsPerInchX, ppi);
}

int RVUnitsToDeviceY(int n, const rv::TRVScreenAndDevice& sad, int ppi)
{
    return UnitsToDevice(n, sad.ScreenPixelsPerInchY, sad.DevicePixelsPerInchY, ppi);
}

int ScaleRVUnitsByDPI(int n, int ppi)
{
    return InTwips() ? delphi::MulDiv(n, ppi, rv::DesignPixelsPerInch) : n;
}

int HalfInchInRVUnits(int ppi)
{
    // In pixel mode the half inch follows ppi; in twips it is always 720.
    return InTwips() ? rv::TwipsPerInch / 2 : ppi / 2;
}

int ListMarkerWidth(int FontSize, bool Numbered)
{
    constexpr int BulletWidth = 13;
    constexpr int MinNumberWidth = 20;
    if (!Numbered)
        return PixelsToRVUnits(BulletWidth);
    // Example: font size 12 gives 13 × 1.3 × 12 / 10 = 20.28, rounded to 20. Size 10 gives 16.9,
    // rounded to 17 and then raised to the minimum of 20.
    const int width = int(delphi::Round(BulletWidth * 1.3 * FontSize / 10));
    return PixelsToRVUnits(std::max(width, MinNumberWidth));
}

int RVBorderWidthToPixels(int BorderWidth, const rv::TRVStyle* Style, int ppi)
{
    // Zero stays zero, so a borderless item gets no forced pixel; any other width is raised to at
    // least 1 pixel so a thin border still shows.
    if (BorderWidth == 0)
        return 0;
    return std::max(1, rv::UnitsToDevicePixels(BorderWidth, ppi, Style));
}

int GetRVDocumentPPI(const TQZTopicDocument* Control)
{
    const int ppi = Control ? Control->DocumentPixelsPerInch() : 0;
    // A document that reports 0 or a negative resolution falls back to the screen's.
    return ppi > 0 ? ppi : ScreenPixelsPerInch();
}

bool NeedsDPIScaling(const TQZTopicDocument* Control)
{
    // Pixel units never need scaling; twips need it only when the layout ppi differs from the
    // design resolution.
    return InTwips() && GetRVDocumentPPI(Control) != rv::DesignPixelsPerInch;
}
