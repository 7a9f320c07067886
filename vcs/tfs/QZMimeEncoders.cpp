/*
 * Turns form-data content into MIME wire bytes. The two encoder classes keep state across Encode
 * calls, so a stream can be fed in chunks: a partial quoted-printable line with a held blank or
 * CR, or up to two Base64 bytes and the column. Finish flushes that state and must follow the last
 * Encode. EncodeQuotedPrintable and EncodeMimeBase64 run one encoder over a whole buffer.
 * EncodeInCharset converts text to bytes, and EncodeHeaderValue uses it to make a header parameter
 * fit a quoted string, either as RFC 2047 encoded words or as escaped raw bytes.
 */
#include "vcs/tfs/QZMimeEncoders.h"

#include "core/QZCoders.h"

#include <QStringEncoder>
#include <algorithm>
#include <utility>

namespace {

// Emit keeps a line at no more than 75 characters, so the soft-break "=" brings it to at most 76.
constexpr qsizetype kQuotedPrintableLine = 76;
constexpr int kBase64Line = 76;
constexpr qsizetype kEncodedWordLength = 75;

const char kHexDigits[] = "0123456789ABCDEF";

// Example: byte 0xE9 with marker '=' gives "=E9"; the cast to quint8 keeps bytes above 0x7F from
// giving a negative index.
QByteArray hexEscape(char byte, char marker)
{
    const auto value = quint8(byte);
    const char escaped[] = {marker, kHexDigits[value >> 4], kHexDigits[value & 0xF]};
    return QByteArray(escaped, 3);
}

// Quote and backslash are excluded because the value is written inside a quoted parameter; empty
// text counts as plain.
bool isPlainHeaderText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'"' || c == u'\\')
            return false;
    }
    return true;
}

// RFC 2047 5(3): the characters a "Q" word may carry as they are inside a phrase.
bool isQWordSafe(char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '!' || byte == '*' || byte == '+' || byte == '-' || byte == '/';
}

// Example: "a b?" becomes "a_b=3F".
QByteArray qWordText(QByteArrayView bytes)
{
    QByteArray text;
    for (const char byte : bytes) {
        if (byte == ' ')
            text += '_';
        else if (isQWordSafe(byte))
            text += byte;
        else
            text += hexEscape(byte, '=');
    }
    return text;
}

QByteArray wordText(QByteArrayView bytes, bool base64)
{
    return base64 ? EncodeBase64(bytes.toByteArray()).toLatin1() : qWordText(bytes);
}

QByteArray encodedWords(const QString& text, bool base64, const QString& charset)
{
    // For utf-8 and B, the prefix "=?utf-8?B?" is 10 characters, leaving 75 - 10 - 2 = 63 for the
    // encoded text; the 2 is the closing "?=".
    const QByteArray prefix = "=?" + charset.toLatin1() + (base64 ? "?B?" : "?Q?");
    const qsizetype room = kEncodedWordLength - prefix.size() - 2;
    QByteArray words;
    QByteArray pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        // Adjacent words are joined by one space.
        if (!words.isEmpty())
            words += ' ';
        words += prefix + wordText(pending, base64) + "?=";
        pending.clear();
    };
    // Words end between characters, never inside one character's bytes.
    for (qsizetype at = 0; at < text.size();) {
        // A surrogate pair is taken as one character; a high surrogate at the very end is taken
        // alone.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray character = EncodeInCharset(QStringView(text).mid(at, length), charset);
        at += length;
        // Each character is tried against the encoded length of the whole pending word. A word is
        // flushed only when it is nonempty, so a character whose encoding alone exceeds room still
        // forms a word of its own.
        if (!pending.isEmpty() && wordText(pending + character, base64).size() > room)
            flush();
        pending += character;
    }
    flush();
    return words;
}

// Example: the name a"b becomes a%22b; non-ASCII bytes pass unchanged.
QByteArray formNameEscaped(const QByteArray& bytes)
{
    QByteArray escaped;
    for (const char byte : bytes) {
        if (byte == '"' || byte == '\r' || byte == '\n')
            escaped += hexEscape(byte, '%');
        else
            escaped += byte;
    }
    return escaped;
}

} // namespace

void TQZQuotedPrintableEncoder::Emit(QByteArrayView token, QByteArray& output)
{
    // A token is never split. With 74 characters on the line, the 3-character "=E9" gives 77 > 75,
    // so the line ends with a soft break and the escape starts the next line.
    if (FLine.size() + token.size() > kQuotedPrintableLine - 1) {
        output += FLine;
        output += "=\r\n";
        FLine.clear();
    }
    FLine += token;
}

void TQZQuotedPrintableEncoder::EmitByte(char byte, QByteArray& output)
{
    const auto value = quint8(byte);
    // Space and tab reach here only when they end a line, so they are escaped; blanks inside a
    // line go to Emit literally.
    if (value >= 33 && value <= 126 && byte != '=')
        Emit(QByteArrayView(&byte, 1), output);
    else
        Emit(hexEscape(byte, '='), output);
}

