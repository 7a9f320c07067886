#pragma once

#include "core/QZSet.h"

namespace rv {

class TCustomRVData;

// The resolutions a document is laid out for: the screen's, and the device's
// (a printer's while printing, else the screen's again).
struct TRVScreenAndDevice
{
    int ScreenPixelsPerInchX = 96;
    int ScreenPixelsPerInchY = 96;
    int DevicePixelsPerInchX = 96;
    int DevicePixelsPerInchY = 96;

    // Both at one resolution, as on the screen.
    static TRVScreenAndDevice Uniform(int pixelsPerInch)
    {
        return {pixelsPerInch, pixelsPerInch, pixelsPerInch, pixelsPerInch};
    }
};

enum TRVDocWidthChangeState
{
    rvdwcsPrinting,
    rvdwcsUseFormatCanvas,
    rvdwcsMetafileCompatibility
};
using TRVDocWidthChangeStates = TQZSet<TRVDocWidthChangeState, 3>;

// What the layout tells an item when the width of its document changes.
struct TRVDocWidthChangeInfo
{
    // The width the item's document offers, in device pixels.
    int DocWidth = 0;
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    // The resolution the layout measures items at.
    int PixelsPerInch = 96;
    TRVScreenAndDevice ScreenAndDevice;
    TRVDocWidthChangeStates State;
};

} // namespace rv
