/*
 * Presents data info objects in a QTreeView through a TQZDataSystemModel of nodes, each bound to
 * its data info by a TQZDataInfoConnector, with drawing done by a TQZDataSystemPainter. In tree
 * mode one top-level node stands for the master data info, or its sub data when the first
 * structure is hidden, and children are built when a node opens. In list mode the master's sub
 * data become the top-level rows, and in grouped mode the top-level rows are group headers built
 * from FTempItems. Changes reach the view through DataInfoNotify for the master and
 * ConnectorNotify for each node, and both end in LoadChildren, SyncChildNodes, RefreshData or
 * RemoveNode. Views are linked by tree notifications: a select notification from a master view
 * sets this view's data info as a slave.
 */
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"

#include "controls/GuardedHandler.h"
#include "controls/data/QZDataInfoStore.h"
#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZDataSystemModel.h"
#include "controls/dataviews/TQZDataSystemPainter.h"
#include "core/QZSystemHelpers.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TQZDataImageList.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

// Wraps a member handler as a data notify event bound to the view; registration and unregistration
// build it the same way, so SameMethod-style matching can pair them.
TQZDataNotifyEvent ViewHandler(TQZCustomDataSystemTreeView* AView,
                               void (TQZCustomDataSystemTreeView::*AMethod)(TQZNotifyMode, void*,
                                                                            TQZDataInfo*, void*))
{
    return TQZDataNotifyEvent::bind(AView, AMethod);
}

} // namespace

TQZCustomDataSystemTreeView::TQZCustomDataSystemTreeView(QWidget* AOwner)
    : QTreeView(AOwner), FModel(new TQZDataSystemModel(*this)), FPainter(new TQZDataSystemPainter(*this)),
      FConnector(std::make_unique<TQZDataInfoConnector>(nullptr, this)), FIndent(ScaleToScreenDPI(18))
{
    // Rows are as tall as the tallest of three needs: a fixed minimum, an image plus a margin, and
    // a text line plus a margin. For example, with scaled values 18, 16+2 and 15+4, the height is
    // 19.
    FDefaultNodeHeight = std::max({ScaleToScreenDPI(18), DataImages().Height() + ScaleToScreenDPI(2),
                                   fontMetrics().height() + ScaleToScreenDPI(4)});
    setModel(FModel);
    setItemDelegate(FPainter);
    // Each node's indentation is its own; the painter draws buttons and lines.
    setIndentation(0);
    // With indentation 0 and no root decoration, Qt draws no branch area, so the painter has to
    // draw buttons and tree lines itself.
    setRootIsDecorated(false);
    // Row heights come from NodeHeight per node, so uniform rows cannot be assumed.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setHeaderHidden(true);
    header()->setSectionsClickable(true);
    CreateLineBrush();
    RegisterDragCursors();
    connect(this, &QTreeView::expanded, this, &TQZCustomDataSystemTreeView::NodeExpanded);
    connect(this, &QTreeView::collapsed, this, &TQZCustomDataSystemTreeView::NodeCollapsed);
    connect(header(), &QHeaderView::sectionResized, this, &TQZCustomDataSystemTreeView::HeaderSectionResized);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int ASection) { RunGuarded(this, [&] { SortByColumn(ASection); }); });
}

TQZCustomDataSystemTreeView::~TQZCustomDataSystemTreeView()
{
    // Focus is given up first, while the nodes and their data info still exist, so focus handlers
    // see a valid node state.
    FocusStateChanged(false, nullptr);
    // Detaching the master unregisters the view's handler and empties the root before the
    // connector is destroyed on the next line.
    SetDataInfoEx(nullptr, tdkMaster);
    FConnector.reset();
}

TQZDataInfo* TQZCustomDataSystemTreeView::SetNewDataInfo(std::unique_ptr<TQZDataInfo> Value)
{
    if (!Value)
        return nullptr;
    // TakeOver may hand back a data info that is already registered in place of the one passed in,
    // so only its result is used from here on.
    TQZDataInfo* taken = DataRegistrationList().TakeOver(std::move(Value));
    // Held by the lock until the view holds it or its registered twin.
    taken->Lock();
    SetDataInfoEx(taken, tdkMaster);
    taken->Unlock();
    // Returns the pointer the view now holds, which comes from registration and may differ from
    // taken.
    return FDataInfo;
}

