#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Font character sets as Windows numbers them, with their identifiers and code pages.
namespace platform::codepage {

constexpr int kAnsiCharset = 0;
constexpr int kDefaultCharset = 1;
constexpr int kSymbolCharset = 2;

// The number of an identifier such as "ANSI_CHARSET" (letter case ignored); fallback when unknown.
int charsetIdentToValue(QStringView ident, int fallback);
// Empty for a number without identifier.
QString charsetValueToIdent(int value);
// The character set whose fonts cover an 8-bit code page; kDefaultCharset when none does.
int codePageToCharset(int codePage);
// The 8-bit code page of a character set; 0 when it has none of its own (the program's then).
int charsetToCodePage(int charset);

// 8-bit text of a font in that character set. Symbol fonts keep their bytes in the
// private-use block: byte b is U+F000 + b.
QString charsetToUnicode(QByteArrayView bytes, int charset);
// The other way; a character the set lacks becomes "?".
QByteArray charsetFromUnicode(QStringView text, int charset);

} // namespace platform::codepage
