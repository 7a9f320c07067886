/*
 * Normalizes a document's item list in one pass: all items are spliced out, visited in order, and
 * spliced back. Along the way, paragraph flags are reset around full-width items and list markers,
 * and items that continue a paragraph take its paragraph number. A marker directly followed by
 * another marker or by the end gets an empty text item after it. Empty text items are dropped,
 * adjacent text items with the same style and tag are joined, and table cells are normalized
 * recursively.
 */
#include "topic/QZRVNormalize.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

namespace {

using TItem = std::unique_ptr<rv::TCustomRVItemInfo>;

bool IsMarker(const rv::TCustomRVItemInfo& item)
{
    return item.StyleNo == rv::rvsListMarker;
}

bool ContinuesParagraph(const rv::TCustomRVItemInfo& item)
{
    return item.SameAsPrev();
}

// A line break keeps its paragraph but starts a line: its text is never joined to the
// line before.
bool ContinuesLine(const rv::TCustomRVItemInfo& item)
{
    return item.SameAsPrev() && !item.ItemOptions.Contains(rv::rvioBR);
}

bool IsEmptyText(const rv::TCustomRVItemInfo& item)
{
    return item.IsText() && static_cast<const rv::TRVTextItemInfo&>(item).Text.isEmpty();
}

void CopyOption(const rv::TCustomRVItemInfo& source, rv::TCustomRVItemInfo& target, rv::TRVItemOption option)
{
    if (source.ItemOptions.Contains(option))
        target.ItemOptions.Include(option);
    else
        target.ItemOptions.Exclude(option);
}

class TNormalizer
{
public:
    explicit TNormalizer(rv::TCustomRVData& data) : FData(data) {}

    void Run()
    {
        // All items leave the data, so it stays empty until the output is put back at 742.
        FInput = FData.SpliceItems(0, FData.ItemCount(), {});
        FOutput.reserve(FInput.size());
        // An item put back by Visit is visited before reading continues.
        while (rv::TCustomRVItemInfo* next = Next())
            Visit(Take(next));
        // A trailing marker gets an empty text after it. FChanged is not set for this case.
        if (!FOutput.empty() && IsMarker(*FOutput.back()))
            AddOutput(EmptyTextAfter(*FOutput.back()));
        FData.SpliceItems(0, 0, std::move(FOutput));
        // Joined indices are output positions, which are valid once the output is reinserted at
        // index 0.
        for (int itemNo : FJoined)
            FData.NotifyTextModified(itemNo);
        if (FChanged)
            FData.NotifyRawDelete();
    }

private:
    // The item to visit next: one put back, else the next one read.
    rv::TCustomRVItemInfo* Next() const
    {
        if (FPutBack)
            return FPutBack.get();
        return FNext < FInput.size() ? FInput[FNext].get() : nullptr;
    }

    TItem Take(const rv::TCustomRVItemInfo* next)
    {
        // A put-back item is taken first. Otherwise the read position advances.
        if (FPutBack.get() == next)
            return std::move(FPutBack);
        return std::move(FInput[FNext++]);
    }

    void Visit(TItem item)
    {
        // Only non-text items can be full width.
        bool fullWidth = !item->IsText() && item->GetBoolValue(rv::rvbpFullWidth);
        // A paragraph starts at each marker and around full-width items. Because
        // FPreviousFullWidth starts true, the first item also starts one.
        if (FPreviousFullWidth || fullWidth || IsMarker(*item))
            StartParagraph(*item);
        if (ContinuesParagraph(*item))
            item->ParaNo = FParaNo;
        else
            FParaNo = item->ParaNo;
        if (item->StyleNo == rv::rvsTable)
            NormalizeCells(static_cast<rv::TRVTableItemInfo&>(*item));
        if (FPreviousBreak) {
            // A second marker is held back, and an empty text in the first marker's paragraph
            // takes its place in this step. The held marker is visited next.
            if (IsMarker(*item)) {
                // The marker comes again after the text that ends the marker before it.
                FPutBack = std::move(item);
                item = EmptyTextAfter(*FOutput.back());
                fullWidth = false;
                FChanged = true;
            } else {
                // An item after a marker joins the marker's paragraph.
                item->ItemOptions.Include(rv::rvioSameAsPrev);
            }
        }
        FPreviousFullWidth = fullWidth;
        FPreviousBreak = IsMarker(*item);
        if (item->IsText() && Absorbed(*item)) {
            FChanged = true;
            return;
        }
        AddOutput(std::move(item));
    }