// Swaps the master data info: the old one is torn down and unregistered, then the new one is
// registered. Depending on FAutoDisplay and AKind, it is either loaded at once or only its tree
// text is shown as the column title.
void TQZCustomDataSystemTreeView::SetDataInfoEx(TQZDataInfo* Value, TQZTreeDisplayKind AKind)
{
    // Locking before the old data info is let go keeps Value held even when it is the same object
    // as FDataInfo.
    if (Value)
        Value->Lock();
    // Groups and root nodes are cleared while FDataInfo is still set, so node teardown can still
    // reach it.
    if (FDataInfo) {
        ClearGroups();
        SetRootNodeCount(0);
        // The root connector lets go before the view's own handler, which may free the data info.
        FConnector->SetDataInfo(nullptr);
        TQZDataInfo* old = FDataInfo;
        // FDataInfo is cleared before unregistering, so any notification raised during
        // unregistration fails the DataInfo != FDataInfo check.
        FDataInfo = nullptr;
        UnregisterDataInfoNotify(old, this, ViewHandler(this, &TQZCustomDataSystemTreeView::DataInfoNotify));
    }
    // With a null Value nothing was locked, so returning here leaves no lock open.
    if (!Value)
        return;
    FDataInfo =
        RegisterDataInfoNotify(Value, this, ViewHandler(this, &TQZCustomDataSystemTreeView::DataInfoNotify));
    Value->Unlock();
    FConnector->SetDataInfo(FDataInfo);
    // Slave views always load their data, because a master view drives them. Other views load only
    // with auto display and otherwise wait for SetAutoDisplay or LoadChildren.
    if (FAutoDisplay || AKind == tdkSlave) {
        SetGroupIndexEx(FDataInfo->GetDefaultGroupIndex(), false);
        LoadChildren(nullptr, false, false);
    } else if (FColumns.empty()) {
        SetColumns({FDataInfo->GetTreeText()}, {viewport()->width()});
    } else {
        FColumns.front().Text = FDataInfo->GetTreeText();
        FModel->ColumnTextsChanged();
    }
}

void TQZCustomDataSystemTreeView::SetAutoDisplay(bool Value)
{
    // Repeating the same value does nothing, so it causes no second load.
    if (Value == FAutoDisplay)
        return;
    FAutoDisplay = Value;
    if (FAutoDisplay && FDataInfo)
        LoadChildren(nullptr, false, false);
}

TQZDataNode* TQZCustomDataSystemTreeView::RootNode() const
{
    return FModel->Root();
}

int TQZCustomDataSystemTreeView::RootNodeCount() const
{
    return int(FModel->Root()->Children.size());
}

QModelIndex TQZCustomDataSystemTreeView::IndexOfNode(TQZDataNode* ANode, int AColumn) const
{
    return FModel->IndexOf(ANode, AColumn);
}

TQZDataNode* TQZCustomDataSystemTreeView::NodeOfIndex(const QModelIndex& AIndex) const
{
    return FModel->NodeOf(AIndex);
}

TQZDataInfo* TQZCustomDataSystemTreeView::DataInfoOfNode(TQZDataNode* Node) const
{
    if (!Node || Node == FModel->Root() || !Node->Connector)
        return nullptr;
    return Node->Connector->DataInfo();
}

// Grows or shrinks the top level to ACount nodes. Only the nodes added beyond the old count are
// initialised; existing nodes keep their connectors.
void TQZCustomDataSystemTreeView::SetRootNodeCount(int ACount)
{
    TQZDataNode* root = FModel->Root();
    const int before = int(root->Children.size());
    FModel->SetChildCount(root, ACount);
    for (int i = before; i < ACount; ++i)
        InitNode(root, root->Children[std::size_t(i)].get());
}

