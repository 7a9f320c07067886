/*
 * Selects controls inside a workspace widget and moves or resizes them through a transparent
 * overlay drawn with grab handles. The overlay filters mouse events for the whole application.
 * Clicks on the workspace go to HandleWorkspaceMouse, which finds the deepest control under the
 * pointer and updates fChildList through Attach, Detach and ReleaseChild. While attached, the
 * overlay shares the controls' parent and covers their joint bounds grown by HalfHandle(). A drag
 * shows a rubber band, and on release ApplyChange lets fOnChanging edit or veto the bounds before
 * SetBounds shifts every control by the same delta.
 */
#include "controls/TControlSizer.h"

#include "controls/GuardedHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace {

// While detached the overlay shrinks to this size; DragBounds never returns a side below
// kSmallestControl.
constexpr int kIdleSize = 24;
constexpr int kSmallestControl = 5;

// Integer division truncates toward zero: 37 on a grid of 8 gives 32 and -5 gives 0; a grid of 1
// leaves values as they are.
int snapped(int value, int grid)
{
    return value / grid * grid;
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

} // namespace

// Hidden and disabled until Attach; the application-wide filter lets the overlay see workspace
// clicks before the controls do.
TControlSizer::TControlSizer(QWidget* AOwner) : QWidget(AOwner)
{
    resize(kIdleSize, kIdleSize);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setEnabled(false);
    hide();
    qApp->installEventFilter(this);
}

TControlSizer::~TControlSizer()
{
    qApp->removeEventFilter(this);
}

// True keeps the current grid; false sets it to 1, so snapped() no longer moves any coordinate.
void TControlSizer::SetSnapToGrid(bool Value)
{
    if (Value)
        return;
    fGridX = 1;
    fGridY = 1;
}

void TControlSizer::SetGrabHandleSize(int Value)
{
    fGrabHandleSize = Value;
    update();
}

void TControlSizer::SetColors(const QColor& Color1, const QColor& Color2)
{
    fPrimaryColor = Color1;
    fSecondaryColor = Color2;
    update();
}

QWidget* TControlSizer::GetChildControl(int idx) const
{
    return idx >= 0 && idx < fChildList.size() ? fChildList[idx].data() : nullptr;
}

void TControlSizer::Notify(const TNotifyEvent& handler)
{
    if (handler)
        RunGuarded(this, [&] { handler(this); });
}

// Ignores null and already attached controls. A control from another parent clears the selection
// first, so only siblings are selected together, and fOnControlAttach may set detachOthers to make
// the new control the only one. The overlay then moves into that parent so its geometry shares the
// controls' coordinates.
void TControlSizer::Attach(QWidget* ChildControl)
{
    if (!ChildControl || fChildList.contains(ChildControl))
        return;
    if (Attached() && fChildList.first() &&
        fChildList.first()->parentWidget() != ChildControl->parentWidget())
        Detach();
    bool detachOthers = false;
    if (fOnControlAttach)
        RunGuarded(this, [&] { fOnControlAttach(this, ChildControl, detachOthers); });
    if (detachOthers)
        Detach();
    fChildList.append(ChildControl);
    if (parentWidget() != ChildControl->parentWidget())
        setParent(ChildControl->parentWidget());
    UpdateBounds(true);
    fDragStyle = dsMove;
}

// Also unlocks and cancels a drag, then leaves the parent so a later Attach can reparent freely.
void TControlSizer::Detach()
{
    fChildList.clear();
    fLocked = false;
    fDragging = false;
    if (fFeedback)
        fFeedback->hide();
    resize(kIdleSize, kIdleSize);
    setEnabled(false);
    hide();
    setParent(nullptr);
    Notify(fOnDetach);
}

void TControlSizer::ReleaseChild(QWidget* ChildControl)
{
    fChildList.removeAll(ChildControl);
    if (fChildList.isEmpty())
        Detach();
    else
        setGeometry(CalculateRect());
}

