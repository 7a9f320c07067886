// Mouse, keyboard, accelerators, hover and tab dragging of the tab control.
#include "controls/tabs/TQZTBXCustomTabControl.h"

#include "controls/tabs/TQZTBXTabButtons.h"
#include "controls/tabs/TQZTBXTabCaption.h"
#include "core/QZHooks.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

void TQZTBXCustomTabControl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    const int index = TabAtPos(pos.x(), pos.y());
    // The pressed index is kept even for a disabled tab or for -1, so that mouseMoveEvent can
    // judge whether a drag may start. mouseReleaseEvent resets it to -1.
    FRawDragTabIndex = index;
    FPressPos = pos;
    if (index < 0 || !FTabDataList[index].Enabled)
        return;
    // On a focusable control, pressing the already selected tab first takes focus. If focus does
    // not arrive, the press ends there.
    if (TabStop() && index == SelectedIndex()) {
        setFocus(Qt::MouseFocusReason);
        if (!hasFocus())
            return;
    }
    SetTabIndex(index);
    // SetTabIndex can leave the selection unchanged, so DoTabClick fires only when the pressed tab
    // really became selected.
    if (SelectedIndex() == index)
        DoTabClick();
}

void TQZTBXCustomTabControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // While a drag runs, every move goes to DragOverAt, and hot tracking and hints are not
    // updated.
    if (FDragging) {
        DragOverAt(pos);
        return;
    }
    if (FHotTrack || FTabHints) {
        const int index = TabAtPos(pos.x(), pos.y());
        const bool inStrip = FLayout.GetTabStripRect().Contains(pos);
        // Off every tab, hot tracking ends if it was on; otherwise the control's own hint comes
        // back. With tab hints on, a spot inside the strip but between tabs shows no hint at all.
        if (index < 0) {
            if (inStrip || FHotTrackIndex >= 0)
                QToolTip::hideText();
            if (FHotTrackIndex >= 0)
                EndHotTracking();
            else
                setToolTip(FOriginalHint);
            if (FTabHints && inStrip)
                setToolTip(QString());
        } else if (index != FHotTrackIndex) {
            FHotTrackIndex = index;
            if (FHotTrack) {
                FHotTracking = true;
                update(FLayout.GetTabStripRect().ToQRect());
            }
            if (FTabHints) {
                QToolTip::hideText();
                setToolTip(FTabDataList[index].Hint);
            }
            // The timer starts once per newly hot tab, and EndHotTracking is what stops it.
            if (!FTimer->isActive())
                FTimer->start();
        }
    }
    QWidget::mouseMoveEvent(event);
    // The stored index is range-checked because the tab list may have changed since the press. A
    // drag starts only from an enabled pressed tab, with the left button held, once the Manhattan
    // distance from the press reaches the platform's drag distance.
    const bool dragSource = FRawDragTabIndex >= 0 && FRawDragTabIndex < FTabDataList.Count() &&
                            FTabDataList[FRawDragTabIndex].Enabled;
    if (FAllowTabDragging && (event->buttons() & Qt::LeftButton) && dragSource &&
        (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        BeginTabDrag(pos);
}

void TQZTBXCustomTabControl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The drop is handled before FRawDragTabIndex is cleared.
    if (FDragging)
        DragDropAt(event->position().toPoint());
    FRawDragTabIndex = -1;
}

void TQZTBXCustomTabControl::EndHotTracking()
{
    FTimer->stop();
    FHotTrackIndex = -1;
    update(FLayout.GetTabStripRect().ToQRect());
    setToolTip(FOriginalHint);
}

void TQZTBXCustomTabControl::HoverTick()
{
    // Reads the cursor itself instead of an event position, so hot tracking can end even when no
    // further mouse event arrives.
    const QPoint pos = mapFromGlobal(QCursor::pos());
    if (TabAtPos(pos.x(), pos.y()) >= 0)
        return;
    EndHotTracking();
}

