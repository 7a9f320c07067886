#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace xml {

// Byte-order mark found at the start of an input.
enum class ByteOrderMark
{
    Unknown,
    Utf8,
    Utf16BE,
    Utf16LE,
    Utf32BE,
    Utf32LE
};

// Character sets the tokenizer reads and its writers write, in list order.
enum class Charset
{
    Utf8,
    Utf16BE,
    Utf16LE,
    Utf32BE,
    Utf32LE,
    Latin1,
    Windows1252
};

// 1-based position of a character-set name in the list (letter case ignored); 0 when unknown.
int CharsetNameToID(QByteArrayView name);
QByteArrayView charsetName(Charset charset);
Charset charsetOfID(int id);

// The mark at the start of the bytes and its length; Unknown and 0 without one.
ByteOrderMark detectByteOrderMark(QByteArrayView bytes, int* length);
// The Unicode form of unmarked input, told by its first characters ("<?" or "<"
// in UTF-16/32); UTF-8 otherwise, also for 8-bit input.
Charset guessUnmarkedCharset(QByteArrayView bytes);
Charset charsetOfMark(ByteOrderMark mark);
ByteOrderMark markOfCharset(Charset charset);
QByteArray byteOrderMarkBytes(ByteOrderMark mark);

// The encoding named in an XML declaration at the start of UTF-8 or 8-bit bytes, if any.
QByteArray declaredEncoding(QByteArrayView bytes);

QByteArray toUtf8(QByteArrayView bytes, Charset charset);
QByteArray fromUtf8(QByteArrayView utf8, Charset charset);

} // namespace xml