// Example: one control at (10,10) sized 20x20 with HalfHandle() 3 gives corners (7,7) and (33,33),
// a 27x27 rect: 3 pixels around and one extra on the right and bottom. No live control gives a
// null rect.
QRect TControlSizer::CalculateRect() const
{
    QRect bounds;
    for (const QPointer<QWidget>& control : fChildList) {
        if (control)
            bounds |= control->geometry();
    }
    if (bounds.isNull())
        return QRect();
    const int h = HalfHandle();
    return QRect(QPoint(bounds.left() - h, bounds.top() - h),
                 QPoint(bounds.right() + h + 1, bounds.bottom() + h + 1));
}

// Resets the drag style to a plain move and raises the overlay above the controls it covers.
void TControlSizer::UpdateBounds(bool DoSetFocus)
{
    if (!Attached())
        return;
    setGeometry(CalculateRect());
    fDragStyle = dsMove;
    show();
    setEnabled(true);
    raise();
    if (DoSetFocus)
        setFocus();
}

// Each control gets the overlay's offset and growth: going from (7,7,27,27) to (17,7,37,27) moves
// every control 10 right and widens it by 10. A locked selection is left alone.
void TControlSizer::SetBounds(const QRect& ABounds)
{
    if (fLocked)
        return;
    const QRect old = geometry();
    for (const QPointer<QWidget>& control : fChildList) {
        if (!control)
            continue;
        const QRect bounds = control->geometry();
        control->setGeometry(bounds.left() + ABounds.left() - old.left(),
                             bounds.top() + ABounds.top() - old.top(),
                             bounds.width() + ABounds.width() - old.width(),
                             bounds.height() + ABounds.height() - old.height());
    }
    setGeometry(ABounds);
}

void TControlSizer::BringToFront()
{
    Restack(true);
}

void TControlSizer::SendToBack()
{
    Restack(false);
}

void TControlSizer::Restack(bool ToFront)
{
    if (!Attached() || fLocked)
        return;
    for (const QPointer<QWidget>& control : fChildList) {
        if (!control)
            continue;
        if (ToFront)
            control->raise();
        else
            control->lower();
    }
    raise();
    if (isVisible() && isEnabled())
        setFocus();
}

// Point is in overlay coordinates and fDragOffset is the press point less HalfHandle(), so the
// moved left edge is L plus the pointer's travel. Example: L 7, HalfHandle() 3, press at 13,
// pointer at 23: snapped(23 + 7 - 10) - 3 gives 17, 10 to the right. Sizing styles keep the
// opposite edge fixed.
QRect TControlSizer::DragBounds(const QPoint& Point) const
{
    const int h = HalfHandle();
    const int L = x();
    const int T = y();
    const int W = width();
    const int H = height();
    const int x = Point.x();
    const int y = Point.y();
    const int movedLeft = snapped(x + L - fDragOffset.x(), fGridX) - h;
    const int movedTop = snapped(y + T - fDragOffset.y(), fGridY) - h;
    const int draggedWidth = snapped(x + W - fDragOffset.x(), fGridX) - h - 1;
    const int draggedHeight = snapped(y + H - fDragOffset.y(), fGridY) - h - 1;
    QRect bounds(L, T, W, H);
    switch (fDragStyle) {
    case dsMove:
        bounds = QRect(movedLeft, movedTop, W, H);
        break;
    case dsSizeTopLeft:
        bounds = QRect(movedLeft, movedTop, W + L - movedLeft, H + T - movedTop);
        break;
    case dsSizeTopRight:
        bounds = QRect(L, movedTop, draggedWidth, H + T - movedTop);
        break;
    case dsSizeBottomLeft:
        bounds = QRect(movedLeft, T, W + L - movedLeft, draggedHeight);
        break;
    case dsSizeBottomRight:
        bounds = QRect(L, T, draggedWidth, draggedHeight);
        break;
    case dsSizeTop:
        bounds = QRect(L, movedTop, W, H + T - movedTop);
        break;
    case dsSizeLeft:
        bounds = QRect(movedLeft, T, W + L - movedLeft, H);
        break;
    case dsSizeBottom:
        bounds = QRect(L, T, W, draggedHeight);
        break;
    case dsSizeRight:
        bounds = QRect(L, T, draggedWidth, H);
        break;
    }
    bounds.setWidth(std::max(bounds.width(), kSmallestControl));
    bounds.setHeight(std::max(bounds.height(), kSmallestControl));
    return bounds;
}

