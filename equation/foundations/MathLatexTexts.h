#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

// The few enumeration texts the table-driven LaTeX writers build on.
QString AtomClassToLatex(TMathAtomClass AClass);
QString StretchTypeToLatex(TMathStretchType AStretch);
// The blank and # $ % & [ \ ] ^ _ { } ~.
bool IsLatexSpecialChar(char32_t ACode);
// The number in base 26 with the digits "a" to "z"; 0 gives empty text.
QString NumberToLetters(qint64 ANumber);
