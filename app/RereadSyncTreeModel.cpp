/*
 * Presents a TTocConflictTree as a four-column Qt tree model without copying it. Each index
 * carries a pointer to its TTocConflictRow: top-level rows come from the tree's Rows(), deeper
 * ones from Child(), and parent() climbs through the row's Parent field. Column 0 shows each row's
 * text. The root row leaves the other columns empty and gets the button-face background, while
 * other rows are coloured by the mark held in their Database field. The model keeps no state of
 * its own, so callers must call Reload after they change the rows.
 */
#include "app/RereadSyncTreeModel.h"

#include "core/delphi/DateTime.h"
#include "gfx/SystemColors.h"
#include "session/TocConflictTree.h"

#include <QColor>

namespace {

// Link targets are shown for chapters, topics, web links and navigation references.
bool ShowsLinkTarget(int ADataType)
{
    // Only the data types listed here show their DataString in the second column; every other type
    // leaves that cell blank.
    switch (ADataType) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 9:
    case 15:
        return true;
    default:
        return false;
    }
}

QVariant MarkColor(int AMark)
{
    // An unknown mark yields an empty QVariant, so the view keeps its default text colour.
    switch (AMark) {
    case tcmChanged:
        return QColor(Qt::red);
    case tcmOnlyHere:
        return QColor(Qt::blue);
    case tcmMoved:
        return QColor(Qt::darkGreen);
    case tcmOlder:
        return QColor(Qt::gray);
    default:
        return QVariant();
    }
}

} // namespace

TRereadSyncTreeModel::TRereadSyncTreeModel(TTocConflictTree& ATree, QObject* AParent)
    : QAbstractItemModel(AParent), FTree(ATree)
{}

void TRereadSyncTreeModel::Reload()
{
    // A reset with nothing in between makes views drop every index, whose internal pointers may
    // name rows that no longer exist, and then ask for the rows again.
    beginResetModel();
    endResetModel();
}

TTocConflictRow* TRereadSyncTreeModel::Row(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? static_cast<TTocConflictRow*>(AIndex.internalPointer()) : nullptr;
}

QModelIndex TRereadSyncTreeModel::IndexOf(const TTocConflictRow* ARow) const
{
    // A null row maps to the invalid index, which Qt uses for the hidden top of the tree.
    if (!ARow)
        return QModelIndex();
    // The root row is the only top-level row.
    return createIndex(ARow->Index(), 0, const_cast<TTocConflictRow*>(ARow));
}

QModelIndex TRereadSyncTreeModel::index(int ARow, int AColumn, const QModelIndex& AParent) const
{
    // Checking against rowCount first keeps the Child and Rows() lookups below in range; with one
    // top-level row, only row 0 under an invalid parent gets an index.
    if (ARow < 0 || AColumn < 0 || AColumn >= kColumnCount || ARow >= rowCount(AParent))
        return QModelIndex();
    const TTocConflictRow* parentRow = Row(AParent);
    TTocConflictRow* row = parentRow ? parentRow->Child(ARow) : FTree.Rows()[size_t(ARow)].get();
    return createIndex(ARow, AColumn, row);
}

QModelIndex TRereadSyncTreeModel::parent(const QModelIndex& AIndex) const
{
    const TTocConflictRow* row = Row(AIndex);
    return row ? IndexOf(row->Parent) : QModelIndex();
}

int TRereadSyncTreeModel::rowCount(const QModelIndex& AParent) const
{
    // Only column 0 has children, as Qt's tree views expect.
    if (AParent.column() > 0)
        return 0;
    const TTocConflictRow* row = Row(AParent);
    return row ? row->ChildCount() : int(FTree.Rows().size());
}

QVariant TRereadSyncTreeModel::data(const QModelIndex& AIndex, int ARole) const
{
    const TTocConflictRow* row = Row(AIndex);
    if (!row)
        return QVariant();
    const bool root = row->DataType == TTocConflictRow::kRootType;
    switch (ARole) {
    case Qt::DisplayRole:
        return Text(*row, AIndex.column());
    case Qt::ForegroundRole:
        // The text colour comes from the row's Database value through MarkColor, and the root row
        // never gets one.
        return root ? QVariant() : MarkColor(row->Database);
    case Qt::BackgroundRole:
        // The root row alone gets the system button-face background, which sets it apart from the
        // entries below it.
        return root ? QVariant(gfx::systemQColor(gfx::COLOR_BTNFACE)) : QVariant();
    default:
        return QVariant();
    }
}

QString TRereadSyncTreeModel::Text(const TTocConflictRow& ARow, int AColumn) const
{
    if (AColumn == 0)
        return ARow.Text;
    if (ARow.DataType == TTocConflictRow::kRootType)
        return QString();
    switch (AColumn) {
    case 1:
        return ShowsLinkTarget(ARow.DataType) ? ARow.DataString : QString();
    case 2:
        // The date shows only when LastEdited is above zero; a value of 0 or less leaves the cell
        // blank.
        return ARow.LastEdited > 0 ? delphi::DateTimeToStr(ARow.LastEdited) : QString();
    // Column 3, and any higher column, shows the build tag.
    default:
        return ARow.BuildTag;
    }
}

QVariant TRereadSyncTreeModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // Only horizontal display captions are given; vertical headers and other roles get an empty
    // value.
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return QVariant();
    static const QString kCaptions[kColumnCount] = {QStringLiteral("Item"), QStringLiteral("Data"),
                                                    QStringLiteral("Date Modified"), QStringLiteral("Build")};
    return kCaptions[ASection];
}
