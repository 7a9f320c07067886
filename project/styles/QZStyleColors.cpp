/*
 * Turns a colour into CSS hexadecimal text, resolving system colours first.
 */
#include "project/styles/QZStyleColors.h"

void WriteCSSColor(rv::TColor AColor, char* AOut)
{
    // The templates' default border colour means the text colour, which is written as black.
    const rv::TColor color = AColor == rv::clWindowText ? rv::clBlack : rv::ColorToRGB(AColor);
    const quint32 rgb = quint32(rv::GetRValue(color)) << 16 | quint32(rv::GetGValue(color)) << 8 |
                        quint32(rv::GetBValue(color));
    static constexpr char kDigits[] = "0123456789abcdef";
    AOut[0] = '#';
    for (int index = 0; index < 6; ++index)
        AOut[1 + index] = kDigits[(rgb >> (20 - 4 * index)) & 0xF];
}

QByteArray ColorToCSSText(rv::TColor AColor)
{
    if (AColor == rv::clNone)
        return QByteArray();
    // WriteCSSColor fills all seven bytes.
    QByteArray text(kCSSColorLength, Qt::Uninitialized);
    WriteCSSColor(AColor, text.data());
    return text;
}
