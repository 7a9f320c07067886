/*
 * Asks the user for one line of text, through the test hook when one is set, else through a
 * QInputDialog over the active window.
 */
#include "shell/QZInputQuery.h"

#include <QApplication>
#include <QInputDialog>

TQZInputQueryHook QZInputQueryHook;

bool InputQuery(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    if (QZInputQueryHook)
        return QZInputQueryHook(ACaption, APrompt, AValue);
    bool confirmed = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), ACaption, APrompt,
                                               QLineEdit::Normal, AValue, &confirmed);
    // On cancel AValue keeps the proposed text and false is returned.
    if (confirmed)
        AValue = text;
    return confirmed;
}
