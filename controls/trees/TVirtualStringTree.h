#pragma once

#include "controls/trees/TVTEditLink.h"
#include "controls/trees/TVirtualNode.h"
#include "core/delphi/Stream.h"

#include <QFlags>
#include <QFont>
#include <QList>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

class TCustomVirtualStringTree;
class TVTHeader;

// One column of a string tree's header.
class TVirtualTreeColumn
{
public:
    explicit TVirtualTreeColumn(TVTHeader* AOwner) : FOwner(AOwner) {}
    virtual ~TVirtualTreeColumn() = default;

    TVTHeader* Owner() const { return FOwner; }
    int Index() const;

    QString Text;
    int Width = 50;
    int MinWidth = 10;
    int MaxWidth = 10000;
    int Margin = 4;
    int Spacing = 3;

private:
    TVTHeader* FOwner;
};

enum TVTHeaderOption
{
    hoColumnResize = 0x1,
    hoVisible = 0x2,
};
Q_DECLARE_FLAGS(TVTHeaderOptions, TVTHeaderOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVTHeaderOptions)

// The header of a string tree: its columns and how it shows. A tree without columns shows
// one unnamed column, -1.
class TVTHeader
{
public:
    explicit TVTHeader(TCustomVirtualStringTree* AOwner);
    virtual ~TVTHeader() = default;

    TCustomVirtualStringTree* TreeView() const { return FTreeView; }
    int ColumnCount() const { return int(FColumns.size()); }
    TVirtualTreeColumn* Column(int Index) const;
    int IndexOf(const TVirtualTreeColumn* Column) const;
    TVirtualTreeColumn* AddColumn();
    // Applies changed column widths and texts to the tree.
    void Changed();

    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value) { FDefaultHeight = Value; }
    QFont Font() const { return FFont; }
    void SetFont(const QFont& Value);
    TVTHeaderOptions Options() const { return FOptions; }
    void SetOptions(TVTHeaderOptions Value);
    // The column that takes the rest of the width; -1 for none.
    int AutoSizeIndex() const { return FAutoSizeIndex; }
    void SetAutoSizeIndex(int Value) { FAutoSizeIndex = Value; }

protected:
    virtual std::unique_ptr<TVirtualTreeColumn> CreateColumn()
    {
        return std::make_unique<TVirtualTreeColumn>(this);
    }

private:
    TCustomVirtualStringTree* FTreeView;
    std::vector<std::unique_ptr<TVirtualTreeColumn>> FColumns;
    int FHeight;
    int FDefaultHeight;
    QFont FFont;
    TVTHeaderOptions FOptions = hoColumnResize;
    int FAutoSizeIndex = -1;
};

enum TVTMiscOption
{
    toEditable = 0x1,
    toReadOnly = 0x2,
    toVariableNodeHeight = 0x4,
};
Q_DECLARE_FLAGS(TVTMiscOptions, TVTMiscOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVTMiscOptions)

enum TVTPaintOption
{
    toShowHorzGridLines = 0x1,
    toShowVertGridLines = 0x2,
};
Q_DECLARE_FLAGS(TVTPaintOptions, TVTPaintOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVTPaintOptions)

enum TVTSelectionOption
{
    // Cells take the focus one by one rather than whole rows.
    toExtendedFocus = 0x1,
    toMultiSelect = 0x2,
};
Q_DECLARE_FLAGS(TVTSelectionOptions, TVTSelectionOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVTSelectionOptions)

struct TStringTreeOptions
{
    TVTMiscOptions MiscOptions;
    TVTPaintOptions PaintOptions;
    TVTSelectionOptions SelectionOptions;
};

using TVSTGetTextEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, int Column, QString& CellText)>;
using TVSTNewTextEvent = std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, int Column,
                                            const QString& NewText)>;
using TVTInitNodeEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* ParentNode, TVirtualNode* Node)>;
using TVTStreamNodeEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, delphi::TStream& Stream)>;
using TVTEditingEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, int Column, bool& Allowed)>;
using TVTCreateEditorEvent = std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node,
                                                int Column, std::shared_ptr<TCustomEditLink>& EditLink)>;
using TVTFocusChangeEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, int Column)>;
using TVTMeasureItemEvent =
    std::function<void(TCustomVirtualStringTree* Sender, TVirtualNode* Node, int& NodeHeight)>;

// A tree of text cells on a QTreeView with a model of its own: the tree keeps the nodes and
// is asked for each cell's text, so a caller shows its own data without copying it into
// items. Cells are edited in place by edit links. Nodes and their data travel through tree
// streams:
//
//   stream := header (12 bytes: UTF-16LE U+2045 "V" "T" U+0002 " " U+2046)
//             · int32 node count · that many nodes
//   node   := int32 NodeLength (the bytes after this field, children included)
//             · int32 ChildCount · int32 DataLength · DataLength bytes of node data
//             · ChildCount nodes
//
// All integers little-endian. A length below 0 or beyond what is left fails the load.
class TCustomVirtualStringTree : public QTreeView
{
public:
    explicit TCustomVirtualStringTree(QWidget* AOwner = nullptr);
    ~TCustomVirtualStringTree() override;

    TVTHeader& Header() const { return *FHeader; }
    TStringTreeOptions& TreeOptions() { return FTreeOptions; }
    // Applies changed options to the view.
    void OptionsChanged();
    int DefaultNodeHeight() const { return FDefaultNodeHeight; }
    void SetDefaultNodeHeight(int Value);
    int Tag = 0;

