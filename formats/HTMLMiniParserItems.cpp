/*
 * Splits the bytes between a tag's "<" and ">" into a name and a list of parameters, each kept as
 * an offset and a length into the parser's memory rather than as a copy. THTMLTag ends the name at
 * the first whitespace outside quotes and hands the rest to forEachHtmlParam, which scans key, "="
 * and value runs and calls back once per parameter. The tag maps each view back to an offset of
 * the memory. The memory passed in must outlive every item made from it, as each item keeps a
 * pointer to it.
 */
#include "formats/HTMLMiniParserItems.h"

#include "formats/HTMLByteSearch.h"

THTMLItem::THTMLItem(const QByteArray& AMemory, qsizetype APosition, qsizetype ALength)
    : fMemory(&AMemory), fPosition(APosition), fLength(ALength)
{}

QByteArray THTMLItem::Bytes() const
{
    // A default item has position -1 and no memory, so it reads as empty here.
    if (!fMemory || fPosition < 0 || fLength <= 0)
        return QByteArray();
    return fMemory->mid(fPosition, fLength);
}

THTMLParam::THTMLParam(const THTMLItem& ARaw, const THTMLItem& AKey, const THTMLItem& AValue)
    : fRaw(ARaw), fKey(AKey), fValue(AValue)
{}

THTMLTag::THTMLTag(const QByteArray& AMemory, qsizetype APosition, qsizetype ALength,
                   const TOnHTMLParseError& AOnHTMLParseError)
    : THTMLItem(AMemory, APosition, ALength)
{
    const QByteArrayView content(AMemory.constData() + APosition, ALength);
    const qsizetype nameEnd = formats::findWhitespaceOutsideQuotes(content, 0);
    // No whitespace outside quotes means there are no parameters, so the whole content is the
    // name, as in "br" or "/div".
    if (nameEnd < 0) {
        fName = THTMLItem(AMemory, APosition, ALength);
        return;
    }
    fName = THTMLItem(AMemory, APosition, nameEnd);
    // Maps a view into content back to an offset of AMemory; a null view, as the value of a key
    // without "=", gives a default item that reads as empty.
    const auto item = [&](QByteArrayView ARun) {
        return ARun.isNull() ? THTMLItem()
                             : THTMLItem(AMemory, APosition + (ARun.data() - content.data()), ARun.size());
    };
    formats::forEachHtmlParam(content, nameEnd, [&](const formats::HtmlParamRuns& AParam) {
        // A parameter whose key is empty or null, one starting with "=", gets no entry and is
        // reported with the tag's raw bytes wrapped in "<" and ">".
        if (!AParam.key.isEmpty())
            Params.emplace_back(THTMLItem(AMemory, APosition + AParam.rawStart, AParam.rawLength),
                                item(AParam.key), item(AParam.value));
        else if (AOnHTMLParseError)
            AOnHTMLParseError(QByteArrayLiteral("Key not defined in tag"), '<' + GetRaw() + '>');
    });
}

namespace formats {

// Each pass starts after the previous separator. For content a href="x" id=y with ANameEnd 1, the
// first pass finds key "href" (2..5) and "=" at 6, stops the value at the space at 10, strips the
// quotes to "x", and reports raw run 2..10. The second pass finds "id" and no whitespace after 14,
// so the stop is the length 15 and raw run 11..15 reaches the ">".
void forEachHtmlParam(QByteArrayView AContent, qsizetype ANameEnd,
                      void (*AVisit)(void* AContext, const HtmlParamRuns& AParam), void* AContext)
{
    const qsizetype length = AContent.size();
    // The bytes from AFirst to ALast of the content, none when ALast comes before AFirst.
    const auto run = [AContent](qsizetype AFirst, qsizetype ALast) {
        return AContent.sliced(AFirst, qMax<qsizetype>(ALast - AFirst + 1, 0));
    };
    HtmlParamRuns param;
    // Once no whitespace outside quotes follows a value, none follows a later one either, as
    // every later value starts where that search passed outside quotes: searching again
    // would only make long tags quadratic.
    bool whitespaceLeft = true;
    qsizetype separator = ANameEnd;
    while (true) {
        const qsizetype keyStart = skipWhitespaceForward(AContent, separator + 1);
        if (keyStart < 0)
            return;
        const qsizetype rawStart = separator + 1;
        const qsizetype equals = findByteOutsideQuotes(AContent, keyStart, '=');
        if (equals < 0) {
            // The remaining words form one key.
            const qsizetype keyEnd = skipWhitespaceBackward(AContent, length - 1);
            // When only trailing whitespace is left, keyEnd falls before keyStart and no parameter
            // is reported.
            if (keyEnd >= keyStart) {
                param.key = run(keyStart, keyEnd);
                param.value = QByteArrayView();
                param.rawStart = rawStart;
                param.rawLength = length - rawStart;
                AVisit(AContext, param);
            }
            return;
        }
        qsizetype valueStart = skipWhitespaceForward(AContent, equals + 1);
        // A "=" with nothing after it gives an empty value at the content's end.
        if (valueStart < 0)
            valueStart = length;
        qsizetype valueStop = whitespaceLeft ? findWhitespaceOutsideQuotes(AContent, valueStart) : -1;
        if (valueStop < 0) {
            whitespaceLeft = false;
            // Without whitespace, a "/" outside quotes ends the value, which keeps a self-closing
            // "/" out of it.
            valueStop = findByteOutsideQuotes(AContent, valueStart, '/');
        }
        if (valueStop < 0)
            valueStop = length;
        qsizetype valueEnd = valueStop - 1;
        // One quote is dropped at each end, each side checked on its own.
        if (valueStart < length && (AContent[valueStart] == '"' || AContent[valueStart] == '\''))
            ++valueStart;
        if (AContent[valueEnd] == '"' || AContent[valueEnd] == '\'')
            --valueEnd;
        const qsizetype keyEnd = skipWhitespaceBackward(AContent, equals - 1);
        // A "=" right after the separator leaves no key; the callback gets a null key and THTMLTag
        // reports it.
        param.key = keyEnd >= keyStart ? run(keyStart, keyEnd) : QByteArrayView();
        param.value = run(valueStart, valueEnd);
        param.rawStart = rawStart;
        // The raw run ends with the separator after the value, the ">" when none follows.
        param.rawLength = valueStop - rawStart + 1;
        AVisit(AContext, param);
        separator = valueStop;
    }
}

} // namespace formats
