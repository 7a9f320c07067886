#pragma once

#include "core/delphi/StringsT.h"

namespace delphi {

// Unicode lines. Case-insensitive comparison folds case and compares
// ordinally, so the order never depends on the user's locale.
struct TUnicodeStringTraits
{
    using String = QString;
    using Char = QChar;

    static Char Latin1(char c) { return QChar::fromLatin1(c); }
    static uint Code(Char c) { return c.unicode(); }
    static int Compare(const QString& s1, const QString& s2, bool caseSensitive);
    static QString Decode(const QByteArray& bytes);
    static QByteArray Encode(const QString& text);
};

// How a Unicode list's file content is encoded. Loading detects the byte-order
// mark and keeps the encoding, so a save writes the file back the same way.
enum class TStringsEncoding
{
    Ansi,
    UTF8,
    UTF16LE,
    UTF16BE
};

extern template class TStringsT<TUnicodeStringTraits>;

class TStrings : public TStringsT<TUnicodeStringTraits>
{
public:
    QString ClassName() const override { return QStringLiteral("TStrings"); }

    TStringsEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TStringsEncoding Value) { FEncoding = Value; }

protected:
    QString DecodeText(const QByteArray& Bytes) override;
    QByteArray EncodeText(const QString& Text) const override;

private:
    TStringsEncoding FEncoding = TStringsEncoding::Ansi;
};

extern template class TStringListT<TUnicodeStringTraits, TStrings>;

class TStringList : public TStringListT<TUnicodeStringTraits, TStrings>
{
public:
    QString ClassName() const override { return QStringLiteral("TStringList"); }
};

} // namespace delphi
