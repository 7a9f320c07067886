#pragma once

#include "controls/tabs/TQZTBXTabTypes.h"

#include <QWidget>

class QMenu;
class QTimer;
class TQZTBXCustomTabControl;

// The small buttons a tab control places in its strip. Each draws the face the control's
// colours give it, framed in FrameColor.
class TQZTBXTabButtonBase : public QWidget
{
public:
    explicit TQZTBXTabButtonBase(TQZTBXCustomTabControl* AOwner);

    rv::TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(rv::TColor Value);

protected:
    // The face of a button or a scroller half.
    void DrawFace(QPainter& Painter, const QRect& Rect, bool Pressed) const;

    TQZTBXCustomTabControl* FControl;

private:
    rv::TColor FFrameColor = clBtnShadow;
};

// Two halves that scroll the tabs; a half held down repeats its click.
class TQZTBXTabScroller : public TQZTBXTabButtonBase
{
public:
    explicit TQZTBXTabScroller(TQZTBXCustomTabControl* AOwner);

    TOrientation Orientation() const { return FOrientation; }
    virtual void SetOrientation(TOrientation Value);
    void SetOnUpRightClick(TNotifyEvent Value) { FOnUpRightClick = std::move(Value); }
    void SetOnDownLeftClick(TNotifyEvent Value) { FOnDownLeftClick = std::move(Value); }
    QRect HalfRect(TQZTBXTabScrollerBtn Half) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RepeatTick();
    void Click(TQZTBXTabScrollerBtn Half);
    TQZTBXTabScrollerBtn HalfAt(const QPoint& Pos) const;

    TOrientation FOrientation = orHorizontal;
    // A half is held (FPressed), which one (FCurrent), and shown down (FDown).
    bool FPressed = false;
    bool FDown = false;
    TQZTBXTabScrollerBtn FCurrent = sbDownLeft;
    QTimer* FRepeatTimer;
    int FInitialDelay = 400;
    int FDelay = 100;
    TNotifyEvent FOnUpRightClick;
    TNotifyEvent FOnDownLeftClick;
};

// A button that clicks on release, like the platform's.
class TQZTBXTabPushButton : public TQZTBXTabButtonBase
{
public:
    using TQZTBXTabButtonBase::TQZTBXTabButtonBase;

    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

protected:
    bool Down() const { return FDown; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FPressed = false;
    bool FDown = false;
    TNotifyEvent FOnClick;
};

// Closes the selected tab, when the control's OnClose allows it.
class TQZTBXTabCloseButton : public TQZTBXTabPushButton
{
public:
    explicit TQZTBXTabCloseButton(TQZTBXCustomTabControl* AOwner);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Lists the visible tabs in a menu; its arrow points toward the card.
class TQZTBXTabMenuButton : public TQZTBXTabPushButton
{
public:
    explicit TQZTBXTabMenuButton(TQZTBXCustomTabControl* AOwner);

    QMenu* PopupMenu() const { return FPopupMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* FPopupMenu;
};
