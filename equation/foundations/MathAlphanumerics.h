#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringView>

// Letters, digits and Greek in the variants of the Mathematical Alphanumeric Symbols
// block, with the letter-like symbols that fill its holes.

// The code point at APosition (0-based, in UTF-16 units), joining a surrogate pair;
// AUnits gives how many units it took (1 or 2).
char32_t GetCodePointAt(QStringView AText, qsizetype APosition, int& AUnits);

bool HasMathVariantForms(char32_t ACode);
// mvItalic for the characters TeX sets in italic by default, else mvNormal.
TMathVariant GetDefaultCharVariant(char32_t ACode);
// A letter-like symbol standing in for a hole of the block, or a double-struck Greek
// symbol, to its base character and variant; a character with variant forms to itself
// with mvDefault; false for any other.
bool DecomposeLetterlikeChar(char32_t ACode, char32_t& ABase, TMathVariant& AVariant);
// A character of U+1D400-U+1D7FF that Unicode assigns to its base and variant.
bool DecomposeMathAlphanumeric(char32_t ACode, char32_t& ABase, TMathVariant& AVariant);
// The character of ABase in AVariant; ABase itself where no such character exists.
char32_t ComposeMathChar(char32_t ABase, TMathVariant AVariant);
QString ApplyMathVariantToString(QStringView AText, TMathVariant AVariant);
bool StartsWithLatinLetter(QStringView AText);
