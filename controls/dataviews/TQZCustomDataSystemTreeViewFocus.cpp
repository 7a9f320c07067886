/*
 * Keeps the view's focused node, its selection and the data infos behind them in step, and turns a
 * change of the current row into a select notification. Current-row changes arrive in
 * currentChanged. While the left button is down they are only flagged, and mouseReleaseEvent
 * queues them through DeferFocusChange. ProcessFocusChange asks DoCanChangeFocus and, on refusal,
 * puts focus and selection back on FLastSelected while FInFocusChange is set, so the
 * currentChanged this causes is ignored. Otherwise it loads the node's sub data once, fires the
 * notifications, and DoTreeSelectItem records the new FLastSelected. Lookups from data info to
 * node check the focused node's children first, then the loaded tree, and can create ancestors'
 * children to reach a node not yet made.
 */
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

#include "controls/GuardedHandler.h"
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZDataSystemModel.h"
#include "controls/dataviews/TQZDataSystemPainter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

TQZDataNode* TQZCustomDataSystemTreeView::FocusedNode() const
{
    return NodeOfIndex(currentIndex());
}

void TQZCustomDataSystemTreeView::SetFocusedNode(TQZDataNode* ANode)
{
    // NoUpdate moves only the current index and leaves the selection as it is, so callers select
    // the node separately.
    selectionModel()->setCurrentIndex(IndexOfNode(ANode), QItemSelectionModel::NoUpdate);
}

bool TQZCustomDataSystemTreeView::IsSelected(TQZDataNode* ANode) const
{
    // Null and the root node are never reported as selected.
    return ANode && ANode != RootNode() && selectionModel()->isSelected(IndexOfNode(ANode));
}

