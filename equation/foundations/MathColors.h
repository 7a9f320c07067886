#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>
#include <span>

// A colour of the engine: red in the low byte, then green, then blue.
using TMathColor = qint32;
constexpr TMathColor clMathDefault = 0x20000000;
constexpr TMathColor clMathNone = 0x1FFFFFFF;

// A named colour; Rgb is written as in "#RRGGBB".
struct TNamedColorRecord
{
    const char* Name;
    quint32 Rgb;
};

// The LaTeX set also says whether classic output may use the name.
struct TLatexColorRecord
{
    const char* Name;
    quint32 Rgb;
    bool Classic;
};

std::span<const TLatexColorRecord> LatexColorTable();
std::span<const TNamedColorRecord> DvipsColorTable();
std::span<const TNamedColorRecord> HtmlColorTable();

TMathColor RgbToMathColor(quint32 ARgb);
// The six upper-case hexadecimal digits of red, green and blue, without "#".
QString ColorToHexDigits(TMathColor AColor);

// A colour's name for AMode; classic output defines a colour without a name in ADefinitions once.
QString ColorToLatex(TMathColor AColor, bool AAllowTransparent, TLatexCompartibleMode AMode,
                     QStringList& ADefinitions);
// "#RRGGBB", "default", "transparent" (when allowed), a dvips name (exact case) or a
// LaTeX name (any case); false for any other text.
bool LatexStrToColor(const QString& AText, bool AAllowTransparent, TMathColor& AColor);
QString ColorToHtml(TMathColor AColor, bool AAllowTransparent);
// "#RRGGBB", "#RGB", "transparent" (when allowed) or an HTML name in any case.
bool MathMLStrToColor(const QString& AText, bool AAllowTransparent, TMathColor& AColor);
