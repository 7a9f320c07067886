/*
 * Draws a math equation item on screen and in print: an equation that isn't valid shows as a
 * crossed box. A valid one is laid out at the item's resolution and drawn past the border width
 * inside a saved painter state. On screen, selection recolors its text for the duration of the
 * draw.
 */
#include "topic/QZLinkDrawer.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVStyle.h"
#include "richtext/render/RVPaintContext.h"
#include "topic/QZLink.h"
#include "topic/QZMathEquation.h"
#include "topic/QZRVUnits.h"

#include <QPainter>

void TQZLinkDrawer::PaintEquation()
{
    IQZMathEquation& equation = *FLink.mathEquation();
    // Without a valid equation only the crossed box is drawn, with its pen sized from the device's
    // vertical dpi when the painter has a device.
    if (!equation.IsValid()) {
        DrawCrossedBox(FCanvas, Dest, FCanvas.device() ? FCanvas.device()->logicalDpiY() : R);
        return;
    }
    const int Q = R;
    FLink.MathLayout(Q, false);
    const TQZEquationProperties properties = equation.Properties();
    if (FSelected && FLink.RVStyle) {
        // The selection text color is set on the equation itself and put back after drawing, so
        // the stored properties stay unselected.
        TQZEquationProperties selected = properties;
        selected.TextColor = FLink.RVStyle->GetSelectionTextColor(FContext.Focused);
        equation.SetProperties(selected);
    }
    const int border = RVBorderWidthToPixels(FLink.BorderWidth, FLink.RVStyle, Q);
    FCanvas.save();
    equation.Draw(
        &FCanvas, Dest.left() + border,
        Dest.top() + border + delphi::MulDiv(FLink.FImageHeight - FLink.FDescend, Q, FLink.FMathPPI), Q);
    FCanvas.restore();
    if (FSelected)
        equation.SetProperties(properties);
}

void TQZLinkDrawer::PrintEquation()
{
    IQZMathEquation& equation = *FLink.mathEquation();
    if (!equation.IsValid()) {
        DrawCrossedBox(FCanvas, Dest, R);
        return;
    }
    const int Q = R;
    FLink.MathLayout(Q, false);
    const int border = RVBorderWidthToPixels(FLink.BorderWidth, FLink.RVStyle, Q);
    FCanvas.save();
    equation.PrepareDraw(&FCanvas, Q);
    equation.Draw(&FCanvas, Dest.left() + border, Dest.top() + border + equation.Layout().Height, Q);
    FCanvas.restore();
}
