#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathTypes.h"
#include "equation/syntax/MathMLStyleProperties.h"

#include <QDomElement>

class TMathMLParser;

// The mtable ATable as a matrix. ABorders are the sides of a menclose around the table that
// stand for rules on the matrix's edges, as the matrix writer puts them there; a side the
// frame attribute already rules keeps the frame's style.
TMathAtomPtr ReadMathMLTable(TMathMLParser& AParser, const QDomElement& ATable,
                             const TMStyleProperties& AProperties, TBoxedSides ABorders);
// The matrix writer's fenced table: an mrow of the class inner (open for cases) holding a
// stretching fence, the table (or its border wrapper) and a stretching fence, read as one
// matrix with those delimiters. Null when ARow has any other shape, which reads as a row.
TMathAtomPtr ReadMathMLFencedTable(TMathMLParser& AParser, const QDomElement& ARow,
                                   const TMStyleProperties& AProperties);
