/*
 * Maps between the Charset enum, its names and numeric IDs, byte-order marks and Qt's converters,
 * and converts whole inputs to and from UTF-8. The detection functions look only at the first
 * bytes of an input. The conversions work on the whole input at once. Windows-1252 goes through
 * the platform code page, and every other charset goes through QStringDecoder or QStringEncoder.
 */
#include "project/xml/XmlCharset.h"

#include "platform/codepage/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace xml {

namespace {

// Order must match the Charset enum: charsetName indexes this array by the enum value and
// charsetOfID subtracts one from an ID, so "UTF-16LE" is ID 3 and Charset::Utf16LE.
constexpr std::array<const char*, 7> kCharsetNames = {"UTF-8",    "UTF-16BE",   "UTF-16LE",    "UTF-32BE",
                                                      "UTF-32LE", "ISO-8859-1", "windows-1252"};

// Windows1252 falls to the default case here; toUtf8 and fromUtf8 handle it before they reach
// this.
QStringConverter::Encoding converterOf(Charset charset)
{
    switch (charset) {
    case Charset::Utf16BE:
        return QStringConverter::Utf16BE;
    case Charset::Utf16LE:
        return QStringConverter::Utf16LE;
    case Charset::Utf32BE:
        return QStringConverter::Utf32BE;
    case Charset::Utf32LE:
        return QStringConverter::Utf32LE;
    case Charset::Latin1:
        return QStringConverter::Latin1;
    default:
        return QStringConverter::Utf8;
    }
}

bool startsWith(QByteArrayView bytes, std::initializer_list<unsigned char> prefix)
{
    // A shorter input never matches, so an empty input matches no mark and gives Unknown.
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char c : prefix) {
        if (quint8(bytes[i++]) != c)
            return false;
    }
    return true;
}

} // namespace

int CharsetNameToID(QByteArrayView name)
{
    for (size_t i = 0; i < kCharsetNames.size(); ++i) {
        // Linear search with case ignored, so "utf-8" and "UTF-8" both give 1.
        if (name.compare(QByteArrayView(kCharsetNames[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

QByteArrayView charsetName(Charset charset)
{
    return QByteArrayView(kCharsetNames[size_t(charset)]);
}

Charset charsetOfID(int id)
{
    // An unknown name's ID of 0 lands here too and yields UTF-8.
    if (id < 1 || id > int(kCharsetNames.size()))
        return Charset::Utf8;
    return Charset(id - 1);
}

// length must point to a writable int; every path writes it.
ByteOrderMark detectByteOrderMark(QByteArrayView bytes, int* length)
{
    struct Mark
    {
        ByteOrderMark kind;
        std::initializer_list<unsigned char> bytes;
    };
    // UTF-32 LE before UTF-16 LE: its mark begins with the same two bytes.
    const Mark marks[] = {{ByteOrderMark::Utf8, {0xEF, 0xBB, 0xBF}},
                          {ByteOrderMark::Utf32LE, {0xFF, 0xFE, 0x00, 0x00}},
                          {ByteOrderMark::Utf32BE, {0x00, 0x00, 0xFE, 0xFF}},
                          {ByteOrderMark::Utf16LE, {0xFF, 0xFE}},
                          {ByteOrderMark::Utf16BE, {0xFE, 0xFF}}};
    for (const Mark& mark : marks) {
        if (startsWith(bytes, mark.bytes)) {
            *length = int(mark.bytes.size());
            return mark.kind;
        }
    }
    *length = 0;
    return ByteOrderMark::Unknown;
}

Charset guessUnmarkedCharset(QByteArrayView bytes)
{
    // The UTF-32 forms come first because "<" in UTF-32LE starts with the same two bytes as in
    // UTF-16LE.
    if (startsWith(bytes, {0x3C, 0x00, 0x00, 0x00}))
        return Charset::Utf32LE;
    if (startsWith(bytes, {0x00, 0x00, 0x00, 0x3C}))
        return Charset::Utf32BE;
    if (startsWith(bytes, {0x3C, 0x00}))
        return Charset::Utf16LE;
    if (startsWith(bytes, {0x00, 0x3C}))
        return Charset::Utf16BE;
    return Charset::Utf8;
}

Charset charsetOfMark(ByteOrderMark mark)
{
    switch (mark) {
    case ByteOrderMark::Utf16BE:
        return Charset::Utf16BE;
    case ByteOrderMark::Utf16LE:
        return Charset::Utf16LE;
    case ByteOrderMark::Utf32BE:
        return Charset::Utf32BE;
    case ByteOrderMark::Utf32LE:
        return Charset::Utf32LE;
    default:
        return Charset::Utf8;
    }
}

ByteOrderMark markOfCharset(Charset charset)
{
    switch (charset) {
    case Charset::Utf16BE:
        return ByteOrderMark::Utf16BE;
    case Charset::Utf16LE:
        return ByteOrderMark::Utf16LE;
    case Charset::Utf32BE:
        return ByteOrderMark::Utf32BE;
    case Charset::Utf32LE:
        return ByteOrderMark::Utf32LE;
    default:
        return ByteOrderMark::Utf8;
    }
}

QByteArray byteOrderMarkBytes(ByteOrderMark mark)
{
    switch (mark) {
    case ByteOrderMark::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case ByteOrderMark::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case ByteOrderMark::Utf32BE:
        return QByteArray("\x00\x00\xFE\xFF", 4);
    case ByteOrderMark::Utf32LE:
        return QByteArray("\xFF\xFE\x00\x00", 4);
    default:
        return QByteArray("\xEF\xBB\xBF", 3);
    }
}

// For <?xml version="1.0" encoding='x'?>, the search finds "encoding", then '=', skips blanks,
// takes the quote, and returns x. A missing key, '=', quote or closing quote gives an empty
// result.
QByteArray declaredEncoding(QByteArrayView bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    // Without "?>", the search runs to the end of the bytes.
    const QByteArrayView declaration = bytes.first(end < 0 ? bytes.size() : end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return {};
    qsizetype pos = declaration.indexOf('=', key);
    if (pos < 0)
        return {};
    ++pos;
    // Only spaces and tabs are skipped after '='; any other byte before the quote ends the search
    // with no result.
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '\t'))
        ++pos;
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return {};
    const char quote = declaration[pos];
    const qsizetype close = declaration.indexOf(quote, pos + 1);
    if (close < 0)
        return {};
    return declaration.sliced(pos + 1, close - pos - 1).toByteArray();
}

QByteArray toUtf8(QByteArrayView bytes, Charset charset)
{
    if (charset == Charset::Utf8)
        return bytes.toByteArray();
    // Qt's converters are not used for this charset; the platform code page table does the
    // decoding.
    if (charset == Charset::Windows1252)
        return platform::codepage::toUnicode(bytes, platform::codepage::kWindows1252).toUtf8();
    // Keep a U+FEFF at the start of the content: the mark itself is gone already.
    QStringDecoder decoder(converterOf(charset), QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes)).toUtf8();
}

QByteArray fromUtf8(QByteArrayView utf8, Charset charset)
{
    if (charset == Charset::Utf8)
        return utf8.toByteArray();
    const QString text = QString::fromUtf8(utf8);
    if (charset == Charset::Windows1252)
        return platform::codepage::fromUnicode(text, platform::codepage::kWindows1252);
    QStringEncoder encoder(converterOf(charset));
    return encoder.encode(text);
}

} // namespace xml
