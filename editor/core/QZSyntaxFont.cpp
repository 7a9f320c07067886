/*
 * Builds a token font from the editor font: the colour stays clWindowText unless ACustomColor.
 * With ACustomStyle, all four style flags replace the editor font's flags.
 */
#include "editor/core/QZSyntaxFont.h"

TSyntaxFont PrepareSyntaxFont(const QFont& AEditorFont, bool ACustomColor, rv::TColor AColor,
                              bool ACustomStyle, rv::TFontStyles AStyle)
{
    TSyntaxFont result{AEditorFont, rv::clWindowText};
    if (ACustomColor)
        result.Color = AColor;
    if (ACustomStyle) {
        result.Font.setBold(AStyle.Contains(rv::fsBold));
        result.Font.setItalic(AStyle.Contains(rv::fsItalic));
        result.Font.setUnderline(AStyle.Contains(rv::fsUnderline));
        result.Font.setStrikeOut(AStyle.Contains(rv::fsStrikeOut));
    }
    return result;
}
