/*
 * Implements the focusable push button. Mouse and Space key presses set FState and repaint, and a
 * release inside the button runs Click, which sets a dialog's result, opens a hidden popup
 * controller, then calls OnClick or the linked action. A button with a non-zero GroupIndex toggles
 * Down when clicked, and UpdateExclusive/ButtonPressed release its same-group siblings. Painting
 * goes to a glyph painter, with an optional border drawn over it. Each shown button filters its
 * window's key presses, so Enter reaches the active button and Escape the cancel button.
 */
#include "controls/TQZButton.h"

#include "controls/GuardedHandler.h"
#include "controls/TQZButtonGlyphPainter.h"
#include "controls/TQZSpeedButtonActionLink.h"
#include "controls/TQZSpeedButtonProperties.h"
#include "gfx/ImageListForScreen.h"
#include "platform/clock/Clock.h"
#include "richtext/render/RVQtColor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

namespace {

// For this long after the drop-down closes the button still reports itself dropped down, so the
// painter keeps the pressed look that long.
constexpr qint64 kPressedLookAfterCloseMs = 100;
// Width and height of the near-unbounded box in which AutoAdjustSize measures the caption.
constexpr int kAutoSizeExtent = 65000;

qint64 nowMs()
{
    return platform::clock::now().toMSecsSinceEpoch();
}

} // namespace

TQZButton::TQZButton(QWidget* AOwner) : QWidget(AOwner)
{
    FPainter = CreatePainter();
    FProps = std::make_unique<TQZSpeedButtonProperties>(this);
    FProps->SetTransparent(false);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, 120, 32);
    // Every focus change in the application recomputes FActive, which decides whether Enter clicks
    // this button.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

TQZButton::~TQZButton() = default;

std::unique_ptr<TQZButtonGlyphPainter> TQZButton::CreatePainter()
{
    return std::make_unique<TQZButtonGlyphPainter>(this, this);
}

bool TQZButton::IsClickKey(int Key) const
{
    return Key == Qt::Key_Space;
}

void TQZButton::SetCaption(const QString& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    // Every direct child QShortcut is deleted first, so a caption change never leaves the old
    // accelerator active. With "&Save", mnemonic gives Alt+S. A caption without & gives an empty
    // sequence and no shortcut.
    for (QShortcut* old : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        delete old;
    const QKeySequence accelerator = QKeySequence::mnemonic(Value);
    if (!accelerator.isEmpty()) {
        auto* shortcut = new QShortcut(accelerator, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // The shortcut clicks only while the button is enabled and visible and its parent is
            // visible.
            if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible())
                Click();
        });
    }
    update();
}

void TQZButton::SetDefault(bool Value)
{
    FDefault = Value;
    // FActive is recomputed at once for the current focus widget, so a button made default while a
    // non-button has focus takes Enter straight away.
    FocusMoved(QApplication::focusWidget());
}

QAction* TQZButton::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TQZButton::SetAction(QAction* Value)
{
    // The old link is dropped before a new one is made; a null action leaves the button unlinked.
    FActionLink.reset();
    if (Value)
        FActionLink = std::make_unique<TQZSpeedButtonActionLink>(this, Value);
}

void TQZButton::SetProperties(const TQZSpeedButtonProperties& Value)
{
    FProps->Assign(Value);
}

void TQZButton::Click()
{
    // The order is fixed. The dialog result is set first, and a non-zero ModalResult also closes
    // the dialog. Then a hidden popup controller is shown. Last, OnClick runs, or the action runs
    // only when there is no OnClick.
    if (auto* dialog = qobject_cast<QDialog*>(window())) {
        dialog->setResult(FModalResult);
        if (FModalResult != 0)
            dialog->done(FModalResult);
    }
    if (TQZPopupController* controller = FProps->PopupController(); controller && !controller->GetVisible())
        RunGuarded(this, [controller] { controller->Popup(); });
    if (FOnClick)
        RunEvent(FOnClick);
    else if (FActionLink)
        RunGuarded(this, [this] { FActionLink->Execute(); });
}

void TQZButton::RunEvent(const TNotifyEvent& handler)
{
    // An empty handler is skipped; a set one runs through RunGuarded.
    if (handler)
        RunGuarded(this, [&] { handler(this); });
}

