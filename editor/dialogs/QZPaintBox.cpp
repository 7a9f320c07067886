/*
 * Leaves painting to the stored callback and passes left-button clicks and double clicks to
 * optional callbacks.
 */
#include "editor/dialogs/QZPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TQZPaintBox::TQZPaintBox(QWidget* AParent, std::function<void(QPainter&)> APaint)
    : QWidget(AParent), FPaint(std::move(APaint))
{}

void TQZPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FPaint(painter);
}

void TQZPaintBox::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Qt sends release, double click, release for a double click, so OnClick also fires around
    // OnDoubleClick.
    if (AEvent->button() == Qt::LeftButton && OnClick && isEnabled())
        OnClick();
}

void TQZPaintBox::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton && OnDoubleClick && isEnabled())
        OnDoubleClick();
}
