/*
 * Saves and restores window bounds in the user registry, one value per form under a key built from
 * the primary screen's size and DPI, so each screen layout keeps its own positions. Pure functions
 * do the geometry: FormPositionBounds turns a form's state into the stored bounds,
 * RestoredFormBounds parses stored text back, and ValidatedFormBounds pulls bounds onto a monitor.
 * The QWidget wrappers gather the state and apply the result. Dialog positions are stored relative
 * to the main window's top-left corner.
 */
#include "shell/QZFormPosition.h"

#include "core/QZRegistryUtils.h"
#include "gfx/ScreenDPI.h"
#include "platform/registry/Registry.h"
#include "shell/QZFormHelpers.h"
#include "shell/QZShellNames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Each of the four stored numbers fills six characters, padded or cut: 1280 becomes "1280  ".
constexpr int kFieldWidth = 6;
// A maximized window's frame reaches this far past its monitor.
constexpr int kMaximizedOverlap = 4;
// A maximized window is stored this much smaller than its monitor.
constexpr int kMaximizedShrink = 100;

// Clamps AValue to the bounds, where a zero or negative bound means no bound; the maximum is
// applied last, so it wins when the bounds cross. Example: boundedLength(50, 100, 0) gives 100.
int boundedLength(int AValue, int AMinimum, int AMaximum)
{
    if (AMinimum > 0)
        AValue = std::max(AValue, AMinimum);
    if (AMaximum > 0)
        AValue = std::min(AValue, AMaximum);
    return AValue;
}

// The squared gap between two rectangles, 0 when they touch or overlap, worked out in 64 bits with
// QRect's inclusive right and bottom edges. For (0,0,10,10) against a rectangle whose left edge is
// 20: dx = 20 - 9 = 11.
qint64 distanceSquared(const QRect& AFrom, const QRect& ATo)
{
    const qint64 dx =
        std::max({qint64(ATo.left()) - AFrom.right(), qint64(AFrom.left()) - ATo.right(), qint64(0)});
    const qint64 dy =
        std::max({qint64(ATo.top()) - AFrom.bottom(), qint64(AFrom.top()) - ATo.bottom(), qint64(0)});
    return dx * dx + dy * dy;
}

QString positionValueName(const QWidget* AForm)
{
    return AForm->objectName() + QStringLiteral("_Pos");
}

QList<QRect> monitorRects()
{
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    return monitors;
}

QPoint mainWindowTopLeft()
{
    const QWidget* main = ApplicationMainForm();
    return main ? main->pos() : QPoint();
}

TQZFormState formState(const QWidget* AForm)
{
    TQZFormState state;
    state.Bounds = QRect(AForm->pos(), AForm->size());
    state.Maximized = AForm->isMaximized();
    state.IsMainWindow = AForm == ApplicationMainForm();
    // Equal minimum and maximum sizes mean the form cannot be resized, so stored width and height
    // are ignored on restore.
    state.Sizeable = AForm->minimumSize() != AForm->maximumSize();
    state.MinimumSize = AForm->minimumSize();
    const QSize maximum = AForm->maximumSize();
    // Qt's unbounded maximum becomes 0, which boundedLength reads as no maximum.
    state.MaximumSize = QSize(maximum.width() >= QWIDGETSIZE_MAX ? 0 : maximum.width(),
                              maximum.height() >= QWIDGETSIZE_MAX ? 0 : maximum.height());
    return state;
}

void applyBounds(QWidget* AForm, const QRect& ABounds)
{
    AForm->move(ABounds.topLeft());
    // A rectangle without a positive size only moves the form.
    if (ABounds.width() > 0 && ABounds.height() > 0)
        AForm->resize(ABounds.size());
}

} // namespace

QString ScreenLayoutKey(const QSize& AScreenSize, int ADotsPerInch)
{
    // For a 1920x1080 screen at 96 dpi this gives "\screen1920x1080x96dpi".
    return QStringLiteral("\\screen%1x%2x%3dpi")
        .arg(AScreenSize.width())
        .arg(AScreenSize.height())
        .arg(ADotsPerInch);
}

QString FormPositionText(int ALeft, int ATop, int AWidth, int AHeight)
{
    QString text;
    for (const int value : {ALeft, ATop, AWidth, AHeight})
        text += QString::number(value).leftJustified(kFieldWidth, u' ', true);
    return text;
}

