/*
 * Implements a frameless tooltip-style window that shows plain hint text, with an optional caller
 * widget stacked below the text in a vertical layout.
 */
#include "richtext/view/RVHintPopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace rv {
namespace {

// Room between the mouse pointer and the popup.
constexpr int PointerOffset = 16;

} // namespace

TRVHintPopup::TRVHintPopup(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), FLabel(new QLabel(this)),
      FLayout(new QVBoxLayout(this))
{
    setFrameShape(QFrame::Box);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setWordWrap(false);
    FLayout->setContentsMargins(4, 2, 4, 2);
    FLayout->addWidget(FLabel);
}

void TRVHintPopup::ActivateHint(const QPoint& globalPos, const QString& text)
{
    FLabel->setText(text);
    // The size is adjusted before placing the window, so width() and height() match the new text.
    adjustSize();
    QPoint place = globalPos + QPoint(0, PointerOffset);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        // The left edge is kept on the screen: for a screen spanning x 0..1919 and a popup 300
        // wide, x is clamped to 0..1619. The max keeps the range valid on a screen narrower than
        // the popup.
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
        // If the popup would pass the screen's bottom, it goes above the point instead,
        // PointerOffset/4, that is 4 pixels, clear of it.
        if (place.y() + height() > room.bottom())
            place.setY(globalPos.y() - height() - PointerOffset / 4);
    }
    move(place);
    show();
    raise();
}

void TRVHintPopup::HideHint()
{
    hide();
}

QString TRVHintPopup::HintText() const
{
    return FLabel->text();
}

void TRVHintPopup::SetContentWidget(QWidget* widget)
{
    if (widget == FContent)
        return;
    // The old widget is deleted because the popup owns it, while passing the current widget again
    // does nothing.
    delete FContent;
    FContent = widget;
    if (FContent)
        FLayout->addWidget(FContent);
    adjustSize();
}

} // namespace rv