// For a real node, re-reads its sub data unless NoReread is set, and syncs its children in tree
// mode. For null or the root, rebuilds the top level from the root connector's data info according
// to the display mode.
void TQZCustomDataSystemTreeView::LoadChildren(TQZDataNode* Node, bool NoReread, bool ForceRelease)
{
    if (Node && Node != FModel->Root()) {
        TQZDataInfo* dataInfo = DataInfoOfNode(Node);
        if (!dataInfo)
            return;
        if (!NoReread) {
            // ForceRelease drops the cached sub data first, so ReadSubData has to fetch them again
            // instead of reusing them.
            if (ForceRelease)
                dataInfo->ReleaseSubData(true);
            dataInfo->ReadSubData(nullptr);
        }
        if (FTreeDisplayMode == tdmTreeView) {
            SyncChildNodes(Node);
            DoTreeItemCountChanged();
        }
        return;
    }
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    if (!dataInfo)
        return;
    if (FTreeDisplayMode == tdmListView) {
        const TQZBusyCursor busy;
        dataInfo->ReadSubData(nullptr);
        // Grouping needs all three: the view allows it, the data can be grouped, and a group
        // column is chosen. Otherwise the plain list is used.
        if (FCanGroup && dataInfo->GetSubDataGroupable() && FGroupIndex >= 0) {
            BuildGroupedList();
            return;
        }
        // The list header is rebuilt only when the row count changes; with an equal count the rows
        // are just reinitialised.
        if (dataInfo->GetSubDataCount() != RootNodeCount()) {
            BuildListHeader();
            SetRootNodeCount(dataInfo->GetSubDataCount());
        }
        ReinitChildren(FModel->Root());
        DoTreeItemCountChanged();
    } else {
        if (FColumns.empty())
            BuildSingleColumnHeader();
        const bool hideFirst = FHideFirstStructure && dataInfo->DisplayMode() == dmStructure;
        if (hideFirst)
            dataInfo->ReadSubData(nullptr);
        // In tree mode the top level holds one node for the master itself, unless the first
        // structure level is hidden; then the master's sub data become the top-level nodes.
        SetRootNodeCount(hideFirst ? dataInfo->GetSubDataCount() : 1);
    }
    // An empty top level always falls back to the single-column header.
    if (RootNodeCount() == 0)
        BuildSingleColumnHeader();
}

// Binds a new or reused node to its data info according to the mode: a group header, a grouped
// item, the master itself, or the parent's sub data at the node's index. It then sets HasChildren,
// visibility and the initial expansion.
void TQZCustomDataSystemTreeView::InitNode(TQZDataNode* AParent, TQZDataNode* ANode)
{
    const bool topLevel = AParent == FModel->Root();
    const TQZDataInfoConnector* parentConnector = topLevel ? FConnector.get() : AParent->Connector.get();
    // Nodes under a parent that has neither data info nor group header stay unbound.
    if (!parentConnector || (!parentConnector->DataInfo() && !parentConnector->GroupHeaderNode()))
        return;
    if (!ANode->Connector)
        ANode->Connector = std::make_unique<TQZDataInfoConnector>(ANode, this);
    TQZDataInfoConnector& connector = *ANode->Connector;
    bool startExpanded = false;
    // A reused connector may still be a group header from an earlier grouped build, so the header
    // state is cleared unless this node is one.
    if (!FGroupedMode || !topLevel)
        connector.ClearGroupHeader();
    if (FGroupedMode && topLevel) {
        // Group header nodes index FTempItems by their own row; grouped items index by their
        // parent's row and then by their own.
        const TQZInternalGroupItem& group = FTempItems[std::size_t(ANode->Index)];
        connector.MakeGroupHeader(group.GroupValue, group.GroupDisplay);
        ANode->HasChildren = true;
        startExpanded = true;
    } else if (FGroupedMode) {
        const TQZInternalGroupItem& group = FTempItems[std::size_t(AParent->Index)];
        connector.SetDataInfo(group.Items[std::size_t(ANode->Index)]);
        ANode->HasChildren = false;
    } else if (FTreeDisplayMode == tdmTreeView && topLevel &&
               !(FHideFirstStructure && FDataInfo->DisplayMode() == dmStructure)) {
        connector.SetDataInfo(FDataInfo);
    } else {
        TQZDataInfo* dataInfo = parentConnector->DataInfo()->GetSubData(ANode->Index);
        connector.SetDataInfo(dataInfo);
        if (!dataInfo)
            return;
        // A nested node opens on its own only when its parent is already open and its data info
        // asks for auto expansion.
        startExpanded = !topLevel && IsExpandedNode(AParent) && dataInfo->AutoExpand();
    }
    TQZDataInfo* dataInfo = connector.DataInfo();
    if (FTreeDisplayMode == tdmTreeView && dataInfo) {
        ANode->HasChildren = dataInfo->GetSubDataCountPreview() > 0;
        // In tree mode, top-level nodes that have children always start open.
        startExpanded = startExpanded || (topLevel && ANode->HasChildren);
    }
    if (dataInfo)
        ShowHideNode(ANode, dataInfo->GetVisible());
    if (startExpanded)
        SetExpandedNode(ANode, true);
}

// Re-binds every built node below ANode without changing the node count. It recurses only into
// children that were already built, and each call signals AllChanged to the model.
void TQZCustomDataSystemTreeView::ReinitChildren(TQZDataNode* ANode)
{
    for (const auto& child : ANode->Children) {
        InitNode(ANode, child.get());
        // Unbuilt subtrees are skipped; they are bound when they are first opened.
        if (child->ChildrenInitialized && !child->Children.empty())
            ReinitChildren(child.get());
    }
    FModel->AllChanged();
}

