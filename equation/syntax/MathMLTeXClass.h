#pragma once

#include "equation/foundations/MathTypes.h"

#include <QDomElement>

// The engine's own mme-texclass attribute: the TeX class its writer records on mo, mi and
// mrow. MathML from elsewhere has none, and the dictionary and the row decide instead.
bool ReadMathMLTeXClass(const QDomElement& ANode, TMathAtomClass& AClass);
// An mrow the writer made of a vertically centred box.
bool IsMathMLVCenterRow(const QDomElement& ANode);
