#pragma once

#include <QString>
#include <QStringList>

// The message and question hooks through which the lower layers reach the user: task
// dialogs over the active window, with a warning icon for kind 2000, an error icon for
// 3000 and an information icon for any other kind.

void AppShowMessage(void* Sender, int Kind, const QString& Text);
// The chosen button counting from 1; 0 when the dialog was closed without one.
int AppAskQuestion(void* Sender, int Kind, const QString& Caption, const QStringList& Buttons,
                   const QString& Text);
