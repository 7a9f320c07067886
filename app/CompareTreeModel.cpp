#include "app/CompareTreeModel.h"

#include "session/SessionModel.h"

TCompareTreeModel::TCompareTreeModel(TSessionModel& ASession, QObject* AParent)
    : QAbstractItemModel(AParent), FSession(ASession)
{}

TCompareNode* TCompareTreeModel::Node(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? FSession.Tree().Node(AIndex.internalId()) : nullptr;
}

QModelIndex TCompareTreeModel::IndexOf(const TCompareNode* ANode, int AColumn) const
{
    if (!ANode || !ANode->Parent())
        return QModelIndex();
    return createIndex(ANode->Index(), AColumn, quintptr(ANode->Handle()));
}

void TCompareTreeModel::TreeUpdate(bool ABegin)
{
    if (ABegin)
        beginResetModel();
    else
        endResetModel();
}

QModelIndex TCompareTreeModel::index(int ARow, int AColumn, const QModelIndex& AParent) const
{
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    if (!parent || ARow < 0 || ARow >= parent->ChildCount() || AColumn < 0 || AColumn >= kColumnCount)
        return QModelIndex();
    return IndexOf(parent->Child(ARow), AColumn);
}

QModelIndex TCompareTreeModel::parent(const QModelIndex& AIndex) const
{
    const TCompareNode* node = Node(AIndex);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TCompareTreeModel::rowCount(const QModelIndex& AParent) const
{
    if (AParent.column() > 0)
        return 0;
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    return parent ? parent->ChildCount() : 0;
}

bool TCompareTreeModel::hasChildren(const QModelIndex& AParent) const
{
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    return parent && parent->ChildCount() > 0;
}

int TCompareTreeModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant TCompareTreeModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (ARole != Qt::ToolTipRole || !ShowHints)
        return QVariant();
    const TCompareNode* node = Node(AIndex);
    const QString hint = node ? FSession.GetHint(*node, AIndex.column()) : QString();
    return hint.isEmpty() ? QVariant() : QVariant(hint);
}

QVariant TCompareTreeModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QVariant();
    static const QString kCaptions[] = {QStringLiteral("Name"),     QStringLiteral("Size"),
                                        QStringLiteral("Modified"), QStringLiteral("Builds"),
                                        QStringLiteral("T"),        QString()};
    return kCaptions[ASection % 6];
}

Qt::ItemFlags TCompareTreeModel::flags(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
