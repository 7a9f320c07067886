/*
 * Adapts the tree of TQZDataNode objects to Qt's item model. Every index carries its node as
 * internal pointer, and its row is the node's Index field, which Renumber keeps equal to the
 * node's place among its siblings after each insert, removal or move. The root node is owned here
 * and has no index. Texts, heights, column titles, data infos and child creation are asked back
 * from the view. Each structural change is wrapped in Qt's begin/end calls, and removed subtrees
 * are reported to the view through NodeFreed before their nodes are destroyed. Children are made
 * lazily: hasChildren trusts HasChildren until ChildrenInitialized is set, and fetchMore asks the
 * view to build them.
 */
#include "controls/dataviews/TQZDataSystemModel.h"

#include "controls/data/QZDataInfo.h"
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"
#include "controls/dataviews/TQZDataSystemNode.h"

#include <QMimeData>
#include <QSize>

TQZDataSystemModel::TQZDataSystemModel(TQZCustomDataSystemTreeView& AView)
    : QAbstractItemModel(&AView), FView(AView), FRoot(std::make_unique<TQZDataNode>())
{
    // With the flag set, hasChildren at the top level counts Children instead of reading
    // HasChildren.
    FRoot->ChildrenInitialized = true;
}

TQZDataSystemModel::~TQZDataSystemModel() = default;

TQZDataNode* TQZDataSystemModel::NodeOf(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? static_cast<TQZDataNode*>(AIndex.internalPointer()) : nullptr;
}

QModelIndex TQZDataSystemModel::IndexOf(TQZDataNode* ANode, int AColumn) const
{
    // Null and the root both map to the invalid index, which Qt takes as the parent of top-level
    // rows.
    if (!ANode || ANode == FRoot.get())
        return {};
    // The row is the cached Index, so it is only right while Renumber keeps Index in step with the
    // sibling order.
    return createIndex(ANode->Index, AColumn, ANode);
}

void TQZDataSystemModel::Renumber(TQZDataNode* AParent, int AFrom)
{
    // Example: inserting at 2 among 5 children gives 6 children, and positions 2 to 5 are
    // renumbered.
    for (int i = std::max(AFrom, 0); i < int(AParent->Children.size()); ++i)
        AParent->Children[std::size_t(i)]->Index = i;
}

void TQZDataSystemModel::ForgetSubtree(TQZDataNode* ANode)
{
    for (const auto& child : ANode->Children)
        ForgetSubtree(child.get());
    // Children are reported before their parent, so the view hears of every descendant while the
    // whole subtree is still alive.
    FView.NodeFreed(ANode);
}

TQZDataNode* TQZDataSystemModel::InsertNode(TQZDataNode* AParent, int APosition)
{
    // Out-of-range positions are clamped; inserting at 9 among 3 children appends at 3, and a
    // negative position inserts at 0.
    const int position = std::clamp(APosition, 0, int(AParent->Children.size()));
    beginInsertRows(IndexOf(AParent), position, position);
    auto node = std::make_unique<TQZDataNode>();
    node->Parent = AParent;
    TQZDataNode* inserted = node.get();
    AParent->Children.insert(AParent->Children.begin() + position, std::move(node));
    // From here on hasChildren counts the real children instead of trusting HasChildren.
    AParent->ChildrenInitialized = true;
    Renumber(AParent, position);
    endInsertRows();
    return inserted;
}

void TQZDataSystemModel::SetChildCount(TQZDataNode* AParent, int ACount)
{
    const int current = int(AParent->Children.size());
    AParent->ChildrenInitialized = true;
    if (ACount > current) {
        // Example: growing from 2 to 5 announces rows 2 to 4; new nodes go at the end, so each
        // gets Index i and nothing needs renumbering.
        beginInsertRows(IndexOf(AParent), current, ACount - 1);
        for (int i = current; i < ACount; ++i) {
            auto node = std::make_unique<TQZDataNode>();
            node->Parent = AParent;
            node->Index = i;
            AParent->Children.push_back(std::move(node));
        }
        endInsertRows();
    } else if (ACount < current) {
        // Example: shrinking from 5 to 2 removes rows 2 to 4, each subtree reported to the view
        // before erase destroys it.
        beginRemoveRows(IndexOf(AParent), ACount, current - 1);
        for (int i = ACount; i < current; ++i)
            ForgetSubtree(AParent->Children[std::size_t(i)].get());
        AParent->Children.erase(AParent->Children.begin() + ACount, AParent->Children.end());
        endRemoveRows();
    }
}

void TQZDataSystemModel::RemoveNode(TQZDataNode* ANode)
{
    TQZDataNode* parent = ANode->Parent;
    const int position = ANode->Index;
    beginRemoveRows(IndexOf(parent), position, position);
    ForgetSubtree(ANode);
    // The node is moved out so it stays alive until the function returns, after endRemoveRows has
    // told Qt.
    std::unique_ptr<TQZDataNode> removed = std::move(parent->Children[std::size_t(position)]);
    parent->Children.erase(parent->Children.begin() + position);
    Renumber(parent, position);
    endRemoveRows();
}

