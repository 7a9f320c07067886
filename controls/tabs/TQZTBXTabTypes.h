#pragma once

#include "controls/QZButtonTypes.h"
#include "gfx/SystemColors.h"
#include "richtext/model/RVColor.h"

#include <functional>

class QObject;
class QPainter;
struct TRect;

// The system colours the tab control names, as colour values.
constexpr rv::TColor SystemTColor(int Index)
{
    return rv::TColor(0xFF000000u | unsigned(Index));
}
constexpr rv::TColor clBtnFace = SystemTColor(gfx::COLOR_BTNFACE);
constexpr rv::TColor clBtnShadow = SystemTColor(gfx::COLOR_BTNSHADOW);
constexpr rv::TColor clBtnText = SystemTColor(gfx::COLOR_BTNTEXT);
constexpr rv::TColor clGrayText = SystemTColor(gfx::COLOR_GRAYTEXT);
constexpr rv::TColor clHighlight = SystemTColor(gfx::COLOR_HIGHLIGHT);
constexpr rv::TColor clWindow = SystemTColor(gfx::COLOR_WINDOW);

enum TQZTBXTabStyle
{
    tsSingleSlant,
    tsDoubleSlant,
    tsCutCorner,
    tsRoundCorners,
    tsBackSlant,
};

// The edge of the control that carries the tabs.
enum TQZTBXTabOrientation
{
    toTop,
    toLeft,
    toBottom,
    toRight,
};

enum TQZTBXTabSequence
{
    tsStandard,
    tsReverse,
};

enum TQZTBXImagePosition
{
    ipLeft,
    ipTop,
    ipRight,
    ipBottom,
    ipBack,
    ipStretch,
};

enum TQZTBXHorizontalAlignment
{
    haLeft,
    haCenter,
    haRight,
};

enum TQZTBXVerticalAlignment
{
    vaTop,
    vaCenter,
    vaBottom,
};

// htsTab: a coloured bar on the hot tab; htsText: the hot tab's text in the hot-track colour.
enum TQZTBXHotTrackStyle
{
    htsTab,
    htsText,
};

// The state a tab's text is drawn in, as OnGetTextColor is told.
enum TQZTBXTextStyle
{
    tsHotTrack,
    tsSelected,
    tsUnselected,
    tsDisabled,
};

enum TQZTBXTabScrollerBtn
{
    sbDownLeft,
    sbUpRight,
};

// The direction tab captions run in.
enum TOrientation
{
    orHorizontal,
    orVertical,
};

enum TRzHotTrackColorType
{
    htctComplement,
    htctActual,
};

using TQZTBXTabChangingEvent = std::function<void(QObject* Sender, int NewIndex, bool& AllowChange)>;
using TQZTBXTabCloseEvent = std::function<void(QObject* Sender, bool& AllowClose)>;
using TQZTBXGetTextColorEvent = std::function<void(QObject* Sender, int ATabIndex, TQZTBXTextStyle AStyle,
                                                   rv::TColor& AColor, bool& Handled)>;
using TQZTBXPaintBackgroundEvent =
    std::function<void(QObject* Sender, QPainter& ACanvas, const TRect& ARect, bool& Handled)>;
using TQZTBXPaintCardBackgroundEvent =
    std::function<void(QObject* Sender, QPainter& ACanvas, int ARow, const TRect& ARect, bool& Handled)>;
using TQZTBXPaintTabBackgroundEvent =
    std::function<void(QObject* Sender, QPainter& ACanvas, int ATabIndex, const TRect& ARect, bool& Handled)>;
using TQZTBXTabOrderChangeEvent = std::function<void(QObject* Sender, int OldIndex, int NewIndex)>;

// Vertical tabs run along the left or the right edge.
inline bool IsVerticalTabs(TQZTBXTabOrientation Orientation)
{
    return Orientation == toLeft || Orientation == toRight;
}
