#pragma once

#include <QDialog>
#include <exception>

class QCheckBox;
class QLabel;
class QPushButton;

// The program's own dialog for an error that escaped an event handler: it shows the error
// and lets the user save a report to mail and restart the program.
class TBugReportForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBugReportForm(QWidget* AParent = nullptr);

    // Shows the error's message; "Restart Application" shows when a restart can be offered.
    void SetExceptionDescription(std::exception_ptr AException, bool ACanRestart);
    std::exception_ptr ExceptionDescription() const { return FExceptionDescription; }

    QLabel* lblError;
    QCheckBox* chkRestart;
    QCheckBox* chkSendReport;
    QPushButton* btnOk;

private:
    void Loaded();

    std::exception_ptr FExceptionDescription;
};

// Where error reports are mailed to.
extern const QString BugReportAddress;

// The handler of errors that escaped an event handler on the main thread. After "Ok" a
// checked "Send Error Report to Brannick" saves the report (the error, the program and its
// version; no screenshot, no settings) and opens a mail to BugReportAddress that names the
// saved file; a checked "Restart Application" closes the program and starts it anew.
// Closing the dialog otherwise does neither.
void HandleCrashReport(std::exception_ptr AException);
