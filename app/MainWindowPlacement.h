#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Where the main window goes when its stored placement is restored.
struct TMainWindowPlacement
{
    // Set when the window moves to Bounds.
    bool Moved = false;
    // Set when the window is maximized, on the monitor of Bounds when it moved.
    bool Maximized = false;
    QRect Bounds;
};

// Nothing stored maximizes the window. Otherwise the position text (left, top, width and
// height in fields of six characters) gives the bounds: left and top 0 and width and height
// the current ones where a field is no number, the size kept within the window's limits (a
// maximum of 0 sets none). The monitor that holds the centre keeps the window: its left and
// top edge at least the monitor's, and unless the state is "MAXIMIZED" its size no larger
// than the room to the monitor's right and bottom edges. A centre on no monitor leaves the
// window where it is.
TMainWindowPlacement StoredMainWindowPlacement(const QString& AState, const QString& APosition,
                                               const QRect& ACurrent, const QSize& AMinimum,
                                               const QSize& AMaximum, const QList<QRect>& AMonitors);

// The height of the sessions' editor area: the stored number, else 30 % of the client
// height, kept between 10 % and 90 % of it (percentages rounded half to even).
int LimitedPreviewHeight(const QString& AStored, int AClientHeight);
