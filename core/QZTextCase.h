#pragma once

#include <QString>
#include <QStringView>

// Upper-cases every code point by itself, so each character keeps its index.
// Searches that copy pieces from the original text by position rely on that;
// QString::toUpper may turn one character into several ("ß" into "SS").
QString UpperCaseKeepingPositions(const QString& text);

// Upper-cases the letters a to z only, as the run-time library's keyword comparisons do.
QString UpperCaseAscii(const QString& text);
// Equal when only the letter case of a to z differs.
bool SameTextAscii(QStringView a, QStringView b);
// The letters A to Z as a to z, every other unit as it is.
inline char16_t LowerCaseAsciiUnit(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}
