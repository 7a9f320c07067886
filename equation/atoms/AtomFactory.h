#pragma once

#include "equation/atoms/AtomList.h"
#include "equation/atoms/SpaceAtoms.h"

#include <QChar>
#include <QString>
#include <memory>

// Which token atom a single character becomes. Every atom made here has no owner yet.

// By the character's TeX class: a big operator, an operator, a number, a letter (a
// mathematical alphanumeric symbol or a letter-like one becomes its base letter in its
// variant) or an ordinary symbol.
TMathAtomPtr CreateCharAtom(char32_t ACode);
// For class entities: a class other than macOrd always gives an operator atom of that class.
TMathAtomPtr CreateCharAtomOfClass(char32_t ACode, TMathAtomClass AClass);

// Unicode white space and the invisible format characters that act as spaces.
bool IsSpaceChar(char32_t ACode);
bool IsSpaceWideChar(QChar AChar);
// A command space of the character's width; null for a character it has no width for
// (the line and paragraph breaks and the other controls).
std::unique_ptr<TMathSpaceAtom> CreateSpaceCharAtom(char32_t ACode);
// Null only for a space character without a width.
TMathAtomPtr CreateSpaceOrCharAtom(char32_t ACode);

// One atom per code point of AText, in order; white space without a width is left out.
std::unique_ptr<TMathAtomList> CreateTextAtomList(const QString& AText);
