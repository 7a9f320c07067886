#pragma once

#include "vcs/QZVersionControlStatusSink.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows the output of version-control commands while they run. The button cancels while a
// series runs and closes the window otherwise; the window never closes on its own.
class TFrmVersionControlStatus : public QDialog, public IQZVersionControlStatusSink
{
public:
    explicit TFrmVersionControlStatus(QWidget* AParent = nullptr);

    void StatusInit();
    void StatusFinish();
    void ConsoleLine(const QString& ALine) override;
    void ConsoleError(const QString& AError) override;
    void ConsoleDone(int AExitCode) override;
    bool Cancelled() const override { return FCancelled; }
    bool Running() const { return FRunning; }

    QLabel* lblHeader = nullptr;
    QPlainTextEdit* meOutput = nullptr;
    QCheckBox* cbAutoClose = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void reject() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void CloseClick();

    bool FRunning = false;
    bool FCancelled = false;
};
