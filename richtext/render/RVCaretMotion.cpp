/*
 * Moves the caret through one document by character, by word and to either end. Steps work on item
 * and offset pairs, taking an item's first and last offsets from OffsBeforeItem and OffsAfterItem.
 * Word moves classify the characters on either side of a place as blank, word (letters, digits,
 * underscore) or other, fetching them across item borders within one paragraph. They then step
 * place by place until the class changes.
 */
#include "richtext/render/RVCaretMotion.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVItemOffsets.h"

#include <optional>

namespace rv {
namespace {

enum TCharClass
{
    ccSpace,
    ccWord,
    ccOther
};

TCharClass ClassOf(QChar c)
{
    if (c.isSpace())
        return ccSpace;
    return c.isLetterOrNumber() || c == QLatin1Char('_') ? ccWord : ccOther;
}

const TCustomRVItemInfo& ItemOf(const TRVCaretPlace& place)
{
    return place.Data->GetItem(place.ItemNo);
}

bool AtItemStart(const TRVCaretPlace& place)
{
    return place.Offs <= OffsBeforeItem(ItemOf(place));
}

bool AtItemEnd(const TRVCaretPlace& place)
{
    return place.Offs >= OffsAfterItem(ItemOf(place));
}

// The character right after the place inside its paragraph; none at its end.
// A non-text item counts as one character of its own class.
std::optional<QChar> CharAfter(TRVCaretPlace place)
{
    const TCustomRVData& data = *place.Data;
    // Moves forward over item ends. It stops with no character at the document's end or where the
    // next item starts a paragraph.
    while (AtItemEnd(place)) {
        if (place.ItemNo + 1 >= data.ItemCount() || data.IsParaStart(place.ItemNo + 1))
            return std::nullopt;
        ++place.ItemNo;
        place.Offs = OffsBeforeItem(ItemOf(place));
    }
    const TCustomRVItemInfo& item = ItemOf(place);
    // A non-text item yields the object replacement character, which falls in ccOther.
    if (!item.IsText())
        return QChar(0xFFFC);
    // If the item starts at offset b, offset b+2 gives text[2], the character right after the
    // place.
    return item.GetText().at(place.Offs - OffsBeforeItem(item));
}

std::optional<QChar> CharBefore(TRVCaretPlace place)
{
    const TCustomRVData& data = *place.Data;
    // Moves back over item starts but never past a paragraph's start. At offset o the character
    // before is text[o - start - 1].
    while (AtItemStart(place)) {
        if (data.IsParaStart(place.ItemNo))
            return std::nullopt;
        --place.ItemNo;
        place.Offs = OffsAfterItem(ItemOf(place));
    }
    const TCustomRVItemInfo& item = ItemOf(place);
    if (!item.IsText())
        return QChar(0xFFFC);
    return item.GetText().at(place.Offs - OffsBeforeItem(item) - 1);
}

} // namespace

TRVCaretPlace NextCaretPlace(const TRVCaretPlace& place)
{
    if (!place.IsValid())
        return place;
    const TCustomRVData& data = *place.Data;
    // Inside an item a step is one offset.
    if (!AtItemEnd(place))
        return {place.Data, place.ItemNo, place.Offs + 1};
    const int next = place.ItemNo + 1;
    // At the end of the document's last item the place stays where it is.
    if (next >= data.ItemCount())
        return place;
    const TCustomRVItemInfo& item = data.GetItem(next);
    TRVCaretPlace result{place.Data, next, OffsBeforeItem(item)};
    // The end of this item is the start of the next one in the same paragraph.
    if (!item.IsParaStart() && !AtItemEnd(result))
        ++result.Offs;
    return result;
}

TRVCaretPlace PriorCaretPlace(const TRVCaretPlace& place)
{
    if (!place.IsValid())
        return place;
    const TCustomRVData& data = *place.Data;
    if (!AtItemStart(place))
        return {place.Data, place.ItemNo, place.Offs - 1};
    if (place.ItemNo == 0)
        return place;
    const int prior = place.ItemNo - 1;
    const TCustomRVItemInfo& item = data.GetItem(prior);
    TRVCaretPlace result{place.Data, prior, OffsAfterItem(item)};
    // Mirrors the forward step. Inside a paragraph the shared border is skipped by going one
    // offset back from the prior item's end; at a paragraph start the caret lands on the prior
    // paragraph's end.
    if (!data.IsParaStart(place.ItemNo) && !AtItemStart(result))
        --result.Offs;
    return result;
}

TRVCaretPlace NextWordPlace(const TRVCaretPlace& place)
{
    if (!place.IsValid())
        return place;
    // With nothing after the place in its paragraph, one caret step crosses into the next
    // paragraph. Otherwise, unless it starts on blanks, it runs over the characters of the first
    // class and then over blanks, so in "ab  cd" a move from before 'a' ends before 'c'.
    std::optional<QChar> next = CharAfter(place);
    if (!next)
        return NextCaretPlace(place);
    TRVCaretPlace result = place;
    const TCharClass first = ClassOf(*next);
    while (first != ccSpace && next && ClassOf(*next) == first) {
        result = NextCaretPlace(result);
        next = CharAfter(result);
    }
    while (next && ClassOf(*next) == ccSpace) {
        result = NextCaretPlace(result);
        next = CharAfter(result);
    }
    return result;
}

TRVCaretPlace PriorWordPlace(const TRVCaretPlace& place)
{
    if (!place.IsValid())
        return place;
    // Moves back over blanks first, then over the run of the class found before them. In "ab  cd"
    // a move from before 'c' passes the two blanks and "ab" and ends before 'a'.
    std::optional<QChar> prior = CharBefore(place);
    if (!prior)
        return PriorCaretPlace(place);
    TRVCaretPlace result = place;
    while (prior && ClassOf(*prior) == ccSpace) {
        result = PriorCaretPlace(result);
        prior = CharBefore(result);
    }
    // Blanks that reach the paragraph start stop the move there.
    if (!prior)
        return result;
    const TCharClass word = ClassOf(*prior);
    while (prior && ClassOf(*prior) == word) {
        result = PriorCaretPlace(result);
        prior = CharBefore(result);
    }
    return result;
}

void WordBounds(const TRVCaretPlace& place, TRVCaretPlace& start, TRVCaretPlace& end)
{
    start = end = place;
    if (!place.IsValid())
        return;
    const std::optional<QChar> after = CharAfter(place);
    const std::optional<QChar> before = CharBefore(place);
    // In "ab cd", between 'b' and the blank, before is 'b' and after is a blank. The sample
    // becomes 'b', so the bounds span "ab".
    std::optional<QChar> sample = after;
    // At the end of a word the place belongs to that word.
    if (before && ClassOf(*before) == ccWord && (!after || ClassOf(*after) != ccWord))
        sample = before;
    // With no character on either side (an empty paragraph), both bounds stay at the place.
    if (!sample)
        return;
    const TCharClass word = ClassOf(*sample);
    // Each bound moves outward while the character beyond it has the sample's class. CharBefore
    // and CharAfter return none at paragraph ends, which stops them.
    for (std::optional<QChar> c = CharBefore(start); c && ClassOf(*c) == word; c = CharBefore(start))
        start = PriorCaretPlace(start);
    for (std::optional<QChar> c = CharAfter(end); c && ClassOf(*c) == word; c = CharAfter(end))
        end = NextCaretPlace(end);
}

TRVCaretPlace DocumentStartPlace(const TCustomRVData& data)
{
    // An empty document gives an invalid place, with null data and item -1.
    if (data.ItemCount() == 0)
        return {};
    return {&data, 0, OffsBeforeItem(data.GetItem(0))};
}

TRVCaretPlace DocumentEndPlace(const TCustomRVData& data)
{
    const int last = data.ItemCount() - 1;
    if (last < 0)
        return {};
    return {&data, last, OffsAfterItem(data.GetItem(last))};
}

} // namespace rv
