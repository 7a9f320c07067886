#pragma once

#include <QObject>

class QFont;
class QWidget;

// The program's user-interface font at the screen resolution (9 points).
QFont ProgramUIFont();

// What every dialog of the program does without code of its own, once this watcher is in place
// (the main window installs it for the application): it takes the user-interface font unless
// it chose one, restores its stored position when it is first shown and stores it when it
// hides. Dialogs without an object name, and those that place themselves, are left alone.
class TQZWindowConventions : public QObject
{
    Q_OBJECT

public:
    explicit TQZWindowConventions(QObject* AParent = nullptr);

    // For a window with its own placement rules (the progress window, message boxes).
    static void SetPlacesItself(QWidget* AWindow);

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
