/*
 * Lays out and paints the equation's content with a painter. Every path first settles a resolution
 * with ResolutionFor and then builds layout info at that resolution. FNeedRebuild and FDpi
 * together decide whether the content must be laid out again before it is drawn.
 */
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/syntax/MathEquation.h"
#include "gfx/ScreenDPI.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// The draw context keeps the painter but takes the given resolution, which may differ from the
// device's own.
TEquationLayoutInfo EquationDrawingLayoutInfo(QPainter* ADC, int APixelsPerInch,
                                              TEquationProperties& AProperties)
{
    TDrawContext dc(ADC);
    dc.PixelsPerInch = APixelsPerInch;
    return TEquationLayoutInfo::Create(dc, &AProperties);
}

} // namespace

int TMathEquation::ResolutionFor(const QPainter* ADC, int ADpi)
{
    // Precedence is an explicit ADpi, then the painter device's logical vertical DPI, then the
    // screen; for example, ADpi 0 with a device at 600 DPI gives 600.
    if (ADpi != 0)
        return ADpi;
    if (ADC && ADC->device())
        return ADC->device()->logicalDpiY();
    return ScreenPixelsPerInch();
}

void TMathEquation::PrepareDraw(QPainter* ADC, int ADpi)
{
    FDpi = ResolutionFor(ADC, ADpi);
    if (FContent)
        FContent->PrepareDraw(EquationDrawingLayoutInfo(ADC, FDpi, *FProperties));
    // This is cleared even when there is no content, so PrepareDrawIfNeeded does nothing until
    // something flags a rebuild again.
    FNeedRebuild = false;
}

void TMathEquation::PrepareDrawIfNeeded(QPainter* ADC, int ADpi)
{
    if (FNeedRebuild)
        PrepareDraw(ADC, ADpi);
}

bool TMathEquation::EnsureLayout(const TEquationLayoutInfo& ALayoutInfo)
{
    if (!FContent)
        return false;
    // A change of resolution by itself forces a new layout: content laid out at 96 DPI and then
    // drawn at 300 is laid out again.
    if (FNeedRebuild || ALayoutInfo.PixelsPerInch != FDpi) {
        FDpi = ALayoutInfo.PixelsPerInch;
        FContent->PrepareDraw(ALayoutInfo);
        FNeedRebuild = false;
    }
    return true;
}

void TMathEquation::Draw(QPainter* ADC, int AX, int AY, int ADpi)
{
    TEquationLayoutInfo layout = EquationDrawingLayoutInfo(ADC, ResolutionFor(ADC, ADpi), *FProperties);
    // Without content EnsureLayout returns false and nothing is drawn.
    if (EnsureLayout(layout))
        FContent->Draw(layout, AX, AY);
}

void TMathEquation::DrawClipped(QPainter* ADC, int AX, int AY, const TRect& AClipRect, int ADpi)
{
    TEquationLayoutInfo layout = EquationDrawingLayoutInfo(ADC, ResolutionFor(ADC, ADpi), *FProperties);
    if (EnsureLayout(layout))
        FContent->DrawClipped(layout, AX, AY, AClipRect);
}
