#pragma once

#include "richtext/model/RVDocWidthChange.h"

#include <QByteArray>
#include <QRect>

namespace rv {

class TCustomRVData;
class TRVStyle;

// Takes the comment records that items leave in an output for a later reader (a
// PDF writer that looks for pictures and commands), each for the rectangle it
// concerns in device pixels.
class TRVMetafileCommentSink
{
public:
    virtual ~TRVMetafileCommentSink() = default;
    virtual void AddComment(int identifier, const QByteArray& data, const QRect& rect) = 0;
};

// What an item's drawing is told: where it stands, how it is drawn and for what.
struct TRVPaintContext
{
    const TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    const TRVStyle* Style = nullptr;
    bool Selected = false;
    // The editor has the focus (selected items draw in the focused colour).
    bool Focused = false;
    bool Printing = false;
    // The resolution the item is drawn at, and the screen and the device.
    int PixelsPerInch = 96;
    TRVScreenAndDevice ScreenAndDevice;
    // Null when the output takes no comment records.
    TRVMetafileCommentSink* Comments = nullptr;
};

} // namespace rv
