#pragma once

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataSystemTypes.h"
#include "controls/dataviews/TQZDataInfoConnector.h"
#include "controls/dataviews/TQZDataSystemNode.h"
#include "core/QZBoundHandler.h"
#include "core/delphi/Exceptions.h"

#include <QBrush>
#include <QPointer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

class TQZDataInfoStore;
class TQZDataInfoStringEditLink;
class TQZDataSystemModel;
class TQZDataSystemPainter;

// What a view asks of its data info (tree or list), who showed a data info and where a
// selection came from.
enum TQZTreeDisplayMode
{
    tdmTreeView,
    tdmListView
};

enum TQZTreeDisplayKind
{
    tdkMaster,
    tdkSlave
};

enum TQZTreeSyncMode
{
    tsmLoad,
    tsmSelect,
    tsmSort,
    tsmRedisplay
};

enum TQZSelectionsSource
{
    tsoUnknown,
    tsoByUser,
    tsoExternal
};

using TQZTreeSelectItemEvent =
    std::function<void(QObject* Sender, TQZDataNode* Node, TQZDataInfo* ADataInfo, bool ASelected,
                       void* AUserData, TQZSelectionsSource ASelSource)>;
// Bound handlers: two entries are the same when they run the same method.
using TQZTreeNotificationEvent = TQZBoundHandler<void(QObject* Sender, TQZTreeSyncMode AMode,
                                                      TQZDataNode* SourceNode, TQZDataInfo* ADataInfo)>;
using TQZTreeRefreshDisplayEvent =
    std::function<void(QObject* Sender, TQZDataNode* Node, TQZDataInfo* ADataInfo, void* AUserData)>;
using TQZCanChangeFocusEvent =
    std::function<void(QObject* Sender, TQZDataNode* OldNode, TQZDataNode* NewNode, bool& Allowed)>;

// A view that follows another's selection hands this out.
class IQZTreeNotifier
{
public:
    virtual ~IQZTreeNotifier() = default;
    virtual TQZTreeNotificationEvent GetNotificationEvent() = 0;
    virtual QObject* GetNotifierComponent() = 0;
};

// The view's failures a caller sees.
class EQZTreeException : public EQZException
{
public:
    using EQZException::EQZException;
};

// One group of a grouped list: its value, caption and rows.
struct TQZInternalGroupItem
{
    std::vector<TQZDataInfo*> Items;
    delphi::Variant GroupValue;
    QString GroupDisplay;
};

// A tree or list of data infos on a QTreeView over a model of its own: one connector per
// node follows the node's data info, loading is lazy (the model fetches children when a
// node opens), and notifications move, insert and remove rows in place so that expansion
// and selection stay. Rows are drawn by the view's painter; data infos are dragged
// between views through the process-wide DragStore.
class TQZCustomDataSystemTreeView : public QTreeView, public IQZTreeNotifier
{
public:
    explicit TQZCustomDataSystemTreeView(QWidget* AOwner = nullptr);
    ~TQZCustomDataSystemTreeView() override;

    // Binding.
    TQZDataInfo* DataInfo() const { return FDataInfo; }
    void SetDataInfo(TQZDataInfo* Value) { SetDataInfoEx(Value, tdkMaster); }
    // A new data info: the view holds it (or its registered twin) from now on.
    TQZDataInfo* SetNewDataInfo(std::unique_ptr<TQZDataInfo> Value);
    void SetDataInfoEx(TQZDataInfo* Value, TQZTreeDisplayKind AKind);
    TQZDataInfoConnector& RootConnector() const { return *FConnector; }
    TQZTreeDisplayMode TreeDisplayMode() const { return FTreeDisplayMode; }
    void SetTreeDisplayMode(TQZTreeDisplayMode Value) { FTreeDisplayMode = Value; }
    bool AutoDisplay() const { return FAutoDisplay; }
    void SetAutoDisplay(bool Value);
    bool HideFirstStructure() const { return FHideFirstStructure; }
    void SetHideFirstStructure(bool Value) { FHideFirstStructure = Value; }
    bool BulkDelete() const { return FBulkDelete; }
    void SetBulkDelete(bool Value) { FBulkDelete = Value; }
    bool AlwaysShowColumns() const { return FAlwaysShowColumns; }
    void SetAlwaysShowColumns(bool Value) { FAlwaysShowColumns = Value; }