// Walks the direct children from the end of findChildren's list, skipping the overlay, hidden
// widgets and windows, and recurses so the deepest child under the point wins; a point on the bare
// container gives null.
QWidget* TControlSizer::ControlAt(QWidget* container, const QPoint& point) const
{
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        QWidget* control = *child;
        if (control == this || !control->isVisible() || control->isWindow() ||
            !control->geometry().contains(point))
            continue;
        if (QWidget* inner = ControlAt(control, control->mapFromParent(point)))
            return inner;
        return control;
    }
    return nullptr;
}

// Only mouse events on the overlay, the workspace or their descendants are handled; everything
// else goes on unchanged.
bool TControlSizer::eventFilter(QObject* watched, QEvent* event)
{
    if (!fWorkspace || !isMouseEvent(event->type()) || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    for (QWidget* step = target; step; step = step->parentWidget()) {
        if (step == this || step == fWorkspace)
            return HandleWorkspaceMouse(target, static_cast<QMouseEvent*>(event));
    }
    return false;
}

bool TControlSizer::HandleWorkspaceMouse(QWidget* target, QMouseEvent* event)
{
    const QPoint inWorkspace = fWorkspace->mapFromGlobal(event->globalPosition().toPoint());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // With a sizing style set by hovering, a press on the overlay belongs to its own drag, not to
    // selection.
    const bool onOwnHandle = target == this && fDragStyle != dsMove;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (fOnWorkspaceMouseMove)
            RunGuarded(this, [&] { fOnWorkspaceMouseMove(this, inWorkspace.x(), inWorkspace.y()); });
        return false;
    case QEvent::MouseButtonPress:
        // Presses select unless inserting, on a sizing handle, or with a button other than left or
        // right.
        if (fInserting || onOwnHandle ||
            (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
            return false;
        break;
    case QEvent::MouseButtonRelease:
        // Releases select only while inserting and not dragging.
        if (!fInserting || onOwnHandle || fDragging)
            return false;
        break;
    case QEvent::MouseButtonDblClick:
        RunGuarded(this, [&] {
            if (fOnDblClick)
                fOnDblClick(target == this ? static_cast<QObject*>(this) : fWorkspace.data());
        });
        // Double-clicks report the overlay or the workspace and are always consumed.
        return true;
    default:
        return false;
    }
    QWidget* control = ControlAt(fWorkspace, inWorkspace);
    bool valid = control != nullptr;
    // fOnControlClick can clear valid to treat the click as one on empty space.
    if (control && fOnControlClick)
        RunGuarded(this,
                   [&] { fOnControlClick(this, control, control->mapFrom(fWorkspace, inWorkspace), valid); });
    if (!valid)
        control = nullptr;
    if (event->type() == QEvent::MouseButtonPress)
        SelectOnPress(control, shift);
    else
        SelectOnRelease(control);
    // A left press on a selected control records the press and grabs the mouse, so the following
    // moves reach mouseMoveEvent and start a drag from that point.
    if (Attached() && event->button() == Qt::LeftButton && fChildList.contains(control)) {
        fPressPoint = mapFromGlobal(event->globalPosition().toPoint());
        grabMouse();
    }
    Notify(fOnSelectionChange);
    return true;
}

// Without shift a click replaces the selection or, on empty space, clears it; with shift it adds
// an unselected control or removes a selected one. A plain click on a selected control keeps the
// group so it can be dragged.
void TControlSizer::SelectOnPress(QWidget* control, bool shift)
{
    if (!control) {
        if (!shift)
            Detach();
        return;
    }
    if (!fChildList.contains(control)) {
        if (!shift)
            Detach();
        Attach(control);
    } else if (shift) {
        ReleaseChild(control);
    }
}

// A release on an unselected control selects only that control; on empty space it clears the
// selection.
void TControlSizer::SelectOnRelease(QWidget* control)
{
    if (!control) {
        Detach();
    } else if (!fChildList.contains(control)) {
        Detach();
        Attach(control);
    }
}

void TControlSizer::UpdateDragStyle(const QPoint& point)
{
    const int size = fGrabHandleSize;
    const int h = HalfHandle();
    const double W = width();
    const double H = height();
    const int x = point.x();
    const int y = point.y();
    TDragStyle style = dsMove;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // Handles exist only for a single control; with several the overlay only moves. Later tests
    // win, so edge midpoints take precedence over corners when both are near, as on a very small
    // control.
    if (fChildList.size() == 1) {
        const auto near = [](double a, double b, double limit) {
            return std::abs(a - b) < limit;
        };
        if (near(x, 0, size) && near(y, 0, size))
            style = dsSizeTopLeft, cursor = Qt::SizeFDiagCursor;
        if (near(x, W, size) && near(y, H, size))
            style = dsSizeBottomRight, cursor = Qt::SizeFDiagCursor;
        if (near(x, W, size) && near(y, 0, size))
            style = dsSizeTopRight, cursor = Qt::SizeBDiagCursor;
        if (near(x, 0, size) && near(y, H, size))
            style = dsSizeBottomLeft, cursor = Qt::SizeBDiagCursor;
        if (near(x, W / 2, h + 1) && near(y, 0, size))
            style = dsSizeTop, cursor = Qt::SizeVerCursor;
        if (near(x, W / 2, h + 1) && near(y, H, size))
            style = dsSizeBottom, cursor = Qt::SizeVerCursor;
        if (near(y, H / 2, h + 1) && near(x, 0, size))
            style = dsSizeLeft, cursor = Qt::SizeHorCursor;
        if (near(y, H / 2, h + 1) && near(x, W, size))
            style = dsSizeRight, cursor = Qt::SizeHorCursor;
    }
    setCursor(fLocked ? Qt::ForbiddenCursor : cursor);
    // The style stays fixed during a drag so the pointer crossing another handle does not change
    // the operation.
    if (!fDragging)
        fDragStyle = style;
}

void TControlSizer::StartDrag(const QPoint& point)
{
    const int h = HalfHandle();
    fPressPoint = point;
    // Subtracting HalfHandle() makes DragBounds return the current position for the press point
    // itself.
    fDragOffset = point - QPoint(h, h);
    fDragging = true;
    grabMouse();
}

QPoint TControlSizer::ClampedToParent(const QPoint& point) const
{
    if (!parentWidget())
        return point;
    // Keeps the pointer used for dragging within the parent's area, expressed in overlay
    // coordinates.
    return QPoint(std::clamp(point.x(), -x(), parentWidget()->width() - x()),
                  std::clamp(point.y(), -y(), parentWidget()->height() - y()));
}

void TControlSizer::ShowFeedback(const QPoint& point)
{
    if (!parentWidget())
        return;
    // The rubber band is created on first use in the parent and follows the overlay into a new
    // parent.
    if (!fFeedback)
        fFeedback = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    if (fFeedback->parentWidget() != parentWidget())
        fFeedback->setParent(parentWidget());
    const QRect bounds = DragBounds(point);
    const int h = HalfHandle();
    // Shrunk by HalfHandle() on each side, it outlines the controls' new area rather than the
    // handles.
    fFeedback->setGeometry(
        QRect(QPoint(bounds.left() + h, bounds.top() + h),
              QPoint(bounds.left() + bounds.width() - h - 1, bounds.top() + bounds.height() - h - 1)));
    fFeedback->show();
    fFeedback->raise();
}

void TControlSizer::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int h = HalfHandle();
        for (const QPointer<QWidget>& control : fChildList) {
            // Each control's hit area includes its handles; a press elsewhere, or on a locked
            // selection, goes to the widget below.
            if (control && !fLocked &&
                QRect(mapFromParent(control->pos()), control->size())
                    .adjusted(-h, -h, h, h)
                    .contains(point)) {
                StartDrag(point);
                return;
            }
        }
    }
    PassThrough(event);
}

