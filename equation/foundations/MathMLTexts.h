#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>

// The MathML tags and attributes of the enumeration values; empty where a value has none.

QString MathStyleToMStyleTag(TMathStyle AStyle);
// A custom size takes ACustomText as its mathsize value.
QString MathSizeToMStyleTag(TMathSize ASize, const QString& ACustomText);
// The mathvariant attribute; mvDefaultBold follows whether the character is italic by default.
QString MathVariantToMathMLAttr(TMathVariant AVariant, bool AItalicByDefault);
// The engine's own mme-texclass attribute, which keeps the TeX class through MathML.
QString AtomClassToMathMLAttr(TMathAtomClass AClass);
QString MathMLUnitToStr(TMathMLUnit AUnit);
