#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of nested long operations: how deeply they are nested and the task last
// named, for as long as the program runs.
struct TQZProgressState
{
    int Nesting = 0;
    QString LastTask;

    // The task alone at 0% or less and at 100% or more, else the task with its percentage.
    static QString TaskCaption(const QString& ATask, int APercent);
};

TQZProgressState& ProgressState();

// The one progress window of the long operations. It behaves like a modal window (the
// program's other windows take no input) while the operation goes on running on the main
// thread; each report lets pending events run. "Stop" asks before it stops the operation,
// whose reports then answer that it should not proceed.
class TFrmShowProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmShowProgress(QWidget* AParent = nullptr);

    // A null task or info leaves its text; a percent of -1 leaves the bar.
    void ShowProgress(const QString& ATask, const QString& AInfo, bool& AProceed, int APercent);
    void SetProgressBarPos(int AValue);
    void SetShowError(bool AValue);
    void SetCanCancel(bool AValue);

    // Shows the window over a blocked program without a loop of its own; closing gives the
    // program back its active window, focus and cursor.
    void OpenModalLike();
    void CloseModalLike();

    QString TaskText() const;
    QString InfoText() const;
    int ProgressBarPos() const;
    QPushButton* StopButton() const { return BtnCancel; }

    // "Stop" stops at once, without asking.
    bool SingleClickCancel = false;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void reject() override;

private:
    void Loaded();
    void BtnCancelClick();
    void SetBarLook(const QColor& AColor);
    void Cancel();

    // The window's modal result: none while the operation runs, Cancel once it was stopped.
    enum TModalResult
    {
        mrNone = 0,
        mrCancel = 2
    };

    QLabel* LbTask;
    QLabel* LbInfo;
    QProgressBar* FProgressBar;
    QPushButton* BtnCancel;
    bool FShowerror = false;
    TModalResult FModalResult = mrNone;
    QPointer<QWidget> FPreviousActive;
    QPointer<QWidget> FPreviousFocus;
    int FPreviousCursor = 0;
};

// The main window's long-operation callbacks: the first start opens the window, the last
// end closes it.
void StartProgress(bool CanCancel);
void ShowProgressInfo(const QString& Task, const QString& Info, int Percent, bool& Proceed);
void EndProgress();
// The open progress window, or null.
TFrmShowProgress* ProgressWindow();
// Lets the long operations of every layer report through the progress window, or no more.
void InstallLongOperationHooks();
void RemoveLongOperationHooks();
