#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

// Text inside LaTeX output. Classic mode writes a backslash as "\textbackslash{}", so that
// letters after it never join the command.
QString EscapeLatexText(const QString& AText, TLatexCompartibleMode AMode);
// Text inside XML: the five markup characters as entities, other characters outside
// U+0020-U+007F as hexadecimal references; code point 0 is dropped.
QString EscapeXmlText(const QString& AText);
// Without the first and last character when the text starts with "{" and ends with "}";
// whether the two braces belong together is not checked.
QString StripOuterBraces(const QString& AText);
// Whether AText begins with APrefix, without regard to case.
bool StartsWithText(const QString& APrefix, const QString& AText);
// False for LaTeX that opens a display environment of its own.
bool NeedsMathEnvironment(const QString& ALatex);