void TQZTBXCustomTabControl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape cancels a running drag without moving a tab. Without a drag, the key goes on to
        // the base class.
        if (!FDragging)
            break;
        FDragging = false;
        FScrollTimer->stop();
        DragLeft();
        unsetCursor();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The navigation keys are always consumed, even when there are no tabs.
        if (FTabDataList.Count() > 0)
            SelectByKey(event->key());
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Tries at most Count tabs, starting at Start and moving by Step. It returns the first one that is
// the current selection or that CanChange accepts. Without Wrap, stepping past either end returns
// the selection. For example, with Count 4, Start 3, Step 1 and Wrap on, the order tried is 3, 0,
// 1, 2.
int TQZTBXCustomTabControl::SearchSelectable(int Start, int Step, bool Wrap)
{
    const int count = FTabDataList.Count();
    const int selected = SelectedIndex();
    int candidate = Start;
    for (int tried = 0; tried < count; ++tried) {
        if (candidate == selected || CanChange(candidate))
            return candidate;
        candidate += Step;
        if (candidate < 0 || candidate >= count) {
            if (!Wrap)
                return selected;
            // Adding count before the modulo maps -1 to count-1 and count to 0.
            candidate = (candidate + count) % count;
        }
    }
    return selected;
}

void TQZTBXCustomTabControl::SelectByKey(int Key)
{
    UpdateTabLayout();
    const int count = FTabDataList.Count();
    const int selected = SelectedIndex();
    const bool leftTabs = TabOrientation() == toLeft;
    // reversed is true for left tabs in standard sequence, or for other sides in reverse sequence.
    // In those cases Home goes to the last index.
    const bool reversed = leftTabs == (TabSequence() == tsStandard);
    int result = selected;
    if (Key == Qt::Key_Home || Key == Qt::Key_End) {
        const bool fromFirst = (Key == Qt::Key_Home) != reversed;
        result = fromFirst ? SearchSelectable(0, 1, false) : SearchSelectable(count - 1, -1, false);
    } else {
        const bool backKey = Key == Qt::Key_Left || Key == Qt::Key_Up;
        // For top or bottom tabs in standard sequence, Right and Down move forward. For left tabs
        // in standard sequence, Left and Up move forward. A reverse sequence flips both.
        const bool forward =
            leftTabs ? backKey == (TabSequence() == tsStandard) : backKey == (TabSequence() == tsReverse);
        const int step = forward ? 1 : -1;
        // With no selection the search starts at one end. Otherwise it starts at the neighbour,
        // wrapping around; for example, count 5, selected 4 and step 1 give start 0.
        const int start = selected < 0 ? (forward ? 0 : count - 1) : (selected + step + count) % count;
        result = SearchSelectable(start, step, true);
    }
    if (result == selected || result < 0)
        return;
    // FChangingDone is raised only for the duration of SetTabIndex. DoTabClick runs after it is
    // lowered again.
    FChangingDone = true;
    SetTabIndex(result);
    FChangingDone = false;
    DoTabClick();
}

bool TQZTBXCustomTabControl::DialogChar(QChar Char)
{
    if (!isVisible() || !isEnabled())
        return false;
    for (int i = 0; i < FTabDataList.Count(); ++i) {
        const TQZTBXTabData& tab = FTabDataList[i];
        // Matching ignores case, and the first enabled visible tab whose accelerator matches wins.
        if (!tab.Enabled || !tab.Visible || TabAccelerator(tab.Caption).toUpper() != Char.toUpper())
            continue;
        setFocus(Qt::ShortcutFocusReason);
        if (hasFocus()) {
            SetTabIndex(i);
            if (SelectedIndex() == i)
                DoTabClick();
        }
        // Returns true once a tab matches, even if focus was refused and nothing was selected.
        return true;
    }
    return false;
}