    // True when the text item gives way: an empty one to its neighbour, or one joined to
    // the text before it.
    bool Absorbed(rv::TCustomRVItemInfo& item)
    {
        rv::TCustomRVItemInfo* next = Next();
        rv::TCustomRVItemInfo* previous = FOutput.empty() ? nullptr : FOutput.back().get();
        // An empty text starting a paragraph hands its paragraph start, page break, line break and
        // checkpoint to the next item, which keeps its own checkpoint if it has one.
        if (IsEmptyText(item) && item.IsParaStart() && next && ContinuesLine(*next)) {
            CopyOption(item, *next, rv::rvioPageBreakBefore);
            next->ItemOptions.Exclude(rv::rvioSameAsPrev);
            CopyOption(item, *next, rv::rvioBR);
            if (!next->Checkpoint)
                next->Checkpoint = std::move(item.Checkpoint);
            return true;
        }
        if (IsEmptyText(item) && ContinuesLine(item) && previous && !IsMarker(*previous)) {
            // Otherwise the checkpoint passes on only to a next item in the same line that has
            // none.
            if (item.Checkpoint && next && ContinuesLine(*next) && !next->Checkpoint)
                next->Checkpoint = std::move(item.Checkpoint);
            return true;
        }
        // Joining needs no checkpoint, the same line, and a previous item with equal style and
        // tag. For example, "ab" and "cd" become "ab" + "cd" = "abcd".
        if (item.Checkpoint || !ContinuesLine(item) || !previous || previous->StyleNo != item.StyleNo ||
            previous->Tag != item.Tag)
            return false;
        static_cast<rv::TRVTextItemInfo&>(*previous).Text += static_cast<rv::TRVTextItemInfo&>(item).Text;
        // Each receiving item is recorded once, even when several items join into it.
        if (FJoined.empty() || FJoined.back() != int(FOutput.size()) - 1)
            FJoined.push_back(int(FOutput.size()) - 1);
        return true;
    }

    static void StartParagraph(rv::TCustomRVItemInfo& item)
    {
        item.ItemOptions.Exclude(rv::rvioSameAsPrev);
        item.ItemOptions.Exclude(rv::rvioBR);
    }

    // An empty text item in the paragraph of the item it follows.
    TItem EmptyTextAfter(const rv::TCustomRVItemInfo& previous) const
    {
        // The new item uses text style 0 and takes Unicode from that style.
        auto text = std::make_unique<rv::TRVTextItemInfo>(0);
        text->ParaNo = previous.ParaNo;
        text->ItemOptions.Include(rv::rvioSameAsPrev);
        const rv::TFontInfos& styles = FData.GetRVStyle()->TextStyles();
        if (styles.Count() > 0 && styles[0].Unicode)
            text->ItemOptions.Include(rv::rvioUnicode);
        return text;
    }

    void AddOutput(TItem item) { FOutput.push_back(std::move(item)); }

    static void NormalizeCells(rv::TRVTableItemInfo& table)
    {
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col = 0; col < table.ColCount(); ++col)
                if (rv::TRVTableCellData* cell = table.Cells(row, col))
                    NormalizeRVData(*cell);
    }

    rv::TCustomRVData& FData;
    std::vector<TItem> FInput;
    std::size_t FNext = 0;
    TItem FPutBack;
    std::vector<TItem> FOutput;
    std::vector<int> FJoined;
    bool FPreviousFullWidth = true;
    bool FPreviousBreak = false;
    int FParaNo = 0;
    bool FChanged = false;
};

} // namespace

void NormalizeRVData(rv::TCustomRVData& RVData)
{
    TNormalizer(RVData).Run();
}
