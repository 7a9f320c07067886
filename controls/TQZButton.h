#pragma once

#include "controls/QZButtonTypes.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class TQZButtonGlyphPainter;
class TQZSpeedButtonActionLink;

// The program's push button: a speed button that can take the focus. It can be a plain
// button, a dialog button (Default, Cancel, ModalResult), a toggle or radio button through
// GroupIndex and Down, or a drop-down button through a popup controller; its look is set
// by the properties' BackgroundMode.
class TQZButton : public QWidget, public IQZButtonIntf, public IQZDefaultButtonIntf
{
public:
    explicit TQZButton(QWidget* AOwner = nullptr);
    ~TQZButton() override;

    TQZSpeedButtonProperties& Properties() { return *FProps; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    // Not owned; the action's text, enablement, visibility and hint follow it.
    QAction* Action() const;
    void SetAction(QAction* Value);

    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }

    // Tells the form its modal result, opens the drop-down, then runs OnClick or the action.
    virtual void Click();
    // Width of the caption, plus a side glyph and 16 pixels.
    void AutoAdjustSize();

    // IQZButtonIntf
    TQZSpeedButtonProperties& GetProperties() override { return *FProps; }
    void SetProperties(const TQZSpeedButtonProperties& Value) override;
    TButtonState GetState() const override { return FState; }
    void SetState(TButtonState Value) override { FState = Value; }
    bool IsDroppedDown() const override;
    void SetDroppedDown(bool Value) override;
    void UpdateExclusive() override;
    void Invalidate() override { update(); }
    void Repaint() override { repaint(); }
    QFont GetFont() const override { return font(); }
    bool Focused() const override { return hasFocus(); }
    QWidget* Control() override { return this; }

    // IQZDefaultButtonIntf
    bool GetDefault() const override { return FDefault; }
    bool GetEnabled() const override { return isEnabled(); }

protected:
    virtual bool IsClickKey(int Key) const;
    virtual std::unique_ptr<TQZButtonGlyphPainter> CreatePainter();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonPressed(int AGroupIndex, TQZButton* ASender);
    bool InsideForClick(const QPoint& point) const;
    void MouseEnter();
    void MouseLeave();
    bool HandleDialogKey(QKeyEvent* event);
    void FocusMoved(QWidget* now);
    void RunEvent(const TNotifyEvent& handler);

    std::unique_ptr<TQZSpeedButtonProperties> FProps;
    std::unique_ptr<TQZButtonGlyphPainter> FPainter;
    std::unique_ptr<TQZSpeedButtonActionLink> FActionLink;
    QString FCaption;
    bool FDragging = false;
    bool FMouseInControl = false;
    bool FDroppedDown = false;
    qint64 FCloseUpTime = 0;
    bool FActive = false;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    TButtonState FState = bsUp;
    QPointer<QWidget> FFilteredWindow;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
};
