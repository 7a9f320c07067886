/*
 * Tokenizes THTMLParser::Memory in one left-to-right pass. Run alternates ReadMarkup, which finds
 * the ">" closing the markup at LTPos, with ReadText, which finds the next "<" and records the
 * text in between. LastGTPos marks where the pending text starts, and LastTagName lets script and
 * style bodies pass as text. Every item goes through AddItem, which either hands a view to Scan's
 * visitor or appends an owned item to parsed, and which enforces the item limit; Report ends the
 * parse.
 */
#include "formats/HTMLMiniParser.h"

#include "formats/HTMLByteSearch.h"

#include <QScopeGuard>

namespace {

bool markupStartsWith(QByteArrayView AData, qsizetype AOffset, QByteArrayView APattern)
{
    return AOffset + APattern.size() <= AData.size() &&
           formats::sameTextIgnoringCase(AData.sliced(AOffset, APattern.size()), APattern);
}

bool hasHtmlDeclaration(QByteArrayView AData)
{
    return formats::findText(AData, 0, "<html") >= 0 || formats::findText(AData, 0, "<script") >= 0 ||
           formats::findText(AData, 0, "<body") >= 0;
}

// The offset of the ">" that ends APattern, found at or after AStart.
qsizetype findMarkupEnd(QByteArrayView AData, qsizetype AStart, QByteArrayView APattern)
{
    // For "-->" found at offset 10, this gives 12, the offset of its ">".
    const qsizetype found = formats::findText(AData, AStart, APattern);
    return found < 0 ? -1 : found + APattern.size() - 1;
}

} // namespace

void THTMLParser::Execute()
{
    parsed.clear();
    Run();
}

void THTMLParser::Scan(const std::function<void(const THTMLItemView&)>& AVisit)
{
    parsed.clear();
    fVisit = &AVisit;
    // Clears the visitor even when AVisit throws, so a later Execute never calls a stale one.
    const auto building = qScopeGuard([this] { fVisit = nullptr; });
    Run();
}

void THTMLParser::Run()
{
    fItemCount = 0;
    LTPos = 0;
    GTPos = 0;
    LastGTPos = -1;
    // A script or style tag that ended the previous buffer says nothing about this one.
    LastTagName = QByteArrayView();
    if (Memory.size() > MaxMemorySize) {
        Report("too large", Memory.size());
        return;
    }
    const QByteArrayView data(Memory);
    if (fCheckDeclaration && !hasHtmlDeclaration(data)) {
        // An empty buffer gives no item at all.
        if (!data.isEmpty())
            AddItem(THTMLItemView::Text, 0, Memory.size());
        return;
    }
    for (bool more = true; more;) {
        // After markup, LTPos sits on its ">", so a text turn always follows. At the start, GTPos
        // 0 and LastGTPos -1 make the text begin at offset 0.
        const bool atMarkup = LTPos < data.size() && data[LTPos] == '<';
        more = atMarkup ? ReadMarkup(data) : ReadText(data);
    }
}

// The markup from the "<" at LTPos; false when the parse ends.
bool THTMLParser::ReadMarkup(QByteArrayView AData)
{
    // Both paired searches start at LTPos + 2, so in "<!-->" the search for "-->" finds the dashes
    // already read and ends the comment at offset 4.
    if (markupStartsWith(AData, LTPos + 1, "%"))
        GTPos = findMarkupEnd(AData, LTPos + 2, "%>");
    else if (markupStartsWith(AData, LTPos + 1, "!--"))
        GTPos = findMarkupEnd(AData, LTPos + 2, "-->");
    else
        GTPos = formats::findByteOutsideQuotes(AData, LTPos + 1, '>');
    if (GTPos < 0) {
        Report("> not found", LTPos);
        return false;
    }
    // "<>" produces no item but still moves the position forward.
    if (GTPos - LTPos > 1 && !AddMarkupItem())
        return false;
    LTPos = GTPos;
    LastGTPos = GTPos;
    return true;
}

