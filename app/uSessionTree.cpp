#include "app/uSession.h"

#include "app/CompareTreeModel.h"
#include "app/EntryPlaceholder.h"
#include "app/uMain.h"
#include "core/QZStrUtils.h"
#include "editor/topic/uTopicEditor.h"
#include "project/model/QZTopicRef.h"
#include "shell/QZFormHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QTreeView>

namespace {

// Status texts and go-to arguments of the editors are cut to this length.
constexpr int kMaxCommandArgument = 255;

} // namespace

void TFrmSession::TreeUpdate(bool ABegin)
{
    QItemSelectionModel* selection = treeCompare->selectionModel();
    if (ABegin) {
        const QModelIndex current = selection->currentIndex();
        const TCompareNode* focused = FTreeModel->Node(current);
        FResetFocus = focused ? focused->Handle() : 0;
        FResetFocusColumn = current.column();
        FResetSelection.clear();
        for (const QModelIndex& row : selection->selectedRows())
            if (const TCompareNode* node = FTreeModel->Node(row))
                FResetSelection.push_back(node->Handle());
        FTreeModel->TreeUpdate(true);
        return;
    }
    FTreeModel->TreeUpdate(false);
    // A reset forgets what the view showed; the nodes remember it.
    const TCompareTree& tree = FModel.Tree();
    for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        if (node->Expanded)
            treeCompare->setExpanded(FTreeModel->IndexOf(node), true);
    }
    const bool wasUpdating = IsUpdating();
    SetIsUpdating(true);
    QItemSelection restored;
    for (const TNodeHandle handle : FResetSelection) {
        if (const TCompareNode* node = tree.Node(handle))
            restored.select(FTreeModel->IndexOf(node),
                            FTreeModel->IndexOf(node, TCompareTreeModel::kColumnCount - 1));
    }
    selection->select(restored, QItemSelectionModel::ClearAndSelect);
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
    if (options.Contains(coColumnsSortable) != Value) {
        Value ? options.Include(coColumnsSortable) : options.Exclude(coColumnsSortable);
        DefaultSessionOptions = qint32(options.Bits());
    }
    FModel.ColumnsSortable = Value;
    FModel.SortColumn = -1;
    FModel.SortDescending = false;
    treeCompare->header()->setSortIndicator(-1, Qt::AscendingOrder);
    SortTree();
}

