#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Window positions kept in the registry: the value named after the form with "_Pos" behind
// it, under the program's key plus the key of the current screen layout. The position text
// is four fields of exactly six characters (left, top, width, height), each the number
// followed by blanks and cut to six. A dialog's left and top count from the main window's.

// What placing a window needs to know of it.
struct TQZFormState
{
    QRect Bounds;
    bool Maximized = false;
    bool IsMainWindow = false;
    // Sizeable forms keep their stored size; others keep their own.
    bool Sizeable = false;
    QSize MinimumSize;
    // A width or height of 0 sets no limit.
    QSize MaximumSize;
};

// "\screen<width>x<height>x<dpi>dpi".
QString ScreenLayoutKey(const QSize& AScreenSize, int ADotsPerInch);
QString FormPositionText(int ALeft, int ATop, int AWidth, int AHeight);
// The monitor a window belongs to: the one it overlaps most, else the nearest.
QRect MonitorOfBounds(const QRect& ABounds, const QList<QRect>& AMonitors);

// The numbers the position text of a form holds.
QRect FormPositionBounds(const TQZFormState& AForm, const QList<QRect>& AMonitors,
                         const QPoint& AMainWindowTopLeft);
// The bounds a stored position text gives a form, before it is kept on a monitor. Reading
// stops at the first field that is not a number.
QRect RestoredFormBounds(const TQZFormState& AForm, const QString& APositionText, const QRect& APrimaryScreen,
                         const QPoint& AMainWindowTopLeft);
// The bounds that keep a form on its monitor: unchanged while its top-left corner and its
// centre lie on it, else moved to the monitor's corner, a sizeable form shrunk to fit, and
// with ACentre centred.
QRect ValidatedFormBounds(const TQZFormState& AForm, const QRect& AMonitor, bool ACentre);

// The same on windows and the screens Qt reports.
QString GetScreenLayoutKey();
QString FormPositionString(QWidget* AForm);
void SaveFormPosition(QWidget* AForm);
void RestoreFormPosition(QWidget* AForm);
void ValidateFormPosition(QWidget* AForm, bool ACentre);
