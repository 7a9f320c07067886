#pragma once

#include "richtext/model/RVDocWidthChange.h"
#include "richtext/model/RVLineInfo.h"

#include <QPoint>
#include <QRect>
#include <memory>
#include <unordered_map>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVDataLayout;
class TRVLayoutContext;
class TRVStyle;
struct TRVItemHit;

// The layout of a whole document, its table cells included, at a width and a
// resolution. Geometry is in document pixels; a cell's geometry is relative to the
// top of the cell's own document.
class TRVLayout
{
public:
    // Starts at the document's own resolution when it has one, else at 96 dpi.
    TRVLayout(TCustomRVData& root, const TRVStyle& style);
    ~TRVLayout();

    int PixelsPerInch() const { return FPixelsPerInch; }
    // A new resolution lays out everything again at the next pass.
    void SetPixelsPerInch(int pixelsPerInch);
    // What items are told with a width change: the screen and the device (a
    // printer) and whether the layout prints. Without it, the screen at the
    // layout's resolution.
    void SetScreenAndDevice(const TRVScreenAndDevice& screenAndDevice, TRVDocWidthChangeStates state);

    // Lays out every paragraph; needed after styles change.
    void Format(int width);
    // Lays out again the paragraphs that changed or were marked dirty; the rest
    // keep their lines and only move. Nothing to do while the document's layout
    // flag is clear, the width unchanged and no item marked.
    void Reformat(int width);
    // The paragraph holding the item is laid out again by the next Reformat.
    void MarkItemDirty(const TCustomRVData& data, int itemNo);

    int Width() const { return FWidth; }
    int DocumentHeight() const;
    // Paragraphs shaped by the last pass, cells included.
    int LastShapedParagraphs() const { return FLastShapedParagraphs; }

    // The drawing line holding the item: false for a document or item the last pass
    // did not lay out.
    bool GetItemLine(const TCustomRVData& data, int itemNo, TRVLineInfo& line) const;
    // The bottom of the document's last line; 0 when it is empty or not laid out.
    int GetLastLineBottom(const TCustomRVData& data) const;
    // Where the item is drawn: false for a document or item the last pass did not lay out.
    bool GetItemRect(const TCustomRVData& data, int itemNo, QRect& rect) const;
    const TRVDataLayout* DataLayout(const TCustomRVData& data) const;
    // The item under a point of the document, inside cells where a cell is hit.
    bool GetItemAt(QPoint point, TRVItemHit& hit) const;

private:
    void Run(int width);
    void IndexCells(TRVDataLayout& layout);
    // The screen and device the items of this layout are told.
    void Prepare(TRVLayoutContext& context) const;

    TCustomRVData& FRoot;
    const TRVStyle& FStyle;
    int FPixelsPerInch = 96;
    bool FOwnScreenAndDevice = false;
    TRVScreenAndDevice FScreenAndDevice;
    TRVDocWidthChangeStates FState;
    int FWidth = 0;
    int FLastShapedParagraphs = 0;
    bool FItemsMarked = false;
    std::unique_ptr<TRVDataLayout> FRootLayout;
    std::unordered_map<const TCustomRVData*, TRVDataLayout*> FIndex;
};

} // namespace rv
