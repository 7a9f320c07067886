/*
 * Counts words, characters, spaces and paragraphs in a topic document or its selection. WordCount
 * sets up a TQZRVWordCount. Count walks every item, including nested table cells. CountItem clips
 * each item to the selection and tracks paragraph and word starts, and CountItemContent counts by
 * item kind. NewWord carries over between items, so a word split across several text items counts
 * once. Results are added to the caller's totals, not assigned.
 */
#include "topic/QZRVWordCount.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVListNumbering.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZTopicDocument.h"

namespace {

bool IsWhiteSpace(QChar c)
{
    // Tabs to CR, next line, the no-break space and every Unicode separator.
    return c.isSpace();
}

} // namespace

void TQZRVWordCount::Count(rv::TCustomRVData& Data)
{
    // Only items of the selection's own document are clipped by item and offset; nested cell data
    // follows FInSelection, which starts true for whole-document counts.
    FSelectionData = SelectionOnly ? &Data : nullptr;
    FInSelection = !SelectionOnly;
    rv::WalkItems(Data, [this](rv::TCustomRVData& data, int itemNo) {
        return CountItem(data, itemNo, &data == FSelectionData);
    });
}

void TQZRVWordCount::CountText(const QString& Text, int From, int To)
{
    // From and To are clamped to the text; an empty or reversed range counts nothing.
    for (int index = std::max(From, 0); index < std::min(To, int(Text.size())); ++index) {
        if (IsWhiteSpace(Text[index])) {
            ++TotalSpaces;
            // Each white-space character counts as a space, but a run of them starts only one new
            // word.
            NewWord = true;
            continue;
        }
        ++TotalChars;
        // Example: "ab  c" gives 3 characters, 2 spaces and 2 words.
        if (NewWord)
            ++TotalWords;
        NewWord = false;
    }
}

void TQZRVWordCount::CountSeparateText(const QString& Text)
{
    // Setting NewWord before and after keeps this text from joining words in the surrounding
    // items.
    NewWord = true;
    CountText(Text, 0, int(Text.size()));
    NewWord = true;
}

bool TQZRVWordCount::CountItem(rv::TCustomRVData& Data, int ItemNo, bool OwnDocument)
{
    const rv::TCustomRVItemInfo& item = Data.GetItem(ItemNo);
    if (OwnDocument) {
        // Cells of a table are visited after the table item, so they inherit this flag until the
        // next own-document item resets it.
        FInSelection = ItemNo >= StartItem && ItemNo <= EndItem;
        // Returning false stops the walk, since nothing after EndItem is selected.
        if (ItemNo > EndItem)
            return false;
        if (ItemNo < StartItem)
            return true;
    } else if (!FInSelection) {
        return true;
    }
    int from = rv::OffsBeforeItem(item);
    int to = rv::OffsAfterItem(item);
    // The first selected item always counts a paragraph and starts a fresh word, even when the
    // selection begins mid-paragraph.
    if (OwnDocument && ItemNo == StartItem) {
        ++TotalParas;
        NewWord = true;
        from = StartOffs;
    } else {
        // A line break keeps the paragraph and ends the word.
        if (item.IsParaStart())
            ++TotalParas;
        if (item.IsParaStart() || item.ItemOptions.Contains(rv::rvioBR))
            NewWord = true;
    }
    if (OwnDocument && ItemNo == EndItem)
        to = EndOffs;
    // The offsets are shifted by OffsBeforeItem so CountItemContent sees positions from 0. An
    // empty range, such as a selection ending at an item's start, counts no content.
    if (from < to)
        CountItemContent(Data, ItemNo, from - rv::OffsBeforeItem(item), to - rv::OffsBeforeItem(item));
    return true;
}

void TQZRVWordCount::CountItemContent(rv::TCustomRVData& Data, int ItemNo, int From, int To)
{
    rv::TCustomRVItemInfo& item = Data.GetItem(ItemNo);
    if (IsLinkItem(item)) {
        TQZLinkRef link(item);
        const TQZLink* object = link.Link();
        // A link with a resolved object uses the object's text; otherwise it uses the item's own
        // text within the range.
        const QString text = object ? object->Text : item.GetText();
        // An object's text counts whole once the object is in the range.
        const auto countText = [&] {
            CountText(text, object ? 0 : From, object ? int(text.size()) : To);
        };
        switch (link.ObjectType()) {
        case otTopicLink:
        case otInternetLink:
        case otFileLink:
        case otFigureLink:
        case otHTMLScript:
        case otWinhelpMacro:
            // A resolved link object counts as one character and adds no word or space.
            if (object)
                ++TotalChars;
            else
                countText();
            break;
        case otPicture:
        case otVideo:
            // A picture or video is one character; its caption, when wanted, counts as separate
            // words.
            ++TotalChars;
            if (IncludeCaptions)
                CountSeparateText(text);
            break;
        case otVariable:
            countText();
            break;
        case otToggle:
            countText();
            // Inline toggles also count their hidden text; tabs in it become line breaks, which
            // count as white space.
            if (link.DataValue(QStringLiteral("TYPE"))
                    .compare(QLatin1String("Inline"), Qt::CaseInsensitive) == 0)
                CountSeparateText(link.DataValue(QStringLiteral("HIDDEN_TEXT"))
                                      .replace(QLatin1Char('\t'), QStringLiteral("\r\n")));
            break;
        default:
            break;
        }
        return;
    }
    if (item.IsText()) {
        CountText(item.GetText(), From, To);
        return;
    }
    if (const auto* marker = dynamic_cast<const rv::TRVMarkerItemInfo*>(&item)) {
        // A list marker adds its displayed text as characters, plus one word and one space, and
        // always ends the current word.
        TotalChars += int(rv::MarkerText(*Data.GetRVStyle(), *marker).size());
        ++TotalWords;
        ++TotalSpaces;
        NewWord = true;
        return;
    }
    // A tab item adds a space and ends the word, but adds no characters.
    if (item.StyleNo == rv::rvsTab) {
        ++TotalSpaces;
        NewWord = true;
    }
}

void TQZTopicDocument::WordCount(int& NumWords, int& NumChars, int& NumCharsSpace, int& NumParas,
                                 bool SelectionOnly, bool IncludeCaptions)
{
    TQZRVWordCount count;
    count.SelectionOnly = SelectionOnly;
    count.IncludeCaptions = IncludeCaptions;
    rv::TCustomRVData* data = FData;
    if (SelectionOnly) {
        rv::TRVEditor& top = Top();
        const rv::TRVSelection selection = top.GetNormalizedSelectionBounds();
        count.StartItem = selection.StartItemNo;
        count.StartOffs = selection.StartOffs;
        count.EndItem = selection.EndItemNo;
        count.EndOffs = selection.EndOffs;
        data = &top.RVData();
    }
    count.Count(*data);
    // NumCharsSpace is characters plus all counted white space, including the spaces counted for
    // markers and tabs.
    NumWords += count.TotalWords;
    NumChars += count.TotalChars;
    NumCharsSpace += count.TotalChars + count.TotalSpaces;
    NumParas += count.TotalParas;
}
