/*
 * Connects the compare tree view to the session model and maps between view indexes and model
 * nodes through FTreeModel. Columns come in groups of six, one group per side, with the name at
 * place 0 of each group, so the side is column / 6. Focus changes run FocusChanged, which stores
 * the previous node's edits through SaveTreeData before LoadTreeData shows the topic or generic
 * editor for the new node. FLastNodeFocused names the node whose data the editors hold.
 * SaveViewState keeps the expansion and selection as node handles, and RestoreViewState puts them
 * back.
 */
#include "app/uSession.h"

#include "app/uMain.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "editor/generic/uGenericEditor.h"
#include "editor/topic/uTopicEditor.h"
#include "project/model/QZTopicRef.h"
#include "session/CompareTreeModel.h"
#include "shell/QZFormHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QTreeView>

void TFrmSession::SaveViewState()
{
    const QItemSelectionModel* selection = treeCompare->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const TCompareNode* focused = FTreeModel->Node(current);
    // Handles are kept, and RestoreViewState resolves them with tree.Node, skipping any that no
    // longer resolve.
    FResetFocus = focused ? focused->Handle() : 0;
    FResetFocusColumn = current.column();
    FResetSelection.clear();
    for (const QModelIndex& row : selection->selectedRows())
        if (const TCompareNode* node = FTreeModel->Node(row))
            FResetSelection.push_back(node->Handle());
}

void TFrmSession::RestoreViewState()
{
    // The nodes remember which of them were expanded.
    const TCompareTree& tree = FModel.Tree();
    // Expansion comes from each node's Expanded flag, which SetExpanded keeps in step with the
    // view.
    for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        if (node->Expanded)
            treeCompare->setExpanded(FTreeModel->IndexOf(node), true);
    }
    const bool wasUpdating = IsUpdating();
    // The updating flag makes FocusChanged ignore the selection changes below; the previous value
    // is restored afterward.
    SetIsUpdating(true);
    QItemSelection restored;
    for (const TNodeHandle handle : FResetSelection) {
        if (const TCompareNode* node = tree.Node(handle))
            restored.select(FTreeModel->IndexOf(node),
                            FTreeModel->IndexOf(node, TCompareTreeModel::kColumnCount - 1));
    }
    QItemSelectionModel* selection = treeCompare->selectionModel();
    selection->select(restored, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index to the saved column without changing the restored
    // selection.
    if (const TCompareNode* focused = tree.Node(FResetFocus))
        selection->setCurrentIndex(FTreeModel->IndexOf(focused, FResetFocusColumn),
                                   QItemSelectionModel::NoUpdate);
    SetIsUpdating(wasUpdating);
}

void TFrmSession::SortTree()
{
    FModel.SortTree();
}

void TFrmSession::CompareBy(TCompareFunc AMethod)
{
    if (FModel.CompareBy(AMethod))
        treeCompare->viewport()->update();
}

void TFrmSession::DoCompareTree(TCompareNode* ANode)
{
    FModel.DoCompareTree(ANode);
    treeCompare->viewport()->update();
}

void TFrmSession::SetTreeSessionSortable(bool Value)
{
    treeCompare->header()->setSectionsClickable(Value);
    TSessionOptions options = TSessionOptions::FromBits(quint32(DefaultSessionOptions));
    // DefaultSessionOptions is rewritten only when the sortable bit actually changes.
    if (options.Contains(coColumnsSortable) != Value) {
        options.SetIncluded(coColumnsSortable, Value);
        DefaultSessionOptions = qint32(options.Bits());
    }
    FModel.ColumnsSortable = Value;
    // Any change clears the sort column, direction and header indicator before re-sorting.
    FModel.SortColumn = -1;
    FModel.SortDescending = false;
    treeCompare->header()->setSortIndicator(-1, Qt::AscendingOrder);
    SortTree();
}

