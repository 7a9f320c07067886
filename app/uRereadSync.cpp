/*
 * Shows the conflicts of a table of contents in two trees: the local version on the left (Tree1)
 * and the main version on the right (Tree2). Each tree has its own TRereadSyncTreeModel over one
 * of TTocConflicts' row trees. The restore actions change FConflicts and then call ReloadTrees to
 * rebuild both views. Expanding, scrolling and column resizing are copied from one tree to the
 * other, and the IsUpdating flag stops each copy from firing back. OK writes the local tree back
 * through ApplyLocalTree.
 */
#include "app/uRereadSync.h"

#include "app/RereadSyncTreeModel.h"
#include "core/delphi/Format.h"
#include "session/TocConflicts.h"
#include "shell/QZFormHelpers.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Both trees get the same scaled column widths and are read-only. The last section does not
// stretch, so the widths set here stay as they are when the window is resized.
QTreeView* NewTree(TRereadSyncTreeModel* AModel)
{
    auto* tree = new QTreeView;
    tree->setModel(AModel);
    tree->setUniformRowHeights(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->header()->setStretchLastSection(false);
    tree->setColumnWidth(0, ScaleSizeToScreen(200));
    tree->setColumnWidth(1, ScaleSizeToScreen(110));
    tree->setColumnWidth(2, ScaleSizeToScreen(120));
    tree->setColumnWidth(3, ScaleSizeToScreen(50));
    return tree;
}

} // namespace

TFrmRereadSync::TFrmRereadSync(QWidget* AOwner, TTocConflicts& AConflicts)
    : QDialog(AOwner), FConflicts(AConflicts)
{
    setWindowTitle(QStringLiteral("Resolve Version Conflicts"));
    setObjectName(QStringLiteral("FrmRereadSync"));
    // FModel1 wraps the local rows and FModel2 the main ones. ModelOf and ReloadTrees depend on
    // this pairing of Tree1 with FModel1 and Tree2 with FModel2.
    FModel1 = new TRereadSyncTreeModel(AConflicts.Tree1, this);
    FModel2 = new TRereadSyncTreeModel(AConflicts.Tree2, this);
    // The %s is left open here and filled with the escaped title in Loaded.
    FOriCaption = QStringLiteral(
        "<FONT color=\"#000080\" size=\"12\">Resolve Version Conflicts in \"%s\"</FONT><br>"
        "Other users have made changes to the TOC that conflict with your last edits. You must resolve these "
        "conflicts before saving.");
    HTMLabel1 = new QLabel;
    HTMLabel1->setWordWrap(true);
    HTMLabel2 = new QLabel(QStringLiteral(
        "<b>How do I resolve TOC conflicts?</b><br>Click <b>OK</b> to overwrite the main version with your "
        "local changes. <b>Restore selected to local</b> takes single items from the main version into your "
        "version; <b>Restore all</b> restores the main version."));
    HTMLabel2->setWordWrap(true);
    lblLocal = new QLabel(QStringLiteral("Your local TOC version:"));
    lblMain = new QLabel(QStringLiteral("Main TOC version saved by other users:"));
    Tree1 = NewTree(FModel1);
    Tree2 = NewTree(FModel2);

    acCopy = new QAction(QStringLiteral("&Restore selected to local"), this);
    acCopyAll = new QAction(QStringLiteral("Restore &all to local"), this);
    btnCopy = new QToolButton;
    btnCopy->setDefaultAction(acCopy);
    btnCopyAll = new QToolButton;
    btnCopyAll->setDefaultAction(acCopyAll);
    for (QToolButton* button : {btnCopy, btnCopyAll})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* copyButtons = new QHBoxLayout;
    copyButtons->addWidget(btnCopy);
    copyButtons->addWidget(btnCopyAll);
    copyButtons->addStretch(1);
    // Both halves take the same width; the copy buttons sit under the right tree.
    auto* TabCompare = new QGridLayout;
    TabCompare->addWidget(lblLocal, 0, 0);
    TabCompare->addWidget(lblMain, 0, 1);
    TabCompare->addWidget(Tree1, 1, 0);
    TabCompare->addWidget(Tree2, 1, 1);
    TabCompare->addLayout(copyButtons, 2, 1);
    TabCompare->setColumnStretch(0, 1);
    TabCompare->setColumnStretch(1, 1);
    TabCompare->setRowStretch(1, 1);

    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnHelp = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    BtnOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HTMLabel1);
    layout->addLayout(TabCompare, 1);
    layout->addWidget(HTMLabel2);
    layout->addWidget(buttons);
    resize(ScaleSizeToScreen(1000), ScaleSizeToScreen(600));

    connect(acCopy, &QAction::triggered, this, [this] { acCopyExecute(); });
    connect(acCopyAll, &QAction::triggered, this, [this] { acCopyAllExecute(); });
    // OK goes only through BtnOKClick, which applies the local tree before accepting. The button
    // box's own accepted signal is not connected.
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowFormHelpTopic(this); });
    // Only the current row of the main tree decides whether a single row can be restored.
    connect(Tree2->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TreeChange(); });
    // Each tree copies its expand, scroll and column-width changes to the other one. The lambdas
    // capture the sending tree, so the handlers can find the opposite view.
    for (QTreeView* tree : {Tree1, Tree2}) {
        connect(tree, &QTreeView::expanded, this,
                [this, tree](const QModelIndex& AIndex) { TreeCollapsed(tree, AIndex, true); });
        connect(tree, &QTreeView::collapsed, this,
                [this, tree](const QModelIndex& AIndex) { TreeCollapsed(tree, AIndex, false); });
        connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, tree](int AValue) { TreeScroll(tree, Qt::Vertical, AValue); });
        connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, tree](int AValue) { TreeScroll(tree, Qt::Horizontal, AValue); });
        connect(tree->header(), &QHeaderView::sectionResized, this,
                [this, tree](int AColumn, int, int ASize) { TreeColumnResize(tree, AColumn, ASize); });
    }
    // This runs last because it fills the labels and reloads the trees, and both need every widget
    // and connection above to exist.
    Loaded();
}

