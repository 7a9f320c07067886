/*
 * Shows a tree of TVirtualNode objects in a QTreeView and lets handlers supply texts, heights and
 * edits. Model maps each node to model indexes through its internal pointer, with an invisible
 * root for the top level, and asks the tree for display text and row height. Delegate runs each
 * cell edit through an edit link kept in FActiveEditLink from createEditor until destroyEditor.
 * OptionsChanged copies the header's settings and the tree options into the QHeaderView and the
 * view. Saving and loading use nested records whose length prefixes bound every read.
 */
#include "controls/trees/TVirtualStringTree.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "gfx/ScreenDPI.h"

#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <QtEndian>
#include <array>

namespace {

// U+2045 "V" "T" U+0002 " " U+2046 in UTF-16LE: the mark every tree stream starts with.
constexpr std::array<char, 12> kTreeStreamHeader = {'\x45', '\x20', 'V', '\0', 'T',    '\0',
                                                    '\x02', '\0',   ' ', '\0', '\x46', '\x20'};

// Values are stored little-endian whatever the host order, so a stream reads back the same on any
// platform.
void WriteInt32(delphi::TStream& Stream, qint32 Value)
{
    const qint32 bytes = qToLittleEndian(Value);
    Stream.WriteBuffer(&bytes, sizeof(bytes));
}

// Inverse of WriteInt32: four bytes from the stream, converted from little-endian to host order.
qint32 ReadInt32(delphi::TStream& Stream)
{
    qint32 bytes = 0;
    Stream.ReadBuffer(&bytes, sizeof(bytes));
    return qFromLittleEndian(bytes);
}

// Every structural check in loading ends here; LoadFromStream's guard still closes the model reset
// when this throws.
[[noreturn]] void StreamError()
{
    throw EReadError(QStringLiteral("Stream read error"));
}

// Each child's Index must equal its position in Children, since NextSibling and Model::parent read
// it; inserting x at 1 into [a, b] gives [a, x, b], so x and b are renumbered 1 and 2.
void Renumber(TVirtualNode* Parent, int From)
{
    for (int i = From; i < int(Parent->Children.size()); ++i)
        Parent->Children[std::size_t(i)]->Index = i;
}

} // namespace

// Design sizes are for 96 pixels per inch.
TVTHeader::TVTHeader(TCustomVirtualStringTree* AOwner)
    : FTreeView(AOwner), FHeight(ScaleToScreenDPI(19)), FDefaultHeight(ScaleToScreenDPI(19))
{}

// Linear search through the owner's columns; a column not held by its owner gives -1.
int TVirtualTreeColumn::Index() const
{
    return FOwner->IndexOf(this);
}

// Out-of-range indexes, including -1, give null instead of failing, which DoCanEdit and headerData
// rely on.
TVirtualTreeColumn* TVTHeader::Column(int Index) const
{
    return Index >= 0 && Index < ColumnCount() ? FColumns[std::size_t(Index)].get() : nullptr;
}

int TVTHeader::IndexOf(const TVirtualTreeColumn* Column) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (FColumns[std::size_t(i)].get() == Column)
            return i;
    }
    return -1;
}

// CreateColumn is virtual, so a derived header fills itself with its own column type; Changed
// pushes the new column count into the view.
TVirtualTreeColumn* TVTHeader::AddColumn()
{
    FColumns.push_back(CreateColumn());
    Changed();
    return FColumns.back().get();
}

// Each setter stores the value and then re-applies every header setting to the view through
// Changed.
void TVTHeader::SetHeight(int Value)
{
    FHeight = Value;
    Changed();
}

void TVTHeader::SetFont(const QFont& Value)
{
    FFont = Value;
    Changed();
}

void TVTHeader::SetOptions(TVTHeaderOptions Value)
{
    FOptions = Value;
    Changed();
}

// A QHeaderView sizes itself from its font and style; this one reports FixedHeight, which
// OptionsChanged sets from the header's Height.
class TCustomVirtualStringTree::HeaderView : public QHeaderView
{
public:
    explicit HeaderView(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {}

    int FixedHeight = 19;

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(FixedHeight);
        return size;
    }
};

// Nodes are the model's data: each valid index carries its TVirtualNode as internal pointer, and
// an invalid index stands for the invisible root.
class TCustomVirtualStringTree::Model : public QAbstractItemModel
{
public:
    explicit Model(TCustomVirtualStringTree& Tree) : QAbstractItemModel(&Tree), FTree(Tree) {}