void TQZTBXCustomTabControl::ShowTabMenu()
{
    QMenu* menu = FMenuButton->PopupMenu();
    // clear() drops the actions from the previous build, along with their connections, so each
    // popup lists only the current tabs.
    menu->clear();
    TCustomImageList* images = Images();
    for (int i = 0; i < FTabDataList.Count(); ++i) {
        const TQZTBXTabData& tab = FTabDataList[i];
        if (!tab.Visible)
            continue;
        QAction* item = menu->addAction(tab.Caption);
        item->setEnabled(tab.Enabled);
        item->setCheckable(true);
        item->setChecked(i == SelectedIndex());
        item->setData(i);
        // A disabled tab shows its DisabledIndex image when it has one, else its normal image.
        const int image = !tab.Enabled && tab.DisabledIndex != -1 ? tab.DisabledIndex : tab.ImageIndex;
        if (images && image >= 0 && image < images->Count())
            item->setIcon(QIcon(QPixmap::fromImage(images->Image(image))));
        // Each action selects the tab index captured when the menu was built.
        connect(item, &QAction::triggered, this, [this, i] { SetTabIndex(i); });
    }
    const QRect button = FMenuButton->geometry();
    const bool reversed = TabSequence() == tsReverse;
    QPoint corner;
    bool rightAligned = false;
    // corner is the point just outside the button where the menu is anchored. When rightAligned is
    // set, the menu is moved left by its width so that its right edge meets the corner.
    switch (TabOrientation()) {
    case toTop:
        corner = reversed ? QPoint(button.left(), button.bottom() + 1) : button.bottomRight() + QPoint(1, 1);
        rightAligned = !reversed;
        break;
    case toLeft:
        corner = QPoint(button.right() + 1, button.top());
        break;
    case toBottom:
        corner = reversed ? button.topLeft() : QPoint(button.right() + 1, button.top());
        rightAligned = !reversed;
        break;
    case toRight:
        corner = button.topLeft();
        rightAligned = true;
        break;
    }
    QPoint at = mapToGlobal(corner);
    if (rightAligned)
        at.rx() -= menu->sizeHint().width();
    menu->popup(at);
}

void TQZTBXCustomTabControl::BeginTabDrag(const QPoint& Pos)
{
    FDragging = true;
    // Resetting the last target makes the first DragOverAt draw the indicator for any tab it
    // finds.
    FLastMoveTabIndex = -1;
    DragOverAt(Pos);
}

void TQZTBXCustomTabControl::DragOverAt(const QPoint& Pos)
{
    // Outside the control only the indicator is hidden. The drag and the scroll timer carry on.
    if (!rect().contains(Pos)) {
        DragLeft();
        return;
    }
    const int target = TabAtPos(Pos.x(), Pos.y());
    // Over the control but not over a tab, the scroll timer starts with the initial delay if it is
    // not already running.
    if (target < 0 && !FScrollTimer->isActive())
        FScrollTimer->start(FInitialDelay);
    // The selected tab is never an accepted target, so hovering it shows the forbidden cursor.
    const bool accepted = target >= 0 && target != SelectedIndex();
    setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    // The indicator is redrawn only when the tab under the cursor changes.
    if (target == FLastMoveTabIndex)
        return;
    // The old indicator area is invalidated before the new one is set, so both places repaint.
    if (FMoveTabIndicatorVisible) {
        FMoveTabIndicatorVisible = false;
        update(FLastDragOverRect.ToQRect());
    }
    if (accepted) {
        FLastDragOverRect = MoveIndicatorRect(target);
        FMoveTabIndicatorVisible = true;
        update(FLastDragOverRect.ToQRect());
    }
    FLastMoveTabIndex = target;
}

void TQZTBXCustomTabControl::DragLeft()
{
    if (FMoveTabIndicatorVisible) {
        FMoveTabIndicatorVisible = false;
        update(FLastDragOverRect.ToQRect());
    }
    FLastMoveTabIndex = -1;
}

void TQZTBXCustomTabControl::DragDropAt(const QPoint& Pos)
{
    // Drag state, cursor and indicator are reset before the position is checked, so a drop outside
    // the control ends the drag without moving anything.
    FDragging = false;
    FScrollTimer->stop();
    unsetCursor();
    DragLeft();
    if (!rect().contains(Pos))
        return;
    const int target = TabAtPos(Pos.x(), Pos.y());
    if (target >= 0 && target != SelectedIndex())
        MoveTab(target);
}