void TFrmSession::treeCompareHeaderClick(int AColumn)
{
    const bool fixedSide = ColumnCount() == 3 && AColumn < 6;
    if (FModel.ColumnsSortable && AColumn % 6 != 5 && !fixedSide) {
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

void TFrmSession::UpdateColumns()
{
    const bool three = ColumnCount() == 3;
    const auto width = [this](int AColumn) {
        return treeCompare->columnWidth(AColumn);
    };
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
    const int nameWidth = std::max((freeWidth + 1) / std::max(ColumnCount(), 1), ScaleSizeToScreen(40));
    for (const int column : {0, 6, 12})
        treeCompare->setColumnWidth(column, nameWidth);
    SetIsUpdating(wasUpdating);

    const int groupWidth = width(0) + width(1) + width(2) + width(3) + width(4);
    pnlHeader->layout()->setContentsMargins(treeCompare->viewport()->x(), 0, 0, 0);
    for (QWidget* panel : pnlHeaderSide)
        panel->setFixedWidth(groupWidth);
    lbDivider1->setFixedWidth(width(5));
    lbDivider2->setFixedWidth(width(11));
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
    const int place = AColumn % 6;
    if (place < 1 || place > 3)
        return;
    ColumnResizeTimer.setProperty("column", AColumn);
    ColumnResizeTimer.start();
}

// A drag ends in one update: the other side groups take the width, the defaults keep it.
void TFrmSession::ColumnResizeTimerTimer()
{
    const int column = ColumnResizeTimer.property("column").toInt();
    const int columnWidth = treeCompare->columnWidth(column);
    SetIsUpdating(true);
    for (int group = 0; group < 3; ++group)
        treeCompare->setColumnWidth(group * 6 + column % 6, columnWidth);
    SetIsUpdating(false);
    UpdateColumns();
    for (int place = 1; place <= 3; ++place)
        DefaultColWidths[size_t(place - 1)] = treeCompare->columnWidth(place);
}

bool TFrmSession::treeCompareKeyDown(const QKeyEvent& AKey)
{
    const int side = CurrentSide();
    const Qt::KeyboardModifiers modifiers = AKey.modifiers() & ~Qt::KeypadModifier;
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
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && AKey.key() == Qt::Key_T) {
        ToggleTranslateFlag(true);
        return true;
    }
    return false;
}

int TFrmSession::CurrentSide() const
{
    const QModelIndex current = treeCompare->selectionModel()->currentIndex();
    return current.isValid() ? std::min(current.column() / 6, 2) : 0;
}

void TFrmSession::SetCurrentSide(int Value)
{
    if (Value < 0 || Value >= ColumnCount())
        return;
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
    TCompareNode* node = ANode ? ANode : FModel.Tree().First();
    if (!node || !FTopicEditor)
        return;
    const std::vector<TCompareNode*> selection = GetSelectedNodes(false, -1);
    const bool topic = node->Data.NodeType == ntTopicFile && selection.size() <= 1;
    QWidget* shown = topic ? static_cast<QWidget*>(FTopicEditor) : FGenericEditor;
    (topic ? static_cast<QWidget*>(FGenericEditor) : FTopicEditor)->hide();
    if (shown->isHidden()) {
        shown->show();
        UpdateColumns();
    }
    if (node->Handle() != FLastNodeFocused) {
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
    pnlTogglePreview->raise();
}

bool TFrmSession::SaveTreeData(TNodeHandle ANode)
{
    const TCompareNode* node = FModel.Tree().Node(ANode);
    if (!node || !FTopicEditor)
        return true;
    return node->Data.NodeType == ntTopicFile && FTopicEditor->CurrentNode() == ANode
               ? FTopicEditor->SaveTopic(ANode)
               : FGenericEditor->SaveData(ANode);
}

std::vector<TCompareNode*> TFrmSession::GetSelectedNodes(bool IncludeChildren, int TestSideNotEmpty)
{
    QItemSelectionModel* selection = treeCompare->selectionModel();
    std::vector<TCompareNode*> nodes;
    if (!selection->hasSelection())
        return nodes;
    const TCompareTree& tree = FModel.Tree();
    for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        const QModelIndex index = FTreeModel->IndexOf(node);
        if (!selection->isSelected(index))
            continue;
        nodes.push_back(node);
        if (!IncludeChildren || !(TestSideNotEmpty < 0 || node->Data.Present(TestSideNotEmpty)))
            continue;
        SetExpanded(node, true, true);
        for (TCompareNode* child = tree.Next(node); child && child != tree.NextSkippingChildren(node);
             child = tree.Next(child))
            selection->select(FTreeModel->IndexOf(child),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    treeCompare->viewport()->update();
    return nodes;
}

void TFrmSession::SelectNode(TCompareNode* ANode)
{
    if (!ANode)
        return;
    ExpandAncestors(ANode);
    const QModelIndex index = FTreeModel->IndexOf(ANode, CurrentSide() * 6);
    treeCompare->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    treeCompare->scrollTo(index);
}

void TFrmSession::GotoTOC(const QString& ATopicID)
{
    const int side = CurrentSide();
    const TCompareTree& tree = FModel.Tree();
    for (TCompareNode* node = FModel.rootTOC ? tree.Next(FModel.rootTOC) : nullptr;
         node && !IsSectionRoot(node->Data.NodeType); node = tree.Next(node)) {
        const TQZTopicRef* item = node->Data.DataInfoAs<TQZTopicRef>(side);
        if (node->Data.NodeType != ntTocItem || !item)
            continue;
        if (node->Data.ID.compare(ATopicID, Qt::CaseInsensitive) == 0 ||
            item->HRef().compare(ATopicID, Qt::CaseInsensitive) == 0) {
            SelectNode(node);
            return;
        }
    }
}

void TFrmSession::GotoTopic(const QString& ATopicID)
{
    const TCompareTree& tree = FModel.Tree();
    const auto find = [this, &tree, &ATopicID](int ASide) -> TCompareNode* {
        for (TCompareNode* node = FModel.rootTopics ? tree.Next(FModel.rootTopics) : nullptr;
             node && !IsSectionRoot(node->Data.NodeType); node = tree.Next(node)) {
            const TTreeData& data = node->Data;
            if (data.NodeType == ntTopicFile && data.Present(ASide) &&
                ExtractFileTitle(data.InternalFilename[size_t(ASide)], true)
                        .compare(ATopicID, Qt::CaseInsensitive) == 0)
                return node;
        }
        return nullptr;
    };
    TCompareNode* found = find(CurrentSide());
    for (int side = 0; !found && side < ColumnCount(); ++side)
        found = find(side);
    SelectNode(found);
}

void TFrmSession::GotoNode(TCompareNode* ARoot, const QString& AID)
{
    SelectNode(FModel.GetNodeID(ARoot, AID, -1));
}

QString TFrmSession::LastIndex() const
{
    const TCompareNode* focused = FocusedNode();
    const TCompareNode* root = FModel.GetRootNode(focused);
    return focused && root ? root->Data.ID + u':' + focused->Data.ID : QString();
}

void TFrmSession::EditorCommand(const QString& ACommand)
{
    const auto argument = [&ACommand](const QString& APrefix) {
        return ACommand.mid(APrefix.size(), kMaxCommandArgument);
    };
    const QString status = QStringLiteral("STATUSTEXT:");
    const QString toc = QStringLiteral("TOC:");
    const QString topics = QStringLiteral("TOPICS:");
    const QString baggage = QStringLiteral("BAGGAGE:");
    const QString config = QStringLiteral("CONFIG:");
    if (ACommand.startsWith(status)) {
        FStatusText = argument(status);
        if (OnStatusTextChanged)
            OnStatusTextChanged(this);
    } else if (ACommand.startsWith(toc)) {
        GotoTOC(argument(toc));
    } else if (ACommand.startsWith(topics)) {
        GotoTopic(argument(topics));
    } else if (ACommand.startsWith(baggage)) {
        GotoNode(FModel.rootBaggage, argument(baggage));
    } else if (ACommand.startsWith(config)) {
        GotoNode(FModel.rootConfig, argument(config));
    }
}

void TFrmSession::SetExpanded(TCompareNode* ANode, bool AExpanded, bool ARecursive)
{
    const TCompareTree& tree = FModel.Tree();
    const TCompareNode* end = tree.NextSkippingChildren(ANode);
    for (TCompareNode* node = ANode; node && node != end; node = ARecursive ? tree.Next(node) : nullptr) {
        if (node->ChildCount() == 0)
            continue;
        node->Expanded = AExpanded;
        treeCompare->setExpanded(FTreeModel->IndexOf(node), AExpanded);
    }
}

void TFrmSession::ExpandAncestors(const TCompareNode* ANode)
{
    for (TCompareNode* node = ANode->Parent(); node && node->Parent(); node = node->Parent())
        SetExpanded(node, true, false);
}
