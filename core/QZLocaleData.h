#pragma once

#include <QString>
#include <QtGlobal>

// What the program knows of a Windows locale ID (LCID) without the Windows
// locale functions: a table of our own with the languages the language table
// offers, their display names and their default ANSI code pages.

// Empty for a locale ID the table does not name.
QString LCIDToLanguageName(quint32 ALCID);
// The default ANSI code page of the locale; 0 for a language written only in
// Unicode; the program's 8-bit code page for a locale ID the table does not know.
int LCIDToCodePage(quint32 ALCID);
// The font character set of LCIDToCodePage.
int LCIDToCharset(quint32 ALCID);
