#include "project/styles/QZStyleColors.h"

QByteArray ColorToCSSText(rv::TColor AColor)
{
    if (AColor == rv::clNone)
        return QByteArray();
    // The templates' default border colour means the text colour, which is written as black.
    const rv::TColor color = AColor == rv::clWindowText ? rv::clBlack : rv::ColorToRGB(AColor);
    const quint32 rgb = quint32(rv::GetRValue(color)) << 16 | quint32(rv::GetGValue(color)) << 8 |
                        quint32(rv::GetBValue(color));
    return '#' + QByteArray::number(rgb, 16).rightJustified(6, '0');
}
