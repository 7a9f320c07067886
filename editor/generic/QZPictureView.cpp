/*
 * Paints a held TPicture at its own size, or shrunk with its aspect ratio kept when it exceeds the
 * widget, centred in the widget; Clear empties it and repaints.
 */
#include "editor/generic/QZPictureView.h"

#include <QPainter>

void TQZPictureView::Clear()
{
    FPicture.Clear();
    update();
}

void TQZPictureView::paintEvent(QPaintEvent*)
{
    if (FPicture.Empty())
        return;
    QSizeF size(FPicture.Width(), FPicture.Height());
    // Only shrinks: 400×200 in a 200×200 widget becomes 200×100, drawn at y 50.
    if (size.width() > width() || size.height() > height())
        size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    FPicture.Draw(painter,
                  QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}
