#pragma once

#include <QAbstractItemModel>
#include <memory>

class TQZCustomDataSystemTreeView;
struct TQZDataNode;

// The item model of a data-system view over its nodes. The view changes the nodes only
// through it, so that every insert, move and removal reaches Qt as such and rows keep
// their expansion and selection. A node's children are made when the view opens it.
class TQZDataSystemModel : public QAbstractItemModel
{
public:
    explicit TQZDataSystemModel(TQZCustomDataSystemTreeView& AView);
    ~TQZDataSystemModel() override;

    TQZDataNode* Root() const { return FRoot.get(); }
    // Null for the root's (invalid) index.
    TQZDataNode* NodeOf(const QModelIndex& AIndex) const;
    QModelIndex IndexOf(TQZDataNode* ANode, int AColumn = 0) const;

    // New nodes without connector; the view initialises them.
    TQZDataNode* InsertNode(TQZDataNode* AParent, int APosition);
    // Appends or removes nodes at the end until the parent has ACount children.
    void SetChildCount(TQZDataNode* AParent, int ACount);
    void RemoveNode(TQZDataNode* ANode);
    void MoveNode(TQZDataNode* ANode, int ANewPosition);
    // Repaints the node's row, or every row.
    void NodeChanged(TQZDataNode* ANode);
    void AllChanged();
    void SetColumnCount(int ACount);
    void ColumnTextsChanged();

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

private:
    void Renumber(TQZDataNode* AParent, int AFrom);
    void ForgetSubtree(TQZDataNode* ANode);

    TQZCustomDataSystemTreeView& FView;
    std::unique_ptr<TQZDataNode> FRoot;
    int FColumnCount = 1;
};

// The mime type under which a view drags its DragStore.
inline constexpr char kDataInfoMimeType[] = "application/x-lingrove-datainfo";