    // Mapping the invalid index to the root lets rowCount and index answer for top-level nodes.
    TVirtualNode* Node(const QModelIndex& Index) const
    {
        return Index.isValid() ? static_cast<TVirtualNode*>(Index.internalPointer()) : FTree.FRoot.get();
    }

    // The tree's column of a model column: -1 while the header has no columns.
    int TreeColumn(int ModelColumn) const { return FTree.Header().ColumnCount() == 0 ? -1 : ModelColumn; }

    // Out-of-range rows or columns give an invalid index; with three children, row 3 is rejected.
    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        const TVirtualNode* owner = Node(parent);
        if (row < 0 || row >= int(owner->Children.size()) || column < 0 || column >= columnCount(parent))
            return {};
        return createIndex(row, column, owner->Children[std::size_t(row)].get());
    }

    // Top-level nodes have the root as owner and so get an invalid parent; a deeper parent is
    // found at row owner->Index, column 0, which Renumber keeps current.
    QModelIndex parent(const QModelIndex& child) const override
    {
        const TVirtualNode* node = Node(child);
        TVirtualNode* owner = node ? node->Parent : nullptr;
        if (!owner || owner == FTree.FRoot.get())
            return {};
        return createIndex(owner->Index, 0, owner);
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // Only column-0 indexes have children, as QTreeView expects.
        if (parent.column() > 0)
            return 0;
        return int(Node(parent)->Children.size());
    }

    // At least one column, so a header without columns still shows the node texts.
    int columnCount(const QModelIndex&) const override { return std::max(1, FTree.Header().ColumnCount()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        TVirtualNode* node = Node(index);
        // Cell text stores line breaks as CR LF; the view shows "a\r\nb" as two lines only once it
        // becomes "a\nb".
        if (role == Qt::DisplayRole)
            return FTree.Text(node, TreeColumn(index.column()))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (role == Qt::SizeHintRole)
            return QSize(-1, FTree.NodeHeight(node));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Without ItemIsEditable the view never calls the delegate's createEditor, where DoCanEdit
        // decides for each cell.
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const TVTMiscOptions misc = FTree.FTreeOptions.MiscOptions;
        // Whether this cell may be edited is asked when an edit starts.
        if ((misc & toEditable) && !(misc & toReadOnly))
            result |= Qt::ItemIsEditable;
        return result;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Sections past the header's columns, such as section 0 of a header without columns, get
        // empty text.
        const TVirtualTreeColumn* column = FTree.Header().Column(section);
        return column ? column->Text : QString();
    }

    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;
    using QAbstractItemModel::headerDataChanged;

private:
    // The tree is the model's QObject parent, so the model never outlives it.
    TCustomVirtualStringTree& FTree;
};

// Connects Qt's editing cycle to the tree's edit links and draws the optional grid lines.
class TCustomVirtualStringTree::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TCustomVirtualStringTree& Tree) : QStyledItemDelegate(&Tree), FTree(Tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        TVirtualNode* node = FTree.NodeOf(index);
        // Model column numbers become tree columns, so a header without columns passes -1 to
        // DoCanEdit and DoCreateEditor.
        const int column = FTree.FModel->TreeColumn(index.column());
        if (!node || !FTree.DoCanEdit(node, column))
            return nullptr;
        // Returning null refuses the edit; otherwise the link is kept so setEditorData,
        // setModelData and destroyEditor for this editor use the same link.
        std::shared_ptr<TCustomEditLink> link = FTree.DoCreateEditor(node, column);
        if (!link)
            return nullptr;
        FTree.FActiveEditLink = link;
        return link->CreateEditor(parent);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The editor receives the raw text with its CR LF breaks, not the display form that data
        // produces.
        if (FTree.FActiveEditLink)
            FTree.FActiveEditLink->SetEditorText(
                editor, FTree.Text(FTree.NodeOf(index), FTree.FModel->TreeColumn(index.column())));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (!FTree.FActiveEditLink)
            return;
        // The edited text is handed to DoNewText rather than written into the model, so only the
        // OnNewText handler decides where it goes.
        FTree.DoNewText(FTree.NodeOf(index), FTree.FModel->TreeColumn(index.column()),
                        FTree.FActiveEditLink->EditorText(editor));
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The link is released only after Qt has destroyed its widget, ending the active edit.
        QStyledItemDelegate::destroyEditor(editor, index);
        FTree.FActiveEditLink.reset();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const TVTPaintOptions paint = FTree.FTreeOptions.PaintOptions;
        if (!(paint & (toShowHorzGridLines | toShowVertGridLines)))
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        // Lines run along the bottom and right edges of each cell, so neighbouring cells share
        // them.
        const QRect cell = option.rect;
        if (paint & toShowHorzGridLines)
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        if (paint & toShowVertGridLines)
            painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width stays Qt's; the height always comes from NodeHeight, as in the model's
        // SizeHintRole.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(FTree.NodeHeight(FTree.NodeOf(index)));
        return size;
    }

