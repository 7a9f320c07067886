/*
 * Chooses, per code page, between iconv and the built-in Windows-1252 table. Code pages -1 and 0
 * map to ansiCodePage(), which is 1252. Code pages iconvcodec knows go through iconv, and
 * everything else, or an iconv charset that fails to open, falls back to the table. Letter case
 * and byte comparison always use the 1252 tables.
 */
#include "platform/codepage/CodePage.h"

#include "platform/codepage/IconvCodec.h"
#include "platform/codepage/Windows1252.h"

#include <algorithm>

namespace platform::codepage {
namespace {
int effectiveCodePage(int codePage)
{
    // ansiCodePage() is 1252, so -1 and 0 always take the table path.
    if (codePage == -1 || codePage == 0)
        return ansiCodePage();
    return codePage;
}

// Code pages that go through iconv; 1252 and unknown ones use our own table.
std::optional<QByteArray> iconvCharset(int codePage)
{
    if (codePage == kWindows1252)
        return std::nullopt;
    return iconvcodec::charsetName(codePage);
}

// Returns -1, 0 or 1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype index = 0; index < common; ++index) {
        const int difference = int(uchar(a[index])) - int(uchar(b[index]));
        if (difference != 0)
            return sign(difference);
    }
    // After an equal prefix the shorter text sorts first, so "ab" against "abc" gives -1.
    return sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}
} // namespace

int ansiCodePage()
{
    return kWindows1252;
}

QByteArray fromUnicode(QStringView text, int codePage)
{
    // If iconv cannot open the charset, encode returns nullopt and the table is used.
    if (const std::optional<QByteArray> charset = iconvCharset(effectiveCodePage(codePage))) {
        if (std::optional<QByteArray> bytes = iconvcodec::encode(text, *charset))
            return *bytes;
    }
    return windows1252::encode(text);
}

QString toUnicode(QByteArrayView bytes, int codePage)
{
    if (const std::optional<QByteArray> charset = iconvCharset(effectiveCodePage(codePage))) {
        if (std::optional<QString> text = iconvcodec::decode(bytes, *charset))
            return *text;
    }
    return windows1252::decode(bytes);
}

bool isSingleByteChar(QChar c, int codePage)
{
    const int effective = effectiveCodePage(codePage);
    // On the table path a character is single-byte exactly when the table has a byte for it.
    if (!iconvCharset(effective))
        return windows1252::fromUnicode(c.unicode()).has_value();
    const QByteArray bytes = fromUnicode(QStringView(&c, 1), effective);
    // A "?" from conversion means the character did not map, unless it was "?" itself; a
    // double-byte result, as in CP932, fails the size test.
    return bytes.size() == 1 && (bytes != "?" || c == u'?');
}

QByteArray upperCase(QByteArrayView text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    // The result holds exactly text.size() bytes, which upperCaseInto fills completely.
    upperCaseInto(text, result.data());
    return result;
}

void upperCaseInto(QByteArrayView text, char* out)
{
    std::transform(text.begin(), text.end(), out,
                   [](char byte) { return char(windows1252::upper(uchar(byte))); });
}

QByteArray lowerCase(QByteArrayView text)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(),
                   [](char byte) { return char(windows1252::lower(uchar(byte))); });
    return result;
}

int compareText(QByteArrayView a, QByteArrayView b)
{
    // Both sides are upper-cased before the byte comparison, so "abc" against "ABD" gives -1.
    return compareBytes(upperCase(a), upperCase(b));
}

int compareStr(QByteArrayView a, QByteArrayView b)
{
    return compareBytes(a, b);
}

} // namespace platform::codepage