void TFrmRereadSync::Loaded()
{
    // The title is HTML-escaped so that markup characters in it cannot change the rich-text
    // caption.
    HTMLabel1->setText(delphi::Format(FOriCaption, {FConflicts.Title().toHtmlEscaped()}));
    // The local label turns red only when the local version is read-only. The main label is always
    // red.
    if (FConflicts.LocalReadOnly())
        lblLocal->setStyleSheet(QStringLiteral("color: red;"));
    lblMain->setStyleSheet(QStringLiteral("color: red;"));
    ReloadTrees();
}

bool TFrmRereadSync::Execute(QWidget* AOwner, TTocConflicts& AConflicts)
{
    TFrmRereadSync dialog(AOwner, AConflicts);
    return dialog.exec() == QDialog::Accepted;
}

TRereadSyncTreeModel* TFrmRereadSync::ModelOf(const QTreeView* ATree) const
{
    return ATree == Tree1 ? FModel1 : FModel2;
}

void TFrmRereadSync::ReloadTrees()
{
    // While IsUpdating is set, the setExpanded calls below only record state in the rows, and
    // TreeCollapsed does not copy it to the other tree.
    IsUpdating = true;
    for (QTreeView* tree : {Tree1, Tree2}) {
        TRereadSyncTreeModel* model = ModelOf(tree);
        model->Reload();
        const TTocConflictTree& rows = tree == Tree1 ? FConflicts.Tree1 : FConflicts.Tree2;
        // Each row's stored Expanded flag is put back onto the view, because a model reload
        // forgets the expansion.
        for (const TTocConflictRow* row : rows.AllRows())
            tree->setExpanded(model->IndexOf(row), row->Expanded);
    }
    IsUpdating = false;
    // The current row may have changed with the reload, so the restore action's enabled state is
    // worked out again.
    TreeChange();
}

void TFrmRereadSync::acCopyExecute()
{
    // Nothing happens when the main tree has no current row.
    if (TTocConflictRow* row = FModel2->Row(Tree2->currentIndex())) {
        FConflicts.Restore(row);
        ReloadTrees();
    }
}

void TFrmRereadSync::acCopyAllExecute()
{
    FConflicts.RestoreAll();
    ReloadTrees();
}

void TFrmRereadSync::BtnOKClick()
{
    // The local tree is applied first. The models are then reloaded so they drop their row
    // pointers, and only then does accept close the dialog.
    FConflicts.ApplyLocalTree();
    // The rows are gone with the rebuild; the views must not reach them.
    FModel1->Reload();
    FModel2->Reload();
    accept();
}

void TFrmRereadSync::TreeChange()
{
    const TTocConflictRow* row = FModel2->Row(Tree2->currentIndex());
    // A row can be restored only if it has a parent, so the root row cannot be, and if its
    // Database is not tcmNone.
    acCopy->setEnabled(row && row->Parent && row->Database != tcmNone);
}

void TFrmRereadSync::TreeCollapsed(QTreeView* ATree, const QModelIndex& AIndex, bool AExpanded)
{
    // The row's Expanded flag is updated even during ReloadTrees, so it always matches the view.
    // It is only the copy to the other tree that is skipped while updating.
    TTocConflictRow* row = ModelOf(ATree)->Row(AIndex);
    if (!row)
        return;
    row->Expanded = AExpanded;
    if (IsUpdating)
        return;
    QTreeView* other = OtherTree(ATree);
    // The counterpart is taken from the row's CrossNode link first. If there is none and the row
    // has an Item, it is looked up by ID in the other side's tree.
    TTocConflictRow* counterpart = row->CrossNode;
    if (!counterpart && row->Item)
        counterpart = (other == Tree1 ? FConflicts.Tree1 : FConflicts.Tree2).FindID(row->ID);
    if (!counterpart)
        return;
    // The flag stops the other tree's expanded or collapsed signal from coming back here and being
    // copied again.
    IsUpdating = true;
    counterpart->Expanded = AExpanded;
    other->setExpanded(ModelOf(other)->IndexOf(counterpart), AExpanded);
    IsUpdating = false;
}

void TFrmRereadSync::TreeScroll(QTreeView* ATree, Qt::Orientation AOrientation, int AValue)
{
    // Example: Tree1 scrolls to 40, so Tree2's bar is set to 40. Tree2's valueChanged signal then
    // arrives while IsUpdating is true and returns at this point.
    if (IsUpdating)
        return;
    IsUpdating = true;
    QTreeView* other = OtherTree(ATree);
    (AOrientation == Qt::Vertical ? other->verticalScrollBar() : other->horizontalScrollBar())
        ->setValue(AValue);
    IsUpdating = false;
}

void TFrmRereadSync::TreeColumnResize(QTreeView* ATree, int AColumn, int ASize)
{
    if (IsUpdating)
        return;
    // The same guard stops the other header's sectionResized signal from resizing this tree again.
    IsUpdating = true;
    OtherTree(ATree)->header()->resizeSection(AColumn, ASize);
    IsUpdating = false;
}