void TQZDataSystemModel::MoveNode(TQZDataNode* ANode, int ANewPosition)
{
    TQZDataNode* parent = ANode->Parent;
    const int from = ANode->Index;
    // The target is clamped to the last sibling; a parent with one child always returns here.
    const int to = std::clamp(ANewPosition, 0, int(parent->Children.size()) - 1);
    if (from == to)
        return;
    const QModelIndex parentIndex = IndexOf(parent);
    // Qt counts the destination before the move: one further when moving down.
    if (!beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to))
        return;
    std::unique_ptr<TQZDataNode> node = std::move(parent->Children[std::size_t(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    parent->Children.insert(parent->Children.begin() + to, std::move(node));
    // Only positions from the lower of the two onward can change; moving 1 to 3 renumbers from 1.
    Renumber(parent, std::min(from, to));
    endMoveRows();
}

void TQZDataSystemModel::NodeChanged(TQZDataNode* ANode)
{
    if (!ANode || ANode == FRoot.get())
        return;
    // Covers every column of the node's row.
    Q_EMIT dataChanged(IndexOf(ANode, 0), IndexOf(ANode, FColumnCount - 1));
}

void TQZDataSystemModel::AllChanged()
{
    // No rows move; the pair only makes attached views query every row again.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
}

void TQZDataSystemModel::SetColumnCount(int ACount)
{
    // At least one column is kept, even for 0 or a negative count.
    const int count = std::max(ACount, 1);
    if (count > FColumnCount) {
        beginInsertColumns({}, FColumnCount, count - 1);
        FColumnCount = count;
        endInsertColumns();
    } else if (count < FColumnCount) {
        beginRemoveColumns({}, count, FColumnCount - 1);
        FColumnCount = count;
        endRemoveColumns();
    }
    // The header titles are refreshed even when the count is unchanged.
    ColumnTextsChanged();
}

void TQZDataSystemModel::ColumnTextsChanged()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, FColumnCount - 1);
}

QModelIndex TQZDataSystemModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent means the top level, whose children live under the root.
    const TQZDataNode* owner = parent.isValid() ? NodeOf(parent) : FRoot.get();
    if (!owner || row < 0 || row >= int(owner->Children.size()) || column < 0 || column >= FColumnCount)
        return {};
    return createIndex(row, column, owner->Children[std::size_t(row)].get());
}

QModelIndex TQZDataSystemModel::parent(const QModelIndex& child) const
{
    const TQZDataNode* node = NodeOf(child);
    TQZDataNode* owner = node ? node->Parent : nullptr;
    // Top-level rows have the invalid index as parent, as Qt expects.
    if (!owner || owner == FRoot.get())
        return {};
    // A parent index always uses column 0, the only column that has children.
    return createIndex(owner->Index, 0, owner);
}

int TQZDataSystemModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 carries children, so other columns report none.
    if (parent.column() > 0)
        return 0;
    const TQZDataNode* node = parent.isValid() ? NodeOf(parent) : FRoot.get();
    return int(node->Children.size());
}

int TQZDataSystemModel::columnCount(const QModelIndex&) const
{
    return FColumnCount;
}

bool TQZDataSystemModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    const TQZDataNode* node = parent.isValid() ? NodeOf(parent) : FRoot.get();
    // Before its children are made, the node's HasChildren flag decides whether an expand button
    // shows.
    return node->ChildrenInitialized ? !node->Children.empty() : node->HasChildren;
}

bool TQZDataSystemModel::canFetchMore(const QModelIndex& parent) const
{
    const TQZDataNode* node = NodeOf(parent);
    // The invalid index gives a null node here, so the root is never fetched through this path.
    return node && !node->ChildrenInitialized && node->HasChildren;
}

void TQZDataSystemModel::fetchMore(const QModelIndex& parent)
{
    // The guard keeps a node's children from being built twice.
    if (TQZDataNode* node = NodeOf(parent); node && !node->ChildrenInitialized)
        FView.InitChildren(node);
}

QVariant TQZDataSystemModel::data(const QModelIndex& index, int role) const
{
    TQZDataNode* node = NodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return FView.NodeText(node, index.column());
    if (role == Qt::SizeHintRole)
        return QSize(-1, FView.NodeHeight(node));
    return {};
}

QVariant TQZDataSystemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return FView.ColumnText(section);
}

Qt::ItemFlags TQZDataSystemModel::flags(const QModelIndex& index) const
{
    TQZDataNode* node = NodeOf(index);
    // The invalid index accepts drops, so items can be dropped onto the top level.
    if (!node)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(node);
    // Editing is allowed column by column, as the node's data info reports.
    if (dataInfo && dataInfo->GetListColumnCanEdit(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QStringList TQZDataSystemModel::mimeTypes() const
{
    return {QString::fromLatin1(kDataInfoMimeType)};
}

QMimeData* TQZDataSystemModel::mimeData(const QModelIndexList&) const
{
    auto* mime = new QMimeData();
    // The data carries only the mime type with an empty payload; the dragged data infos are not
    // encoded in it.
    mime->setData(QString::fromLatin1(kDataInfoMimeType), QByteArray());
    return mime;
}

Qt::DropActions TQZDataSystemModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions TQZDataSystemModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}
