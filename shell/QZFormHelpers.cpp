/*
 * Window helpers shared across forms: finding the main window, DPI scaling, moving the pointer,
 * enabling a control subtree with matching background colours, and keeping a form's help context
 * as a dynamic property that ShowFormHelpTopic passes to the installed help hook.
 */
#include "shell/QZFormHelpers.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZMainFunctions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>

TQZHelpCommandHook QZHelpCommandHook;

namespace {

const char kHelpContextProperty[] = "HelpContext";

bool hasWindowColour(const QWidget* AControl)
{
    // The control kinds whose background is the window colour; only these get their Base palette
    // role changed.
    return qobject_cast<const QLineEdit*>(AControl) || qobject_cast<const QComboBox*>(AControl) ||
           qobject_cast<const QAbstractItemView*>(AControl) ||
           qobject_cast<const QPlainTextEdit*>(AControl) || qobject_cast<const QTextEdit*>(AControl) ||
           qobject_cast<const QCalendarWidget*>(AControl) || qobject_cast<const QAbstractSpinBox*>(AControl);
}

} // namespace

QWidget* ApplicationMainForm()
{
    // Top-level widgets are checked in Qt's order, and the first QMainWindow wins.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

int ScaleSizeToScreen(int ASize)
{
    return ScaleToScreenDPI(ASize);
}

void SnapCursorToDefaultButton(QWidget* AForm)
{
    if (!MouseSnapToDefault)
        return;
    // Only the form's direct child buttons are checked, and the first default one gets the
    // pointer.
    for (const QPushButton* button : AForm->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isDefault()) {
            QCursor::setPos(button->mapToGlobal(button->rect().center()));
            return;
        }
    }
}

void EnableControlTree(QWidget* AControl, bool AEnabled)
{
    AControl->setEnabled(AEnabled);
    if (hasWindowColour(AControl)) {
        QPalette palette = AControl->palette();
        const QPalette system = QApplication::palette();
        // A disabled control takes the application's button colour as its background, an enabled
        // one its base colour.
        palette.setColor(QPalette::Base, system.color(AEnabled ? QPalette::Base : QPalette::Button));
        AControl->setPalette(palette);
    }
    // Recurses into direct children, so every descendant ends up with the same enabled state.
    for (QWidget* child : AControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EnableControlTree(child, AEnabled);
}

void SetFormHelpContext(QWidget* AForm, int AHelpContext)
{
    AForm->setProperty(kHelpContextProperty, AHelpContext);
}

int FormHelpContext(const QWidget* AForm)
{
    // A form without the property yields 0, which means it has no topic.
    return AForm->property(kHelpContextProperty).toInt();
}

void ShowFormHelpTopic(const QWidget* AForm)
{
    const int helpContext = FormHelpContext(AForm);
    if (helpContext == 0 || !QZHelpCommandHook)
        return;
    QZHelpCommandHook(qzhcContents, 0);
    // The absolute value is passed, so a negative stored context opens the same topic as its
    // positive.
    QZHelpCommandHook(qzhcContext, std::abs(helpContext));
}
