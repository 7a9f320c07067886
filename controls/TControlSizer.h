#pragma once

#include "controls/QZButtonTypes.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QRubberBand;

enum TDragStyle
{
    dsMove,
    dsSizeTopLeft,
    dsSizeTopRight,
    dsSizeBottomLeft,
    dsSizeBottomRight,
    dsSizeTop,
    dsSizeLeft,
    dsSizeBottom,
    dsSizeRight,
};

// A transparent frame with grab handles that selects, moves and resizes the controls of a
// workspace. It watches the application's mouse events for the workspace, so the controls
// never see the selection clicks: a click selects (Shift adds or removes), a drag moves the
// selection, the handles resize a single control and the arrow keys nudge it.
class TControlSizer : public QWidget
{
public:
    using TControlClickEvent =
        std::function<void(TControlSizer* Sender, QWidget* ClickedControl, QPoint AtPos, bool& ValidControl)>;
    using TControlAttachEvent =
        std::function<void(TControlSizer* Sender, QWidget* AttachControl, bool& DetachOthers)>;
    using TWorkspaceMouseEvent = std::function<void(TControlSizer* Sender, int X, int Y)>;
    // The rectangles hold left, top, width and height.
    using TSelectionChangeEvent =
        std::function<void(TControlSizer* Sender, const QRect& OldRect, QRect& NewRect, bool& AllowChange)>;

    explicit TControlSizer(QWidget* AOwner = nullptr);
    ~TControlSizer() override;

    QWidget* Workspace() const { return fWorkspace; }
    void SetWorkspace(QWidget* Value) { fWorkspace = Value; }
    int GridX() const { return fGridX; }
    void SetGridX(int Value) { fGridX = std::clamp(Value, 1, 32); }
    int GridY() const { return fGridY; }
    void SetGridY(int Value) { fGridY = std::clamp(Value, 1, 32); }
    bool SnapToGrid() const { return fGridX > 1 || fGridY > 1; }
    void SetSnapToGrid(bool Value);
    int GrabHandleSize() const { return fGrabHandleSize; }
    void SetGrabHandleSize(int Value);
    bool Locked() const { return fLocked; }
    void SetLocked(bool Value) { fLocked = Value; }
    bool Inserting() const { return fInserting; }
    void SetInserting(bool Value) { fInserting = Value; }
    void SetColors(const QColor& Color1, const QColor& Color2);

    bool Attached() const { return !fChildList.isEmpty(); }
    int ChildCount() const { return int(fChildList.size()); }
    int IndexOf(QWidget* ChildControl) const { return int(fChildList.indexOf(ChildControl)); }
    QWidget* GetChildControl(int idx) const;
    TDragStyle DragStyle() const { return fDragStyle; }

    void Attach(QWidget* ChildControl);
    void Detach();
    void ReleaseChild(QWidget* ChildControl);
    // The union of the controls' bounds, extended by half a handle (and one pixel right and down).
    QRect CalculateRect() const;
    void UpdateBounds(bool DoSetFocus);
    // Moves and resizes the attached controls by the change and takes the new bounds; a
    // locked sizer keeps everything.
    void SetBounds(const QRect& ABounds);
    // The sizer's bounds after a drag to Point (in its own coordinates) in the drag style.
    QRect DragBounds(const QPoint& Point) const;
    // The attached controls go above (or below) their siblings, the sizer stays on top; a
    // locked sizer keeps the order.
    void BringToFront();
    void SendToBack();

    void SetOnControlClick(TControlClickEvent Value) { fOnControlClick = std::move(Value); }
    void SetOnControlAttach(TControlAttachEvent Value) { fOnControlAttach = std::move(Value); }
    void SetOnDetach(TNotifyEvent Value) { fOnDetach = std::move(Value); }
    void SetOnWorkspaceMouseMove(TWorkspaceMouseEvent Value) { fOnWorkspaceMouseMove = std::move(Value); }
    void SetOnChanging(TSelectionChangeEvent Value) { fOnChanging = std::move(Value); }
    void SetOnChanged(TNotifyEvent Value) { fOnChanged = std::move(Value); }
    void SetOnSelectionChange(TNotifyEvent Value) { fOnSelectionChange = std::move(Value); }
    void SetOnDblClick(TNotifyEvent Value) { fOnDblClick = std::move(Value); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int HalfHandle() const { return fGrabHandleSize / 2; }
    bool HandleWorkspaceMouse(QWidget* target, QMouseEvent* event);
    QWidget* ControlAt(QWidget* container, const QPoint& point) const;
    void SelectOnPress(QWidget* control, bool shift);
    void SelectOnRelease(QWidget* control);
    void UpdateDragStyle(const QPoint& point);
    void StartDrag(const QPoint& point);
    void ShowFeedback(const QPoint& point);
    QPoint ClampedToParent(const QPoint& point) const;
    bool ApplyChange(const QRect& newBounds);
    void Restack(bool ToFront);
    void PassThrough(QMouseEvent* event);
    void Notify(const TNotifyEvent& handler);

    QPointer<QWidget> fWorkspace;
    QPoint fDragOffset;
    QPoint fPressPoint;
    TDragStyle fDragStyle = dsMove;
    bool fDragging = false;
    bool fLocked = false;
    QColor fPrimaryColor = Qt::black;
    QColor fSecondaryColor = QColor(128, 128, 128);
    int fGridX = 1;
    int fGridY = 1;
    QList<QPointer<QWidget>> fChildList;
    int fGrabHandleSize = 5;
    bool fInserting = false;
    QRubberBand* fFeedback = nullptr;
    TControlClickEvent fOnControlClick;
    TControlAttachEvent fOnControlAttach;
    TNotifyEvent fOnDetach;
    TWorkspaceMouseEvent fOnWorkspaceMouseMove;
    TSelectionChangeEvent fOnChanging;
    TNotifyEvent fOnChanged;
    TNotifyEvent fOnSelectionChange;
    TNotifyEvent fOnDblClick;
};
