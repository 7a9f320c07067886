/*
 * Keeps the laid-out tree of a document and its table cells, plus an index from each document to
 * its layout so callers can query any cell directly. Format and Reformat both end in Run, which
 * builds a fresh context, lays out the root and rebuilds the index from that tree. Changing the
 * resolution or the screen and device replaces the tree and clears the index, so lookups find
 * nothing until a pass runs. Queries build their own context, prepared the same way as the pass.
 */
#include "richtext/model/RVLayout.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"

namespace rv {

// The tree starts unformatted; FIndex stays empty until the first Run.
TRVLayout::TRVLayout(TCustomRVData& root, const TRVStyle& style)
    : FRoot(root), FStyle(style), FPixelsPerInch(root.UseCustomPPI() ? root.DocumentPixelsPerInch() : 96),
      FRootLayout(std::make_unique<TRVDataLayout>(root))
{}

TRVLayout::~TRVLayout() = default;

void TRVLayout::SetPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch == FPixelsPerInch)
        return;
    FPixelsPerInch = pixelsPerInch;
    FRootLayout = std::make_unique<TRVDataLayout>(FRoot);
    FIndex.clear();
}

void TRVLayout::SetScreenAndDevice(const TRVScreenAndDevice& screenAndDevice, TRVDocWidthChangeStates state)
{
    FOwnScreenAndDevice = true;
    FScreenAndDevice = screenAndDevice;
    FState = state;
    // Items measure again for the new device.
    FRootLayout = std::make_unique<TRVDataLayout>(FRoot);
    FIndex.clear();
}

void TRVLayout::Prepare(TRVLayoutContext& context) const
{
    if (FOwnScreenAndDevice)
        context.SetScreenAndDevice(FScreenAndDevice, FState);
}

void TRVLayout::Format(int width)
{
    // Cells keep their layouts inside their tables: a fresh tree drops them all.
    FRootLayout = std::make_unique<TRVDataLayout>(FRoot);
    Run(width);
}

void TRVLayout::Reformat(int width)
{
    // The early return still zeroes the shaped count, so LastShapedParagraphs reports that this
    // call shaped nothing.
    if (width == FWidth && !FRoot.LayoutDirty() && !FItemsMarked) {
        FLastShapedParagraphs = 0;
        return;
    }
    Run(width);
}

void TRVLayout::Run(int width)
{
    FWidth = width;
    TRVLayoutContext context(FStyle, FPixelsPerInch);
    Prepare(context);
    FRootLayout->Format(width, context);
    FLastShapedParagraphs = context.ShapedParagraphs();
    // Rebuilt from the tree after each pass, so it holds exactly the documents this pass laid out.
    FIndex.clear();
    IndexCells(*FRootLayout);
    FItemsMarked = false;
    // With this flag and FItemsMarked cleared, a Reformat at the same width does nothing until
    // something changes.
    FRoot.SetLayoutDirty(false);
}

// Depth first: the document itself, then each table's cells row by row; a cell with no layout is
// left out, and so are any tables nested in it.
void TRVLayout::IndexCells(TRVDataLayout& layout)
{
    FIndex.emplace(&layout.Data(), &layout);
    for (const TRVTableLayout* table : layout.Tables())
        for (int row = 0; row < table->Table().RowCount(); ++row)
            for (int col = 0; col < table->Table().ColCount(); ++col)
                if (TRVDataLayout* cell = table->CellLayout(table->Table().Cells(row, col)))
                    IndexCells(*cell);
}

void TRVLayout::MarkItemDirty(const TCustomRVData& data, int itemNo)
{
    auto found = FIndex.find(&data);
    // Documents the last pass did not index and out-of-range item numbers are ignored, leaving
    // FItemsMarked as it was.
    if (found == FIndex.end() || itemNo < 0 || itemNo >= data.ItemCount())
        return;
    found->second->MarkItemDirty(&data.GetItem(itemNo));
    FItemsMarked = true;
}

int TRVLayout::DocumentHeight() const
{
    return FRootLayout->Height();
}

const TRVDataLayout* TRVLayout::DataLayout(const TCustomRVData& data) const
{
    auto found = FIndex.find(&data);
    return found == FIndex.end() ? nullptr : found->second;
}

bool TRVLayout::GetItemLine(const TCustomRVData& data, int itemNo, TRVLineInfo& line) const
{
    const TRVDataLayout* layout = DataLayout(data);
    return layout && layout->GetItemLine(itemNo, line);
}

bool TRVLayout::GetItemRect(const TCustomRVData& data, int itemNo, QRect& rect) const
{
    const TRVDataLayout* layout = DataLayout(data);
    TRVLayoutContext context(FStyle, FPixelsPerInch);
    Prepare(context);
    return layout && layout->GetItemRect(itemNo, rect, context);
}

bool TRVLayout::GetItemAt(QPoint point, TRVItemHit& hit) const
{
    TRVLayoutContext context(FStyle, FPixelsPerInch);
    Prepare(context);
    return FRootLayout->GetItemAt(point, hit, context);
}

int TRVLayout::GetLastLineBottom(const TCustomRVData& data) const
{
    const TRVDataLayout* layout = DataLayout(data);
    return layout ? layout->LastLineBottom() : 0;
}

} // namespace rv