private:
    TCustomVirtualStringTree& FTree;
};

void TVTHeader::Changed()
{
    // A header with no tree view only stores its settings.
    if (FTreeView)
        FTreeView->OptionsChanged();
}

TCustomVirtualStringTree::TCustomVirtualStringTree(QWidget* AOwner)
    : QTreeView(AOwner), FRoot(std::make_unique<TVirtualNode>()), FHeader(std::make_unique<TVTHeader>(this)),
      FModel(new Model(*this)), FDelegate(new Delegate(*this)), FHeaderView(new HeaderView(this)),
      FDefaultNodeHeight(ScaleToScreenDPI(18))
{
    setHeader(FHeaderView);
    setModel(FModel);
    setItemDelegate(FDelegate);
    // Only the edit key and a click on an already selected cell open editors; the edit tree adds
    // typing.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Applies the default header and tree options to the newly built view.
    OptionsChanged();
}

TCustomVirtualStringTree::~TCustomVirtualStringTree() = default;

void TCustomVirtualStringTree::SetHeader(std::unique_ptr<TVTHeader> Value)
{
    // columnCount reads the header, so the swap happens inside a reset and views never see old and
    // new column counts mixed.
    FModel->beginResetModel();
    FHeader = std::move(Value);
    FModel->endResetModel();
    OptionsChanged();
}