// Builds ANode's children on first need. A group header takes its count from its FTempItems entry,
// and any other node reads its data info's sub data. The connector is then marked as having its
// children loaded.
void TQZCustomDataSystemTreeView::InitChildren(TQZDataNode* ANode)
{
    TQZDataInfoConnector* connector = ANode->Connector.get();
    int count = 0;
    if (connector && connector->GroupHeaderNode()) {
        count = int(FTempItems[std::size_t(ANode->Index)].Items.size());
    } else if (TQZDataInfo* dataInfo = DataInfoOfNode(ANode)) {
        dataInfo->ReadSubData(nullptr);
        count = dataInfo->GetSubDataCount();
    }
    FModel->SetChildCount(ANode, count);
    for (const auto& child : ANode->Children)
        InitNode(ANode, child.get());
    if (connector)
        connector->SetLoadState(tlsChildrenLoaded);
}

// Called as a node is destroyed. Each pointer the view keeps to a node is cleared if it points to
// ANode, so none is left dangling, and the connector lets go of its data info.
void TQZCustomDataSystemTreeView::NodeFreed(TQZDataNode* ANode)
{
    if (ANode == FLastSelected) {
        // Focus is dropped through FocusStateChanged before the pointer is cleared, so listeners
        // still receive the node that lost focus.
        FocusStateChanged(false, ANode);
        FLastSelected = nullptr;
    }
    if (ANode == FTempFocusNode)
        FTempFocusNode = nullptr;
    if (ANode == FDoFocusNode)
        FDoFocusNode = nullptr;
    if (ANode == FDropTargetNode)
        FDropTargetNode = nullptr;
    if (ANode->Connector)
        ANode->Connector->SetDataInfo(nullptr);
}

// After a node opens, each child whose data info asks for auto expansion is opened too. Because
// this also runs for those children, auto expansion cascades down the tree.
void TQZCustomDataSystemTreeView::NodeExpanded(const QModelIndex& AIndex)
{
    TQZDataNode* node = NodeOfIndex(AIndex);
    if (!node)
        return;
    for (const auto& child : node->Children) {
        if (NodeAutoExpands(child.get()))
            SetExpandedNode(child.get(), true);
    }
}

void TQZCustomDataSystemTreeView::NodeCollapsed(const QModelIndex& AIndex)
{
    TQZDataNode* node = NodeOfIndex(AIndex);
    if (!FAutoFreeOnCollapse || !node || !node->ChildrenInitialized)
        return;
    // The children are made again when the node opens.
    FModel->SetChildCount(node, 0);
    node->ChildrenInitialized = false;
    if (node->Connector)
        node->Connector->SetLoadState(tlsNoChildren);
}

bool TQZCustomDataSystemTreeView::NodeAutoExpands(TQZDataNode* Node)
{
    TQZDataInfo* dataInfo = DataInfoOfNode(Node);
    return dataInfo && dataInfo->AutoExpand();
}

// Makes Node's children, or the top level when Node is null, match its data info's current sub
// data in order. Existing nodes are reused, missing ones are inserted and surplus ones are
// dropped.
void TQZCustomDataSystemTreeView::SyncChildNodes(TQZDataNode* Node)
{
    TQZDataNode* node = Node ? Node : FModel->Root();
    TQZDataInfo* dataInfo = Node ? DataInfoOfNode(Node) : FConnector->DataInfo();
    if (!dataInfo)
        return;
    // A grouped top level cannot be matched row by row, so it is rebuilt completely.
    if (!Node && FGroupedMode) {
        BuildGroupedList();
        return;
    }
    if (Node && !node->ChildrenInitialized) {
        // Children not made yet follow when the node opens.
        node->HasChildren = dataInfo->GetSubDataCountPreview() > 0;
        FModel->NodeChanged(node);
        return;
    }
    const int count = dataInfo->GetSubDataCount();
    TQZDataNode* lastPlaced = nullptr;
    // Each sub data item is searched for only past the last placed node and then moved to directly
    // after it. For example, children [A,B,C] and sub data [B,A]: B is found at 1 and moved to 0,
    // giving [B,A,C]; A is then found at 1 and stays; the count is then cut to 2, which drops C.
    for (int i = 0; i < count; ++i) {
        TQZDataInfo* subData = dataInfo->GetSubData(i);
        const int start = lastPlaced ? lastPlaced->Index + 1 : 0;
        TQZDataNode* found = nullptr;
        for (std::size_t j = std::size_t(start); j < node->Children.size(); ++j) {
            if (DataInfoOfNode(node->Children[j].get()) == subData) {
                found = node->Children[j].get();
                break;
            }
        }
        if (!found) {
            found = FModel->InsertNode(node, start);
            InitNode(node, found);
        } else if (found->Index != start) {
            FModel->MoveNode(found, start);
        }
        lastPlaced = found;
    }
    // Everything after the last placed node has no matching sub data and is removed. With no sub
    // data the count becomes 0.
    FModel->SetChildCount(node, lastPlaced ? lastPlaced->Index + 1 : 0);
    if (node != FModel->Root()) {
        node->HasChildren = !node->Children.empty();
        FModel->NodeChanged(node);
    }
}

