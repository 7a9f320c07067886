#pragma once

#include "richtext/model/RVDocWidthChange.h"
#include "richtext/model/RVSelection.h"

namespace rv {

class TCustomRVData;
class TRVMetafileCommentSink;

// What a drawing of a document shows besides the document itself.
struct TRVPaintOptions
{
    // The document the selection belongs to, null for none; its bounds run forward.
    const TCustomRVData* SelectionData = nullptr;
    TRVSelection Selection;
    TRVCellSelection Cells;
    bool Focused = true;
    bool SpecialCharacters = false;
    // Dotted lines where table cells have no borders of their own, in the grid
    // colours of a read-only editor when it is one.
    bool GridLines = false;
    bool ReadOnly = false;
    bool PageBreaks = true;
    // The item under the mouse: jump text there takes the hover colour.
    const TCustomRVData* HoverData = nullptr;
    int HoverItemNo = -1;
    // Printing: items draw through their print paths for the device.
    bool Printing = false;
    TRVScreenAndDevice ScreenAndDevice;
    TRVMetafileCommentSink* Comments = nullptr;
};

// What a drawing of a document as it is rendered shows: no selection, caret or
// page-break lines.
inline TRVPaintOptions RenderedLook()
{
    TRVPaintOptions options;
    options.Focused = false;
    options.PageBreaks = false;
    return options;
}

} // namespace rv