void TQZTBXCustomTabControl::DragScrollTick()
{
    // The first tick comes after FInitialDelay; from then on the interval is FDelay.
    FScrollTimer->setInterval(FDelay);
    if (!FDragging)
        return;
    const QPoint pos = mapFromGlobal(QCursor::pos());
    int direction = 0;
    switch (TabOrientation()) {
    case toTop:
    case toBottom:
        // The direction comes from which edge the cursor is beyond. For top or bottom tabs, left
        // of the control is -1 and right of it is +1. Left tabs run bottom to top, so there
        // "above" is +1.
        direction = pos.x() < 0 ? -1 : pos.x() >= width() ? 1 : 0;
        break;
    case toLeft:
        direction = pos.y() < 0 ? 1 : pos.y() >= height() ? -1 : 0;
        break;
    case toRight:
        direction = pos.y() < 0 ? -1 : pos.y() >= height() ? 1 : 0;
        break;
    }
    if (TabSequence() == tsReverse)
        direction = -direction;
    if (direction == 0)
        return;
    // An exception from ScrollTabs stops the repetition and is handed to DoHandleException instead
    // of leaving the timer callback.
    try {
        ScrollTabs(direction > 0);
    } catch (...) {
        FScrollTimer->stop();
        DoHandleException(this, std::current_exception());
    }
}

TRect TQZTBXCustomTabControl::MoveIndicatorRect(int Target) const
{
    const TRect tab = FLayout.GetTabRect(Target);
    const int fd = FLayout.FixedDimension() / 2;
    // before is true when the target comes ahead of the selected tab in sequence order. The marker
    // then goes on the target's leading edge, otherwise on its trailing edge.
    const bool before =
        TabSequence() == tsStandard ? Target < Options().TabIndex : Target > Options().TabIndex;
    const TQZTBXTabStyle style = TabStyle();
    const bool slantStart = style == tsDoubleSlant || style == tsBackSlant;
    const bool slantEnd = style == tsSingleSlant || style == tsDoubleSlant;
    const bool square = style == tsCutCorner || style == tsRoundCorners;
    int from = 0;
    int to = 0;
    switch (TabOrientation()) {
    case toTop:
    case toBottom: {
        if (before) {
            // The marker is 15 pixels long and centred on the edge, for example Left-8 to Left+7.
            // On a slanted side it moves by half the fixed dimension.
            from = tab.Left - 8 + (slantStart ? fd : 0);
            to = tab.Left + 7 + (slantStart ? fd : 0);
        } else {
            const int shift = (slantEnd ? -fd : 0) + (square ? 1 : 0);
            from = tab.Right - 7 + shift;
            to = tab.Right + 8 + shift;
        }
        const bool top = TabOrientation() == toTop;
        // Across the strip the marker is 8 pixels deep and sticks 2 pixels out past the tab's
        // outer edge.
        return TRect(from, top ? tab.Top - 2 : tab.Bottom - 6, to, top ? tab.Top + 6 : tab.Bottom + 2);
    }
    case toLeft:
        if (before) {
            const int shift = (slantStart ? -fd : 0) + (square ? 1 : 0);
            from = tab.Bottom - 7 + shift;
            to = tab.Bottom + 8 + shift;
        } else {
            from = tab.Top - 8 + (slantEnd ? fd : 0);
            to = tab.Top + 7 + (slantEnd ? fd : 0);
        }
        return TRect(tab.Left - 2, from, tab.Left + 6, to);
    case toRight:
        if (before) {
            from = tab.Top - 8 + (slantStart ? fd + 1 : 0);
            to = tab.Top + 7 + (slantStart ? fd + 1 : 0);
        } else {
            const int shift = (slantEnd ? -fd : 0) + (square ? 1 : 0);
            from = tab.Bottom - 7 + shift;
            to = tab.Bottom + 8 + shift;
        }
        return TRect(tab.Right - 5, from, tab.Right + 3, to);
    }
    return {};
}
