#pragma once

#include <QString>

// Font character-set numbers as project and style files store them.
constexpr int kAnsiCharset = 0;
constexpr int kDefaultCharset = 1;

// The number of a character-set identifier such as "ANSI_CHARSET" (letter case
// ignored); ADefault when the identifier is unknown.
int CharsetIdentToValue(const QString& AIdent, int ADefault);
// Empty for a number without identifier.
QString CharsetValueToIdent(int AValue);
// The character set whose fonts cover an 8-bit code page; kDefaultCharset when none does.
int CodePageToCharset(int ACodePage);
