#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The MIME codings of form-data parts. The encoders take their input in pieces, so a large
// file never needs to be in memory; every piece's output is appended to the caller's buffer.

// RFC 2045 quoted-printable: lines of at most 76 characters with "=" soft breaks; CR LF in the
// input is a hard line break, a lone CR or LF is encoded. Every line written ends with CR LF.
class TQZQuotedPrintableEncoder
{
public:
    void Encode(QByteArrayView input, QByteArray& output);
    void Finish(QByteArray& output);

private:
    void Emit(QByteArrayView token, QByteArray& output);
    void EmitByte(char byte, QByteArray& output);

    QByteArray FLine;
    char FHeldBlank = 0;
    bool FHeldCR = false;
};

// MIME Base64: lines of 76 characters separated by CR LF, no line break after the last.
class TQZMimeBase64Encoder
{
public:
    void Encode(QByteArrayView input, QByteArray& output);
    void Finish(QByteArray& output);

    // The encoded length of that many bytes, line breaks included.
    static qint64 EncodedSize(qint64 byteCount);

private:
    void Append(QByteArrayView characters, QByteArray& output);

    QByteArray FCarry;
    int FColumn = 0;
};

QByteArray EncodeQuotedPrintable(QByteArrayView bytes);
QByteArray EncodeMimeBase64(QByteArrayView bytes);

// Text in a MIME character set by its name; an empty or unknown name gives UTF-8, "us-ascii"
// turns every other character into "?".
QByteArray EncodeInCharset(QStringView text, const QString& charset);

// A header value for a quoted parameter. Printable ASCII without quote or backslash stays as
// it is; other text becomes RFC 2047 encoded words of the encoding "B" or "Q" in the character
// set, at most 75 characters each. With the encoding "8" the text goes in the character set's
// bytes, with quote, CR and LF written %22, %0D and %0A as browsers send form names.
QByteArray EncodeHeaderValue(const QString& text, const QString& encoding, const QString& charset);
