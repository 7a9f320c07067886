#include "formats/QRTextData.h"

#include "formats/QRSegments.h"
#include "platform/codepage/CodePage.h"

namespace qr {
namespace {

constexpr int kShiftJisCodePage = 932;

bool isShiftJisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

TQRTextData utf8Data(const QString& text)
{
    TQRTextData data;
    const QByteArray bytes = text.toUtf8();
    data.codes.assign(bytes.begin(), bytes.end());
    for (int& code : data.codes)
        code &= 0xFF;
    data.utf8 = true;
    return data;
}

} // namespace

QString applyTildeEscapes(const QString& code)
{
    QString processed;
    processed.reserve(code.size());
    const qsizetype length = code.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = code[i];
        if (c != u'~') {
            processed += c;
            ++i;
            continue;
        }
        if (i + 1 >= length)
            break;
        const QChar next = code[i + 1];
        const qsizetype after = length - (i + 2);
        if (next == u'~') {
            processed += u'~';
            i += 2;
        } else if ((next == u'd' || next == u'D') && after >= 3) {
            int number = 0;
            for (qsizetype k = i + 2; k < i + 5 && code[k] >= u'0' && code[k] <= u'9'; ++k)
                number = number * 10 + (code[k].unicode() - u'0');
            processed += QChar(char16_t(std::min(number, 255)));
            i += 5;
        } else if ((next == u'e' || next == u'E') && after >= 7) {
            processed += u'0';
            i += 8;
        } else {
            ++i;
        }
    }
    return processed;
}

TQRTextData dataListOfText(const QString& text)
{
    TQRTextData data;
    data.codes.reserve(std::size_t(text.size()));
    QString wide;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            wide += c;
    }
    // One conversion for all wide characters; each comes back as one byte or one pair.
    const QByteArray shiftJis =
        wide.isEmpty() ? QByteArray() : platform::codepage::fromUnicode(wide, kShiftJisCodePage);
    qsizetype at = 0;
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF) {
            data.codes.push_back(c.unicode());
            continue;
        }
        if (at + 1 >= shiftJis.size() || !isShiftJisLeadByte(static_cast<unsigned char>(shiftJis[at])))
            return utf8Data(text);
        const int value =
            static_cast<unsigned char>(shiftJis[at]) << 8 | static_cast<unsigned char>(shiftJis[at + 1]);
        if (!isKanji(value))
            return utf8Data(text);
        data.codes.push_back(value);
        at += 2;
    }
    return data;
}

} // namespace qr