QString TQZCustomDataSystemTreeView::NodeText(TQZDataNode* ANode, int AColumn) const
{
    // Group headers and negative columns give empty text here; the painter is left to draw group
    // headers.
    if (!ANode || !ANode->Connector || ANode->Connector->GroupHeaderNode() || AColumn < 0)
        return QString();
    if (!FConnector->DataInfo())
        return QString();
    TQZDataInfo* dataInfo = ANode->Connector->DataInfo();
    if (!dataInfo)
        return QStringLiteral("datainfo not assigned");
    // Structure nodes show their tree text in the first column; other columns, and all columns of
    // non-structure nodes, come from the list columns.
    if (dataInfo->DisplayMode() == dmStructure)
        return AColumn == 0 ? dataInfo->GetTreeText() : dataInfo->GetListColumns(AColumn);
    return dataInfo->GetListColumns(AColumn);
}

// Handles a notification about one node's data info and maps each mode to a redisplay, a child
// reload, a removal with a new focus target, a resync or a selection change.
void TQZCustomDataSystemTreeView::ConnectorNotify(TQZDataInfoConnector& AConnector, TQZNotifyMode ANotifyMode,
                                                  void* AUserData)
{
    TQZDataNode* node = AConnector.Node();
    TQZDataInfo* dataInfo = AConnector.DataInfo();
    switch (ANotifyMode) {
    case nmChanged:
    case nmStatusChanged:
        AConnector.FillDisplayStyle();
        if (dataInfo && FTreeDisplayMode == tdmTreeView && !node->ChildrenInitialized)
            node->HasChildren = dataInfo->GetSubDataCountPreview() > 0;
        if (dataInfo)
            ShowHideNode(node, dataInfo->GetVisible());
        AdjustNodeHeight(node);
        break;
    case nmAddedChild:
    case nmRemovedChild:
        LoadChildren(node, true, false);
        break;
    case nmRemoved: {
        // The successor is chosen before removal: the previous sibling, then the next sibling,
        // then the parent unless it is the root. None is chosen during a bulk delete.
        const bool focused = FocusedNode() == node;
        TQZDataNode* successor = nullptr;
        if (!FBulkDelete) {
            successor = node->PreviousSibling();
            if (!successor)
                successor = node->NextSibling();
            if (!successor && node->Parent != FModel->Root())
                successor = node->Parent;
        }
        // FInFocusChange stays set while the current index is cleared and the node is removed,
        // covering the focus changes these steps cause.
        FInFocusChange = true;
        if (focused)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        RemoveNode(node);
        FInFocusChange = false;
        // The successor is selected only if the removed node had focus and AUserData is not the
        // marker value 1.
        if (focused && successor && AUserData != reinterpret_cast<void*>(quintptr(1)))
            SelectNode(successor, nullptr);
        break;
    }
    case nmRefreshDisplay:
        if (FTreeDisplayMode == tdmTreeView) {
            RefreshData(false, node);
            // The marker value 128 in AUserData also opens the node after its refresh.
            if (AUserData == reinterpret_cast<void*>(quintptr(128)))
                SetExpandedNode(node, true);
        }
        break;
    case nmReloadParent:
        LoadChildren(node, false, true);
        break;
    case nmSortSequenceChanged:
        SyncChildNodes(node);
        break;
    case nmSetSelection:
        SetStoreSelection(static_cast<TQZDataInfoStore*>(AUserData));
        break;
    default:
        break;
    }
}

