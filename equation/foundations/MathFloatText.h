#pragma once

#include <QString>

// The text of every number the engine writes into LaTeX, MathML and SVG: at most 15
// significant digits, "." whatever the locale, and never an exponent, since not every
// reader of those outputs accepts one.
QString MathFloatToStr(double AValue);
