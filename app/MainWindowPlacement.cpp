/*
 * Turns the stored state and position texts into a placement for the main window, and bounds the
 * stored height of the editor area. The position is read as fixed six-character fields, clamped to
 * the size limits, then kept on the monitor that holds its centre.
 */
#include "app/MainWindowPlacement.h"

#include "core/delphi/FloatText.h"
#include "core/delphi/Rounding.h"

#include <algorithm>

namespace {

constexpr int kFieldWidth = 6;

// Field 2 is characters 12 to 17; a text too short for it gives an empty field and so the default.
int field(const QString& APosition, int AIndex, int ADefault)
{
    return delphi::StrToIntDef(APosition.mid(AIndex * kFieldWidth, kFieldWidth).trimmed(), ADefault);
}

int withinLimits(int AValue, int AMinimum, int AMaximum)
{
    AValue = std::max(AValue, AMinimum);
    // Example: 100 with a minimum of 300 and a maximum of 200 becomes 300, then 200, so the
    // maximum wins when the limits cross.
    return AMaximum > 0 ? std::min(AValue, AMaximum) : AValue;
}

int percentOf(int AValue, int APercent)
{
    // Example: 30 % of 715 is 214.5, which rounds to 214.
    return int(delphi::Round(AValue * APercent / 100.0));
}

} // namespace

TMainWindowPlacement StoredMainWindowPlacement(const QString& AState, const QString& APosition,
                                               const QRect& ACurrent, const QSize& AMinimum,
                                               const QSize& AMaximum, const QList<QRect>& AMonitors)
{
    TMainWindowPlacement placement;
    if (AState.isEmpty()) {
        placement.Maximized = true;
        return placement;
    }
    int left = field(APosition, 0, 0);
    int top = field(APosition, 1, 0);
    int width = withinLimits(field(APosition, 2, ACurrent.width()), AMinimum.width(), AMaximum.width());
    int height = withinLimits(field(APosition, 3, ACurrent.height()), AMinimum.height(), AMaximum.height());
    // The centre uses the clamped size but the unmoved left and top.
    const QPoint centre(left + width / 2, top + height / 2);
    const auto monitor = std::find_if(AMonitors.begin(), AMonitors.end(),
                                      [&](const QRect& candidate) { return candidate.contains(centre); });
    if (monitor == AMonitors.end())
        return placement;
    left = std::max(left, monitor->left());
    top = std::max(top, monitor->top());
    placement.Maximized = AState == QLatin1String("MAXIMIZED");
    if (!placement.Maximized) {
        // right() + 1 is the first pixel past the monitor; a monitor spanning 0 to 1919 with left
        // at 1500 allows at most 420 pixels of width.
        width = std::min(width, monitor->right() + 1 - left);
        height = std::min(height, monitor->bottom() + 1 - top);
    }
    placement.Moved = true;
    placement.Bounds = QRect(left, top, width, height);
    return placement;
}

int LimitedPreviewHeight(const QString& AStored, int AClientHeight)
{
    const int height = delphi::StrToIntDef(AStored, percentOf(AClientHeight, 30));
    // Example: a client height of 600 and a stored 700 give min(700, 540) = 540, then max(540, 60)
    // = 540.
    return std::max(std::min(height, percentOf(AClientHeight, 90)), percentOf(AClientHeight, 10));
}