    TVirtualNode* RootNode() const { return FRoot.get(); }
    int RootNodeCount() const { return int(FRoot->Children.size()); }
    // Adds or removes nodes at the end of the top level.
    void SetRootNodeCount(int Value);
    TVirtualNode* AddChild(TVirtualNode* Parent);
    virtual void Clear();
    // Nodes in tree order: each node before its children.
    TVirtualNode* GetFirst() const { return FRoot->FirstChild(); }
    TVirtualNode* GetNext(TVirtualNode* Node) const;
    int TotalCount() const;

    TVirtualNode* FocusedNode() const;
    int FocusedColumn() const;
    void SetFocusedNode(TVirtualNode* Node, int Column = 0);
    bool Selected(TVirtualNode* Node) const;
    void SetSelected(TVirtualNode* Node, bool Value);
    // The selected nodes in tree order.
    QList<TVirtualNode*> SelectedNodes() const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // The text a cell shows, after OnGetText.
    QString Text(TVirtualNode* Node, int Column);
    // Repaints the node and measures its height again.
    void InvalidateNode(TVirtualNode* Node);

    bool EditNode(TVirtualNode* Node, int Column);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    void CancelEditNode();

    // The whole tree.
    void SaveToStream(delphi::TStream& Stream);
    // Nodes nest at most this deep in a tree stream that is read.
    static constexpr int kMaxStreamDepth = 1000;
    // Replaces the tree by the nodes of a tree stream; a damaged stream, or one nesting
    // deeper than kMaxStreamDepth, raises EReadError.
    void LoadFromStream(delphi::TStream& Stream);
    // Moves the top-level nodes with their subtrees into another tree, in their order,
    // relative to a node there (the root when none). Answers the first moved node.
    TVirtualNode* MoveRootNodesTo(TCustomVirtualStringTree& Target, TVirtualNode* TargetNode,
                                  TVTNodeAttachMode Mode);

    void SetOnGetText(TVSTGetTextEvent Value) { FOnGetText = std::move(Value); }
    void SetOnNewText(TVSTNewTextEvent Value) { FOnNewText = std::move(Value); }
    void SetOnInitNode(TVTInitNodeEvent Value) { FOnInitNode = std::move(Value); }
    const TVTStreamNodeEvent& OnLoadNode() const { return FOnLoadNode; }
    void SetOnLoadNode(TVTStreamNodeEvent Value) { FOnLoadNode = std::move(Value); }
    void SetOnSaveNode(TVTStreamNodeEvent Value) { FOnSaveNode = std::move(Value); }
    void SetOnEditing(TVTEditingEvent Value) { FOnEditing = std::move(Value); }
    void SetOnCreateEditor(TVTCreateEditorEvent Value) { FOnCreateEditor = std::move(Value); }
    bool HasOnCreateEditor() const { return bool(FOnCreateEditor); }
    void SetOnFocusChanged(TVTFocusChangeEvent Value) { FOnFocusChanged = std::move(Value); }
    void SetOnMeasureItem(TVTMeasureItemEvent Value) { FOnMeasureItem = std::move(Value); }

protected:
    // The header class of the tree; replaced by trees with their own header.
    void SetHeader(std::unique_ptr<TVTHeader> Value);
    virtual QString DoGetText(TVirtualNode* Node, int Column);
    virtual void DoNewText(TVirtualNode* Node, int Column, const QString& Text);
    virtual void DoInitNode(TVirtualNode* Parent, TVirtualNode* Node);
    virtual bool DoCanEdit(TVirtualNode* Node, int Column);
    virtual std::shared_ptr<TCustomEditLink> DoCreateEditor(TVirtualNode* Node, int Column);
    virtual void DoFocusChanged(TVirtualNode* Node, int Column);
    virtual int NodeHeight(TVirtualNode* Node);
    // The node data part of a node in a tree stream.
    virtual void WriteNodeUserData(TVirtualNode* Node, delphi::TStream& Stream);
    virtual void ReadNodeUserData(TVirtualNode* Node, delphi::TStream& Stream);
    void SaveNodesToStream(delphi::TStream& Stream, const QList<TVirtualNode*>& Nodes);
    void DoSaveNode(TVirtualNode* Node, delphi::TStream& Stream);
    void DoLoadNode(TVirtualNode* Node, delphi::TStream& Stream);
    void DoMeasureItem(TVirtualNode* Node, int& Height);

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Model;
    class Delegate;
    class HeaderView;
    friend class Model;
    friend class Delegate;

    TVirtualNode* NodeOf(const QModelIndex& Index) const;
    QModelIndex IndexOf(TVirtualNode* Node, int Column) const;
    TVirtualNode* AttachNewNode(TVirtualNode* Parent, int Position);
    void WriteNode(delphi::TStream& Stream, TVirtualNode* Node);
    void ReadNode(delphi::TStream& Stream, TVirtualNode* Parent, qint64 Limit, int Depth);

    std::unique_ptr<TVirtualNode> FRoot;
    std::unique_ptr<TVTHeader> FHeader;
    Model* FModel;
    Delegate* FDelegate;
    HeaderView* FHeaderView;
    TStringTreeOptions FTreeOptions;
    int FDefaultNodeHeight;
    int FUpdateCount = 0;
    std::shared_ptr<TCustomEditLink> FActiveEditLink;

    TVSTGetTextEvent FOnGetText;
    TVSTNewTextEvent FOnNewText;
    TVTInitNodeEvent FOnInitNode;
    TVTStreamNodeEvent FOnLoadNode;
    TVTStreamNodeEvent FOnSaveNode;
    TVTEditingEvent FOnEditing;
    TVTCreateEditorEvent FOnCreateEditor;
    TVTFocusChangeEvent FOnFocusChanged;
    TVTMeasureItemEvent FOnMeasureItem;
};

// The string tree as forms place it.
class TVirtualStringTree : public TCustomVirtualStringTree
{
public:
    using TCustomVirtualStringTree::TCustomVirtualStringTree;
};
