/*
 * Watches the events of every object in the application and acts only on top-level dialogs with an
 * object name. On polish it gives such a dialog the program font unless the dialog set its own. On
 * the first non-spontaneous show it restores the stored position, and on later hides it stores it.
 * Every event passes on unchanged.
 */
#include "shell/QZWindowConventions.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZFormPosition.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>

namespace {

constexpr char kPlacesItself[] = "lingrovePlacesItself";
constexpr char kRestored[] = "lingrovePositionRestored";
constexpr double kUIFontPoints = 9;

QDialog* programDialog(QObject* AObject)
{
    auto* dialog = qobject_cast<QDialog*>(AObject);
    return dialog && dialog->isWindow() && !dialog->objectName().isEmpty() ? dialog : nullptr;
}

} // namespace

QFont ProgramUIFont()
{
    QFont font(QStringLiteral("Segoe UI"));
    SetFontPoints(font, kUIFontPoints);
    return font;
}

TQZWindowConventions::TQZWindowConventions(QObject* AParent) : QObject(AParent)
{
    qApp->installEventFilter(this);
}

void TQZWindowConventions::SetPlacesItself(QWidget* AWindow)
{
    AWindow->setProperty(kPlacesItself, true);
}

bool TQZWindowConventions::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Hide)
        return false;
    QDialog* dialog = programDialog(AWatched);
    if (!dialog)
        return false;
    // Before the first show lays the dialog out, so that its size follows the font.
    if (type == QEvent::Polish && !dialog->testAttribute(Qt::WA_SetFont))
        dialog->setFont(ProgramUIFont());
    // Spontaneous shows and hides come from the window system and change no stored position.
    if (dialog->property(kPlacesItself).toBool() || AEvent->spontaneous())
        return false;
    // The restored flag is set only once, so a dialog shown again keeps its place, and a dialog
    // hidden before any show stores nothing.
    if (type == QEvent::Show && !dialog->property(kRestored).toBool()) {
        dialog->setProperty(kRestored, true);
        RestoreFormPosition(dialog);
    } else if (type == QEvent::Hide && dialog->property(kRestored).toBool()) {
        SaveFormPosition(dialog);
    }
    return false;
}
