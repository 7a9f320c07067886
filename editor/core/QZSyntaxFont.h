#pragma once

#include "richtext/model/RVFontInfo.h"

#include <QFont>

// How one kind of token is drawn: the editor's font with a colour and maybe a style.
struct TSyntaxFont
{
    QFont Font;
    rv::TColor Color = rv::clWindowText;
};

// The editor's font, with AColor when ACustomColor and AStyle when ACustomStyle.
TSyntaxFont PrepareSyntaxFont(const QFont& AEditorFont, bool ACustomColor, rv::TColor AColor,
                              bool ACustomStyle, rv::TFontStyles AStyle);
