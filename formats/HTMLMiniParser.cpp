#include "formats/HTMLMiniParser.h"

#include "formats/HTMLByteSearch.h"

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
    const qsizetype found = formats::findText(AData, AStart, APattern);
    return found < 0 ? -1 : found + APattern.size() - 1;
}

} // namespace

void THTMLParser::Execute()
{
    parsed.clear();
    LTPos = 0;
    GTPos = 0;
    LastGTPos = -1;
    // A script or style tag that ended the previous buffer says nothing about this one.
    LastTagName.clear();
    if (Memory.size() > MaxMemorySize) {
        Report("too large", Memory.size());
        return;
    }
    const QByteArrayView data(Memory);
    if (fCheckDeclaration && !hasHtmlDeclaration(data)) {
        if (!data.isEmpty())
            parsed.push_back(std::make_unique<THTMLText>(Memory, 0, Memory.size()));
        return;
    }
    for (bool more = true; more;) {
        const bool atMarkup = LTPos < data.size() && data[LTPos] == '<';
        more = atMarkup ? ReadMarkup(data) : ReadText(data);
    }
}

// The markup from the "<" at LTPos; false when the parse ends.
bool THTMLParser::ReadMarkup(QByteArrayView AData)
{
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
    if (GTPos - LTPos > 1 && !AddMarkupItem())
        return false;
    LTPos = GTPos;
    LastGTPos = GTPos;
    return true;
}

bool THTMLParser::AddMarkupItem()
{
    if (!HasRoomForItem())
        return false;
    const qsizetype length = GTPos - LTPos;
    const QByteArrayView data(Memory);
    if (data[LTPos + 1] == '%') {
        parsed.push_back(std::make_unique<THTMLServerScript>(Memory, LTPos + 2, length - 3));
    } else if (markupStartsWith(data, LTPos + 1, "!--")) {
        parsed.push_back(std::make_unique<THTMLComment>(Memory, LTPos + 4, length - 6));
    } else {
        auto tag = std::make_unique<THTMLTag>(Memory, LTPos + 1, length - 1, fOnHTMLParseError);
        LastTagName = tag->GetName();
        parsed.push_back(std::move(tag));
    }
    return true;
}

// The text after the last markup, up to the next markup; false when the parse ends.
bool THTMLParser::ReadText(QByteArrayView AData)
{
    // The content of a script or style element is text up to its end tag, "<" included.
    if (formats::sameTextIgnoringCase(LastTagName, "script")) {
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
            LTPos = AData.size();
            AddTextBeforeLT();
            return false;
        }
    }
    return AddTextBeforeLT();
}

bool THTMLParser::AddTextBeforeLT()
{
    const qsizetype length = LTPos - LastGTPos - 1;
    if (length <= 0)
        return true;
    if (!HasRoomForItem())
        return false;
    parsed.push_back(std::make_unique<THTMLText>(Memory, LastGTPos + 1, length));
    return true;
}

bool THTMLParser::HasRoomForItem()
{
    if (parsed.size() < MaxItemCount)
        return true;
    Report("too large", Memory.size());
    return false;
}

// Raw runs from ARawStart to the end of Memory.
void THTMLParser::Report(const char* AErrorInfo, qsizetype ARawStart)
{
    if (fOnHTMLParseError)
        fOnHTMLParseError(QByteArray(AErrorInfo), Memory.mid(ARawStart));
}
