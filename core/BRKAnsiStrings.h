#pragma once

#include "core/delphi/Stream.h"
#include "core/delphi/StringsT.h"

#include <QByteArray>

// 8-bit lines in the program's code page (Windows-1252), compared with the
// 8-bit locale functions: without case unless the list is case-sensitive.
struct TAnsiStringTraits
{
    using String = QByteArray;
    using Char = char;

    static Char Latin1(char c) { return c; }
    static uint Code(Char c) { return uchar(c); }
    static int Compare(const QByteArray& s1, const QByteArray& s2, bool caseSensitive);
    static QByteArray Decode(const QByteArray& bytes) { return bytes; }
    static QByteArray Encode(const QByteArray& text) { return text; }
};

extern template class delphi::TStringsT<TAnsiStringTraits>;

// The 8-bit list contract; lists are handed around as this class.
class TAnsiStrings : public delphi::TStringsT<TAnsiStringTraits>
{
public:
    QString ClassName() const override { return QStringLiteral("TAnsiStrings"); }
};

extern template class delphi::TStringListT<TAnsiStringTraits, TAnsiStrings>;

class TAnsiStringList : public delphi::TStringListT<TAnsiStringTraits, TAnsiStrings>
{
public:
    QString ClassName() const override { return QStringLiteral("TAnsiStringList"); }
};

// Walks the lines of an 8-bit list; range-for uses it.
using TAnsiStringsEnumerator = TAnsiStrings::Enumerator;

// A stream over one 8-bit string. Positions stay within the string; a write
// past the end extends it.
class TAnsiStringStream : public delphi::TStream
{
public:
    explicit TAnsiStringStream(QByteArray AString = QByteArray()) : FDataString(std::move(AString)) {}

    qint64 Read(void* Buffer, qint64 Count) override;
    qint64 Write(const void* Buffer, qint64 Count) override;
    qint64 Seek(qint64 Offset, delphi::TSeekOrigin Origin) override;
    qint64 Size() override { return FDataString.size(); }
    void SetSize(qint64 NewSize) override;

    QByteArray ReadString(qint64 Count);
    void WriteString(const QByteArray& AString);
    const QByteArray& DataString() const { return FDataString; }

private:
    QByteArray FDataString;
    qint64 FPosition = 0;
};
