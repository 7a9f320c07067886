/*
 * Defines the low-level format of the document stream. Lines are space-separated tokens ending in
 * CR LF, and binary blocks carry a length prefix. Strings are escaped so they never hold a space
 * or a line break. TRVFLineBuilder joins tokens, and TRVFLineParser takes them back in order,
 * checking numbers and ranges. TRVFWriter appends to a byte buffer, and TRVFReader walks a
 * position through one. Every malformed input throws ERVFError.
 */
#include "richtext/model/RVFStream.h"

#include "core/delphi/FloatText.h"

#include <QtEndian>
#include <limits>

namespace rv {
namespace {

bool NeedsEscape(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, space, DEL and '%' are escaped; UTF-8 bytes from 0x80 up pass through
    // unchanged.
    return byte <= 0x20 || byte == 0x7F || c == '%';
}

} // namespace

QByteArray EncodeRVFString(const QString& text)
{
    // An empty string still needs a token of its own.
    if (text.isEmpty())
        return QByteArrayLiteral("%");
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (!NeedsEscape(c)) {
            out.append(c);
            continue;
        }
        out.append('%');
        // For example, a space becomes "%20" and a line feed becomes "%0A".
        out.append(QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper());
    }
    return out;
}

QString DecodeRVFString(const QByteArray& token)
{
    // A lone "%" can only stand for the empty string, because a real '%' is always escaped as
    // "%25".
    if (token == "%")
        return QString();
    QByteArray utf8;
    utf8.reserve(token.size());
    for (qsizetype i = 0; i < token.size(); ++i) {
        if (token[i] != '%') {
            utf8.append(token[i]);
            continue;
        }
        // Two characters must follow '%'; for example, "ab%4" is rejected.
        if (i + 2 >= token.size())
            throw ERVFError(QStringLiteral("Broken escape in a string of the document stream"));
        const int high = delphi::HexDigitValue(static_cast<unsigned char>(token[i + 1]));
        const int low = delphi::HexDigitValue(static_cast<unsigned char>(token[i + 2]));
        if (high < 0 || low < 0)
            throw ERVFError(QStringLiteral("Broken escape in a string of the document stream"));
        utf8.append(char(high * 16 + low));
        i += 2;
    }
    return QString::fromUtf8(utf8);
}

void TRVFLineBuilder::Separate()
{
    // A separator goes only between tokens, so a line never starts with a space.
    if (!FLine.isEmpty())
        FLine.append(' ');
}

TRVFLineBuilder& TRVFLineBuilder::Int(qint64 value)
{
    Separate();
    FLine.append(QByteArray::number(value));
    return *this;
}

TRVFLineBuilder& TRVFLineBuilder::Str(const QString& text)
{
    Separate();
    FLine.append(EncodeRVFString(text));
    return *this;
}

TRVFLineBuilder& TRVFLineBuilder::Raw(const QByteArray& token)
{
    Separate();
    FLine.append(token);
    return *this;
}

TRVFLineParser::TRVFLineParser(const QByteArray& line) : FTokens(line.split(' '))
{
    // Splitting an empty line yields one empty token; clearing it makes the parser start at its
    // end.
    if (line.isEmpty())
        FTokens.clear();
}

QByteArray TRVFLineParser::Raw()
{
    if (AtEnd())
        throw ERVFError(QStringLiteral("A line of the document stream ends too early"));
    return FTokens[FNext++];
}

qint64 TRVFLineParser::Int64()
{
    const QByteArray token = Raw();
    bool ok = false;
    const qint64 value = token.toLongLong(&ok);
    if (!ok)
        throw ERVFError(QStringLiteral("\"%1\" is no number in the document stream")
                            .arg(QString::fromUtf8(token.left(40))));
    return value;
}

int TRVFLineParser::Int()
{
    return Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int TRVFLineParser::Int(int minimum, int maximum)
{
    const qint64 value = Int64();
    // The range is checked on the 64-bit value before narrowing, so "3000000000" throws instead of
    // wrapping.
    if (value < minimum || value > maximum)
        throw ERVFError(QStringLiteral("The number %1 is out of range in the document stream").arg(value));
    return int(value);
}

QString TRVFLineParser::Str()
{
    return DecodeRVFString(Raw());
}

void TRVFWriter::WriteLine(const QByteArray& line)
{
    FBytes.append(line);
    FBytes.append("\r\n");
}

void TRVFWriter::WriteBinary(const QByteArray& data)
{
    char length[4];
    // The block starts with a 4-byte little-endian length and has no line ending.
    qToLittleEndian(quint32(data.size()), length);
    FBytes.append(length, 4);
    FBytes.append(data);
}

QByteArray TRVFReader::ReadLine()
{
    if (AtEnd())
        throw ERVFError(QStringLiteral("The document stream ends too early"));
    // Lines end only at CR LF, so a lone LF stays inside the line.
    const qsizetype end = FBytes.indexOf("\r\n", FPos);
    if (end < 0)
        throw ERVFError(QStringLiteral("The document stream ends inside a line"));
    QByteArray line = FBytes.mid(FPos, end - FPos);
    FPos = end + 2;
    return line;
}

QByteArray TRVFReader::ReadBinary()
{
    if (FBytes.size() - FPos < 4)
        throw ERVFError(QStringLiteral("The document stream ends before a binary block"));
    const quint32 length = qFromLittleEndian<quint32>(FBytes.constData() + FPos);
    FPos += 4;
    // The length is checked against both the cap and the bytes remaining before any copy is made.
    if (qint64(length) > MaxRVFBinaryLength || qint64(length) > FBytes.size() - FPos)
        throw ERVFError(
            QStringLiteral("A binary block of %1 bytes is longer than the document stream").arg(length));
    QByteArray data = FBytes.mid(FPos, qsizetype(length));
    FPos += qsizetype(length);
    return data;
}

} // namespace rv
