#pragma once

#include "equation/foundations/MathAtom.h"

#include <QString>
#include <functional>
#include <vector>

// Writes one run of a fence's content as a row of the same format.
using TListRunWriter = std::function<QString(std::vector<TMathAtom*> ARun)>;

// The office-style writers show each pair of delimiters in a row as one element. These fold
// AAtoms, a working copy of the row, until no opening delimiter is left, inner pairs first:
// the opening item gives way to an atom that carries the element's text, and the items up to
// and with the closing one (or to the row's end) leave the copy. Separators count only when
// all of a pair's separators are the same character. AFolded owns the carrying atoms.
void FoldMathMLFences(std::vector<TMathAtom*>& AAtoms, std::vector<TMathAtomPtr>& AFolded,
                      const TListRunWriter& AWriteRun);
// The same as OMML delimiter elements, which take their control properties from the
// opening item.
void FoldOMMLFences(std::vector<TMathAtom*>& AAtoms, std::vector<TMathAtomPtr>& AFolded,
                    const TListRunWriter& AWriteRun, bool ATopAtom, const QString& ADefaultFontname,
                    int AFontsizeDouble);
