#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

// "\left", "\middle" or "\right"; outside native output a character TeX does not take
// as a delimiter gets the null delimiter "." (the caller writes the character itself).
QString DelimiterClassToLatex(TDelimiterClass AClass, char32_t AChar, bool ANotNative);
// "\big" to "\Bigg" (and "\opsize" in native output) with "l", "m" or "r" by class.
QString DelimiterSizeToLatex(TOperatorSize ASize, TDelimiterClass AClass, char32_t AChar, bool ANotNative,
                             const QString& ACustomSize);