void TControlSizer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (!leftHeld || fDragging || fLocked)
        UpdateDragStyle(point);
    if (leftHeld && !fDragging && !fLocked)
        StartDrag(fPressPoint.isNull() ? point : fPressPoint);
    if (fDragging) {
        if (fDragStyle == dsMove)
            setCursor(Qt::SizeAllCursor);
        ShowFeedback(ClampedToParent(point));
    } else if (!leftHeld && QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

void TControlSizer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!fDragging || event->button() != Qt::LeftButton) {
        releaseMouse();
        PassThrough(event);
        return;
    }
    const QPoint point = ClampedToParent(event->position().toPoint());
    if (fFeedback)
        fFeedback->hide();
    fDragging = false;
    unsetCursor();
    releaseMouse();
    if (point != fPressPoint) {
        update();
        ApplyChange(DragBounds(point));
    }
    fPressPoint = QPoint();
    // Recomputing from the controls puts the overlay right again after a veto or a partial change.
    if (Attached())
        setGeometry(CalculateRect());
    if (isVisible() && isEnabled())
        setFocus();
}

// fOnChanging receives the current and proposed rects and may edit the proposal or veto it; a veto
// returns false and fires no change.
bool TControlSizer::ApplyChange(const QRect& newBounds)
{
    QRect bounds = newBounds;
    bool allow = true;
    if (fOnChanging)
        RunGuarded(this, [&] { fOnChanging(this, geometry(), bounds, allow); });
    if (!allow)
        return false;
    SetBounds(bounds);
    Notify(fOnChanged);
    return true;
}