void TCustomVirtualStringTree::OptionsChanged()
{
    // Without a header there is nothing to apply.
    if (!FHeader)
        return;
    const TVTHeader& header = *FHeader;
    FHeaderView->FixedHeight = header.Height();
    FHeaderView->setFont(header.Font());
    FHeaderView->setVisible(header.Options() & hoVisible);
    FHeaderView->setSectionResizeMode((header.Options() & hoColumnResize) ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
    // Without columns the tree's one column spans the view.
    FHeaderView->setStretchLastSection(header.ColumnCount() == 0);
    // With no columns the range is still 0 to 0, a valid section for the one stretched column.
    FModel->headerDataChanged(Qt::Horizontal, 0, std::max(0, header.ColumnCount() - 1));
    for (int i = 0; i < header.ColumnCount(); ++i) {
        const TVirtualTreeColumn* column = header.Column(i);
        // std::clamp needs MinWidth not above MaxWidth; with Width 500 and MaxWidth 300 the
        // section is 300 pixels wide.
        FHeaderView->resizeSection(i, std::clamp(column->Width, column->MinWidth, column->MaxWidth));
        // The auto-size column stretches with the view, after the other sections have taken their
        // widths.
        if (i == header.AutoSizeIndex())
            FHeaderView->setSectionResizeMode(i, QHeaderView::Stretch);
    }
    const TVTSelectionOptions selection = FTreeOptions.SelectionOptions;
    // With toExtendedFocus single cells are selected; otherwise whole rows.
    setSelectionBehavior((selection & toExtendedFocus) ? QAbstractItemView::SelectItems
                                                       : QAbstractItemView::SelectRows);
    setSelectionMode((selection & toMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    // Uniform heights let the view skip per-row size queries; with toVariableNodeHeight each row
    // asks NodeHeight.
    setUniformRowHeights(!(FTreeOptions.MiscOptions & toVariableNodeHeight));
    updateGeometries();
    viewport()->update();
}

void TCustomVirtualStringTree::SetDefaultNodeHeight(int Value)
{
    FDefaultNodeHeight = Value;
    // A delayed layout makes the view ask every row its height again.
    scheduleDelayedItemsLayout();
}

TVirtualNode* TCustomVirtualStringTree::NodeOf(const QModelIndex& Index) const
{
    return Index.isValid() ? static_cast<TVirtualNode*>(Index.internalPointer()) : nullptr;
}

QModelIndex TCustomVirtualStringTree::IndexOf(TVirtualNode* Node, int Column) const
{
    // The root has no model index, so it and null both give an invalid index.
    if (!Node || Node == FRoot.get())
        return {};
    // Column -1 means the first cell; the parent is looked up recursively at column 0, the column
    // Qt uses for parents.
    const int modelColumn = std::max(Column, 0);
    return FModel->index(Node->Index, modelColumn, IndexOf(Node->Parent, 0));
}

void TCustomVirtualStringTree::SetRootNodeCount(int Value)
{
    // Negative counts are treated as zero.
    Value = std::max(Value, 0);
    if (Value == RootNodeCount())
        return;
    FModel->beginResetModel();
    std::vector<std::unique_ptr<TVirtualNode>>& children = FRoot->Children;
    if (Value < RootNodeCount()) {
        // Shrinking destroys the trailing top-level nodes and all their descendants.
        children.resize(std::size_t(Value));
    } else {
        while (RootNodeCount() < Value) {
            auto node = std::make_unique<TVirtualNode>();
            node->Parent = FRoot.get();
            node->Index = RootNodeCount();
            children.push_back(std::move(node));
            // Each new top-level node is initialised with a null parent, as AttachNewNode does for
            // the root.
            DoInitNode(nullptr, children.back().get());
        }
    }
    FModel->endResetModel();
}

TVirtualNode* TCustomVirtualStringTree::AttachNewNode(TVirtualNode* Parent, int Position)
{
    // Position must lie between 0 and the parent's child count; the insert notification covers
    // that single row.
    FModel->beginInsertRows(IndexOf(Parent, 0), Position, Position);
    auto created = std::make_unique<TVirtualNode>();
    TVirtualNode* node = created.get();
    node->Parent = Parent;
    Parent->Children.insert(Parent->Children.begin() + Position, std::move(created));
    Renumber(Parent, Position);
    FModel->endInsertRows();
    // The handler runs after endInsertRows, so it sees the node already in the model.
    DoInitNode(Parent == FRoot.get() ? nullptr : Parent, node);
    return node;
}

TVirtualNode* TCustomVirtualStringTree::AddChild(TVirtualNode* Parent)
{
    // A null parent adds a top-level node.
    if (!Parent)
        Parent = FRoot.get();
    return AttachNewNode(Parent, int(Parent->Children.size()));
}

void TCustomVirtualStringTree::Clear()
{
    // Every node is owned through its parent's Children, so clearing the root destroys the whole
    // tree.
    FModel->beginResetModel();
    FRoot->Children.clear();
    FModel->endResetModel();
}

// Walks in pre-order: with a holding a1 and a2, followed by b, the order is a, a1, a2, b; from a2
// there is no child or sibling, so the climb reaches a and returns b.
TVirtualNode* TCustomVirtualStringTree::GetNext(TVirtualNode* Node) const
{
    if (!Node)
        return nullptr;
    if (TVirtualNode* child = Node->FirstChild())
        return child;
    for (TVirtualNode* climb = Node; climb && climb != FRoot.get(); climb = climb->Parent) {
        if (TVirtualNode* sibling = climb->NextSibling())
            return sibling;
    }
    return nullptr;
}

// Visits every node, so the cost grows with the whole tree, not just the top level.
int TCustomVirtualStringTree::TotalCount() const
{
    int count = 0;
    for (TVirtualNode* node = GetFirst(); node; node = GetNext(node))
        ++count;
    return count;
}

TVirtualNode* TCustomVirtualStringTree::FocusedNode() const
{
    return NodeOf(currentIndex());
}

int TCustomVirtualStringTree::FocusedColumn() const
{
    const QModelIndex current = currentIndex();
    // With no current index column 0 is assumed, which becomes -1 when the header has no columns.
    return FModel->TreeColumn(current.isValid() ? current.column() : 0);
}

void TCustomVirtualStringTree::SetFocusedNode(TVirtualNode* Node, int Column)
{
    setCurrentIndex(IndexOf(Node, Column));
}

bool TCustomVirtualStringTree::Selected(TVirtualNode* Node) const
{
    const QModelIndex first = IndexOf(Node, 0);
    // isRowSelected is true only when every cell of the row is selected, so a node with just one
    // cell selected does not count.
    return first.isValid() && selectionModel()->isRowSelected(first.row(), first.parent());
}

void TCustomVirtualStringTree::SetSelected(TVirtualNode* Node, bool Value)
{
    const QModelIndex first = IndexOf(Node, 0);
    if (!first.isValid())
        return;
    // The range spans every column so the whole row changes even when single cells are selectable.
    const QModelIndex last = FModel->index(first.row(), FModel->columnCount({}) - 1, first.parent());
    selectionModel()->select(QItemSelection(first, last),
                             Value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

QList<TVirtualNode*> TCustomVirtualStringTree::SelectedNodes() const
{
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    // selectedIndexes gives one entry per cell, so the set reduces it to one entry per node.
    QSet<TVirtualNode*> selected;
    selected.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        selected.insert(NodeOf(index));
    QList<TVirtualNode*> ordered;
    // Result is in tree order; the walk stops as soon as every selected node has been found.
    for (TVirtualNode* node = GetFirst(); node && ordered.size() < selected.size(); node = GetNext(node)) {
        if (selected.contains(node))
            ordered.append(node);
    }
    return ordered;
}

void TCustomVirtualStringTree::BeginUpdate()
{
    // Calls nest: only the first BeginUpdate stops painting and only the matching last EndUpdate
    // resumes it.
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TCustomVirtualStringTree::EndUpdate()
{
    // An EndUpdate without a pending BeginUpdate is ignored, so the counter never goes below zero.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    setUpdatesEnabled(true);
    scheduleDelayedItemsLayout();
}

QString TCustomVirtualStringTree::Text(TVirtualNode* Node, int Column)
{
    // DoGetText gives the base text, and the OnGetText handler may replace it in place.
    QString text = DoGetText(Node, Column);
    if (FOnGetText)
        FOnGetText(this, Node, Column, text);
    return text;
}

void TCustomVirtualStringTree::InvalidateNode(TVirtualNode* Node)
{
    const QModelIndex first = IndexOf(Node, 0);
    if (!first.isValid())
        return;
    // The whole row is announced as changed, and the layout is redone because the row's height may
    // change too.
    const QModelIndex last = FModel->index(first.row(), FModel->columnCount({}) - 1, first.parent());
    Q_EMIT FModel->dataChanged(first, last);
    scheduleDelayedItemsLayout();
}

QString TCustomVirtualStringTree::DoGetText(TVirtualNode*, int)
{
    return {};
}

void TCustomVirtualStringTree::DoNewText(TVirtualNode* Node, int Column, const QString& Text)
{
    if (FOnNewText)
        FOnNewText(this, Node, Column, Text);
}

void TCustomVirtualStringTree::DoInitNode(TVirtualNode* Parent, TVirtualNode* Node)
{
    if (FOnInitNode)
        FOnInitNode(this, Parent, Node);
}

bool TCustomVirtualStringTree::DoCanEdit(TVirtualNode* Node, int Column)
{
    const TVTMiscOptions misc = FTreeOptions.MiscOptions;
    // The handler is asked only when the options and the widget allow editing, and it can veto by
    // setting allowed to false.
    bool allowed = (misc & toEditable) && !(misc & toReadOnly) && isEnabled();
    if (allowed && FOnEditing)
        FOnEditing(this, Node, Column, allowed);
    return allowed;
}

std::shared_ptr<TCustomEditLink> TCustomVirtualStringTree::DoCreateEditor(TVirtualNode* Node, int Column)
{
    std::shared_ptr<TCustomEditLink> link;
    if (FOnCreateEditor)
        FOnCreateEditor(this, Node, Column, link);
    // A handler that leaves the link empty gets the one-line string editor.
    return link ? link : std::make_shared<TStringEditLink>();
}

void TCustomVirtualStringTree::DoFocusChanged(TVirtualNode* Node, int Column)
{
    if (FOnFocusChanged)
        FOnFocusChanged(this, Node, Column);
}

void TCustomVirtualStringTree::DoMeasureItem(TVirtualNode* Node, int& Height)
{
    if (FOnMeasureItem)
        FOnMeasureItem(this, Node, Height);
}

int TCustomVirtualStringTree::NodeHeight(TVirtualNode* Node)
{
    // The default height stands unless toVariableNodeHeight is set, and the measure handler then
    // starts from it.
    int height = FDefaultNodeHeight;
    if (FTreeOptions.MiscOptions & toVariableNodeHeight)
        DoMeasureItem(Node, height);
    return height;
}

void TCustomVirtualStringTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Qt's state is updated first, so the handler sees the new current index.
    QTreeView::currentChanged(current, previous);
    DoFocusChanged(NodeOf(current), FModel->TreeColumn(current.isValid() ? current.column() : 0));
}

bool TCustomVirtualStringTree::EditNode(TVirtualNode* Node, int Column)
{
    const QModelIndex index = IndexOf(Node, Column);
    // An edit already open, an invalid cell or a refusal from DoCanEdit ends here without touching
    // the view.
    if (!index.isValid() || IsEditing() || !DoCanEdit(Node, Column))
        return false;
    // The editor opens at the current index, where CancelEditNode and the edit tree's key
    // forwarding look for it.
    setCurrentIndex(index);
    // edit can succeed while the delegate returns no editor, so IsEditing confirms that one is
    // open.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr) && IsEditing();
}

void TCustomVirtualStringTree::CancelEditNode()
{
    if (!IsEditing())
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TCustomVirtualStringTree::DoSaveNode(TVirtualNode* Node, delphi::TStream& Stream)
{
    if (FOnSaveNode)
        FOnSaveNode(this, Node, Stream);
}

void TCustomVirtualStringTree::DoLoadNode(TVirtualNode* Node, delphi::TStream& Stream)
{
    if (FOnLoadNode)
        FOnLoadNode(this, Node, Stream);
}

void TCustomVirtualStringTree::WriteNodeUserData(TVirtualNode* Node, delphi::TStream& Stream)
{
    // The node's data is whatever the save handler writes; with no handler the record holds no
    // user data.
    DoSaveNode(Node, Stream);
}

void TCustomVirtualStringTree::ReadNodeUserData(TVirtualNode* Node, delphi::TStream& Stream)
{
    DoLoadNode(Node, Stream);
}

void TCustomVirtualStringTree::SaveToStream(delphi::TStream& Stream)
{
    QList<TVirtualNode*> nodes;
    // Only top-level nodes are listed; WriteNode adds each one's subtree.
    for (const auto& child : FRoot->Children)
        nodes.append(child.get());
    SaveNodesToStream(Stream, nodes);
}

void TCustomVirtualStringTree::SaveNodesToStream(delphi::TStream& Stream, const QList<TVirtualNode*>& Nodes)
{
    // Layout: the 12-byte mark, an int32 count of listed nodes, then one record per node with its
    // whole subtree.
    Stream.WriteBuffer(kTreeStreamHeader.data(), qint64(kTreeStreamHeader.size()));
    WriteInt32(Stream, qint32(Nodes.size()));
    for (TVirtualNode* node : Nodes)
        WriteNode(Stream, node);
}

// Lengths are written as placeholders and filled in once the part they count is written.
void TCustomVirtualStringTree::WriteNode(delphi::TStream& Stream, TVirtualNode* Node)
{
    // The stream must be seekable. A node with 5 bytes of user data and no children gets data
    // length 5 and record length 4 + 4 + 5 = 13, counting everything after the length field
    // itself.
    const qint64 lengthAt = Stream.Position();
    WriteInt32(Stream, 0);
    WriteInt32(Stream, qint32(Node->Children.size()));
    const qint64 dataLengthAt = Stream.Position();
    WriteInt32(Stream, 0);
    WriteNodeUserData(Node, Stream);
    const qint64 dataEnd = Stream.Position();
    for (const auto& child : Node->Children)
        WriteNode(Stream, child.get());
    const qint64 end = Stream.Position();
    Stream.SetPosition(dataLengthAt);
    WriteInt32(Stream, qint32(dataEnd - dataLengthAt - 4));
    Stream.SetPosition(lengthAt);
    WriteInt32(Stream, qint32(end - lengthAt - 4));
    // Returns to the record's end so the next record follows it.
    Stream.SetPosition(end);
}

void TCustomVirtualStringTree::LoadFromStream(delphi::TStream& Stream)
{
    FModel->beginResetModel();
    struct EndReset
    {
        Model* Target;
        // The reset is closed even when reading throws, so views never stay inside an open reset.
        ~EndReset() { Target->endResetModel(); }
    } endReset{FModel};
    // Old nodes are removed before the mark is checked, so a rejected stream leaves an empty tree.
    FRoot->Children.clear();
    std::array<char, 12> header{};
    Stream.ReadBuffer(header.data(), qint64(header.size()));
    if (header != kTreeStreamHeader)
        StreamError();
    const qint32 count = ReadInt32(Stream);
    if (count < 0)
        StreamError();
    for (qint32 i = 0; i < count; ++i)
        ReadNode(Stream, FRoot.get(), Stream.Size() - Stream.Position(), 1);
}

// Depth counts the levels down to this node; the cap keeps a crafted stream off the call stack's end.
void TCustomVirtualStringTree::ReadNode(delphi::TStream& Stream, TVirtualNode* Parent, qint64 Limit,
                                        int Depth)
{
    if (Depth > kMaxStreamDepth)
        throw EReadError(
            QStringLiteral("The tree stream nests nodes deeper than %1 levels.").arg(kMaxStreamDepth));
    // Three int32 fields: length, child count and data length.
    constexpr qint64 fixedPart = 12;
    if (Limit < fixedPart)
        StreamError();
    const qint64 start = Stream.Position();
    const qint32 length = ReadInt32(Stream);
    const qint32 childCount = ReadInt32(Stream);
    const qint32 dataLength = ReadInt32(Stream);
    // Length must cover the two fields after it and fit in Limit less its own four bytes; the user
    // data must fit within length less those eight bytes. With Limit 20, length 13 and dataLength
    // 5 pass, since 13 is at most 16 and 5 at most 13 - 8.
    if (length < fixedPart - 4 || length > Limit - 4 || childCount < 0 || dataLength < 0 ||
        dataLength > length - (fixedPart - 4))
        StreamError();
    const qint64 end = start + 4 + length;

    // The node is linked with its parent and index before its data is read, so the load handler
    // sees it in place.
    auto created = std::make_unique<TVirtualNode>();
    TVirtualNode* node = created.get();
    node->Parent = Parent;
    node->Index = int(Parent->Children.size());
    Parent->Children.push_back(std::move(created));

    // The handler reads from its own copy of the data, so it cannot run past its bytes or move the
    // outer stream.
    QByteArray data(dataLength, Qt::Uninitialized);
    Stream.ReadBuffer(data.data(), dataLength);
    delphi::TMemoryStream userData(std::move(data));
    ReadNodeUserData(node, userData);
    for (qint32 i = 0; i < childCount; ++i)
        ReadNode(Stream, node, end - Stream.Position(), Depth + 1);
    // Bytes after the last child inside the record are skipped.
    Stream.SetPosition(end);
}

TVirtualNode* TCustomVirtualStringTree::MoveRootNodesTo(TCustomVirtualStringTree& Target,
                                                        TVirtualNode* TargetNode, TVTNodeAttachMode Mode)
{
    // With no top-level nodes nothing moves and the result is null.
    if (FRoot->Children.empty())
        return nullptr;
    TVirtualNode* parent = Target.FRoot.get();
    // Without a target node, or with the target's root, the nodes go after the target's top-level
    // nodes, or before them for amAddChildFirst.
    int position = int(parent->Children.size());
    if (TargetNode && TargetNode != Target.FRoot.get()) {
        switch (Mode) {
        case amInsertBefore:
            parent = TargetNode->Parent;
            position = TargetNode->Index;
            break;
        case amInsertAfter:
            parent = TargetNode->Parent;
            position = TargetNode->Index + 1;
            break;
        case amAddChildFirst:
            parent = TargetNode;
            position = 0;
            break;
        case amAddChildLast:
        case amNoWhere:
            parent = TargetNode;
            position = int(parent->Children.size());
            break;
        }
    } else if (Mode == amAddChildFirst) {
        position = 0;
    }
    const int count = int(FRoot->Children.size());
    FModel->beginResetModel();
    // The source model is reset empty before the target announces its insert, since the nodes are
    // moving between owners.
    std::vector<std::unique_ptr<TVirtualNode>> moved = std::move(FRoot->Children);
    FRoot->Children.clear();
    FModel->endResetModel();
    // All moved nodes are announced as one run of rows starting at position.
    Target.FModel->beginInsertRows(Target.IndexOf(parent, 0), position, position + count - 1);
    for (auto& node : moved)
        node->Parent = parent;
    TVirtualNode* first = moved.front().get();
    parent->Children.insert(parent->Children.begin() + position, std::make_move_iterator(moved.begin()),
                            std::make_move_iterator(moved.end()));
    // Renumbering from position covers the moved nodes and every sibling after them.
    Renumber(parent, position);
    Target.FModel->endInsertRows();
    return first;
}
