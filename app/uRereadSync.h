#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;
class TRereadSyncTreeModel;
class TTocConflicts;
struct TTocConflictRow;

// "Resolve Version Conflicts": the local version of a table of contents beside the main
// version other users saved, with the differences coloured; rows of the main version can be
// restored to the local one, and OK writes the local tree into the project.
class TFrmRereadSync : public QDialog
{
public:
    TFrmRereadSync(QWidget* AOwner, TTocConflicts& AConflicts);

    // Shows the dialog over the loaded trees; true when the user closed it with OK.
    static bool Execute(QWidget* AOwner, TTocConflicts& AConflicts);

    QLabel* HTMLabel1;
    QLabel* HTMLabel2;
    QLabel* lblLocal;
    QLabel* lblMain;
    QTreeView* Tree1;
    QTreeView* Tree2;
    QAction* acCopy;
    QAction* acCopyAll;
    QToolButton* btnCopy;
    QToolButton* btnCopyAll;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

private:
    void Loaded();
    void ReloadTrees();
    void acCopyExecute();
    void acCopyAllExecute();
    void BtnOKClick();
    void TreeChange();
    void TreeCollapsed(QTreeView* ATree, const QModelIndex& AIndex, bool AExpanded);
    void TreeScroll(QTreeView* ATree, Qt::Orientation AOrientation, int AValue);
    void TreeColumnResize(QTreeView* ATree, int AColumn, int ASize);
    QTreeView* OtherTree(const QTreeView* ATree) const { return ATree == Tree1 ? Tree2 : Tree1; }
    TRereadSyncTreeModel* ModelOf(const QTreeView* ATree) const;

    TTocConflicts& FConflicts;
    TRereadSyncTreeModel* FModel1;
    TRereadSyncTreeModel* FModel2;
    QString FOriCaption;
    bool IsUpdating = false;
};
