/*
 * Keeps each print object's place twice: as pixel bounds on the designer surface and as layout
 * units of 1/14400 inch, converted at 96 pixels per inch. SetBounds takes pixels and derives
 * units. The twips setters take one unit value and re-derive the pixel place, shifted by the
 * page's margins when the object moves with the margin. Paint draws on the designer with overflow
 * and hover frames; Print converts units straight to device pixels. Three process-wide flags live
 * in function-local statics.
 */
#include "topic/QZPrintObject.h"

#include "core/delphi/Rounding.h"

#include <QPainter>

namespace {

bool& DesignHighlight()
{
    static bool highlight = false;
    return highlight;
}

bool& UseGDIPlus()
{
    static bool use = false;
    return use;
}

bool& EmbedPNG()
{
    static bool embed = false;
    return embed;
}

constexpr int OverflowFrameWidth = 2;

} // namespace

int PixelsToLayoutUnits(int Pixels)
{
    // 96 pixels give 14400 units; one pixel gives 150.
    return int(delphi::Round(double(Pixels) * QZLayoutUnitsPerInch / QZLayoutPixelsPerInch));
}

int LayoutUnitsToPixels(int Units)
{
    return int(delphi::Round(double(Units) * QZLayoutPixelsPerInch / QZLayoutUnitsPerInch));
}

int LayoutUnitsToDevice(int Units, int DevicePixelsPerInch)
{
    // At 600 dpi, 150 units give 6.25, rounded to 6 device pixels.
    return int(delphi::Round(double(Units) * DevicePixelsPerInch / QZLayoutUnitsPerInch));
}

bool QZPrintDesignHighlight()
{
    return DesignHighlight();
}

bool QZPrintUseGDIPlus()
{
    return UseGDIPlus();
}

void SetQZPrintUseGDIPlus(bool Value)
{
    UseGDIPlus() = Value;
}

bool QZPrintEmbedPNG()
{
    return EmbedPNG();
}

TQZPrintObject::TQZPrintObject(IQZPrintPage* AParent) : FParent(AParent) {}

void TQZPrintObject::Loaded()
{
    // Only the pixel bounds are raised to 1; the layout units keep their values.
    if (FBounds.width() <= 0)
        FBounds.setWidth(1);
    if (FBounds.height() <= 0)
        FBounds.setHeight(1);
}

void TQZPrintObject::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Units come from the unclamped sizes, so a width of 0 gives a 1-pixel control but 0 units.
    // Off a page the left units are not touched.
    FBounds = QRect(ALeft, ATop, std::max(1, AWidth), std::max(1, AHeight));
    ftwTop = PixelsToLayoutUnits(ATop);
    ftwWidth = PixelsToLayoutUnits(AWidth);
    ftwHeight = PixelsToLayoutUnits(AHeight);
    if (FParent)
        ftwLeft = PixelsToLayoutUnits(ALeft);
}

void TQZPrintObject::PlaceControl(const QRect& APixels)
{
    FBounds = QRect(APixels.topLeft(), APixels.size().expandedTo(QSize(1, 1)));
}

void TQZPrintObject::SetTwips(int Index, int Value)
{
    // Index must be 0 to 3.
    int* fields[] = {&ftwLeft, &ftwTop, &ftwWidth, &ftwHeight};
    *fields[Index] = Value;
    int left = ftwLeft;
    // The shift changes only the pixel place, never ftwLeft: left 1440, value 1 720, value 2 1440
    // give 2160 units, shown at 14 pixels.
    if (fMoveWithMargin && FParent && FParent->ShiftWithMargin())
        left = ftwLeft - FParent->MarginValue1() + FParent->MarginValue2();
    // PlaceControl leaves the units alone, so this does not feed back into them.
    PlaceControl(QRect(LayoutUnitsToPixels(left), LayoutUnitsToPixels(ftwTop), LayoutUnitsToPixels(ftwWidth),
                       LayoutUnitsToPixels(ftwHeight)));
}

void TQZPrintObject::SetMoveWithMargin(bool Value)
{
    fMoveWithMargin = Value;
}

void TQZPrintObject::Paint(QPainter& Canvas)
{
    PaintToCanvas(Canvas, ClientRect(), true, false);
    // The red frame appears only on the designer (pmNone) when the object's exclusive right or
    // bottom edge passes the page's client size.
    if (PrintMode() == pmNone && FParent && FParent->MarkOverflow() &&
        (FBounds.right() + 1 > FParent->ClientSize().width() ||
         FBounds.bottom() + 1 > FParent->ClientSize().height())) {
        Canvas.save();
        Canvas.setPen(QPen(Qt::red, OverflowFrameWidth));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(QRect(QPoint(1, 1), QPoint(FBounds.width() - 1, FBounds.height() - 1)));
        Canvas.restore();
    }
    if (fMouseInObject) {
        Canvas.save();
        // Inverting the pixels underneath keeps the hover frame visible on any background.
        Canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
        Canvas.setPen(QPen(Qt::green, 1, Qt::DotLine));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(ClientRect().adjusted(0, 0, -1, -1));
        Canvas.restore();
    }
}

void TQZPrintObject::Print(QPainter& aCanvas, int xOffset, int yOffset)
{
    const int resolutionX = aCanvas.device()->logicalDpiX();
    const int resolutionY = aCanvas.device()->logicalDpiY();
    // Both corners are converted from unit positions, so rounding never drifts the far edge: left
    // 1440 and width 1440 at 600 dpi give 60 to 120, a rectangle of 60..119.
    const QPoint topLeft(LayoutUnitsToDevice(ftwLeft + xOffset, resolutionX),
                         LayoutUnitsToDevice(ftwTop + yOffset, resolutionY));
    const QPoint bottomRight(LayoutUnitsToDevice(ftwLeft + ftwWidth + xOffset, resolutionX),
                             LayoutUnitsToDevice(ftwTop + ftwHeight + yOffset, resolutionY));
    PaintToCanvas(aCanvas, QRect(topLeft, bottomRight - QPoint(1, 1)), true, true);
}

int TQZPrintObject::PaintToCanvas(QPainter&, const QRect&, bool, bool)
{
    return 0;
}

void TQZPrintObject::MouseEnter()
{
    // The frame state is taken from the highlight flag at the moment of entering.
    fMouseInObject = QZPrintDesignHighlight();
}

void TQZPrintObject::MouseLeave()
{
    fMouseInObject = false;
}
