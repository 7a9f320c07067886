#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class TGlossaryButtonBar;

// The DeepL panel's page of protected word lists: the word-list files of the project,
// sorted, with the dialog to write new ones and edit them.
class TDeepLProtectedPage : public QWidget
{
    Q_OBJECT

public:
    explicit TDeepLProtectedPage(QWidget* AParent = nullptr);

    // Shows these files; tells nobody, the caller knows.
    void SetFiles(const QStringList& AFiles);
    // The files in the order shown.
    QStringList Files() const;

    QListWidget* lbGlossaries;
    QLabel* lbGlossaryInfo;
    TGlossaryButtonBar* pnlGlossaryButtons;
    QPushButton* btnGlossaryNew;
    QPushButton* btnGlossaryEdit;
    QPushButton* btnGlossaryRemove;

Q_SIGNALS:
    // After a word list was added, edited or removed; the panel stores the files and
    // rebuilds its protected words.
    void FilesChanged(const QStringList& AFiles);

private:
    void ShowFiles(QStringList AFiles, const QString& ASelected);
    void UpdateButtons();
    void UpdateGlossaryInfo();
    void FilesEdited();

    void btnGlossaryNewClick();
    void btnGlossaryEditClick();
    void btnGlossaryRemoveClick();
};
