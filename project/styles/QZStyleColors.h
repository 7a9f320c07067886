#pragma once

#include "richtext/model/RVColor.h"

#include <QByteArray>

// A system colour as the style-text keywords give it: 0x80000000 plus its index.
constexpr rv::TColor SystemColor(int AIndex)
{
    return rv::TColor(0x80000000u + quint32(AIndex));
}

// "#" and six lower-case hexadecimal digits after system colours are resolved;
// empty for no colour.
QByteArray ColorToCSSText(rv::TColor AColor);

// The same text of a colour other than clNone, written at AOut.
constexpr int kCSSColorLength = 7;
void WriteCSSColor(rv::TColor AColor, char* AOut);