QRect MonitorOfBounds(const QRect& ABounds, const QList<QRect>& AMonitors)
{
    // Picks the monitor with the largest overlap or, when none overlaps, the nearest one by gap;
    // comparisons are strict, so the first monitor wins ties. An empty list yields a null
    // rectangle.
    QRect best;
    qint64 bestOverlap = 0;
    qint64 bestDistance = -1;
    for (const QRect& monitor : AMonitors) {
        const QRect overlap = monitor.intersected(ABounds);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const qint64 distance = distanceSquared(ABounds, monitor);
        if (area > bestOverlap ||
            (bestOverlap == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
            best = monitor;
            bestOverlap = area;
            bestDistance = distance;
        }
    }
    return best;
}

QRect FormPositionBounds(const TQZFormState& AForm, const QList<QRect>& AMonitors,
                         const QPoint& AMainWindowTopLeft)
{
    QRect bounds = AForm.Bounds;
    if (AForm.Maximized) {
        // A maximized form is stored as its monitor's top-left corner with the monitor's size less
        // 100 each way, the monitor found from the form's centre point; a 1920x1080 monitor at 0,0
        // stores 0,0,1820,980.
        const QRect monitor = MonitorOfBounds(QRect(AForm.Bounds.center(), QSize(1, 1)), AMonitors);
        bounds = QRect(monitor.left(), monitor.top(), monitor.width() - kMaximizedShrink,
                       monitor.height() - kMaximizedShrink);
    }
    if (!AForm.IsMainWindow)
        bounds.moveTopLeft(bounds.topLeft() - AMainWindowTopLeft);
    return bounds;
}

QRect RestoredFormBounds(const TQZFormState& AForm, const QString& APositionText, const QRect& APrimaryScreen,
                         const QPoint& AMainWindowTopLeft)
{
    const QSize size = AForm.Bounds.size();
    // The defaults are the form's current size, centred on the primary screen; each one stays in
    // place for any field the text lacks.
    int left = APrimaryScreen.left() + APrimaryScreen.width() / 2 - size.width() / 2;
    int top = APrimaryScreen.top() + APrimaryScreen.height() / 2 - size.height() / 2;
    int width = size.width();
    int height = size.height();
    int fields[4];
    int fieldCount = 0;
    // Reads up to four six-character fields and stops at the first that is not a number, so "100
    // 200   " sets left 100 and top 200 and keeps the default size; empty text keeps every
    // default.
    for (; fieldCount < 4; ++fieldCount) {
        bool isNumber = false;
        fields[fieldCount] =
            APositionText.mid(fieldCount * kFieldWidth, kFieldWidth).trimmed().toInt(&isNumber);
        if (!isNumber)
            break;
    }
    const QPoint offset = AForm.IsMainWindow ? QPoint() : AMainWindowTopLeft;
    if (fieldCount >= 1)
        left = fields[0] + offset.x();
    if (fieldCount >= 2)
        top = fields[1] + offset.y();
    // Size fields count only for a sizeable form, and they are clamped to its limits.
    if (AForm.Sizeable && fieldCount >= 3)
        width = boundedLength(fields[2], AForm.MinimumSize.width(), AForm.MaximumSize.width());
    if (AForm.Sizeable && fieldCount >= 4)
        height = boundedLength(fields[3], AForm.MinimumSize.height(), AForm.MaximumSize.height());
    return QRect(left, top, width, height);
}

QRect ValidatedFormBounds(const TQZFormState& AForm, const QRect& AMonitor, bool ACentre)
{
    QRect monitor = AMonitor;
    // A maximized frame reaches past its monitor, so the monitor is grown by that much before the
    // test.
    if (AForm.Maximized)
        monitor.adjust(-kMaximizedOverlap, -kMaximizedOverlap, kMaximizedOverlap, kMaximizedOverlap);
    const QRect& bounds = AForm.Bounds;
    // Bounds are kept while both the top-left corner and the centre lie on the monitor.
    if (monitor.contains(bounds.topLeft()) && monitor.contains(bounds.center()))
        return bounds;
    int width = bounds.width();
    int height = bounds.height();
    // Otherwise a sizeable form shrinks to fit the monitor within its own limits. The form then
    // moves to the monitor's top-left corner or, with ACentre, is centred along each axis where it
    // is smaller: an 800-wide form on a 1920-wide monitor at 0 gets left 560.
    if (AForm.Sizeable) {
        width = boundedLength(std::min(width, monitor.width()), AForm.MinimumSize.width(),
                              AForm.MaximumSize.width());
        height = boundedLength(std::min(height, monitor.height()), AForm.MinimumSize.height(),
                               AForm.MaximumSize.height());
    }
    int left = monitor.left();
    int top = monitor.top();
    if (ACentre && width < monitor.width())
        left += (monitor.width() - width) / 2;
    if (ACentre && height < monitor.height())
        top += (monitor.height() - height) / 2;
    return QRect(left, top, width, height);
}

QString GetScreenLayoutKey()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the key uses an empty size.
    return ScreenLayoutKey(screen ? screen->size() : QSize(), ScreenPixelsPerInch());
}

QString FormPositionString(QWidget* AForm)
{
    const QRect bounds = FormPositionBounds(formState(AForm), monitorRects(), mainWindowTopLeft());
    return FormPositionText(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

void SaveFormPosition(QWidget* AForm)
{
    WriteUserRegistryString(RegistryRootKey + GetScreenLayoutKey(), positionValueName(AForm),
                            FormPositionString(AForm));
}

void RestoreFormPosition(QWidget* AForm)
{
    TQZFormState state = formState(AForm);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryRect = primary ? primary->geometry() : QRect();
    platform::registry::TRegistry registry(false);
    const QString text =
        ReadUserRegistryString(registry, RegistryRootKey + GetScreenLayoutKey(), positionValueName(AForm));
    // The stored bounds are applied first; validation then pulls them onto a monitor and centres
    // them there when they lie off it.
    state.Bounds = RestoredFormBounds(state, text, primaryRect, mainWindowTopLeft());
    applyBounds(AForm, state.Bounds);
    ValidateFormPosition(AForm, true);
    // Only dialogs get the pointer moved to their default button.
    if (!state.IsMainWindow)
        SnapCursorToDefaultButton(AForm);
}

void ValidateFormPosition(QWidget* AForm, bool ACentre)
{
    const TQZFormState state = formState(AForm);
    const QRect monitor = MonitorOfBounds(state.Bounds, monitorRects());
    const QRect bounds = ValidatedFormBounds(state, monitor, ACentre);
    if (bounds == state.Bounds)
        return;
    // A maximized or minimized dialog is shown normal before its new bounds are applied.
    if (!state.IsMainWindow && (AForm->isMaximized() || AForm->isMinimized()))
        AForm->showNormal();
    applyBounds(AForm, bounds);
}
