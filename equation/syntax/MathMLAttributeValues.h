#pragma once

#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

// The keyword of the mtable align attribute.
enum TMathMLTableAlign : quint8
{
    mtaTop,
    mtaBottom,
    mtaCenter,
    mtaAxis,
    mtaBaseline,
};

// The scanner of attribute values: numbers, named spaces and units. AIndex is a 0-based
// position into S that a successful catch moves past what it took.
class TCharHelper
{
public:
    static bool IsWhiteSpaceOrControl(QChar ACh);
    static bool IsDigit(QChar ACh);
    static bool IsSign(QChar ACh) { return ACh == u'+' || ACh == u'-'; }
    static bool IsMinus(QChar ACh) { return ACh == u'-'; }
    static bool IsPoint(QChar ACh) { return ACh == u'.'; }
    static bool IsDigitPart(QChar ACh) { return IsDigit(ACh) || ACh == u'.' || ACh == u','; }
    // AEntity at AIndex, ASCII case ignored.
    static bool IsEntity(const QString& S, QStringView AEntity, qsizetype& AIndex);
    // Digits with at most one point and a leading minus (or plus when AAllowPlus); no exponent.
    static bool CatchNumber(bool AAllowPlus, const QString& S, qsizetype& AIndex, QString& ANumber);
    static void CatchWhitespace(const QString& S, qsizetype& AIndex);
    static bool CatchMathSpace(const QString& S, qsizetype& AIndex, TMathMLUnit& ADimension);
    // The units, and with AMPadded the pseudo-units height, depth and width.
    static bool CatchDimension(bool AMPadded, const QString& S, qsizetype& AIndex, TMathMLUnit& ADimension);
};

// Runs of tab, line feed, form feed, carriage return and blank become one blank, none at the ends.
QString NormalizeAttributeValue(const QString& S);
// The words between white-space or control characters.
QStringList SplitAttributeValue(const QString& S);
// True for "true" or "on" in any case, or exactly "1".
bool StrToMathMLBoolean(const QString& S);

bool StrToMathVariant(const QString& S, TMathVariant& AVariant);
bool StrToMathMLSize(const QString& S, TMathMLSize& ASize);
// The mpadded form: an optional sign makes an increment, and pseudo-units are allowed.
bool StrToPaddedSize(const QString& S, TMathMLSize& ASize);
bool StrToMathMLSizes(const QString& S, std::vector<TMathMLSize>& ASizes);
bool StrToAtomAlign(const QString& S, TAtomAlign& AAlign);
bool StrToAtomAligns(const QString& S, std::vector<TAtomAlign>& AAligns);
bool StrToTableAlign(const QString& S, TMathMLTableAlign& AAlign, int& ARow);
TBoxedSides StrToNotation(const QString& S, bool& ARadical);
bool StrToLineStyle(const QString& S, TMatrixLineStyle& AStyle);
bool StrToLineStyles(const QString& S, std::vector<TMatrixLineStyle>& AStyles);

// How a bare number or a percentage converts: em, a multiple of the fraction rule, or zero.
enum TMathMLLengthMode : quint8
{
    mlmEm,
    mlmRule,
    mlmPlain,
};

TTeXSize MathMLSizeToTeXSize(const TMathMLSize& ASize, TMathMLLengthMode AMode);