// Handles notifications about the master data info only; notifications for any other data info are
// ignored.
void TQZCustomDataSystemTreeView::DataInfoNotify(TQZNotifyMode ANotifyMode, void*, TQZDataInfo* DataInfo,
                                                 void* AUserData)
{
    if (DataInfo != FDataInfo)
        return;
    // Bits above the low seven are cleared, so modes that differ only in higher bits fall into the
    // same case.
    switch (TQZNotifyMode(ANotifyMode & 0x7F)) {
    case nmAddedChild:
    case nmRemovedChild:
        LoadChildren(nullptr, false, false);
        break;
    case nmRemoved:
        // When the master is removed, the view detaches it completely.
        SetDataInfoEx(nullptr, tdkMaster);
        break;
    case nmRefreshDisplay:
    case nmReload:
        // Sub data are re-read only when AUserData is the marker value 193.
        RefreshData(AUserData == reinterpret_cast<void*>(quintptr(193)), nullptr);
        break;
    case nmSortSequenceChanged:
        // In tree mode the children of the single top-level node are synced, unless AUserData is
        // the marker -2. Otherwise, and in list mode, the top level is synced.
        if (FTreeDisplayMode == tdmTreeView && AUserData != reinterpret_cast<void*>(qintptr(-2)))
            SyncChildNodes(FModel->Root()->FirstChild());
        else
            SyncChildNodes(nullptr);
        break;
    default:
        break;
    }
}

// Redisplays without animation. In tree mode it syncs Node, or the focused node when Node is null.
// In list mode it rebuilds the top level from the root data info. Each push is matched by a pop on
// both return paths.
void TQZCustomDataSystemTreeView::RefreshData(bool Reread, TQZDataNode* Node)
{
    PushAnimationState(false);
    if (FTreeDisplayMode == tdmTreeView) {
        TQZDataNode* node = Node ? Node : FocusedNode();
        if (TQZDataInfo* dataInfo = DataInfoOfNode(node)) {
            if (Reread) {
                dataInfo->ReleaseSubData(true);
                dataInfo->ReadSubData(nullptr);
            }
            SyncChildNodes(node);
        }
        PopAnimationState();
        return;
    }
    TQZDataInfo* dataInfo = FConnector->DataInfo();
    if (dataInfo) {
        if (Reread) {
            dataInfo->ReleaseSubData(true);
            dataInfo->ReadSubData(nullptr);
        }
        if (FCanGroup && dataInfo->GetSubDataGroupable() && FGroupIndex >= 0) {
            BuildGroupedList();
        } else {
            const int preview = dataInfo->GetSubDataCountPreview();
            if (preview != RootNodeCount()) {
                // The header follows the transitions of the row count. When rows drop to none, the
                // single-column header is used; when rows appear from none, the list header is
                // built. For example, going from 0 rows to 5 builds the list header and then 5
                // nodes.
                if (RootNodeCount() > 0 && preview == 0)
                    BuildSingleColumnHeader();
                else if (RootNodeCount() == 0)
                    BuildListHeader();
                SetRootNodeCount(preview);
            }
            ReinitChildren(FModel->Root());
        }
    }
    PopAnimationState();
}

// Re-reads the data, then asks the focused data info in tree mode, or the master in list mode, to
// send a refresh notification to all of its listeners.
void TQZCustomDataSystemTreeView::DoRedisplayData()
{
    RefreshData(true, nullptr);
    TQZDataInfo* target = FTreeDisplayMode == tdmTreeView ? FocusedDataInfo() : FDataInfo;
    if (target)
        target->RefreshAll(nmRefreshDisplay, nullptr);
}

void TQZCustomDataSystemTreeView::DoRefreshDisplay()
{
    if (FOnRefreshDisplay)
        FOnRefreshDisplay(this, FocusedNode(), FocusedDataInfo(), nullptr);
}

void TQZCustomDataSystemTreeView::DoTreeItemCountChanged()
{
    if (FOnTreeItemCountChanged)
        FOnTreeItemCountChanged(this);
}

// Applies visibility again to every built node, depth first. Painting is off during the walk, so
// the view repaints once and not once per row.
void TQZCustomDataSystemTreeView::UpdateHiddenNodes()
{
    const std::function<void(TQZDataNode*)> update = [&](TQZDataNode* node) {
        for (const auto& child : node->Children) {
            if (TQZDataInfo* dataInfo = DataInfoOfNode(child.get()))
                ShowHideNode(child.get(), dataInfo->GetVisible());
            update(child.get());
        }
    };
    setUpdatesEnabled(false);
    update(FModel->Root());
    setUpdatesEnabled(true);
}

// Saves the current animation flag on a stack before setting the new one, so nested calls unwind
// in order through PopAnimationState.
void TQZCustomDataSystemTreeView::PushAnimationState(bool Animations)
{
    FAnimationStates.push_back(isAnimated());
    setAnimated(Animations);
}

void TQZCustomDataSystemTreeView::PopAnimationState()
{
    // An unmatched pop leaves the animation flag as it is.
    if (FAnimationStates.empty())
        return;
    setAnimated(FAnimationStates.back());
    FAnimationStates.pop_back();
}