void TQZButton::AutoAdjustSize()
{
    const QSize caption =
        FPainter->MeasureCaption(FCaption, *FProps, QRect(0, 0, kAutoSizeExtent, kAutoSizeExtent));
    // Example: a caption 80 px wide with 16-px images in a glyph-left layout gives 80 + 16 + 16 =
    // 112. Top and bottom layouts add nothing for the glyph, and the height is kept.
    int width = caption.width() + 16;
    if (FProps->Images() && (FProps->Layout() == blGlyphLeft || FProps->Layout() == blGlyphRight))
        width += ImageListWidthForScreen(*FProps->Images());
    resize(width, height());
}

bool TQZButton::IsDroppedDown() const
{
    // Stays true for 100 ms after SetDroppedDown(false): if the drop-down closed at t = 1000, the
    // button still counts as dropped down at 1099 but not at 1100.
    return FDroppedDown || nowMs() - FCloseUpTime < kPressedLookAfterCloseMs;
}

void TQZButton::SetDroppedDown(bool Value)
{
    // Only closing records a time; while the drop-down is open, FDroppedDown alone carries the
    // state.
    if (!Value)
        FCloseUpTime = nowMs();
    FDroppedDown = Value;
    update();
}

void TQZButton::UpdateExclusive()
{
    // GroupIndex 0 means no group. Every TQZButton child of the parent is told, this button
    // included, and ButtonPressed skips the sender.
    if (FProps->GroupIndex() == 0 || !parentWidget())
        return;
    // The button has no meta-object of its own, so siblings are told apart by their C++ type.
    for (QObject* child : parentWidget()->children()) {
        if (auto* sibling = dynamic_cast<TQZButton*>(child))
            sibling->ButtonPressed(FProps->GroupIndex(), this);
    }
}

void TQZButton::ButtonPressed(int AGroupIndex, TQZButton* ASender)
{
    if (AGroupIndex != FProps->GroupIndex() || ASender == this)
        return;
    // A same-group button releases according to the sender's AllowAllUp. If both buttons were
    // down, its checkable action is also unchecked so that it matches.
    const bool release = ASender->Properties().Down() && FProps->Down();
    FProps->ReleaseForGroup(ASender->Properties().AllowAllUp());
    if (release && Action() && Action()->isCheckable())
        Action()->setChecked(false);
}

void TQZButton::paintEvent(QPaintEvent*)
{
    // FState is kept in step with enablement here. A disabled button shows bsDisabled and drops
    // any drag. On re-enable it returns to bsExclusive if it is a down group button, and to bsUp
    // otherwise.
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FProps->Down() && FProps->GroupIndex() != 0 ? bsExclusive : bsUp;
    }
    QPainter painter(this);
    FPainter->Paint(painter, rect(), FCaption, *FProps, FState, FMouseInControl,
                    palette().color(QPalette::Button));
    // The border is drawn over the painter's output. A set focused colour beats a set hot colour,
    // which beats the plain one; clNone means no override.
    const int borderWidth = FProps->BorderWidth();
    if (borderWidth <= 0)
        return;
    rv::TColor color = FProps->BorderColor();
    if (FMouseInControl && FProps->BorderColorHot() != rv::clNone)
        color = FProps->BorderColorHot();
    if (hasFocus() && FProps->BorderColorFocused() != rv::clNone)
        color = FProps->BorderColorFocused();
    painter.setPen(QPen(rv::QColorOf(color, Qt::transparent), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen runs centred on the edges, so the rectangle is inset by half its width.
    painter.drawRect(
        QRectF(borderWidth / 2.0, borderWidth / 2.0, width() - borderWidth, height() - borderWidth));
}

bool TQZButton::InsideForClick(const QPoint& point) const
{
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void TQZButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A button that is already Down keeps its look while pressed. In every case FDragging records
    // that a left press began here, and the move and release handlers require it.
    if (!FProps->Down()) {
        FState = bsDown;
        update();
        setFocus(Qt::MouseFocusReason);
    }
    FDragging = true;
}

void TQZButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // During a drag the look follows the pointer: a down button stays exclusive, and any other
    // looks pressed only while the pointer is inside.
    TButtonState state = bsUp;
    if (FProps->Down())
        state = bsExclusive;
    else if (InsideForClick(event->position().toPoint()))
        state = bsDown;
    if (state != FState) {
        FState = state;
        update();
    }
}

void TQZButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FDragging || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FDragging = false;
    const bool clicked = InsideForClick(event->position().toPoint());
    // An ungrouped button pops back up. A grouped one toggles Down only on a release inside, and a
    // release outside restores the exclusive look of a button that is down. Click runs only for a
    // release inside.
    if (FProps->GroupIndex() == 0) {
        FState = bsUp;
        FMouseInControl = false;
        if (clicked)
            update();
    } else if (clicked) {
        FProps->SetDown(!FProps->Down());
        if (FProps->Down())
            repaint();
    } else {
        if (FProps->Down())
            FState = bsExclusive;
        repaint();
    }
    if (clicked)
        Click();
    // A flat button takes its hot state from the real pointer position after Click.
    if (FProps->BackgroundMode() == bgmFlat && isEnabled())
        FMouseInControl = underMouse();
}

void TQZButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is handled as a plain press. OnDblClick fires only if the
    // button is Down at that point, for example a group button that the first click switched on.
    mousePressEvent(event);
    if (FProps->Down())
        RunEvent(FOnDblClick);
}

void TQZButton::enterEvent(QEnterEvent*)
{
    MouseEnter();
}

void TQZButton::leaveEvent(QEvent*)
{
    MouseLeave();
}

void TQZButton::MouseEnter()
{
    // No hot look while the button is disabled or while a widget holds the mouse grab.
    if (FMouseInControl || !isEnabled() || QWidget::mouseGrabber())
        return;
    FMouseInControl = true;
    update();
}

void TQZButton::MouseLeave()
{
    // The hot look stays while a press is dragged outside the button.
    if (!FMouseInControl || FDragging)
        return;
    FMouseInControl = false;
    update();
}

void TQZButton::keyPressEvent(QKeyEvent* event)
{
    // Only the click key counts, Space unless IsClickKey is overridden, and auto-repeats are
    // ignored. Other keys go to QWidget, which leaves them unaccepted.
    if (!IsClickKey(event->key()) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!FProps->Down()) {
        FState = bsDown;
        update();
    }
    event->accept();
}

void TQZButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!IsClickKey(event->key()) || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // The click happens on release, as with the mouse: group buttons toggle Down and others pop
    // back up.
    if (FProps->GroupIndex() != 0) {
        FProps->SetDown(!FProps->Down());
        if (FProps->Down())
            repaint();
    } else {
        FState = bsUp;
        update();
    }
    Click();
    event->accept();
}

void TQZButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so the focus rectangle and the focused border colour follow the focus.
    update();
}

void TQZButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TQZButton::FocusMoved(QWidget* now)
{
    // FActive is true when this button has focus, false when another TQZButton has it, and
    // otherwise equal to Default.
    if (now == this)
        FActive = true;
    else
        FActive = dynamic_cast<TQZButton*>(now) ? false : FDefault;
}

void TQZButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // After an enable change the hot state comes from the pointer, and a disabled button is
        // never hot.
        FMouseInControl = isEnabled() && underMouse();
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

void TQZButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The filter sits on the current top-level window and moves when the button is shown in
    // another one. The QPointer becomes null if the old window is destroyed.
    if (FFilteredWindow != window()) {
        if (FFilteredWindow)
            FFilteredWindow->removeEventFilter(this);
        FFilteredWindow = window();
        FFilteredWindow->installEventFilter(this);
    }
    FocusMoved(QApplication::focusWidget());
}

bool TQZButton::eventFilter(QObject* watched, QEvent* event)
{
    // A true result from HandleDialogKey consumes the key for the whole window.
    if (watched == FFilteredWindow && event->type() == QEvent::KeyPress)
        return HandleDialogKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Keys a form's controls let through reach the form: Enter clicks the active button,
// Escape the cancel button.
bool TQZButton::HandleDialogKey(QKeyEvent* event)
{
    // Any modifier other than the keypad one rejects the key, so Ctrl+Enter never clicks while
    // keypad Enter does.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (!isEnabled() || !isVisible() || focusPolicy() == Qt::NoFocus)
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter clicks only the active button, and Escape clicks a button marked Cancel; either way
    // the key is consumed.
    if ((enter && FActive) || (event->key() == Qt::Key_Escape && FCancel)) {
        Click();
        return true;
    }
    return false;
}
