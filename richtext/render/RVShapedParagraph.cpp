/*
 * Pairs one paragraph place with the shaped text its paragraph layout keeps, and translates
 * between item caret offsets and character positions in that text. ItemStarts holds each item's
 * first character, indexed from FirstItemNo. An item ends where the next one starts, and the last
 * item ends at the text's end. Every method but the constructor dereferences FShaped, so callers
 * check IsValid first.
 */
#include "richtext/render/RVShapedParagraph.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVParaLayout.h"

#include <algorithm>

namespace rv {

TRVShapedParagraph::TRVShapedParagraph(const TCustomRVData& data, const TRVParagraphPlace& place,
                                       TRVLayoutContext& context)
    : FData(data), FPlace(place)
{
    // FShaped stays null without a paragraph layout, or when Shaped answers null; IsValid reports
    // exactly that.
    if (place.Layout)
        FShaped = place.Layout->Shaped(data, place.FirstItemNo, place.LastItemNo, context);
}

int TRVShapedParagraph::ItemStart(int itemNo) const
{
    // at() throws for an item outside this place rather than reading past the vector.
    return FShaped->ItemStarts.at(std::size_t(itemNo - FPlace.FirstItemNo));
}

int TRVShapedParagraph::ItemEnd(int itemNo) const
{
    const std::size_t next = std::size_t(itemNo - FPlace.FirstItemNo + 1);
    if (next < FShaped->ItemStarts.size())
        return FShaped->ItemStarts[next];
    return int(FShaped->Layout.text().size());
}

int TRVShapedParagraph::TextPosition(int itemNo, int offs) const
{
    const int start = ItemStart(itemNo);
    const int end = ItemEnd(itemNo);
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    // A non-text item has no caret inside it: offsets up to OffsBeforeItem map to its start, and
    // any later offset maps to its end.
    if (!item.IsText())
        return offs <= OffsBeforeItem(item) ? start : end;
    // A line break before the next item belongs to the text's end, not to this item.
    const int length = std::min(end - start, int(item.GetText().size()));
    return start + std::clamp(offs - OffsBeforeItem(item), 0, length);
}

void TRVShapedParagraph::CaretAt(int textPosition, int& itemNo, int& offs, bool endOfPrior) const
{
    // With endOfPrior the character before the position is looked up, so a position where two
    // items meet maps to the item ending there; position 0 has no earlier character and stays.
    const int sought = endOfPrior && textPosition > 0 ? textPosition - 1 : textPosition;
    // upper_bound finds the first item starting after the sought position, and the item before it
    // holds the position: with starts {0, 5, 9} and position 7, after points at 9 and index is 1.
    auto after = std::upper_bound(FShaped->ItemStarts.begin(), FShaped->ItemStarts.end(), sought);
    const int index = std::max(0, int(after - FShaped->ItemStarts.begin()) - 1);
    itemNo = FPlace.FirstItemNo + index;
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    const int start = FShaped->ItemStarts[std::size_t(index)];
    if (!item.IsText()) {
        offs = textPosition > start ? OffsAfterItem(item) : OffsBeforeItem(item);
        return;
    }
    // The clamp keeps a position past this item's own characters, such as a trailing line break,
    // at the item's last offset.
    offs = std::clamp(OffsBeforeItem(item) + textPosition - start, OffsBeforeItem(item), OffsAfterItem(item));
}

void TRVShapedParagraph::ForEachItemLine(int itemNo, const TLineVisit& visit) const
{
    const int start = ItemStart(itemNo);
    const int end = ItemEnd(itemNo);
    const std::vector<TRVLineInfo>& lines = FPlace.Layout->Lines();
    // Each line is clipped to the item's range, and lines without its characters are skipped; line
    // numbers of the shaped layout index the place's TRVLineInfo list one to one.
    for (int lineNo = 0; lineNo < FShaped->Layout.lineCount(); ++lineNo) {
        const QTextLine line = FShaped->Layout.lineAt(lineNo);
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from < to)
            visit(line, lines.at(std::size_t(lineNo)), from, to);
    }
}

QTextLine TRVShapedParagraph::LineAt(int textPosition) const
{
    const QTextLine line = FShaped->Layout.lineForTextPosition(textPosition);
    if (line.isValid())
        return line;
    // A position that no line holds falls back to the last line.
    return FShaped->Layout.lineAt(FShaped->Layout.lineCount() - 1);
}

} // namespace rv
