#pragma once

// Coders for byte payloads: Base64 for bus messages, and one decoder for alphabets of
// a power-of-two size behind the Base32 and hexadecimal forms.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// RFC 4648 Base64 with "=" padding and no line breaks, as BytesToBase64 and Base64ToBytes;
// the decoder raises EQZAssertion on malformed text.
QString EncodeBase64(const QByteArray& bytes);
QByteArray DecodeBase64(const QString& text);
// Base64 in whole groups of four with at most two "=" at the end, checked and decoded in
// one pass; nothing for any other text. Bits left over in the last group are dropped.
std::optional<QByteArray> DecodeStrictBase64(QByteArrayView text);
// The same without the processor's wide instructions, which DecodeStrictBase64 takes where
// there are any: the result the wide path must give.
std::optional<QByteArray> DecodeStrictBase64Scalar(QByteArrayView text);
// The padded Base64 text of bytes written at out, Base64Length(bytes.size()) characters:
// for output that already has its room.
inline constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype Base64Length(qsizetype bytes)
{
    return (bytes + 2) / 3 * 4;
}
void EncodeBase64Into(char* out, QByteArrayView bytes);

// Each character of the alphabet stands for bitsPerCharacter bits (1 to 8). Reading stops
// quietly at the first byte outside the alphabet, padding included, and an incomplete
// last byte is dropped. Letter case counts.
QByteArray DecodeWithAlphabet(const QByteArray& text, const QByteArray& alphabet, int bitsPerCharacter);
// Upper-case RFC 4648 Base32; padding is not needed.
QByteArray DecodeBase32(const QByteArray& text);
// Upper-case RFC 4648 Base32, padded with "=" to whole groups of eight characters.
QByteArray EncodeBase32(const QByteArray& bytes);
// Upper-case hexadecimal digits only.
QByteArray DecodeHex(const QByteArray& text);