// A blank is held until the next byte tells whether it ends a line (then it is encoded);
// a CR is held until the next byte tells whether it starts a hard line break.
void TQZQuotedPrintableEncoder::Encode(QByteArrayView input, QByteArray& output)
{
    for (const char byte : input) {
        if (FHeldCR) {
            FHeldCR = false;
            // CR LF is a hard break: a blank before it is escaped, then the line is written with
            // CR LF. Example: "a \r\n" gives "a=20\r\n".
            if (byte == '\n') {
                if (FHeldBlank)
                    EmitByte(std::exchange(FHeldBlank, char(0)), output);
                output += FLine;
                output += "\r\n";
                FLine.clear();
                continue;
            }
            // For a lone CR, the held blank is not at a line end, so it stays literal; the CR
            // becomes "=0D", and the current byte is handled below.
            if (FHeldBlank)
                Emit(QByteArray(1, FHeldBlank), output);
            FHeldBlank = 0;
            EmitByte('\r', output);
        }
        // This check comes before the held blank is released, so a blank followed by CR LF stays
        // held and is later escaped.
        if (byte == '\r') {
            FHeldCR = true;
            continue;
        }
        if (FHeldBlank) {
            Emit(QByteArray(1, FHeldBlank), output);
            FHeldBlank = 0;
        }
        // A lone LF is escaped as "=0A" by EmitByte.
        if (byte == ' ' || byte == '\t')
            FHeldBlank = byte;
        else
            EmitByte(byte, output);
    }
}

void TQZQuotedPrintableEncoder::Finish(QByteArray& output)
{
    // At the end, a held CR is lone, so it is escaped, and a held blank ends the last line, so it
    // is escaped too. Nonempty output thus ends with CR LF, and the reset lets the encoder be
    // reused.
    if (FHeldCR) {
        if (FHeldBlank)
            Emit(QByteArray(1, FHeldBlank), output);
        EmitByte('\r', output);
    } else if (FHeldBlank) {
        EmitByte(FHeldBlank, output);
    }
    FHeldCR = false;
    FHeldBlank = 0;
    if (!FLine.isEmpty()) {
        output += FLine;
        output += "\r\n";
        FLine.clear();
    }
}

void TQZMimeBase64Encoder::Append(QByteArrayView characters, QByteArray& output)
{
    while (!characters.isEmpty()) {
        // The break is written only when more characters follow, so the output never ends with
        // one. Example: at column 70, ten characters give six, CR LF, then four, leaving the
        // column at 4.
        if (FColumn == kBase64Line) {
            output += "\r\n";
            FColumn = 0;
        }
        const qsizetype step = std::min(characters.size(), qsizetype(kBase64Line - FColumn));
        output += characters.first(step);
        characters = characters.sliced(step);
        FColumn += int(step);
    }
}

void TQZMimeBase64Encoder::Encode(QByteArrayView input, QByteArray& output)
{
    // Up to two bytes are carried between calls, so groups of three are encoded without padding
    // inside the stream. Input too short to complete the group only grows the carry.
    if (!FCarry.isEmpty()) {
        const qsizetype take = std::min(input.size(), 3 - FCarry.size());
        FCarry += input.first(take);
        input = input.sliced(take);
        if (FCarry.size() < 3)
            return;
        char group[4];
        EncodeBase64Into(group, FCarry);
        Append(QByteArrayView(group, 4), output);
        FCarry.clear();
    }
    // Example: five bytes give one whole group of three and a carry of two.
    const qsizetype whole = input.size() / 3 * 3;
    QByteArray characters(Base64Length(whole), Qt::Uninitialized);
    EncodeBase64Into(characters.data(), input.first(whole));
    Append(characters, output);
    FCarry = input.sliced(whole).toByteArray();
}

void TQZMimeBase64Encoder::Finish(QByteArray& output)
{
    // The last one or two bytes become the final group, which EncodedSize counts as four
    // characters.
    if (!FCarry.isEmpty())
        Append(EncodeBase64(FCarry).toLatin1(), output);
    FCarry.clear();
    FColumn = 0;
}

qint64 TQZMimeBase64Encoder::EncodedSize(qint64 byteCount)
{
    // Groups are rounded up to four characters each, then a CR LF is added for every full line
    // that more characters follow. Example: 57 bytes give 76 characters and no break; 58 bytes
    // give 80 plus one break, 82.
    const qint64 characters = (byteCount + 2) / 3 * 4;
    if (characters == 0)
        return 0;
    return characters + 2 * ((characters - 1) / kBase64Line);
}

QByteArray EncodeQuotedPrintable(QByteArrayView bytes)
{
    QByteArray output;
    TQZQuotedPrintableEncoder encoder;
    encoder.Encode(bytes, output);
    encoder.Finish(output);
    return output;
}

QByteArray EncodeMimeBase64(QByteArrayView bytes)
{
    QByteArray output;
    TQZMimeBase64Encoder encoder;
    encoder.Encode(bytes, output);
    encoder.Finish(output);
    return output;
}

QByteArray EncodeInCharset(QStringView text, const QString& charset)
{
    if (charset.compare(u"us-ascii", Qt::CaseInsensitive) == 0) {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (const QChar c : text)
            bytes += c.unicode() < 0x80 ? char(c.unicode()) : '?';
        return bytes;
    }
    if (!charset.isEmpty()) {
        // The name is looked up by QStringEncoder; an unsupported name falls through to UTF-8.
        QStringEncoder encoder(charset.toLatin1().constData());
        if (encoder.isValid())
            return encoder.encode(text);
    }
    return text.toUtf8();
}

QByteArray EncodeHeaderValue(const QString& text, const QString& encoding, const QString& charset)
{
    // Plain text is printable ASCII, so Latin-1 gives the same bytes.
    if (isPlainHeaderText(text))
        return text.toLatin1();
    if (encoding == u"8")
        return formNameEscaped(EncodeInCharset(text, charset));
    // Any encoding other than "8" reaches here: "B" gives Base64 words and anything else gives Q
    // words.
    return encodedWords(text, encoding == u"B", charset);
}
