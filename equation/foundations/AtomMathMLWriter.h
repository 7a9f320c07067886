#pragma once

#include <QString>

class TMathAtom;

// An atom as MathML inside mstyle elements for the properties in which it differs from the
// defaults; empty without an atom. A row group is asked for only when no mstyle was opened.
QString AtomToMathMLStyled(TMathAtom* AAtom, bool ANeedGroupInRow, bool AOfficeStyle);
