/*
 * Exposes the session's compare tree to Qt views without copying it: each index stores a node
 * handle as its internal id, and Node looks that handle up in the session's tree on every call.
 * The tree's root stands for the invisible root and never gets an index of its own. data answers
 * only the tooltip role, with the session's hint for the cell plus, when settings allow, a preview
 * block for that side's topic. TreeUpdate is called with true before and false after a structural
 * change, so views reset around it.
 */
#include "app/CompareTreeModel.h"

#include "editor/topic/QZItemHint.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "session/SessionModel.h"
#include "shell/QZUserRegSettings.h"

#include <algorithm>

namespace {

// The preview block that makes the hint window show the topic of a TOC item or topic file.
QString PreviewBlock(const TTreeData& AData, int ASide)
{
    // No settings object, or the preview option switched off, gives no preview.
    if (!UserSettings || !UserSettings->EditorShowTopicPreview)
        return QString();
    // TOC items preview the topic of their reference and anchor, topic files the topic of their
    // name; any other node type gets nothing.
    if (const TQZTopicRef* item =
            AData.NodeType == ntTocItem ? AData.DataInfoAs<TQZTopicRef>(ASide) : nullptr)
        return PreviewBlockText(QString(), item->HRef(), item->Anchor());
    const TQZTopicInfoCacheEntry* topic =
        AData.NodeType == ntTopicFile ? AData.DataInfoAs<TQZTopicInfoCacheEntry>(ASide) : nullptr;
    return topic ? PreviewBlockText(QString(), topic->TopicName(), QString()) : QString();
}

} // namespace

TCompareTreeModel::TCompareTreeModel(TSessionModel& ASession, QObject* AParent)
    : QAbstractItemModel(AParent), FSession(ASession)
{}

TCompareNode* TCompareTreeModel::Node(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? FSession.Tree().Node(AIndex.internalId()) : nullptr;
}

QModelIndex TCompareTreeModel::IndexOf(const TCompareNode* ANode, int AColumn) const
{
    // A node without a parent is the root, which maps to the invalid index.
    if (!ANode || !ANode->Parent())
        return QModelIndex();
    // The row is the node's position among its siblings.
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
    // An invalid parent stands for the tree root, whose children are the top-level rows.
    const TCompareNode* parent = AParent.isValid() ? Node(AParent) : FSession.Tree().Root();
    // A row outside the parent's children or a column outside the 17 gives an invalid index.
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
    // Row counts hang children only under column 0, while hasChildren answers for every column.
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
    // Any role but the tooltip, or hints switched off, gives an empty variant.
    if (ARole != Qt::ToolTipRole || !ShowHints)
        return QVariant();
    const TCompareNode* node = Node(AIndex);
    QString hint = node ? FSession.GetHint(*node, AIndex.column()) : QString();
    // The preview is appended only to a non-empty hint, so a cell with no hint shows nothing even
    // when it has a topic.
    if (!hint.isEmpty())
        hint += PreviewBlock(node->Data, std::min(AIndex.column() / 6, 2));
    return hint.isEmpty() ? QVariant() : QVariant(hint);
}

QVariant TCompareTreeModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QVariant();
    static const QString kCaptions[] = {QStringLiteral("Name"),     QStringLiteral("Size"),
                                        QStringLiteral("Modified"), QStringLiteral("Builds"),
                                        QStringLiteral("T"),        QString()};
    // Example: column 13 gives 13 % 6 = 1, "Size"; columns 5 and 11, the dividers, get an empty
    // caption.
    return kCaptions[ASection % 6];
}

Qt::ItemFlags TCompareTreeModel::flags(const QModelIndex& AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected and dragged; none can be edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
