/*
 * Lays out one document at a given width by splitting its items into paragraphs and keeping each
 * paragraph's shaped layout from the last pass when it still fits. Format has to run before any
 * query, since the queries read the paragraphs it builds. It matches the new paragraphs to the old
 * ones by the pointer to their first item, shapes only those that need it, and stacks the
 * paragraphs top to bottom. The queries then turn item numbers and points into lines and
 * rectangles by binary search over paragraph first items and tops, adding each paragraph's top to
 * its layout's paragraph-relative values.
 */
#include "richtext/model/RVDataLayout.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVLayoutContext.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVParaLayout.h"
#include "richtext/model/RVTableLayout.h"

#include <algorithm>

namespace rv {

TRVDataLayout::TRVDataLayout(const TCustomRVData& data) : FData(data) {}

TRVDataLayout::~TRVDataLayout() = default;

// A block item always stands alone: for items A (paragraph start), B, T (block), C, the paragraphs
// are [A,B], [T] and [C], even though C does not start a paragraph.
std::vector<TRVDataLayout::TParagraph> TRVDataLayout::SplitParagraphs() const
{
    std::vector<TParagraph> paragraphs;
    // The last pass's paragraph count is a guess at the new count.
    paragraphs.reserve(FParagraphs.size() + 1);
    const int count = FData.ItemCount();
    bool afterBlock = false;
    for (int itemNo = 0; itemNo < count; ++itemNo) {
        const TCustomRVItemInfo& item = FData.GetItem(itemNo);
        const bool block = item.IsBlock();
        if (paragraphs.empty() || item.IsParaStart() || block || afterBlock)
            paragraphs.push_back({itemNo, itemNo, &item, 0, nullptr});
        else
            paragraphs.back().LastItemNo = itemNo;
        afterBlock = block;
    }
    return paragraphs;
}

bool TRVDataLayout::IsDirty(const TParagraph& paragraph) const
{
    // Cheap exit for the common case where nothing was marked since the last pass.
    if (FDirtyItems.empty())
        return false;
    for (int itemNo = paragraph.FirstItemNo; itemNo <= paragraph.LastItemNo; ++itemNo)
        if (FDirtyItems.count(&FData.GetItem(itemNo)))
            return true;
    return false;
}

std::unique_ptr<TRVParaLayout> TRVDataLayout::ReuseOrCreate(const TParagraph& paragraph,
                                                            std::unique_ptr<TRVParaLayout> layout,
                                                            bool& needsFormat,
                                                            TRVLayoutContext& context) const
{
    // A new layout, or a table's layout, is always shaped, so the flag starts out true.
    needsFormat = true;
    if (!layout)
        return std::make_unique<TRVParaLayout>();
    // Tables lay out again every pass: their cells keep their own shaped paragraphs.
    if (layout->Table())
        return layout;
    // A kept layout is shaped again when the width changed, when one of its items was marked
    // dirty, or when its layout says the items no longer match it.
    needsFormat = layout->Width() != FWidth || IsDirty(paragraph) ||
                  !layout->IsUnchanged(FData, paragraph.FirstItemNo, paragraph.LastItemNo, context);
    return layout;
}

void TRVDataLayout::TellWidth(int width, TRVLayoutContext& context) const
{
    TRVDocWidthChangeInfo info;
    info.DocWidth = width;
    info.Data = &FData;
    info.PixelsPerInch = context.PixelsPerInch();
    info.ScreenAndDevice = context.ScreenAndDevice();
    info.State = context.State();
    // Only non-text items get the new width; text is measured when its paragraph is shaped.
    for (int itemNo = 0; itemNo < FData.ItemCount(); ++itemNo) {
        if (FData.GetItem(itemNo).IsText())
            continue;
        info.ItemNo = itemNo;
        // Items measure themselves anew for the width; the document's content stays.
        const_cast<TCustomRVItemInfo&>(FData.GetItem(itemNo)).OnDocWidthChange(info);
    }
}

void TRVDataLayout::Format(int width, TRVLayoutContext& context)
{
    // Items hear the width only when it changed or on the first pass (an empty document also
    // counts as first), so unchanged passes do not re-measure every object.
    if (width != FWidth || FParagraphs.empty())
        TellWidth(width, context);
    FWidth = width;
    NumberListMarkers(FData, context.Style());
    std::vector<TParagraph> split = SplitParagraphs();
    std::vector<TParagraph> previous = std::exchange(FParagraphs, std::move(split));
    // Paragraphs keep their order: most find their old layout at the next old place,
    // the others look it up by their first item.
    std::unordered_map<const TCustomRVItemInfo*, std::size_t> byFirstItem;
    std::size_t next = 0;
    // Old layouts are taken in order: with old first items P0, P1, P2 and new ones P0, X, P1, P2,
    // X misses at old place 1 and gets none, and P1 then matches old place 1 directly.
    const auto previousLayout = [&](const TCustomRVItemInfo* firstItem) {
        if (next >= previous.size() || previous[next].FirstItem != firstItem) {
            // The lookup map is built only on the first miss and then reused for the rest of the
            // pass.
            if (byFirstItem.empty())
                for (std::size_t index = 0; index < previous.size(); ++index)
                    byFirstItem.emplace(previous[index].FirstItem, index);
            const auto found = byFirstItem.find(firstItem);
            // A paragraph with no old layout gets a new one in ReuseOrCreate; next stays put, so
            // later paragraphs can still match in order.
            if (found == byFirstItem.end())
                return std::unique_ptr<TRVParaLayout>();
            next = found->second;
        }
        return std::move(previous[next++].Layout);
    };
    // Tops accumulate in order, so they and the paragraph bottoms never decrease, which the binary
    // searches below rely on.
    int top = 0;
    for (TParagraph& paragraph : FParagraphs) {
        bool needsFormat = true;
        paragraph.Layout =
            ReuseOrCreate(paragraph, previousLayout(paragraph.FirstItem), needsFormat, context);
        if (needsFormat)
            paragraph.Layout->Format(FData, paragraph.FirstItemNo, paragraph.LastItemNo, FWidth, context);
        paragraph.Top = top;
        top += paragraph.Layout->Height();
    }
    FHeight = top;
    // Marks apply to one pass only; items marked after this are seen by the next one.
    FDirtyItems.clear();
}

// With first items 0, 2 and 5, item 3 finds paragraph 2 as the first one starting after it and so
// returns 1; with no paragraphs it returns -1.
int TRVDataLayout::ParagraphOfItem(int itemNo) const
{
    auto after = std::upper_bound(
        FParagraphs.begin(), FParagraphs.end(), itemNo,
        [](int number, const TParagraph& paragraph) { return number < paragraph.FirstItemNo; });
    return int(after - FParagraphs.begin()) - 1;
}

TRVParagraphPlace TRVDataLayout::Paragraph(int index) const
{
    const TParagraph& paragraph = FParagraphs.at(std::size_t(index));
    return {paragraph.FirstItemNo, paragraph.LastItemNo, paragraph.Top, paragraph.Layout.get()};
}

// With paragraphs at tops 0 and 20, each 20 high, y = 20 gives 1, because the first paragraph ends
// exactly at y and does not reach below it.
int TRVDataLayout::FirstParagraphBelow(int y) const
{
    auto found =
        std::partition_point(FParagraphs.begin(), FParagraphs.end(), [y](const TParagraph& paragraph) {
            return paragraph.Top + (paragraph.Layout ? paragraph.Layout->Height() : 0) <= y;
        });
    return int(found - FParagraphs.begin());
}

bool TRVDataLayout::GetItemLine(int itemNo, TRVLineInfo& line) const
{
    const int index = ParagraphOfItem(itemNo);
    if (index < 0)
        return false;
    const TParagraph& paragraph = FParagraphs[std::size_t(index)];
    // An item past the last paragraph's last item is out of range.
    if (itemNo > paragraph.LastItemNo || !paragraph.Layout)
        return false;
    line = paragraph.Layout->Lines().at(
        std::size_t(paragraph.Layout->LineOfItem(itemNo - paragraph.FirstItemNo)));
    // The layout's line is relative to its paragraph, so its top and first item are shifted into
    // document terms.
    line.Top += paragraph.Top;
    line.FirstItemNo += paragraph.FirstItemNo;
    return true;
}

bool TRVDataLayout::GetItemAt(QPoint point, TRVItemHit& hit, TRVLayoutContext& context) const
{
    if (FParagraphs.empty())
        return false;
    // Finds the first paragraph whose top is below y; the one before it is the last that starts at
    // or above y, and for a y below every paragraph that is the last paragraph.
    auto after = std::upper_bound(FParagraphs.begin(), FParagraphs.end(), point.y(),
                                  [](int y, const TParagraph& paragraph) { return y < paragraph.Top; });
    // Above the first paragraph counts as its first line.
    if (after == FParagraphs.begin())
        after = std::next(after);
    if (!std::prev(after)->Layout)
        return false;
    const TParagraph& paragraph = *std::prev(after);
    const std::vector<TRVLineInfo>& lines = paragraph.Layout->Lines();
    int lineNo = 0;
    while (lineNo + 1 < int(lines.size()) && paragraph.Top + lines[std::size_t(lineNo + 1)].Top <= point.y())
        ++lineNo;
    if (const TRVTableLayout* table = paragraph.Layout->Table()) {
        // The point is moved into the table's own coordinates, whose origin is the left and top of
        // the paragraph's first line; a miss inside the table falls back to the table item itself.
        const QPoint inTable = point - QPoint(lines.front().Left, paragraph.Top + lines.front().Top);
        if (table->GetItemAt(inTable, hit, context))
            return true;
    }
    const TRVLineHit lineHit = paragraph.Layout->ItemAtX(FData, paragraph.FirstItemNo, paragraph.LastItemNo,
                                                         lineNo, point.x(), context);
    hit.Data = &FData;
    hit.ItemNo = paragraph.FirstItemNo + lineHit.Index;
    // The offset counts from the item's own start offset, so it matches what OffsBeforeItem gives
    // for the same item.
    hit.Offset = OffsBeforeItem(FData.GetItem(hit.ItemNo)) + lineHit.CharsBefore;
    return true;
}

bool TRVDataLayout::GetItemRect(int itemNo, QRect& rect, TRVLayoutContext& context) const
{
    const int index = ParagraphOfItem(itemNo);
    if (index < 0)
        return false;
    const TParagraph& paragraph = FParagraphs[std::size_t(index)];
    if (itemNo > paragraph.LastItemNo || !paragraph.Layout)
        return false;
    rect = paragraph.Layout
               ->ItemRect(FData, paragraph.FirstItemNo, paragraph.LastItemNo, itemNo - paragraph.FirstItemNo,
                          context)
               .translated(0, paragraph.Top);
    return true;
}

int TRVDataLayout::LastLineBottom() const
{
    // Trailing paragraphs that have no layout or no lines yet are skipped.
    for (auto paragraph = FParagraphs.rbegin(); paragraph != FParagraphs.rend(); ++paragraph)
        if (paragraph->Layout && !paragraph->Layout->Lines().empty())
            return paragraph->Top + paragraph->Layout->Lines().back().Bottom();
    return 0;
}

std::vector<TRVTableLayout*> TRVDataLayout::Tables() const
{
    std::vector<TRVTableLayout*> tables;
    for (const TParagraph& paragraph : FParagraphs)
        if (paragraph.Layout && paragraph.Layout->Table())
            tables.push_back(paragraph.Layout->Table());
    return tables;
}

} // namespace rv