    // Nodes.
    TQZDataNode* RootNode() const;
    int RootNodeCount() const;
    TQZDataNode* FocusedNode() const;
    void SetFocusedNode(TQZDataNode* ANode);
    TQZDataInfo* FocusedDataInfo() const { return DataInfoOfNode(FocusedNode()); }
    void SetFocusedDataInfo(TQZDataInfo* Value);
    bool IsSelected(TQZDataNode* ANode) const;
    void SetSelected(TQZDataNode* ANode, bool Value);
    bool IsExpandedNode(TQZDataNode* ANode) const;
    void SetExpandedNode(TQZDataNode* ANode, bool Value);
    bool IsHiddenNode(TQZDataNode* ANode) const;
    QModelIndex IndexOfNode(TQZDataNode* ANode, int AColumn = 0) const;
    TQZDataNode* NodeOfIndex(const QModelIndex& AIndex) const;
    virtual TQZDataInfo* DataInfoOfNode(TQZDataNode* Node) const;
    virtual TQZDataNode* NodeOfDataInfo(TQZDataInfo* ADataInfo, bool ExpandIfNeccessary);
    virtual bool NodeExists(TQZDataNode* ANode) const;
    virtual void SelectNode(TQZDataNode* ANode, TQZDataInfo* ADataInfo);
    virtual void RemoveNode(TQZDataNode* ANode);
    virtual void ShowHideNode(TQZDataNode* ANode, bool Visible);
    virtual void AdjustNodeHeight(TQZDataNode* ANode);
    bool IsEmpty() const { return RootNodeCount() == 0; }
    void ExpandAll();
    void CollapseAllButMe(TQZDataNode* ANode);
    QString GetNodeDebugInfo(TQZDataNode* ANode) const;
    // The text of a cell as the view shows it.
    QString NodeText(TQZDataNode* ANode, int AColumn) const;
    // The node's height as the painter measures it.
    int NodeHeight(TQZDataNode* ANode) const;
    int DefaultNodeHeight() const { return FDefaultNodeHeight; }

    // Selections.
    TQZDataInfoArray GetSelectedDataInfos(bool IncludeChildren) const;
    std::unique_ptr<TQZDataInfoStore> CreateStoreFromSelection(bool IncludeChildren) const;
    void SetStoreSelection(TQZDataInfoStore* ASelection);
    virtual void AutoSelectFirst(bool AAutoSelectFirst);

    // Loading and refreshing.
    virtual void RefreshData(bool Reread, TQZDataNode* Node);
    virtual void SyncChildNodes(TQZDataNode* Node);
    void ClearUnusedNodes(TQZDataNode* ANode) { SyncChildNodes(ANode); }
    virtual void DoRedisplayData();
    virtual void RebuildHeader();
    virtual void UpdateHiddenNodes();
    void PushAnimationState(bool Animations);
    void PopAnimationState();

