/*
 * Draws and runs the small buttons that a TQZTBXCustomTabControl places beside its tabs: a
 * two-half scroller, a close button and a menu button. Every button reads colours, gradient use
 * and orientation from its owning control and paints a common face through DrawFace. The scroller
 * repeats its click while a half is held, and a push button reports a click only when released
 * over itself. Both report clicks through handler callbacks.
 */
#include "controls/tabs/TQZTBXTabButtons.h"

#include "controls/tabs/TQZTBXCustomTabControl.h"
#include "core/QZHooks.h"
#include "core/StoreChanged.h"
#include "gfx/ButtonGlyphs.h"
#include "gfx/GradientFill.h"
#include "gfx/HLSColors.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TQZTBXTabButtonBase::TQZTBXTabButtonBase(TQZTBXCustomTabControl* AOwner) : QWidget(AOwner), FControl(AOwner)
{
    // DrawFace covers the whole rect, so the opaque flag is valid; NoFocus keeps clicks from
    // taking focus from the tab strip. Buttons stay hidden until the control shows them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TQZTBXTabButtonBase::SetFrameColor(rv::TColor Value)
{
    if (StoreChanged(FFrameColor, Value))
        update();
}

void TQZTBXTabButtonBase::DrawFace(QPainter& Painter, const QRect& Rect, bool Pressed) const
{
    // The frame is a lightened FrameColor.
    const QColor frame = gfx::qColorOf(gfx::lighterColor(FFrameColor, 30));
    const QColor unselected = gfx::qColorOf(FControl->TabColors().Unselected());
    const QColor shadow = gfx::qColorOf(FControl->TabColors().Shadow());
    if (FControl->UseGradients()) {
        const QRect inner = Rect.adjusted(1, 1, -1, -1);
        // The gradient runs inside the one-pixel frame, and it is reversed while pressed so the
        // face looks sunk.
        if (Pressed)
            gfx::fillGradient(Painter, inner, shadow, unselected, Qt::Vertical);
        else
            gfx::fillGradient(Painter, inner, unselected, shadow, Qt::Vertical);
        Painter.setBrush(Qt::NoBrush);
    } else {
        // Without gradients, the face is filled by the brush of the drawRect call that follows.
        Painter.setBrush(unselected);
    }
    Painter.setPen(frame);
    // Shrunk by one pixel so the one-pixel pen keeps the right and bottom edges inside the widget.
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
}

TQZTBXTabScroller::TQZTBXTabScroller(TQZTBXCustomTabControl* AOwner)
    : TQZTBXTabButtonBase(AOwner), FRepeatTimer(new QTimer(this))
{
    FRepeatTimer->setObjectName(QStringLiteral("RepeatTimer"));
    connect(FRepeatTimer, &QTimer::timeout, this, [this] { RepeatTick(); });
}

void TQZTBXTabScroller::SetOrientation(TOrientation Value)
{
    if (StoreChanged(FOrientation, Value))
        update();
}

QRect TQZTBXTabScroller::HalfRect(TQZTBXTabScrollerBtn Half) const
{
    const int w = width();
    const int h = height();
    if (FOrientation == orHorizontal) {
        if (Half == sbDownLeft)
            return QRect(0, 0, w / 2 + 1, h);
        return QRect(w - w / 2 - 1, 0, w / 2 + 1, h);
    }
    if (Half == sbDownLeft)
        return QRect(0, h - h / 2 - 1, w, h / 2 + 1);
    return QRect(0, 0, w, h / 2 + 1);
}

TQZTBXTabScrollerBtn TQZTBXTabScroller::HalfAt(const QPoint& Pos) const
{
    if (FOrientation == orHorizontal)
        return Pos.x() < width() / 2 ? sbDownLeft : sbUpRight;
    return Pos.y() >= height() / 2 ? sbDownLeft : sbUpRight;
}

void TQZTBXTabScroller::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (TQZTBXTabScrollerBtn half : {sbDownLeft, sbUpRight}) {
        const QRect rect = HalfRect(half);
        // A half looks pressed only while the press lasts and the pointer is still over the half
        // pressed.
        const bool pressed = FPressed && FDown && FCurrent == half;
        DrawFace(painter, rect, pressed);
        gfx::GlyphDirection direction;
        if (FOrientation == orHorizontal)
            direction = half == sbDownLeft ? gfx::GlyphDirection::Left : gfx::GlyphDirection::Right;
        else
            direction = half == sbDownLeft ? gfx::GlyphDirection::Down : gfx::GlyphDirection::Up;
        // The chevron is grayed when the control reports that this half cannot scroll further.
        gfx::drawChevron(painter, rect, direction, FControl->ScrollerHalfEnabled(half), pressed);
    }
}

void TQZTBXTabScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FCurrent = HalfAt(event->position().toPoint());
    FPressed = true;
    FDown = true;
    update();
    // No click is sent on press; the first repeat comes after the initial delay, so a quick press
    // gives a single click, on release.
    FRepeatTimer->start(FInitialDelay);
}

void TQZTBXTabScroller::mouseMoveEvent(QMouseEvent* event)
{
    if (!FPressed)
        return;
    const bool inside = HalfRect(FCurrent).contains(event->position().toPoint());
    // Moving off the half pauses repeats, and a release there sends no click.
    if (StoreChanged(FDown, inside))
        update();
}

void TQZTBXTabScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FRepeatTimer->stop();
    FPressed = false;
    const bool wasDown = FDown;
    FDown = false;
    update();
    if (wasDown)
        Click(FCurrent);
}

void TQZTBXTabScroller::RepeatTick()
{
    // Each tick sets the repeat delay, so only the first interval uses the initial delay; ticks
    // continue but click only while the pointer is over the half.
    FRepeatTimer->setInterval(FDelay);
    if (!FPressed || !FDown)
        return;
    try {
        Click(FCurrent);
    } catch (...) {
        // The timer stops first so a failing handler is not called again; the exception is handed
        // to DoHandleException instead of leaving the slot.
        FRepeatTimer->stop();
        DoHandleException(this, std::current_exception());
    }
}

void TQZTBXTabScroller::Click(TQZTBXTabScrollerBtn Half)
{
    const TNotifyEvent& handler = Half == sbUpRight ? FOnUpRightClick : FOnDownLeftClick;
    if (handler)
        handler(this);
    // Repaints so the chevrons' enabled state follows the scroll.
    update();
}

void TQZTBXTabPushButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FDown = true;
    update();
}

void TQZTBXTabPushButton::mouseMoveEvent(QMouseEvent* event)
{
    // Tracks whether the pointer is still over the button; releasing off it cancels the click.
    if (FPressed && StoreChanged(FDown, rect().contains(event->position().toPoint())))
        update();
}

void TQZTBXTabPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    const bool wasDown = FDown;
    FDown = false;
    update();
    if (wasDown && FOnClick)
        FOnClick(this);
}

TQZTBXTabCloseButton::TQZTBXTabCloseButton(TQZTBXCustomTabControl* AOwner) : TQZTBXTabPushButton(AOwner) {}

void TQZTBXTabCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFace(painter, rect(), Down());
    gfx::drawCross(painter, rect(), true, Down());
}

TQZTBXTabMenuButton::TQZTBXTabMenuButton(TQZTBXCustomTabControl* AOwner)
    : TQZTBXTabPushButton(AOwner), FPopupMenu(new QMenu(this))
{}

void TQZTBXTabMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFace(painter, rect(), Down());
    // Toward the card: down for toTop, right for toLeft, up for toBottom, left for toRight.
    constexpr gfx::GlyphDirection towardCard[] = {gfx::GlyphDirection::Down, gfx::GlyphDirection::Right,
                                                  gfx::GlyphDirection::Up, gfx::GlyphDirection::Left};
    // The table is indexed by the TabOrientation value, so its order must follow that enum.
    const gfx::GlyphDirection toward = towardCard[FControl->TabOrientation()];
    gfx::drawChevron(painter, rect(), toward, true, Down());
}
