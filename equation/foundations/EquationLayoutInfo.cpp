#include "equation/foundations/EquationLayoutInfo.h"

#include "gfx/ScreenDPI.h"

TDrawContext::TDrawContext(QPainter* APainter) : Painter(APainter), PixelsPerInch(ScreenPixelsPerInch()) {}

TEquationLayoutInfo TEquationLayoutInfo::Create(const TDrawContext& ADC, TEquationProperties* AProperties)
{
    TEquationLayoutInfo info;
    info.DC = ADC;
    info.PixelsPerInch = ADC.PixelsPerInch;
    info.Properties = AProperties;
    return info;
}