    // Columns, sorting and grouping.
    int ColumnCount() const { return int(FColumns.size()); }
    QString ColumnText(int AIndex) const;
    bool CanGroup() const { return FCanGroup; }
    void SetCanGroup(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { SetGroupIndexEx(Value, true); }
    bool GroupedMode() const { return FGroupedMode; }
    const std::vector<TQZInternalGroupItem>& Groups() const { return FTempItems; }
    int SortColumn() const { return FSortColumn; }
    TQZSortDirection SortDirection() const { return FSortDirection; }
    // Sorts by the column; the same column again turns the direction round.
    void SortByColumn(int AColumn);
    void DoSort();

    // Painting settings.
    bool ShowHiddenNodes() const { return FShowHiddenNodes; }
    void SetShowHiddenNodes(bool Value);
    rv::TColor HiddenNodesFontColor() const { return FHiddenNodesFontColor; }
    void SetHiddenNodesFontColor(rv::TColor Value);
    const QString& HiddenNodesFontName() const { return FHiddenNodesFontName; }
    void SetHiddenNodesFontName(const QString& Value);
    bool DoDrawMarkTextButton() const { return FDoDrawMarkTextButton; }
    void SetDoDrawMarkTextButton(bool Value) { FDoDrawMarkTextButton = Value; }
    bool AllowEmptySelection() const { return FAllowEmptySelection; }
    void SetAllowEmptySelection(bool Value) { FAllowEmptySelection = Value; }
    bool ShowRoot() const { return FShowRoot; }
    bool ShowTreeLines() const { return FShowTreeLines; }
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    int Indent() const { return FIndent; }
    // The left edge of the main text, remembered while rows are painted.
    int MainTextIndent() const { return FMainTextIndent; }
    void SetMainTextIndent(int Value) { FMainTextIndent = Value; }
    const QBrush& LineDottedBrush() const { return FLineDottedBrush; }
    TQZDataNode* DropTargetNode() const { return FDropTargetNode; }
    TQZDropMode DropTargetMode() const { return FDropTargetMode; }
    // The indentation levels before the node's button: one per ancestor that adds one.
    int NodeLevel(TQZDataNode* ANode) const;

    // Notifications between views.
    void AddNotification(QObject* AOwner, const TQZTreeNotificationEvent& AProc, TQZTreeSyncMode AMode);
    void AddMasterSelectNotification(IQZTreeNotifier& ANotifier);
    void RemoveNotifications(QObject* AOwner);
    void DoNotification(QObject* Sender, TQZTreeSyncMode AMode, TQZDataNode* SourceNode,
                        TQZDataInfo* ADataInfo);
    TQZTreeNotificationEvent GetNotificationEvent() override;
    QObject* GetNotifierComponent() override { return this; }
    TQZCustomDataSystemTreeView* BoundTreeView() const { return FBoundTreeView; }
    void SetBoundTreeView(TQZCustomDataSystemTreeView* Value);

    // Events.
    void SetOnTreeSelectItem(TQZTreeSelectItemEvent Value) { FOnTreeSelectItem = std::move(Value); }
    void SetOnTreeItemCountChanged(std::function<void(QObject*)> Value)
    {
        FOnTreeItemCountChanged = std::move(Value);
    }
    void SetOnRefreshDisplay(TQZTreeRefreshDisplayEvent Value) { FOnRefreshDisplay = std::move(Value); }
    void SetOnCanChangeFocus(TQZCanChangeFocusEvent Value) { FOnCanChangeFocus = std::move(Value); }

    // Focus protocol: runs the focus change of a node once the mouse handling is done.
    virtual void ProcessFocusChange(TQZDataNode* Node);
    virtual bool DoCanChangeFocus(TQZDataNode* OldNode, TQZDataNode* NewNode);
    virtual void UpdateFocusState();

    // Drag and drop: what a drop of DragStore on the node does. Reports "Drag operation
    // failed." when the target's data info refuses, and answers whether it took the drop.
    bool DropOnNode(TQZDataNode* ATarget, TQZDropMode AMode, const TShiftState& Shift);
    virtual void BeginDataDrag();
    virtual void EndDataDrag();

    // What a node's connector heard from its data info.
    void ConnectorNotify(TQZDataInfoConnector& AConnector, TQZNotifyMode ANotifyMode, void* AUserData);

    // Called by the model.
    void InitChildren(TQZDataNode* ANode);
    void NodeFreed(TQZDataNode* ANode);

protected:
    // Loading.
    void LoadChildren(TQZDataNode* Node, bool NoReread, bool ForceRelease);
    void InitNode(TQZDataNode* AParent, TQZDataNode* ANode);
    void SetRootNodeCount(int ACount);
    void ReinitChildren(TQZDataNode* ANode);
    virtual bool NodeAutoExpands(TQZDataNode* Node);
    virtual void DataInfoNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo,
                                void* AUserData);
    virtual void DoRefreshDisplay();
    virtual void DoTreeItemCountChanged();
    virtual void DoTreeSelectItem(QObject* Sender, TQZDataNode* Node, TQZDataInfo* ADataInfo, bool ASelected,
                                  void* AUserData, TQZSelectionsSource ASelSource);
    // A hook for views that show which node is active.
    virtual void FocusStateChanged(bool, TQZDataNode*) {}

    // Headers.
    void BuildSingleColumnHeader();
    virtual void BuildListHeader();
    void ColumnsFromFirstSubData(bool AllColumns);
    void SetColumns(const QStringList& ATexts, const QList<int>& AWidths);
    void FitFirstColumn();
    void SetGroupIndexEx(int Value, bool AReload);
    void BuildGroupedList();