void TFrmSession::treeCompareHeaderClick(int AColumn)
{
    // Place 5 of every group, the divider, never sorts, and neither does the first group when
    // three columns show.
    const bool fixedSide = ColumnCount() == 3 && AColumn < 6;
    if (FModel.ColumnsSortable && AColumn % 6 != 5 && !fixedSide) {
        // Clicking the sort column again reverses its order. Another column becomes the sort
        // column only if its side is open; for example, column 8 is side 1 and needs GetDAL(1).
        if (AColumn == FModel.SortColumn) {
            FModel.SortDescending = !FModel.SortDescending;
        } else if (GetDAL(AColumn / 6)) {
            FModel.SortColumn = AColumn;
        }
        SortTree();
    }
    // The header turned its indicator itself; it shows the session's order again.
    treeCompare->header()->setSortIndicator(FModel.SortColumn,
                                            FModel.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int TFrmSession::ContentWidth(int APlace) const
{
    // The delegate's text margins and grid line, and the header's sort indicator.
    const int margins = 2 * ScaleSizeToScreen(4) + 1;
    // The caption's width includes the margins and room for the sort indicator.
    const int caption = treeCompare->header()->fontMetrics().horizontalAdvance(
                            FTreeModel->headerData(APlace, Qt::Horizontal).toString()) +
                        margins + ScaleSizeToScreen(16);
    const QFontMetrics metrics = treeCompare->fontMetrics();
    switch (APlace) {
    // Place 0 has a fixed scaled width. Places 1 and 2 fit a grouped nine-digit number or a
    // formatted sample date-time, but never go below the caption.
    case 0:
        return ScaleSizeToScreen(200);
    case 1:
        return std::max(caption, metrics.horizontalAdvance(QStringLiteral("999,999,999")) + margins);
    case 2:
        return std::max(caption, metrics.horizontalAdvance(delphi::DateTimeToStr(
                                     delphi::EncodeDateTime(2028, 12, 28, 23, 58, 58, 0))) +
                                     margins);
    default:
        return caption;
    }
}

void TFrmSession::UpdateColumns()
{
    const bool three = ColumnCount() == 3;
    const auto width = [this](int AColumn) {
        return treeCompare->columnWidth(AColumn);
    };
    // Free width is the viewport minus every non-name column: columns 1 to 10 except 6, and, with
    // three sides, also 11 to 16 except 12.
    int freeWidth = treeCompare->viewport()->width();
    for (int column = 1; column <= 10; ++column) {
        if (column != 6)
            freeWidth -= width(column);
    }
    if (three) {
        for (int column = 11; column <= 16; ++column) {
            if (column != 12)
                freeWidth -= width(column);
        }
    }
    const bool wasUpdating = IsUpdating();
    SetIsUpdating(true);
    // Names share the free room but never shrink below what shows them; the view scrolls then.
    // Rounded down: a pixel over the viewport would bring a scroll bar for nothing.
    const int nameWidth =
        FNameWidth > 0 ? FNameWidth : std::max(freeWidth / std::max(ColumnCount(), 1), ContentWidth(0));
    for (const int column : {0, 6, 12})
        treeCompare->setColumnWidth(column, nameWidth);
    SetIsUpdating(wasUpdating);

    // Places 0 to 4 of the first group give the width for every side header and editor column,
    // since the resize handler and the name loop keep the groups equal.
    const int groupWidth = width(0) + width(1) + width(2) + width(3) + width(4);
    // The side headers stand over their columns, also where the columns scroll.
    const int left = treeCompare->viewport()->x();
    const int height = pnlHeader->height();
    for (int side = 0; side < TSessionModel::kSides; ++side)
        pnlHeaderSide[size_t(side)]->setGeometry(left + treeCompare->columnViewportPosition(side * 6), 0,
                                                 groupWidth, height);
    lbDivider1->setGeometry(left + treeCompare->columnViewportPosition(5), 0, width(5), height);
    lbDivider2->setGeometry(left + treeCompare->columnViewportPosition(11), 0, width(11), height);
    const std::array<int, 3> lefts = {treeCompare->columnViewportPosition(0),
                                      treeCompare->columnViewportPosition(6),
                                      treeCompare->columnViewportPosition(12)};
    if (FGenericEditor)
        FGenericEditor->SetColumnWidth(lefts, groupWidth);
    if (FTopicEditor)
        FTopicEditor->SetColumnWidth(lefts, groupWidth);
}

void TFrmSession::treeCompareColumnResize(int AColumn)
{
    // The column is stored on the timer, and restarting the timer on each signal pushes the
    // timeout back while a drag goes on.
    ColumnResizeTimer.setProperty("column", AColumn);
    ColumnResizeTimer.start();
}

// A drag ends in one update: the other side groups take the width, the defaults keep it.
void TFrmSession::ColumnResizeTimerTimer()
{
    const int column = ColumnResizeTimer.property("column").toInt();
    const int columnWidth = treeCompare->columnWidth(column);
    // Only a name column (place 0) sets FNameWidth, which UpdateColumns then uses for all name
    // columns.
    if (column % 6 == 0)
        FNameWidth = columnWidth;
    SetIsUpdating(true);
    // The same place in every group gets the new width, and the bound check drops places past the
    // last column. Example: resizing column 9 (place 3) sets columns 3, 9 and 15.
    for (int group = 0; group < 3; ++group) {
        if (group * 6 + column % 6 < TCompareTreeModel::kColumnCount)
            treeCompare->setColumnWidth(group * 6 + column % 6, columnWidth);
    }
    SetIsUpdating(false);
    UpdateColumns();
    // Places 1 to 3 of the first group are kept as the default widths.
    for (int place = 1; place <= 3; ++place)
        DefaultColWidths[size_t(place - 1)] = treeCompare->columnWidth(place);
}

bool TFrmSession::treeCompareKeyDown(const QKeyEvent& AKey)
{
    const int side = CurrentSide();
    // The keypad modifier is dropped so keypad arrows and Delete match too.
    const Qt::KeyboardModifiers modifiers = AKey.modifiers() & ~Qt::KeypadModifier;
    // Plain Left and Right move the current side and return true even at the edge.
    if (modifiers == Qt::NoModifier && AKey.key() == Qt::Key_Left) {
        if (side > 0)
            SetCurrentSide(side - 1);
        return true;
    }
    if (modifiers == Qt::NoModifier && AKey.key() == Qt::Key_Right) {
        if (side < ColumnCount() - 1)
            SetCurrentSide(side + 1);
        return true;
    }
    const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+T toggles the translate flag, and Ctrl+Shift+Left or Right copies the current
    // side to its neighbour.
    if (controlShift && AKey.key() == Qt::Key_T) {
        ToggleTranslateFlag(true);
        return true;
    }
    if (controlShift && AKey.key() == Qt::Key_Left) {
        if (side > 0)
            CopySide(side, side - 1, QStringLiteral("key"));
        return true;
    }
    if (controlShift && AKey.key() == Qt::Key_Right) {
        if (side < ColumnCount() - 1)
            CopySide(side, side + 1, QStringLiteral("key"));
        return true;
    }
    if (modifiers == Qt::NoModifier && AKey.key() == Qt::Key_Delete) {
        DeleteSide(side, QString());
        return true;
    }
    return false;
}

bool TFrmSession::treeCompareDragOver(const QPoint& APosition, const QObject* ASource) const
{
    const TCompareNode* target = FTreeModel->Node(treeCompare->indexAt(APosition));
    const TCompareNode* focused = FocusedNode();
    const int column = treeCompare->columnAt(APosition.x());
    // Accepts only drags from this tree onto a non-root node at the focused node's level, in a
    // side group other than the current one.
    return ASource == treeCompare && target && focused && column >= 0 &&
           !IsSectionRoot(target->Data.NodeType) && target->Level() == focused->Level() &&
           column / 6 != CurrentSide();
}

void TFrmSession::treeCompareDragDrop(const QPoint& APosition)
{
    // The drop's group picks the direction: side 0 receives from 1 and side 1 from 0, and other
    // groups do nothing.
    const int side = treeCompare->columnAt(APosition.x()) / 6;
    if (side == 0)
        CopySide(1, 0, QStringLiteral("drag"));
    else if (side == 1)
        CopySide(0, 1, QStringLiteral("drag"));
}

int TFrmSession::CurrentSide() const
{
    const QModelIndex current = treeCompare->selectionModel()->currentIndex();
    // Without a current index, the side last set by SetCurrentSide is used. Columns beyond the
    // third group are clamped to side 2.
    return current.isValid() ? std::min(current.column() / 6, 2) : FSideWithoutFocus;
}

void TFrmSession::SetCurrentSide(int Value)
{
    // Sides outside the shown columns are ignored.
    if (Value < 0 || Value >= ColumnCount())
        return;
    FSideWithoutFocus = Value;
    const QModelIndex current = treeCompare->selectionModel()->currentIndex();
    if (current.isValid())
        treeCompare->selectionModel()->setCurrentIndex(current.siblingAtColumn(Value * 6),
                                                       QItemSelectionModel::NoUpdate);
}

TCompareNode* TFrmSession::FocusedNode() const
{
    return FTreeModel->Node(treeCompare->selectionModel()->currentIndex());
}

void TFrmSession::FocusChanged()
{
    TCompareNode* node = FocusedNode();
    if (IsUpdating() || !node)
        return;
    // The entry shown so far keeps the focus when its edits cannot be stored.
    if (node->Handle() != FLastNodeFocused && !SaveTreeData(FLastNodeFocused)) {
        if (const TCompareNode* last = FModel.Tree().Node(FLastNodeFocused)) {
            // The updating flag keeps this move back from re-entering FocusChanged.
            SetIsUpdating(true);
            treeCompare->selectionModel()->setCurrentIndex(FTreeModel->IndexOf(last, CurrentSide() * 6),
                                                           QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
            SetIsUpdating(false);
        }
        return;
    }
    LoadTreeData(node, CurrentSide());
    UpdateControls(false, true);
}

void TFrmSession::LoadTreeData(TCompareNode* ANode, int ASide)
{
    // With no node given, the tree's first node is used. Nothing happens without a node or without
    // the topic editor.
    TCompareNode* node = ANode ? ANode : FModel.Tree().First();
    if (!node || !FTopicEditor)
        return;
    const std::vector<TCompareNode*> selection = GetSelectedNodes(false, -1);
    // Only a topic file with at most one row selected gets the topic editor; otherwise the generic
    // editor gets all selected handles.
    const bool topic = node->Data.NodeType == ntTopicFile && selection.size() <= 1;
    QWidget* shown = topic ? static_cast<QWidget*>(FTopicEditor) : FGenericEditor;
    (topic ? static_cast<QWidget*>(FGenericEditor) : FTopicEditor)->hide();
    if (shown->isHidden()) {
        shown->show();
        UpdateColumns();
    }
    // The editor loads only when the node changes, so focusing the same node again keeps its
    // unsaved edits.
    if (node->Handle() != FLastNodeFocused) {
        // The status told of the entry left; the editor reports the new one's as it shows it.
        if (!FStatusText.isEmpty())
            SetStatusText(QString());
        InitEditors();
        if (topic) {
            FTopicEditor->LoadTopic(node->Handle(), ASide);
        } else {
            std::vector<TNodeHandle> handles;
            for (const TCompareNode* selected : selection)
                handles.push_back(selected->Handle());
            FGenericEditor->LoadData(node->Handle(), ASide, handles);
        }
    }
    FLastNodeFocused = node->Handle();
    // The preview toggle is raised again so it stays above the editor just shown.
    pnlTogglePreview->raise();
}

bool TFrmSession::SaveTreeData(TNodeHandle ANode)
{
    const TCompareNode* node = FModel.Tree().Node(ANode);
    // A handle that no longer resolves, or a missing topic editor, counts as saved.
    if (!node || !FTopicEditor)
        return true;
    // The topic editor saves only while it still holds this node; otherwise the generic editor
    // saves it.
    return node->Data.NodeType == ntTopicFile && FTopicEditor->CurrentNode() == ANode
               ? FTopicEditor->SaveTopic(ANode)
               : FGenericEditor->SaveData(ANode);
}

bool TFrmSession::StorePendingEdits()
{
    if (SaveTreeData(FLastNodeFocused))
        return true;
    // Callers abort their command when this returns false.
    DoShowMessage(this, QZKindError, QStringLiteral("Cannot save pending changes!"));
    return false;
}

std::vector<TCompareNode*> TFrmSession::GetSelectedNodes(bool IncludeChildren, int TestSideNotEmpty)
{
    QItemSelectionModel* selection = treeCompare->selectionModel();
    if (!selection->hasSelection())
        return {};
    std::vector<TCompareNode*> expand;
    // The model reads selection through the view's selection model. With IncludeChildren, it
    // reports in expand the nodes that must be opened.
    const std::vector<TCompareNode*> nodes = FModel.GetSelectedNodes(
        [this, selection](const TCompareNode& ANode) {
            return selection->isSelected(FTreeModel->IndexOf(&ANode));
        },
        IncludeChildren, TestSideNotEmpty, &expand);
    for (TCompareNode* node : expand)
        SetExpanded(node, true, true);
    // After expansion, the whole returned list is selected as full rows, so the children just
    // shown join the selection.
    if (!expand.empty()) {
        QItemSelection rows;
        for (const TCompareNode* node : nodes)
            rows.select(FTreeModel->IndexOf(node),
                        FTreeModel->IndexOf(node, TCompareTreeModel::kColumnCount - 1));
        selection->select(rows, QItemSelectionModel::Select);
    }
    treeCompare->viewport()->update();
    return nodes;
}

void TFrmSession::SelectNode(TCompareNode* ANode)
{
    if (!ANode)
        return;
    // The ancestors open before the node becomes current and is scrolled to.
    ExpandAncestors(ANode);
    const QModelIndex index = FTreeModel->IndexOf(ANode, CurrentSide() * 6);
    treeCompare->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    treeCompare->scrollTo(index);
}

void TFrmSession::SetSelectedNodes(const std::vector<TCompareNode*>& ANodes)
{
    QItemSelection rows;
    for (const TCompareNode* node : ANodes)
        rows.select(FTreeModel->IndexOf(node),
                    FTreeModel->IndexOf(node, TCompareTreeModel::kColumnCount - 1));
    treeCompare->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    treeCompare->viewport()->update();
}

void TFrmSession::GotoTOC(const QString& ATopicID)
{
    SelectNode(FModel.FindTOCItem(ATopicID, CurrentSide()));
}

void TFrmSession::GotoTopic(const QString& ATopicID)
{
    SelectNode(FModel.FindTopicFile(ATopicID, CurrentSide()));
}

void TFrmSession::GotoNode(TCompareNode* ARoot, const QString& AID)
{
    SelectNode(FModel.GetNodeID(ARoot, AID, -1));
}

void TFrmSession::EditorCommand(const QString& ACommand)
{
    const TEditorCommand command = ParseEditorCommand(ACommand);
    // Every command except status text names a node, which the model finds and SelectNode selects;
    // a null result does nothing.
    if (command.Kind != eckStatusText) {
        SelectNode(FModel.CommandTarget(command, CurrentSide()));
        return;
    }
    SetStatusText(command.Argument);
}

void TFrmSession::SetStatusText(const QString& AText)
{
    FStatusText = AText;
    if (OnStatusTextChanged)
        OnStatusTextChanged(this);
}

void TFrmSession::SetExpanded(TCompareNode* ANode, bool AExpanded, bool ARecursive)
{
    const TCompareTree& tree = FModel.Tree();
    // end is the first node after ANode's subtree, so a recursive walk covers exactly ANode and
    // its descendants; otherwise the walk stops after ANode.
    const TCompareNode* end = tree.NextSkippingChildren(ANode);
    for (TCompareNode* node = ANode; node && node != end; node = ARecursive ? tree.Next(node) : nullptr) {
        // Leaves are skipped, and their Expanded flag stays unchanged.
        if (node->ChildCount() == 0)
            continue;
        node->Expanded = AExpanded;
        treeCompare->setExpanded(FTreeModel->IndexOf(node), AExpanded);
    }
}

void TFrmSession::ExpandAncestors(const TCompareNode* ANode)
{
    // Starts at the parent and stops at the node that has no parent, which is never expanded. Each
    // ancestor is expanded without its children.
    for (TCompareNode* node = ANode->Parent(); node && node->Parent(); node = node->Parent())
        SetExpanded(node, true, false);
}
