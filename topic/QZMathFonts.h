#pragma once

#include <QStringList>
#include <functional>

// The installed font families with a usable OpenType MATH table, as the equation engine
// finds them through fontconfig, sorted without regard to case; listed once per process
// (fonts are checked by their tables, which is slow).
const QStringList& EnumMathFonts();

// Tests install a list of their own; an empty function puts the installed fonts back.
// Either way the list is made again on next use.
void SetMathFontEnumerator(std::function<QStringList()> AEnumerator);