    // Painting steps of a row, drawn before its cells.
    virtual void PaintNodeBackground(QPainter& APainter, TQZDataNode* ANode, const QRect& ARect) const;
    virtual void PaintSelectionBar(QPainter& APainter, TQZDataNode* ANode, const QRect& ARect,
                                   const QStyleOptionViewItem& AOption) const;
    virtual void PaintGroupHeaderAndPreview(QPainter& APainter, TQZDataNode* ANode, const QRect& ARect) const;
    virtual void PaintFocusFrame(QPainter& APainter, TQZDataNode* ANode, const QRect& ARect) const;
    // The rectangle of the selection bar in a row.
    virtual QRect SelectionBarRect(TQZDataNode* ANode, const QRect& ARow) const;
    virtual void CreateLineBrush();
    // Extra height of rows (cards are higher).
    virtual int ExtraNodeHeight(TQZDataNode*) const { return 0; }

    // QTreeView
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    TQZDataSystemModel* Model() const { return FModel; }

    TQZTreeDisplayMode FTreeDisplayMode = tdmListView;
    bool FShowRoot = false;
    bool FShowTreeLines = false;
    bool FShowButtons = true;
    // Children are freed when their node closes.
    bool FAutoFreeOnCollapse = false;

private:
    friend class TQZDataSystemModel;
    friend class TQZDataSystemPainter;

    void NodeExpanded(const QModelIndex& AIndex);
    void NodeCollapsed(const QModelIndex& AIndex);
    void HeaderSectionResized(int ALogicalIndex, int AOldSize, int ANewSize);
    void LoadColumnSizesInto();
    void FireNotifications(TQZTreeSyncMode AMode, TQZDataNode* ANode, TQZDataInfo* ADataInfo);
    // Whether a click at APos hits the node's own expand button (or a group header's).
    bool HitsButton(TQZDataNode* ANode, const QPoint& APos) const;
    TQZDataNode* FindNode(TQZDataNode* AStart, TQZDataInfo* ADataInfo) const;
    TQZDropMode DropModeAt(TQZDataNode* ANode, const QPoint& APos) const;
    TQZDataNode* DragTargetAt(const QPoint& APos, TQZDropMode& AMode) const;
    void ClearGroups();
    void Repoint(TQZDataNode* ANode);
    void DeferFocusChange();

    TQZDataSystemModel* FModel;
    TQZDataSystemPainter* FPainter;
    std::vector<TQZInternalGroupItem> FTempItems;
    bool FGroupedMode = false;
    int FMainTextIndent = -1;
    std::unique_ptr<TQZDataInfoConnector> FConnector;
    TQZDataInfo* FDataInfo = nullptr;
    std::vector<bool> FAnimationStates;
    struct Notification
    {
        TQZTreeSyncMode Mode;
        TQZTreeNotificationEvent Proc;
        QPointer<QObject> Owner;
    };
    std::vector<Notification> FTreeNotifications;
    bool FDoHeaderResize = false;
    TQZDataNode* FLastSelected = nullptr;
    TQZDataNode* FTempFocusNode = nullptr;
    bool FLeaveFocus = false;
    bool FInDragOperation = false;
    TQZDataNode* FDoFocusNode = nullptr;
    QPointer<TQZCustomDataSystemTreeView> FBoundTreeView;
    TQZTreeSelectItemEvent FOnTreeSelectItem;
    bool FAutoDisplay = true;
    std::function<void(QObject*)> FOnTreeItemCountChanged;
    TQZTreeRefreshDisplayEvent FOnRefreshDisplay;
    bool FBulkDelete = false;
    bool FHideFirstStructure = false;
    bool FCanGroup = false;
    int FGroupIndex = -1;
    std::shared_ptr<TQZDataInfoStringEditLink> FEditorLink;
    QBrush FLineDottedBrush;
    bool FDoDrawMarkTextButton = true;
    bool FAllowEmptySelection = true;
    bool FShowHiddenNodes = false;
    rv::TColor FHiddenNodesFontColor = rv::clNone;
    QString FHiddenNodesFontName;
    TQZCanChangeFocusEvent FOnCanChangeFocus;
    bool FAlwaysShowColumns = false;
    bool FInLoadColumnSizes = false;
    bool FInFocusChange = false;
    bool FFocusChangePending = false;
    bool FHotTrack = false;
    int FIndent;
    int FDefaultNodeHeight;
    int FSortColumn = -1;
    TQZSortDirection FSortDirection = qzsdAscending;
    struct Column
    {
        QString Text;
        int Width;
    };
    std::vector<Column> FColumns;
    TQZDataNode* FDropTargetNode = nullptr;
    TQZDropMode FDropTargetMode = qzdmNowhere;

    friend class TQZDataSystemListView;
};
