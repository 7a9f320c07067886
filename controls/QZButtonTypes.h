#pragma once

#include <functional>

class QObject;
class QWidget;
class QFont;

enum TQZButtonBackgroundMode
{
    bgmFlat,
    bgmThemes,
    bgmResource,
    bgmResourceFlat,
    bgmResourceTool,
};

enum TQZButtonSelectMarker
{
    bsmNone,
    bsmRight,
    bsmBottom,
};

enum TQZButtonDropDownMarker
{
    ddmNone,
    ddmRight,
    ddmBottom,
};

enum TQZButtonDropDownArrowDirection
{
    ddadUp,
    ddadDown,
    ddadLeft,
    ddadRight,
};

enum TButtonState
{
    bsUp,
    bsDisabled,
    bsDown,
    bsExclusive,
};

enum TButtonLayout
{
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom,
};

// The visual states the painter and the skins are chosen by.
enum TQZButtonVisualState
{
    bvsNormal = 2,
    bvsHot = 3,
    bvsPressed = 4,
    bvsDisabled = 5,
};

using TNotifyEvent = std::function<void(QObject* Sender)>;

class TQZSpeedButtonProperties;

// What the properties object, the painter and the action link need of their button.
class IQZButtonIntf
{
public:
    virtual ~IQZButtonIntf() = default;
    virtual TQZSpeedButtonProperties& GetProperties() = 0;
    virtual void SetProperties(const TQZSpeedButtonProperties& Value) = 0;
    virtual TButtonState GetState() const = 0;
    virtual void SetState(TButtonState Value) = 0;
    // True while the drop-down is open and for 100 ms after it closed.
    virtual bool IsDroppedDown() const = 0;
    virtual void SetDroppedDown(bool Value) = 0;
    virtual void UpdateExclusive() = 0;
    virtual void Invalidate() = 0;
    virtual void Repaint() = 0;
    virtual QFont GetFont() const = 0;
    virtual bool Focused() const = 0;
    virtual QWidget* Control() = 0;
};

class IQZDefaultButtonIntf
{
public:
    virtual ~IQZDefaultButtonIntf() = default;
    virtual bool GetDefault() const = 0;
    virtual bool GetEnabled() const = 0;
};

// Opens a drop-down for a button; callers that give a button a drop-down supply one.
class TQZPopupController
{
public:
    explicit TQZPopupController(QWidget* AOwner) : FOwner(AOwner) {}
    virtual ~TQZPopupController() = default;

    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    // Whether the widget belongs to the popup.
    virtual bool IsHandle(const QWidget* AHandle) const = 0;
    virtual void Popup() = 0;

protected:
    QWidget* FOwner;
};
