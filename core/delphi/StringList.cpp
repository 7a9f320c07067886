#include "core/delphi/StringList.h"

#include "core/delphi/StringsTImpl.h"
#include "platform/codepage/CodePage.h"

#include <cstring>

namespace delphi {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto first = uchar(bytes[2 * i]);
        const auto second = uchar(bytes[2 * i + 1]);
        // QChar takes the low byte first.
        text[i] = bigEndian ? QChar(second, first) : QChar(first, second);
    }
    return text;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char high = char(c.row());
        const char low = char(c.cell());
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

char16_t asciiFolded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

int TUnicodeStringTraits::Compare(const QString& s1, const QString& s2, bool caseSensitive)
{
    if (caseSensitive)
        return s1.compare(s2, Qt::CaseSensitive);
    // Sorted lists hold many keys with a long common start (a project path, a folder), and
    // folding the case of each of its letters dominates. Equal units fold equally, so the
    // comparison starts at the first difference; a low surrogate is folded with the high
    // one before it, so a pair is never split.
    const qsizetype length = qMin(s1.size(), s2.size());
    const QChar* a = s1.constData();
    const QChar* b = s2.constData();
    qsizetype same = 0;
    // Sixteen units at a time, then four: 128-bit and 64-bit comparisons.
    while (same + 16 <= length && std::memcmp(a + same, b + same, 16 * sizeof(QChar)) == 0)
        same += 16;
    while (same + 4 <= length && std::memcmp(a + same, b + same, 4 * sizeof(QChar)) == 0)
        same += 4;
    while (same < length && a[same] == b[same])
        ++same;
    if (same > 0 && a[same - 1].isHighSurrogate())
        --same;
    // Keys differ mostly in ASCII, which folds to lower case on its own; the first other unit
    // hands the rest to the full folding.
    for (; same < length; ++same) {
        const char16_t first = a[same].unicode();
        const char16_t second = b[same].unicode();
        if (first >= 0x80 || second >= 0x80)
            return QStringView(s1).sliced(same).compare(QStringView(s2).sliced(same), Qt::CaseInsensitive);
        const int difference = int(asciiFolded(first)) - int(asciiFolded(second));
        if (difference != 0)
            return difference;
    }
    return s1.size() == s2.size() ? 0 : (s1.size() < s2.size() ? -1 : 1);
}

QString TUnicodeStringTraits::Decode(const QByteArray& bytes)
{
    return platform::codepage::toUnicode(bytes, platform::codepage::ansiCodePage());
}

QByteArray TUnicodeStringTraits::Encode(const QString& text)
{
    return platform::codepage::fromUnicode(text, platform::codepage::ansiCodePage());
}

QString TStrings::DecodeText(const QByteArray& Bytes)
{
    if (Bytes.startsWith(kUtf8Bom)) {
        FEncoding = TStringsEncoding::UTF8;
        return QString::fromUtf8(QByteArrayView(Bytes).sliced(kUtf8Bom.size()));
    }
    if (Bytes.startsWith(kUtf16LEBom)) {
        FEncoding = TStringsEncoding::UTF16LE;
        return DecodeUtf16(QByteArrayView(Bytes).sliced(kUtf16LEBom.size()), false);
    }
    if (Bytes.startsWith(kUtf16BEBom)) {
        FEncoding = TStringsEncoding::UTF16BE;
        return DecodeUtf16(QByteArrayView(Bytes).sliced(kUtf16BEBom.size()), true);
    }
    FEncoding = TStringsEncoding::Ansi;
    return TUnicodeStringTraits::Decode(Bytes);
}

QByteArray TStrings::EncodeText(const QString& Text) const
{
    switch (FEncoding) {
    case TStringsEncoding::UTF8:
        return kUtf8Bom + Text.toUtf8();
    case TStringsEncoding::UTF16LE:
        return kUtf16LEBom + EncodeUtf16(Text, false);
    case TStringsEncoding::UTF16BE:
        return kUtf16BEBom + EncodeUtf16(Text, true);
    case TStringsEncoding::Ansi:
        break;
    }
    return TUnicodeStringTraits::Encode(Text);
}

template class TStringsT<TUnicodeStringTraits>;
template class TStringListT<TUnicodeStringTraits, TStrings>;

} // namespace delphi
