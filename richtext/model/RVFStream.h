#pragma once

#include "core/delphi/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace rv {

// A document stream that cannot be read.
class ERVFError : public EQZException
{
public:
    using EQZException::EQZException;
};

// The largest binary block a stream may announce.
constexpr qint64 MaxRVFBinaryLength = 256 * 1024 * 1024;

// Strings inside a line: UTF-8 with "%", blanks and control characters as %XX, so
// that a string is one token and a line never breaks.
QByteArray EncodeRVFString(const QString& text);
// Throws ERVFError on a broken escape.
QString DecodeRVFString(const QByteArray& token);

// A line of blank-separated tokens being built.
class TRVFLineBuilder
{
public:
    TRVFLineBuilder& Int(qint64 value);
    TRVFLineBuilder& Str(const QString& text);
    TRVFLineBuilder& Raw(const QByteArray& token);
    const QByteArray& Line() const { return FLine; }

private:
    void Separate();
    QByteArray FLine;
};

// The tokens of one line read back in order; every failure throws ERVFError.
class TRVFLineParser
{
public:
    explicit TRVFLineParser(const QByteArray& line);
    int Int();
    int Int(int minimum, int maximum);
    qint64 Int64();
    bool Bool() { return Int(0, 1) != 0; }
    QString Str();
    QByteArray Raw();
    bool AtEnd() const { return FNext >= FTokens.size(); }

private:
    QList<QByteArray> FTokens;
    qsizetype FNext = 0;
};

// Writes the lines of a document stream, each ended by CR LF.
class TRVFWriter
{
public:
    // What the caller asked to save with the items.
    bool SavePicturesBody = true;
    bool SaveControlsBody = true;
    // Binary blocks raw; otherwise as a line of hex digits.
    bool SaveBinary = true;

    void WriteLine(const QByteArray& line);
    // A binary block: its length as a 32-bit little-endian number, then the bytes.
    void WriteBinary(const QByteArray& data);
    const QByteArray& Bytes() const { return FBytes; }
    QByteArray& Bytes() { return FBytes; }

private:
    QByteArray FBytes;
};

// Reads a document stream line by line; every failure throws ERVFError.
class TRVFReader
{
public:
    explicit TRVFReader(QByteArray bytes) : FBytes(std::move(bytes)) {}
    bool AtEnd() const { return FPos >= FBytes.size(); }
    QByteArray ReadLine();
    // A binary block whose length is checked against what remains and the cap.
    QByteArray ReadBinary();
    // Guards against streams that nest tables without end.
    int Depth = 0;

private:
    QByteArray FBytes;
    qsizetype FPos = 0;
};

} // namespace rv