void TQZCustomDataSystemTreeView::SetSelected(TQZDataNode* ANode, bool Value)
{
    if (!ANode || ANode == RootNode())
        return;
    // Rows selects or deselects the whole row across every column, not just one cell.
    selectionModel()->select(IndexOfNode(ANode),
                             (Value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void TQZCustomDataSystemTreeView::SelectNode(TQZDataNode* ANode, TQZDataInfo* ADataInfo)
{
    // Only the previously focused node is deselected, so other selected rows stay selected.
    TQZDataNode* focused = FocusedNode();
    if (focused && focused != ANode)
        SetSelected(focused, false);
    // A node no longer in the tree is replaced by the node of ADataInfo, creating ancestors'
    // children if needed. With neither, nothing changes beyond the deselection above.
    if (!NodeExists(ANode))
        ANode = ADataInfo ? NodeOfDataInfo(ADataInfo, true) : nullptr;
    if (!ANode)
        return;
    SetSelected(ANode, true);
    SetFocusedNode(ANode);
}

void TQZCustomDataSystemTreeView::SetFocusedDataInfo(TQZDataInfo* Value)
{
    TQZDataNode* node = NodeOfDataInfo(Value, true);
    if (!node)
        return;
    TQZDataNode* focused = FocusedNode();
    if (focused && focused != node)
        SetSelected(focused, false);
    SetSelected(node, true);
    SetFocusedNode(node);
    // EnsureVisible scrolls only when the row is not already in view.
    scrollTo(IndexOfNode(node), QAbstractItemView::EnsureVisible);
}

void TQZCustomDataSystemTreeView::AutoSelectFirst(bool AAutoSelectFirst)
{
    TQZDataNode* first = RootNode()->FirstChild();
    if (!first)
        return;
    TQZDataInfo* dataInfo = DataInfoOfNode(first);
    // When the first top-level node prefers a list view and has children, its first child is
    // selected instead, after its children are created on demand. Otherwise, or if no child turns
    // up, the first node itself is selected.
    if (AAutoSelectFirst && dataInfo && first->HasChildren && dataInfo->GetPreferedViewType() == pvtList) {
        if (!first->ChildrenInitialized)
            InitChildren(first);
        if (TQZDataNode* child = first->FirstChild()) {
            SelectNode(child, nullptr);
            return;
        }
    }
    SelectNode(first, nullptr);
}

void TQZCustomDataSystemTreeView::SetStoreSelection(TQZDataInfoStore* ASelection)
{
    if (!ASelection || !ASelection->HoldsDataInfos())
        return;
    // The old selection is cleared first. Lookups do not expand, so stored data infos whose nodes
    // are not yet created are skipped.
    selectionModel()->clearSelection();
    for (TQZDataInfo* dataInfo : ASelection->AsDataInfoArray(false)) {
        if (TQZDataNode* node = NodeOfDataInfo(dataInfo, false))
            SetSelected(node, true);
    }
}

bool TQZCustomDataSystemTreeView::NodeExists(TQZDataNode* ANode) const
{
    if (!ANode || ANode == RootNode())
        return false;
    // The focused node and its direct children are checked before the full walk of the tree.
    if (TQZDataNode* focused = FocusedNode()) {
        if (ANode == focused)
            return true;
        for (const auto& child : focused->Children) {
            if (child.get() == ANode)
                return true;
        }
    }
    // Each node's children are all compared before any of them is descended into, and childless
    // children are not entered.
    const std::function<bool(const TQZDataNode*)> search = [&](const TQZDataNode* node) {
        for (const auto& child : node->Children) {
            if (child.get() == ANode)
                return true;
        }
        for (const auto& child : node->Children) {
            if (!child->Children.empty() && search(child.get()))
                return true;
        }
        return false;
    };
    return search(RootNode());
}

// Compares only nodes already created below AStart, never AStart itself, by data info pointer, and
// recurses into children that have children of their own. Returns the first match, or null.
TQZDataNode* TQZCustomDataSystemTreeView::FindNode(TQZDataNode* AStart, TQZDataInfo* ADataInfo) const
{
    for (const auto& child : AStart->Children) {
        if (DataInfoOfNode(child.get()) == ADataInfo)
            return child.get();
    }
    for (const auto& child : AStart->Children) {
        if (child->Children.empty())
            continue;
        if (TQZDataNode* found = FindNode(child.get(), ADataInfo))
            return found;
    }
    return nullptr;
}

TQZDataNode* TQZCustomDataSystemTreeView::NodeOfDataInfo(TQZDataInfo* ADataInfo, bool ExpandIfNeccessary)
{
    if (!ADataInfo)
        return nullptr;
    if (TQZDataNode* focused = FocusedNode()) {
        for (const auto& child : focused->Children) {
            if (DataInfoOfNode(child.get()) == ADataInfo)
                return child.get();
        }
    }
    if (TQZDataNode* found = FindNode(RootNode(), ADataInfo))
        return found;
    if (!ExpandIfNeccessary)
        return nullptr;
    // Not among the loaded nodes: each ancestor from GetParentsList is resolved in turn, itself
    // expanding as needed, and its children are created, until one of them holds the node.
    QList<TQZDataInfo*> parents;
    ADataInfo->GetParentsList(parents);
    for (TQZDataInfo* parent : std::as_const(parents)) {
        TQZDataNode* parentNode = NodeOfDataInfo(parent, true);
        if (!parentNode)
            continue;
        if (!parentNode->ChildrenInitialized)
            InitChildren(parentNode);
        if (TQZDataNode* found = FindNode(parentNode, ADataInfo))
            return found;
    }
    return nullptr;
}

TQZDataInfoArray TQZCustomDataSystemTreeView::GetSelectedDataInfos(bool IncludeChildren) const
{
    TQZDataInfoArray result;
    // Walks the data tree, not the tree nodes, after ReadSubData loads each level, so data infos
    // with no node yet are included, depth first.
    const std::function<void(TQZDataInfo*)> addBelow = [&](TQZDataInfo* dataInfo) {
        dataInfo->ReadSubData(nullptr);
        for (TQZDataInfo* child : dataInfo->DataList()) {
            result.push_back(child);
            addBelow(child);
        }
    };
    const std::function<void(TQZDataNode*, bool)> walk = [&](TQZDataNode* node, bool ancestorSelected) {
        for (const auto& child : node->Children) {
            const bool selected = IsSelected(child.get());
            TQZDataInfo* dataInfo = DataInfoOfNode(child.get());
            // With IncludeChildren, a selected node under a selected ancestor is skipped because
            // the ancestor's whole subtree was added through addBelow. Without IncludeChildren
            // every selected node with a data info is listed.
            if (selected && dataInfo && !(IncludeChildren && ancestorSelected)) {
                result.push_back(dataInfo);
                if (IncludeChildren)
                    addBelow(dataInfo);
            }
            // The walk goes into every child, selected or not, so selections deeper down are still
            // found.
            walk(child.get(), ancestorSelected || selected);
        }
    };
    walk(RootNode(), false);
    return result;
}

std::unique_ptr<TQZDataInfoStore>
TQZCustomDataSystemTreeView::CreateStoreFromSelection(bool IncludeChildren) const
{
    auto store = std::make_unique<TQZDataInfoStore>();
    const std::function<void(TQZDataInfoStore*, TQZDataInfo*)> addBelow = [&](TQZDataInfoStore* item,
                                                                              TQZDataInfo* dataInfo) {
        dataInfo->ReadSubData(nullptr);
        for (TQZDataInfo* child : dataInfo->DataList())
            addBelow(item->AddDataInfo(child), child);
    };
    const std::function<void(TQZDataNode*)> walk = [&](TQZDataNode* node) {
        for (const auto& child : node->Children) {
            TQZDataInfo* dataInfo = DataInfoOfNode(child.get());
            // A selected node ends its branch: selected nodes below it are not added on their own.
            if (IsSelected(child.get()) && dataInfo) {
                TQZDataInfoStore* item = store->AddDataInfo(dataInfo);
                if (IncludeChildren)
                    addBelow(item, dataInfo);
                continue;
            }
            walk(child.get());
        }
    };
    walk(RootNode());
    return store;
}

void TQZCustomDataSystemTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // FInFocusChange is set while ProcessFocusChange restores a refused focus, so that change is
    // not processed again.
    if (FInFocusChange)
        return;
    // A click is handled once the mouse is up, so that a drag can start first.
    if (QApplication::mouseButtons() & Qt::LeftButton) {
        // mouseReleaseEvent picks up this flag.
        FFocusChangePending = true;
        return;
    }
    // Keyboard and programmatic changes are processed at once.
    RunGuarded(this, [&] { ProcessFocusChange(NodeOfIndex(current)); });
}

void TQZCustomDataSystemTreeView::DeferFocusChange()
{
    // Queued, so it runs after the current event ends and uses the node focused at that time.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded(this, [this] { ProcessFocusChange(FocusedNode()); }); },
        Qt::QueuedConnection);
}

void TQZCustomDataSystemTreeView::ProcessFocusChange(TQZDataNode* Node)
{
    // A repeat for the node already handled does nothing.
    if (Node == FLastSelected)
        return;
    // On refusal, focus and selection return to FLastSelected and the new node is deselected.
    if (FLastSelected && !DoCanChangeFocus(FLastSelected, Node)) {
        FInFocusChange = true;
        TQZDataNode* last = FLastSelected;
        SetFocusedNode(last);
        SelectNode(last, nullptr);
        if (Node)
            SetSelected(Node, false);
        FInFocusChange = false;
        return;
    }
    if (!Node || !Node->Connector)
        return;
    TQZDataInfoConnector& connector = *Node->Connector;
    TQZDataInfo* dataInfo = connector.DataInfo();
    if (!dataInfo)
        return;
    // Sub data is read once per node, and the load state then marks it loaded.
    if (connector.LoadState() != tlsChildrenLoaded) {
        dataInfo->ReadSubData(nullptr);
        connector.SetLoadState(tlsChildrenLoaded);
    }
    FireNotifications(tsmSelect, Node, dataInfo);
    // The source is tsoByUser only while the view has keyboard focus.
    DoTreeSelectItem(this, Node, dataInfo, true, nullptr, hasFocus() ? tsoByUser : tsoUnknown);
}

bool TQZCustomDataSystemTreeView::DoCanChangeFocus(TQZDataNode* OldNode, TQZDataNode* NewNode)
{
    bool allowed = true;
    if (FOnCanChangeFocus)
        FOnCanChangeFocus(this, OldNode, NewNode, allowed);
    return allowed;
}

void TQZCustomDataSystemTreeView::DoTreeSelectItem(QObject* Sender, TQZDataNode* Node, TQZDataInfo* ADataInfo,
                                                   bool ASelected, void* AUserData,
                                                   TQZSelectionsSource ASelSource)
{
    // The old node's focus state is cleared first, and FLastSelected changes only after
    // FOnTreeSelectItem runs, so the handler still sees the previous node there.
    if (!Node || Node == FLastSelected)
        return;
    if (FLastSelected)
        FocusStateChanged(false, FLastSelected);
    if (FOnTreeSelectItem)
        FOnTreeSelectItem(Sender, Node, ADataInfo, ASelected, AUserData, ASelSource);
    FLastSelected = Node;
    FocusStateChanged(true, Node);
}

void TQZCustomDataSystemTreeView::UpdateFocusState()
{
    FocusStateChanged(hasFocus(), nullptr);
}

void TQZCustomDataSystemTreeView::keyPressEvent(QKeyEvent* event)
{
    // Unmodified F5 redisplays when the focused data info supports refresh. The key is accepted
    // either way, so the base view never gets it.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        TQZDataInfo* dataInfo = FocusedDataInfo();
        if (dataInfo && dataInfo->GetSupportsRefresh())
            RunGuarded(this, [this] { DoRedisplayData(); });
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TQZCustomDataSystemTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TQZDataNode* node = NodeOfIndex(indexAt(pos));
    // A left click on a node's button toggles expansion and is consumed, so it neither selects nor
    // moves focus.
    if (event->button() == Qt::LeftButton && node && HitsButton(node, pos)) {
        SetExpandedNode(node, !IsExpandedNode(node));
        event->accept();
        return;
    }
    // Clicks on empty space are swallowed unless FAllowEmptySelection is set, so they cannot clear
    // the selection.
    if (!node && !FAllowEmptySelection) {
        event->accept();
        return;
    }
    // Records the node focused before a left press.
    if (event->button() == Qt::LeftButton)
        FTempFocusNode = FocusedNode();
    QTreeView::mousePressEvent(event);
}

void TQZCustomDataSystemTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    // While DragStore is set, the pending change stays flagged and is not processed here.
    if (FFocusChangePending && !DragStore) {
        FFocusChangePending = false;
        DeferFocusChange();
    }
}

void TQZCustomDataSystemTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // The select notification is fired again for the focused node, even when it is already the
    // handled one.
    TQZDataNode* focused = FocusedNode();
    if (TQZDataInfo* dataInfo = DataInfoOfNode(focused))
        RunGuarded(this, [&] { FireNotifications(tsmSelect, focused, dataInfo); });
}

bool TQZCustomDataSystemTreeView::HitsButton(TQZDataNode* ANode, const QPoint& APos) const
{
    return FPainter->ButtonHit(ANode, APos, visualRect(IndexOfNode(ANode)));
}

void TQZCustomDataSystemTreeView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    FocusStateChanged(true, nullptr);
}

void TQZCustomDataSystemTreeView::focusOutEvent(QFocusEvent* event)
{
    // Focus loss is reported before the base class handles it; focus gain is reported after.
    FocusStateChanged(false, nullptr);
    QTreeView::focusOutEvent(event);
}