bool TQZCustomDataSystemTreeView::IsExpandedNode(TQZDataNode* ANode) const
{
    return ANode && ANode != FModel->Root() && isExpanded(IndexOfNode(ANode));
}

void TQZCustomDataSystemTreeView::SetExpandedNode(TQZDataNode* ANode, bool Value)
{
    if (!ANode || ANode == FModel->Root())
        return;
    // Qt fetches a closed node's children only at its next layout; callers expect them now.
    const QModelIndex index = IndexOfNode(ANode);
    if (Value && FModel->canFetchMore(index))
        FModel->fetchMore(index);
    setExpanded(index, Value);
}

bool TQZCustomDataSystemTreeView::IsHiddenNode(TQZDataNode* ANode) const
{
    return ANode && ANode->Parent && isRowHidden(ANode->Index, IndexOfNode(ANode->Parent));
}

void TQZCustomDataSystemTreeView::ShowHideNode(TQZDataNode* ANode, bool Visible)
{
    // A row is hidden only when its data info is invisible and hidden nodes are not shown.
    if (ANode && ANode->Parent)
        setRowHidden(ANode->Index, IndexOfNode(ANode->Parent), !(Visible || FShowHiddenNodes));
}

// Signals the node as changed and schedules a new layout, because rows are not of uniform height
// and Qt must measure them again.
void TQZCustomDataSystemTreeView::AdjustNodeHeight(TQZDataNode* ANode)
{
    FModel->NodeChanged(ANode);
    scheduleDelayedItemsLayout();
}

int TQZCustomDataSystemTreeView::NodeHeight(TQZDataNode* ANode) const
{
    return FPainter->MeasureNode(ANode) + ExtraNodeHeight(ANode);
}

void TQZCustomDataSystemTreeView::RemoveNode(TQZDataNode* ANode)
{
    if (ANode && ANode != FModel->Root())
        FModel->RemoveNode(ANode);
}

// Opens every node that has children or might have them, building unbuilt children so that the
// walk reaches the whole tree. On large data this may read every level.
void TQZCustomDataSystemTreeView::ExpandAll()
{
    const std::function<void(TQZDataNode*)> expandBelow = [&](TQZDataNode* node) {
        for (std::size_t i = 0; i < node->Children.size(); ++i) {
            TQZDataNode* child = node->Children[i].get();
            if (!child->HasChildren && child->Children.empty())
                continue;
            SetExpandedNode(child, true);
            // Opening may already have built the children through fetchMore, so the flag is
            // checked after expanding.
            if (!child->ChildrenInitialized)
                InitChildren(child);
            expandBelow(child);
        }
    };
    expandBelow(FModel->Root());
}

// Closes every open node in ANode's top-level branch except ANode's ancestors, and then closes
// ANode itself, so ANode stays in view with its subtree folded. Other top-level branches are left
// as they are.
void TQZCustomDataSystemTreeView::CollapseAllButMe(TQZDataNode* ANode)
{
    if (!ANode || ANode == FModel->Root()) {
        collapseAll();
        return;
    }
    QSet<TQZDataNode*> keep;
    for (TQZDataNode* ancestor = ANode->Parent; ancestor && ancestor != FModel->Root();
         ancestor = ancestor->Parent)
        keep.insert(ancestor);
    TQZDataNode* top = ANode;
    while (top->Parent != FModel->Root())
        top = top->Parent;
    const std::function<void(TQZDataNode*)> collapseBelow = [&](TQZDataNode* node) {
        // Children are closed before their parents, and siblings from last to first.
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) {
            collapseBelow(it->get());
            if (!keep.contains(it->get()) && it->get() != ANode && IsExpandedNode(it->get()))
                SetExpandedNode(it->get(), false);
        }
    };
    setUpdatesEnabled(false);
    collapseBelow(top);
    if (IsExpandedNode(ANode))
        SetExpandedNode(ANode, false);
    setUpdatesEnabled(true);
}

QString TQZCustomDataSystemTreeView::GetNodeDebugInfo(TQZDataNode* ANode) const
{
    if (!ANode)
        return QStringLiteral("(empty node)");
    QString text = NodeText(ANode, 0);
    if (TQZDataInfo* dataInfo = DataInfoOfNode(ANode))
        text += QStringLiteral("  (DI: ") + dataInfo->Bookmark() + QLatin1Char(')');
    if (ANode == FocusedNode())
        text += QStringLiteral("  (focused)");
    if (IsSelected(ANode))
        text += QStringLiteral("  (selected)");
    return text;
}

