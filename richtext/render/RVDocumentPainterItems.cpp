#include "richtext/render/RVDocumentPainter.h"

#include "richtext/model/RVItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/render/RVQtColor.h"

#include <QPainter>

namespace rv {

void TRVDocumentPainter::PaintSelectionOverlay(const QRect& rect)
{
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
    const int width = std::max(1, line->LineWidth);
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
        FPainter.fillRect(QRect(band.left(), band.top(), band.width(), std::max(1, width / 2)),
                          color.darker(150));
        FPainter.fillRect(
            QRect(band.left(), band.top() + std::max(1, width / 2), band.width(), std::max(1, width / 2)),
            color.lighter(200));
        break;
    case rvbsDotted:
    case rvbsDashed:
        FPainter.setPen(
            QPen(color, width, line->Style == rvbsDotted ? Qt::DotLine : Qt::DashLine, Qt::FlatCap));
        FPainter.drawLine(QPointF(rect.left(), band.center().y() + 0.5),
                          QPointF(rect.right(), band.center().y() + 0.5));
        break;
    }
    FPainter.restore();
}

void TRVDocumentPainter::PaintObject(const TCustomRVItemInfo& item, const QRect& rect, bool selected)
{
    FPainter.save();
    const bool painted = item.Paint(FPainter, rect, selected);
    FPainter.restore();
    if (painted)
        return;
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
    FPainter.save();
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(&item)) {
        const QImage& image = FPictures.Image(picture->ImageData);
        if (!image.isNull()) {
            FPainter.setRenderHint(QPainter::SmoothPixmapTransform);
            FPainter.drawImage(box, image);
        } else {
            FPainter.setPen(QPen(Qt::gray, 1));
            FPainter.drawRect(box.adjusted(0, 0, -1, -1));
            FPainter.drawLine(box.topLeft(), box.bottomRight());
            FPainter.drawLine(box.topRight(), box.bottomLeft());
        }
    } else if (auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
        // The view draws a stand-in; the widget itself belongs to the caller.
        FPainter.fillRect(box, QColor(0xF0, 0xF0, 0xF0));
        FPainter.setPen(QPen(Qt::gray, 1));
        FPainter.drawRect(box.adjusted(0, 0, -1, -1));
        FPainter.drawText(box, Qt::AlignCenter, control->ControlClass);
    } else {
        FPainter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        FPainter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    FPainter.restore();
    if (selected)
        PaintSelectionOverlay(rect);
}

} // namespace rv
