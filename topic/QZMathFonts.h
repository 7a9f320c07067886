#pragma once

#include <QStringList>
#include <functional>

// The installed font families whose 10-point font has an OpenType MATH table, listed once
// per process (fonts are checked by their tables, which is slow).
const QStringList& EnumMathFonts();

// Tests install a list of their own; an empty function puts the installed fonts back.
// Either way the list is made again on next use.
void SetMathFontEnumerator(std::function<QStringList()> AEnumerator);
