/*
 * Maps between the zoom option, the spin value and the zoom settings. The page-width and
 * full-width options scale to the page width; the physical and percent options do not. Each
 * function picks its result from the option and value by the rules below.
 */
#include "editor/dialogs/QZPictureZoomModel.h"

#include <algorithm>

namespace {

// A share of the page width never reaches the page's full width.
constexpr double kMaxPageWidthZoom = 99.99;

bool ScalesToPageWidth(int AOption)
{
    return AOption == pzoPageWidth || AOption == pzoFullWidth;
}

} // namespace

TQZPictureZoom PictureZoomOf(int AOption, double ASpinValue)
{
    switch (AOption) {
    case pzoPhysical:
        return {100, false, true};
    case pzoPercent:
        return {ASpinValue, false, false};
    case pzoPageWidth:
        // A share of the page width is capped at 99.99.
        return {std::min(ASpinValue, kMaxPageWidthZoom), true, false};
    case pzoFullWidth:
        return {100, true, false};
    default:
        return {};
    }
}

double SpinValueForOption(int AOption, double ASpinValue)
{
    switch (AOption) {
    case pzoPhysical:
    case pzoFullWidth:
        return 100;
    case pzoPercent:
        // Switching to percent from 100 gives 60, so the value differs from the physical option's
        // 100.
        return ASpinValue == 100 ? 60 : ASpinValue;
    case pzoPageWidth:
        return ASpinValue >= 100 ? 99.9 : ASpinValue;
    default:
        return ASpinValue;
    }
}

int OptionForSpinValue(int AOption, double ASpinValue)
{
    if (!ScalesToPageWidth(AOption))
        return ASpinValue != 100 ? pzoPercent : pzoPhysical;
    if (ASpinValue > 100)
        return pzoPercent;
    // In page-width mode, 120 gives percent, 80 gives page width and exactly 100 gives full width.
    return ASpinValue < 100 ? pzoPageWidth : pzoFullWidth;
}

int OptionForZoom(int AOption, double AZoom)
{
    const bool pageWidth = ScalesToPageWidth(AOption);
    if (AZoom == 100)
        return pageWidth ? pzoFullWidth : pzoPhysical;
    if (AZoom > 100)
        return pzoPercent;
    return pageWidth ? pzoPageWidth : pzoPercent;
}

int OptionForFlexWidth(bool AFlexWidth, double ASpinValue)
{
    if (AFlexWidth)
        return ASpinValue != 100 ? pzoPageWidth : pzoFullWidth;
    return ASpinValue != 100 ? pzoPercent : pzoPhysical;
}
