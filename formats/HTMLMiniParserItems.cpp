#include "formats/HTMLMiniParserItems.h"

#include "formats/HTMLByteSearch.h"

THTMLItem::THTMLItem(const QByteArray& AMemory, qsizetype APosition, qsizetype ALength)
    : fMemory(&AMemory), fPosition(APosition), fLength(ALength)
{}

QByteArray THTMLItem::Bytes() const
{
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
    using namespace formats;
    const QByteArrayView content(AMemory.constData() + APosition, ALength);
    const qsizetype nameEnd = findWhitespaceOutsideQuotes(content, 0);
    if (nameEnd < 0) {
        fName = THTMLItem(AMemory, APosition, ALength);
        return;
    }
    fName = THTMLItem(AMemory, APosition, nameEnd);
    // The bytes from AFirst to ALast of the content; ALast may be the ">" after it.
    const auto run = [&AMemory, APosition](qsizetype AFirst, qsizetype ALast) {
        return THTMLItem(AMemory, APosition + AFirst, ALast - AFirst + 1);
    };
    // Once no whitespace outside quotes follows a value, none follows a later one either, as
    // every later value starts where that search passed outside quotes: searching again
    // would only make long tags quadratic.
    bool whitespaceLeft = true;
    qsizetype separator = nameEnd;
    while (true) {
        const qsizetype keyStart = skipWhitespaceForward(content, separator + 1);
        if (keyStart < 0)
            return;
        const qsizetype rawStart = separator + 1;
        const qsizetype equals = findByteOutsideQuotes(content, keyStart, '=');
        if (equals < 0) {
            // The remaining words form one key.
            const qsizetype keyEnd = skipWhitespaceBackward(content, ALength - 1);
            if (keyEnd >= keyStart)
                Params.emplace_back(run(rawStart, ALength - 1), run(keyStart, keyEnd), THTMLItem());
            return;
        }
        qsizetype valueStart = skipWhitespaceForward(content, equals + 1);
        if (valueStart < 0)
            valueStart = ALength;
        qsizetype valueStop = whitespaceLeft ? findWhitespaceOutsideQuotes(content, valueStart) : -1;
        if (valueStop < 0) {
            whitespaceLeft = false;
            valueStop = findByteOutsideQuotes(content, valueStart, '/');
        }
        if (valueStop < 0)
            valueStop = ALength;
        qsizetype valueEnd = valueStop - 1;
        if (valueStart < ALength && (content[valueStart] == '"' || content[valueStart] == '\''))
            ++valueStart;
        if (content[valueEnd] == '"' || content[valueEnd] == '\'')
            --valueEnd;
        const qsizetype keyEnd = skipWhitespaceBackward(content, equals - 1);
        if (keyEnd >= keyStart)
            Params.emplace_back(run(rawStart, valueStop), run(keyStart, keyEnd), run(valueStart, valueEnd));
        else if (AOnHTMLParseError)
            AOnHTMLParseError(QByteArrayLiteral("Key not defined in tag"), '<' + GetRaw() + '>');
        separator = valueStop;
    }
}