bool THTMLParser::AddMarkupItem()
{
    const qsizetype length = GTPos - LTPos;
    const QByteArrayView data(Memory);
    // "<%x%>" has length 4 and yields "x", read from LTPos + 2 with 4 - 3 = 1 byte; likewise "<b>"
    // yields "b".
    if (data[LTPos + 1] == '%')
        return AddItem(THTMLItemView::ServerScript, LTPos + 2, length - 3);
    if (markupStartsWith(data, LTPos + 1, "!--"))
        return AddItem(THTMLItemView::Comment, LTPos + 4, length - 6);
    return AddItem(THTMLItemView::Tag, LTPos + 1, length - 1);
}

// The text after the last markup, up to the next markup; false when the parse ends.
bool THTMLParser::ReadText(QByteArrayView AData)
{
    // The content of a script or style element is text up to its end tag, "<" included.
    if (formats::sameTextIgnoringCase(LastTagName, "script")) {
        // The end tag is read as a tag named "/script", which no longer matches, so the text after
        // it is scanned normally.
        LTPos = formats::findText(AData, GTPos + 1, "</script");
        if (LTPos < 0) {
            Report("</script> not match", GTPos + 1);
            return false;
        }
    } else if (formats::sameTextIgnoringCase(LastTagName, "style")) {
        LTPos = formats::findText(AData, GTPos + 1, "</style");
        if (LTPos < 0) {
            Report("</style> not match", GTPos + 1);
            return false;
        }
    } else {
        LTPos = formats::findByte(AData, GTPos + 1, '<');
        if (LTPos < 0) {
            // The text runs to the end of the buffer, and the parse ends.
            LTPos = AData.size();
            AddTextBeforeLT();
            return false;
        }
    }
    return AddTextBeforeLT();
}

bool THTMLParser::AddTextBeforeLT()
{
    // In "<a>hi<b>", LastGTPos is 2 and LTPos is 5, giving the 2 bytes "hi".
    const qsizetype length = LTPos - LastGTPos - 1;
    if (length <= 0)
        return true;
    return AddItem(THTMLItemView::Text, LastGTPos + 1, length);
}

// Hands the item to the visitor, or keeps it; a run shorter than none is empty.
bool THTMLParser::AddItem(THTMLItemView::TKind AKind, qsizetype APosition, qsizetype ALength)
{
    if (!HasRoomForItem())
        return false;
    ++fItemCount;
    THTMLItemView item;
    item.Kind = AKind;
    // A negative length, such as the 4 - 6 that "<!-->" gives, becomes an empty run.
    item.Bytes = QByteArrayView(Memory).sliced(APosition, qMax<qsizetype>(ALength, 0));
    if (AKind == THTMLItemView::Tag) {
        const qsizetype nameEnd = formats::findWhitespaceOutsideQuotes(item.Bytes, 0);
        // The name ends at the first whitespace outside quotes: "a href=x" gives "a", and with no
        // such whitespace the whole tag is the name.
        item.Name = nameEnd < 0 ? item.Bytes : item.Bytes.first(nameEnd);
        LastTagName = item.Name;
    }
    if (fVisit) {
        (*fVisit)(item);
        return true;
    }
    switch (AKind) {
    case THTMLItemView::Text:
        parsed.push_back(std::make_unique<THTMLText>(Memory, APosition, ALength));
        break;
    case THTMLItemView::Tag:
        parsed.push_back(std::make_unique<THTMLTag>(Memory, APosition, ALength, fOnHTMLParseError));
        break;
    case THTMLItemView::Comment:
        parsed.push_back(std::make_unique<THTMLComment>(Memory, APosition, ALength));
        break;
    case THTMLItemView::ServerScript:
        parsed.push_back(std::make_unique<THTMLServerScript>(Memory, APosition, ALength));
        break;
    }
    return true;
}

bool THTMLParser::HasRoomForItem()
{
    if (fItemCount < MaxItemCount)
        return true;
    Report("too large", Memory.size());
    return false;
}

// Raw runs from ARawStart to the end of Memory.
void THTMLParser::Report(const char* AErrorInfo, qsizetype ARawStart)
{
    // The raw run is the buffer from the fault to its end, for example everything from an
    // unmatched "<".
    if (fOnHTMLParseError)
        fOnHTMLParseError(QByteArray(AErrorInfo), Memory.mid(ARawStart));
}
