/*
 * Declares the commit dialog, which lists a working copy's files in a tree and lets the user check
 * them for the commit, type a comment, and resolve conflicted rows through buttons, actions and
 * two popup menus. Each row keeps its full path and status kind as item data under the two role
 * constants, and the ItemPath, ItemKind and SetItemKind helpers read and write them. Selection by
 * status kind and the resolve actions work on those rows, and RefreshItem can remove a row from
 * the tree. The dialog overrides reject and closeEvent, so closing is decided by the dialog
 * itself.
 */
#pragma once

#include "vcs/QZSvnWindows.h"

#include <QDialog>
#include <QIcon>
#include <QMap>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The commit dialog: the changed and unversioned files of a working copy, checked for the
// commit, with the actions that resolve a conflicted file. A conflicted file blocks both
// buttons and closing until it is resolved.
class TSvnFileUpdateForm : public QDialog, public IQZSvnFileUpdateWindow
{
public:
    // A row's full path and status kind.
    static constexpr int FullPathRole = Qt::UserRole;
    // Qt::UserRole and the roles above it are free for application data; the two roles differ, so
    // one item holds both the path and the kind.
    static constexpr int StatusKindRole = Qt::UserRole + 1;

    explicit TSvnFileUpdateForm(QWidget* AParent = nullptr);

    void SetWorkingCopy(IQZSvnWorkingCopy* AClient, const QString& ABasePath) override;
    void AddFile(const QString& AFileName) override;
    void SelectAll() override;
    void UnselectAll();
    void SelectWithStatusKinds(TSvnStatusKinds AKinds);
    void UnselectWithStatusKinds(TSvnStatusKinds AKinds) override;
    void EvalButtonState() override;
    bool Execute() override;
    QList<QPair<QString, int>> GetSelectedFileList() const override;
    QString CommentText() const override;
    void SetErrorText(const QString& AText) override;
    void ClearErrorText();
    void RefreshAllItems() override;
    void EnablePopupMenus(QTreeWidgetItem* AItem);
    // Enables the selection entries by the kinds the rows hold.
    void UpdateSelectMenu();

    // The widget and action pointers are public and start as null; they hold no widget until the
    // dialog's build steps have created it.
    QLabel* lblHeader = nullptr;
    QLabel* lblChangedFiles = nullptr;
    QLabel* lblComments = nullptr;
    QTreeWidget* lvStatus = nullptr;
    QPushButton* btnSelect = nullptr;
    QPlainTextEdit* memComments = nullptr;
    QPushButton* btnResolveEdit = nullptr;
    QPushButton* btnResolveRevert = nullptr;
    QPushButton* btnResolveUseTheirs = nullptr;
    QPushButton* btnResolveUseMine = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pnlErrors = nullptr;
    QLabel* lblErrors = nullptr;
    QWidget* pnlCorruptedWarning = nullptr;
    QLabel* lblCorruptedWarning = nullptr;

    QAction* acResolveEdit = nullptr;
    QAction* acResolveRevert = nullptr;
    QAction* acResolveUseTheirs = nullptr;
    QAction* acResolveUseMine = nullptr;
    QAction* acCaptionRevertConflict = nullptr;
    QMenu* popActions = nullptr;
    QAction* popActionsSeparator = nullptr;
    QAction* miResolveRevert = nullptr;
    QMenu* popSelect = nullptr;
    QAction* miSelectAll = nullptr;
    QAction* miUnselectAll = nullptr;
    QAction* miSelectUnversioned = nullptr;
    QAction* miSelectVersioned = nullptr;
    QAction* miSelectAdded = nullptr;
    QAction* miSelectDeleted = nullptr;
    QAction* miSelectModified = nullptr;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildLayout();
    QIcon ExtensionIcon(const QString& AFileName);
    // Static, so the path and kind come only from the item's own data and never from dialog state.
    static QString ItemPath(const QTreeWidgetItem* AItem);
    static int ItemKind(const QTreeWidgetItem* AItem);
    void SetItemKind(QTreeWidgetItem* AItem, int AKind);
    bool AnyRowOfKinds(TSvnStatusKinds AKinds) const;
    // AChecked says whether the rows of the given kinds are checked or unchecked.
    void SetCheckedWithStatusKinds(TSvnStatusKinds AKinds, bool AChecked);
    QTreeWidgetItem* SelectedRow() const;
    // Reads the row's status again; a row that became normal goes. False when it went.
    bool RefreshItem(QTreeWidgetItem* AItem);
    void ResolveEditExecute();
    void ResolveRevertExecute();
    // The pointer to a QString member picks which field of TSvnConflictFiles is read. One method
    // can therefore serve more than one resolve action.
    void ResolveWithFile(QString TSvnConflictFiles::*ASource);
    // Takes the row a resolve action has just worked on.
    void FinishRowAction(QTreeWidgetItem* AItem);
    // Consulted when the dialog is asked to close; it goes with the rule that a conflicted file
    // blocks closing.
    bool CloseAllowed() const;

    // Maps a string key to an int, alongside the FImages icon list that ExtensionIcon can draw
    // from.
    QMap<QString, int> FExtensions;
    QList<QIcon> FImages;
    QString FBasePath;
    IQZSvnWorkingCopy* FSvnClient = nullptr;
    QString FSaveRevertActionCaption;
    QString FSaveRevertActionHint;
};
