#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>

struct TMathSizeEx;

// The linear-syntax and LaTeX commands of the enumeration values. A value that has no
// form in the asked mode gives empty text; classic mode adds each package it needs once.

// In native mode a cramped style appends "\cramped".
QString MathStyleToLatex(TMathStyle AStyle, TLatexCompartibleMode AMode);
QString AtomAlignToLatex(TAtomAlign AAlign);
QString AtomClassToLatex(TMathAtomClass AClass);
QString MathVariantToLatex(TMathVariant AVariant);
QString LimitsPosToLatex(TMathLimitsPosition APosition);
QString StretchTypeToLatex(TMathStretchType AStretch);
QString ShiftTypeToLatex(TShiftType AShift);
QString MoveTypeToLatex(TMoveType AMove, TLatexCompartibleMode AMode);
QString DelimiterClassToMLatex(TDelimiterClass AClass);
QString RelativeSizeToLatex(TRelativeSize ASize);
// The unit name without a backslash ("pt", "em", ...).
QString SizeDimensionToLatex(TSizeDimension ADimension);
QString MathConstToLatex(TMathConst AConst);
// Outside native mode a custom size is written as its nearest named step.
QString MathSizeToLatex(TMathSize ASize, const TMathSizeEx& ACustomSize, TLatexCompartibleMode AMode);
// The number and its unit: 2.5 em gives "2.5em".
QString MathSizeExToLatex(const TMathSizeEx& ASize);
// As MathVariantToLatex, but MathJax lacks some variants: ANeedsClosingBrace asks the
// caller for one brace more after its argument; AComplete means the text already holds
// the token and the caller writes no argument.
QString MathVariantToLatexEx(TMathVariant AVariant, TLatexCompartibleMode AMode, const QString& ATokenText,
                             bool& ANeedsClosingBrace, bool& AComplete);
QString FractionTypeToLatex(TFractionType AType, TLatexCompartibleMode AMode, QStringList& APackages);
// With an align position above 0 the command takes it as "[n]".
QString BreakPropToLatex(TLineBreakType AType, TLineBreakStyle AStyle, int AAlignPosition);
QString FencedSizeToLatex(TDelimiterSizeType ASizeType, TOperatorSize AOperatorSize,
                          const QString& ASizeText);
// The named spaces of a width in mu; other widths have none.
QString SpaceWidthToLatex(int AWidthMu, bool ANotNative);
// Codes 0-7 of the phantom kinds; outside native mode some need "\smash" inside and
// ANeedsClosingBrace asks the caller to close it.
QString PhantomToLatex(int APhantomCode, bool ANotNative, bool& ANeedsClosingBrace);
QString OverlapToLatex(TOverlapType AOverlap, TLatexCompartibleMode AMode);

// The characters TeX treats specially, the blank included.
bool IsLatexSpecialChar(char32_t ACodePoint);
// The number in base 26 with the digits "a" to "z"; 0 gives empty text.
QString NumberToLetters(quint32 ANumber);