// Counts indentation steps above ANode, excluding the root. An ancestor without a data info, such
// as a group header, always adds a step; one with a data info adds a step only if IncrementIndent
// is set. For example, an item under a group header has level 1.
int TQZCustomDataSystemTreeView::NodeLevel(TQZDataNode* ANode) const
{
    int level = 0;
    for (TQZDataNode* ancestor = ANode ? ANode->Parent : nullptr; ancestor && ancestor != FModel->Root();
         ancestor = ancestor->Parent) {
        TQZDataInfo* dataInfo = DataInfoOfNode(ancestor);
        if (!dataInfo || dataInfo->IncrementIndent())
            ++level;
    }
    return level;
}

void TQZCustomDataSystemTreeView::SetShowHiddenNodes(bool Value)
{
    FShowHiddenNodes = Value;
    UpdateHiddenNodes();
}

void TQZCustomDataSystemTreeView::SetHiddenNodesFontColor(rv::TColor Value)
{
    FHiddenNodesFontColor = Value;
    UpdateHiddenNodes();
}

void TQZCustomDataSystemTreeView::SetHiddenNodesFontName(const QString& Value)
{
    FHiddenNodesFontName = Value;
    UpdateHiddenNodes();
}

void TQZCustomDataSystemTreeView::SetHotTrack(bool Value)
{
    FHotTrack = Value;
    setMouseTracking(Value);
    viewport()->setAttribute(Qt::WA_Hover, Value);
}

// Registers a callback for a sync mode. A callback already registered for the same mode and method
// is ignored, so repeated linking does not make it fire twice.
void TQZCustomDataSystemTreeView::AddNotification(QObject* AOwner, const TQZTreeNotificationEvent& AProc,
                                                  TQZTreeSyncMode AMode)
{
    for (const Notification& entry : FTreeNotifications) {
        if (entry.Mode == AMode && SameMethod(entry.Proc, AProc))
            return;
    }
    FTreeNotifications.push_back({AMode, AProc, AOwner});
}

void TQZCustomDataSystemTreeView::AddMasterSelectNotification(IQZTreeNotifier& ANotifier)
{
    AddNotification(ANotifier.GetNotifierComponent(), ANotifier.GetNotificationEvent(), tsmSelect);
}

void TQZCustomDataSystemTreeView::RemoveNotifications(QObject* AOwner)
{
    // Drops every callback registered under AOwner, in every mode.
    std::erase_if(FTreeNotifications, [AOwner](const Notification& entry) { return entry.Owner == AOwner; });
}

TQZTreeNotificationEvent TQZCustomDataSystemTreeView::GetNotificationEvent()
{
    return TQZTreeNotificationEvent::bind(this, &TQZCustomDataSystemTreeView::DoNotification);
}

// Reacts to another view's notification: a select sets the sent data info as this view's slave
// data, and a redisplay refreshes the view without re-reading.
void TQZCustomDataSystemTreeView::DoNotification(QObject*, TQZTreeSyncMode AMode, TQZDataNode*,
                                                 TQZDataInfo* ADataInfo)
{
    if (AMode == tsmSelect)
        SetDataInfoEx(ADataInfo, tdkSlave);
    else if (AMode == tsmRedisplay)
        RefreshData(false, nullptr);
}

void TQZCustomDataSystemTreeView::FireNotifications(TQZTreeSyncMode AMode, TQZDataNode* ANode,
                                                    TQZDataInfo* ADataInfo)
{
    // Entries of owners that are gone are dropped first.
    std::erase_if(FTreeNotifications, [](const Notification& entry) { return entry.Owner.isNull(); });
    // Callbacks run over a copy, so a callback that adds or removes notifications does not disturb
    // the loop.
    const std::vector<Notification> entries = FTreeNotifications;
    for (const Notification& entry : entries) {
        if (entry.Mode == AMode && entry.Owner)
            entry.Proc(this, AMode, ANode, ADataInfo);
    }
}

// Links a second view to follow this one. Any earlier bound view's callbacks are dropped, the new
// view's select callback is registered, and it is sent the first top-level node's data info at
// once.
void TQZCustomDataSystemTreeView::SetBoundTreeView(TQZCustomDataSystemTreeView* Value)
{
    if (Value == FBoundTreeView)
        return;
    if (FBoundTreeView)
        RemoveNotifications(FBoundTreeView);
    FBoundTreeView = Value;
    if (!Value)
        return;
    AddMasterSelectNotification(*Value);
    TQZDataNode* first = FModel->Root()->FirstChild();
    FireNotifications(tsmSelect, first, DataInfoOfNode(first));
}
