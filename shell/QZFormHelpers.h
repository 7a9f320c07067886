#pragma once

#include <functional>

class QWidget;

// Helpers every window of the program uses.

// The program's main window: the first top-level main window, or null.
QWidget* ApplicationMainForm();

// A size given for 96 dots per inch, scaled to the screen (-1 on overflow).
int ScaleSizeToScreen(int ASize);

// Moves the mouse pointer onto the form's default button when the desktop asks for it.
void SnapCursorToDefaultButton(QWidget* AForm);

// Enables or disables the control and every control in it; fields, lists, memos and
// calendars take the window colour when enabled and the button-face colour when not.
void EnableControlTree(QWidget* AControl, bool AEnabled);

// The help commands of the program's help event, numbered as help files know them; the
// data of a context command is the context number.
enum TQZHelpCommand
{
    qzhcNone = 0,
    qzhcContext = 1,
    qzhcQuit = 2,
    qzhcContents = 3,
    qzhcContextPopup = 8,
    qzhcFinder = 11,
    qzhcSetPopupPos = 13,
    qzhcTab = 15,
    qzhcKey = 257,
    qzhcPartialKey = 261
};
using TQZHelpCommandHook = std::function<void(TQZHelpCommand ACommand, int AData)>;
// Installed by the help router; nothing happens while it is unset.
extern TQZHelpCommandHook QZHelpCommandHook;

void SetFormHelpContext(QWidget* AForm, int AHelpContext);
int FormHelpContext(const QWidget* AForm);
// Opens the help file's contents, then the form's topic; nothing for a form without one.
void ShowFormHelpTopic(const QWidget* AForm);
