#pragma once

#include "equation/foundations/MathAtom.h"

#include <QString>
#include <vector>

// The row the equation atom benchmarks time, beside KaTeX: 20,000 items repeating a letter
// with a numeric subscript and a letter superscript, a number of two to four digits and a
// thin space. The atom row and its TeX are both made from this one recipe.
struct TBenchRowItem
{
    enum TKind
    {
        Letter,
        Number,
        ThinSpace,
    };
    TKind Kind = Letter;
    QString Text;        // the letter or the digits
    QString Subscript;   // digits, for a letter
    QString Superscript; // a letter, for a letter
};

constexpr int BenchRowItemCount = 20000;

std::vector<TBenchRowItem> BenchRowRecipe();

// The recipe as TeX.
QString BenchRowTex();

// The recipe as an atom list.
TMathAtomPtr BuildBenchRow();