void TControlSizer::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    QRect bounds = geometry();
    switch (event->key()) {
    case Qt::Key_Left:
        // Arrows move the selection one pixel; with shift they shrink or grow its width or height
        // instead.
        shift ? bounds.setWidth(bounds.width() - 1) : bounds.translate(-1, 0);
        break;
    case Qt::Key_Up:
        shift ? bounds.setHeight(bounds.height() - 1) : bounds.translate(0, -1);
        break;
    case Qt::Key_Right:
        shift ? bounds.setWidth(bounds.width() + 1) : bounds.translate(1, 0);
        break;
    case Qt::Key_Down:
        shift ? bounds.setHeight(bounds.height() + 1) : bounds.translate(0, 1);
        break;
    default:
        break;
    }
    if (bounds != geometry()) {
        update();
        if (!ApplyChange(bounds))
            setGeometry(CalculateRect());
    }
    QWidget::keyPressEvent(event);
}

void TControlSizer::PassThrough(QMouseEvent* event)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QPoint inParent = mapToParent(event->position().toPoint());
    QWidget* receiver = parent;
    // The first visible direct child under the point in findChildren order, other than any sizer,
    // receives the event; if there is none, the parent does. Modifiers are not forwarded.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != this && !dynamic_cast<TControlSizer*>(child) && child->isVisible() &&
            child->geometry().contains(inParent)) {
            receiver = child;
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress)
        unsetCursor();
    const QPointF local = receiver == parent ? QPointF(inParent) : QPointF(receiver->mapFromParent(inParent));
    QMouseEvent forwarded(event->type(), local, event->globalPosition(), event->button(), event->buttons(),
                          Qt::NoModifier);
    // The workspace filter must not take the forwarded click for a selection again.
    qApp->removeEventFilter(this);
    QCoreApplication::sendEvent(receiver, &forwarded);
    qApp->installEventFilter(this);
}

void TControlSizer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // A single control gets white handles; with several, only each control's corners are drawn, in
    // the secondary colour.
    painter.setBrush(fChildList.size() == 1 ? QColor(Qt::white) : fSecondaryColor);
    const int size = fGrabHandleSize;
    const int h = HalfHandle();
    const auto handle = [&](int left, int top) {
        painter.drawRect(left, top, size - 1, size - 1);
    };
    for (const QPointer<QWidget>& control : fChildList) {
        if (!control)
            continue;
        // The rect grows by HalfHandle() plus one on the right and bottom, matching CalculateRect;
        // a handle drawn as size - 1 with a one-pixel pen covers size pixels.
        const QRect r = QRect(mapFromParent(control->pos()), control->size()).adjusted(-h, -h, h + 1, h + 1);
        const int right = r.left() + r.width();
        const int bottom = r.top() + r.height();
        handle(r.left(), r.top());
        handle(right - size, r.top());
        handle(r.left(), bottom - size);
        handle(right - size, bottom - size);
        if (fChildList.size() != 1)
            continue;
        const int m = r.width() / 2;
        const int v = r.height() / 2;
        handle(r.left() + m - h, r.top());
        handle(r.left() + m - h, bottom - size);
        handle(r.left(), r.top() + v - h);
        handle(right - size, r.top() + v - h);
    }
}
