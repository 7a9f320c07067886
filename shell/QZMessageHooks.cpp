/*
 * Shows the lower layers' messages and questions as task dialogs parented to the active window,
 * with the icon chosen from the kind.
 */
#include "shell/QZMessageHooks.h"

#include "shell/TaskDialog.h"

#include <QApplication>

void AppShowMessage(void*, int Kind, const QString& Text)
{
    TaskDialog dialog(QApplication::activeWindow());
    dialog.SetIcon(TaskDialog::IconForKind(Kind));
    dialog.SetText(Text);
    dialog.AddButton(QStringLiteral("OK"));
    dialog.Execute();
}

int AppAskQuestion(void*, int Kind, const QString& Caption, const QStringList& Buttons, const QString& Text)
{
    TaskDialog dialog(QApplication::activeWindow());
    dialog.SetCaption(Caption);
    dialog.SetIcon(TaskDialog::IconForKind(Kind));
    dialog.SetText(Text);
    // Buttons are added in list order, so Execute's result maps back onto Buttons by position.
    for (const QString& button : Buttons)
        dialog.AddButton(button);
    return dialog.Execute();
}
