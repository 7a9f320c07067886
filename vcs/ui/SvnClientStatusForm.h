#pragma once

#include "vcs/QZSvnWindows.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// The files a running Subversion operation touches. It stays hidden for short operations
// and shows itself once enough rows have come in.
class TSvnClientStatusForm : public QDialog, public IQZSvnStatusWindow
{
public:
    explicit TSvnClientStatusForm(QWidget* AParent = nullptr);

    void AddFile(const QString& AFileName, const QString& AStatus, const QString& ARevision) override;
    void SetStatus(const QString& AStatus) override;
    void ShowStatusForm() override;
    void UpdateDisplay() override;
    void Finalize() override;

    QWidget* pnlHeader = nullptr;
    QLabel* imgHeader = nullptr;
    QLabel* lblHeader = nullptr;
    QTreeWidget* lvStatus = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void FitFileColumn();
    void KeepMinimumWidth(int AColumn, int ANewSize);

    int FShowFormTriggerCount = 5;
};
