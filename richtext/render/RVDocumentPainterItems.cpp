#include "richtext/render/RVDocumentPainter.h"

#include "richtext/model/RVItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/render/RVPaintContext.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/render/RVQtColor.h"

#include <QPainter>

namespace rv {

void TRVDocumentPainter::PaintSelectionOverlay(const QRect& rect)
{
    // QColorOf returns the fixed blue when the style's selection colour is clNone; an alpha of 110
    // out of 255 lets the content under the tint show through.
    QColor color = QColorOf(FStyle.GetSelectionColor(FOptions.Focused), QColor(0x33, 0x99, 0xFF));
    color.setAlpha(110);
    FPainter.fillRect(rect, color);
}

void TRVDocumentPainter::PaintBreak(const TCustomRVItemInfo& item, const QRect& rect)
{
    auto* line = dynamic_cast<const TRVBreakItemInfo*>(&item);
    if (!line)
        return;
    const QColor color = QColorOf(line->Color, Qt::black);
    // A zero or negative LineWidth still draws a one-pixel line.
    const int width = std::max(1, line->LineWidth);
    // Centres the band on the rect: with top 10 and bottom 30 the centre y is 20, so a 4-pixel
    // line takes rows 18 to 21.
    const int top = rect.center().y() - width / 2;
    const QRect band(rect.left(), top, rect.width(), width);
    FPainter.save();
    switch (line->Style) {
    case rvbsLine:
        FPainter.fillRect(band, color);
        break;
    case rvbsRectangle:
        FPainter.setPen(QPen(color, 1));
        FPainter.setBrush(Qt::NoBrush);
        FPainter.drawRect(band.adjusted(0, 0, -1, std::max(1, width) - 1));
        break;
    case rvbs3d:
        // A 3D break is a darker upper half over a lighter lower half; width 6 gives 3 dark rows,
        // then 3 light rows.
        FPainter.fillRect(QRect(band.left(), band.top(), band.width(), std::max(1, width / 2)),
                          color.darker(150));
        FPainter.fillRect(
            QRect(band.left(), band.top() + std::max(1, width / 2), band.width(), std::max(1, width / 2)),
            color.lighter(200));
        break;
    case rvbsDotted:
    case rvbsDashed:
        // FlatCap keeps each dot and dash from growing by the pen width at its ends; the 0.5 puts
        // the line on pixel centres.
        FPainter.setPen(
            QPen(color, width, line->Style == rvbsDotted ? Qt::DotLine : Qt::DashLine, Qt::FlatCap));
        FPainter.drawLine(QPointF(rect.left(), band.center().y() + 0.5),
                          QPointF(rect.right(), band.center().y() + 0.5));
        break;
    }
    FPainter.restore();
}

bool TRVDocumentPainter::PaintByItem(const TCustomRVData& data, int itemNo, const QRect& rect, bool selected)
{
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    TRVPaintContext context;
    context.Data = &data;
    context.ItemNo = itemNo;
    context.Style = &FStyle;
    context.Selected = selected;
    context.Focused = FOptions.Focused;
    context.Printing = FOptions.Printing;
    context.PixelsPerInch = FContext.PixelsPerInch();
    // On screen the item sees a uniform screen-and-device mapping at the layout's resolution; only
    // printing passes the mapping from the options.
    context.ScreenAndDevice =
        FOptions.Printing ? FOptions.ScreenAndDevice : TRVScreenAndDevice::Uniform(FContext.PixelsPerInch());
    context.Comments = FOptions.Comments;
    // Painting items keep the painter's state: a saved state per item would cost as much
    // as copying a small picture.
    if (!FOptions.Printing)
        return item.Paint(FPainter, rect, context);
    // Items flagged rvbpPrintToBMP draw into a white image the size of the rect. That image
    // carries the context's resolution in dots per metre: 96 ppi / 0.0254 rounds to 3780.
    if (item.GetBoolValueEx(rvbpPrintToBMP)) {
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(context.PixelsPerInch / 0.0254));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        image.fill(Qt::white);
        if (!item.PrintToBitmap(image, context))
            return false;
        FPainter.drawImage(rect, image);
        return true;
    }
    // The print path may change pen, brush or clip, so it is bracketed by save and restore, unlike
    // the screen path.
    FPainter.save();
    const bool printed = item.Print(FPainter, rect, context);
    FPainter.restore();
    return printed;
}

void TRVDocumentPainter::PaintObject(const TCustomRVData& data, int itemNo, const QRect& rect, bool selected)
{
    // An item that drew itself also handles its own selection look through context.Selected, so no
    // overlay is added here.
    if (PaintByItem(data, itemNo, rect, selected))
        return;
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    auto* frame = dynamic_cast<const TRVRectItemInfo*>(&item);
    QRect box = rect;
    if (frame) {
        const int outerH = FContext.UnitsToDocPixels(frame->OuterHSpacing);
        const int outerV = FContext.UnitsToDocPixels(frame->OuterVSpacing);
        box.adjust(outerH, outerV, -outerH, -outerV);
        if (frame->BackgroundColor != clNone)
            FPainter.fillRect(box, QColorOf(frame->BackgroundColor));
        const int border = FContext.UnitsToDocPixels(frame->BorderWidth);
        if (border > 0) {
            const QColor color = QColorOf(frame->BorderColor, Qt::black);
            PaintFrame(box, border, rvtbColor, color, color);
        }
        const int inset = border + FContext.UnitsToDocPixels(frame->Spacing);
        box.adjust(inset, inset, -inset, -inset);
    }
    PaintStandIn(item, box);
    if (selected)
        PaintSelectionOverlay(rect);
}

void TRVDocumentPainter::PaintStandIn(const TCustomRVItemInfo& item, const QRect& box)
{
    // Save and restore undo the pen and the smooth-scaling hint set below.
    FPainter.save();
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(&item)) {
        const QImage& image = FPictures.Image(picture->ImageData);
        // The cache gives a null image for bytes that decode to nothing; such a picture shows as a
        // grey box crossed corner to corner.
        if (!image.isNull()) {
            FPainter.setRenderHint(QPainter::SmoothPixmapTransform);
            FPainter.drawImage(box, image);
        } else {
            FPainter.setPen(QPen(Qt::gray, 1));
            // With a 1-pixel pen drawRect covers one more pixel each way than the rect, hence the
            // -1 adjustment.
            FPainter.drawRect(box.adjusted(0, 0, -1, -1));
            FPainter.drawLine(box.topLeft(), box.bottomRight());
            FPainter.drawLine(box.topRight(), box.bottomLeft());
        }
    } else if (auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
        // The control's widget shows over it in an editor; rendered and printed
        // documents show this stand-in.
        FPainter.fillRect(box, QColor(0xF0, 0xF0, 0xF0));
        FPainter.setPen(QPen(Qt::gray, 1));
        FPainter.drawRect(box.adjusted(0, 0, -1, -1));
        FPainter.drawText(box, Qt::AlignCenter, control->ControlClass);
    } else {
        // Items of any other kind show only a dashed outline.
        FPainter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        FPainter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    FPainter.restore();
}

} // namespace rv
