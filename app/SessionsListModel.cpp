/*
 * Shows a TSessionsList as a one-column Qt tree model. Each index points at its
 * TSessionsListEntry, the list's root entry stands for the invalid index, and children are found
 * through Child() and Count(). The model registers as the list's listener for its whole life. It
 * turns each begin and end pair of list notifications into the matching Qt reset, insert, remove
 * or move pair, so views stay in step without a copy of the list.
 */
#include "app/SessionsListModel.h"

#include "gfx/ScreenDPI.h"
#include "shell/QZFormHelpers.h"
#include "shell/uDM.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace {

// Rows of the sessions list, in pixels at 96 dpi.
constexpr int SessionRowHeight = 24;

} // namespace

TSessionsListModel::TSessionsListModel(QObject* AParent) : QAbstractItemModel(AParent)
{
    // From here on, every change to FList is reported to this model.
    FList.SetListener(this);
}

TSessionsListModel::~TSessionsListModel()
{
    // Unregistering before FList is destroyed keeps the list from calling back into a model that
    // is being torn down.
    FList.SetListener(nullptr);
}

TSessionsListEntry* TSessionsListModel::Entry(const QModelIndex& AIndex) const
{
    return AIndex.isValid() ? static_cast<TSessionsListEntry*>(AIndex.internalPointer()) : nullptr;
}

QModelIndex TSessionsListModel::IndexOf(const TSessionsListEntry* AEntry) const
{
    // The root, and any entry without a parent, map to the invalid index, so top-level entries
    // report no parent to the view.
    if (!AEntry || AEntry == FList.Root() || !AEntry->Parent())
        return {};
    return createIndex(AEntry->Row(), 0, const_cast<TSessionsListEntry*>(AEntry));
}

const TSessionsListEntry* TSessionsListModel::ParentEntry(const QModelIndex& AParent) const
{
    // The invalid index stands for the list's root, so one code path serves both top-level and
    // nested entries.
    return AParent.isValid() ? Entry(AParent) : FList.Root();
}

QModelIndex TSessionsListModel::index(int ARow, int AColumn, const QModelIndex& AParent) const
{
    if (AColumn != 0 || (AParent.isValid() && AParent.column() != 0))
        return {};
    const TSessionsListEntry* child = ParentEntry(AParent)->Child(ARow);
    // When Child yields null for a row, that row gets an invalid index.
    return child ? createIndex(ARow, 0, child) : QModelIndex();
}

QModelIndex TSessionsListModel::parent(const QModelIndex& AIndex) const
{
    const TSessionsListEntry* entry = Entry(AIndex);
    return entry ? IndexOf(entry->Parent()) : QModelIndex();
}

int TSessionsListModel::rowCount(const QModelIndex& AParent) const
{
    if (AParent.column() > 0)
        return 0;
    return ParentEntry(AParent)->Count();
}

int TSessionsListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TSessionsListModel::data(const QModelIndex& AIndex, int ARole) const
{
    const TSessionsListEntry* entry = Entry(AIndex);
    if (!entry)
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
        return entry->Caption;
    case Qt::DecorationRole: {
        if (!DM)
            return {};
        // Above 143 dpi the 32-pixel image list is used, for example at 144 dpi, which is 150% of
        // 96; below that the 16-pixel list is used.
        const TCustomImageList& images =
            ScreenPixelsPerInch() > 143 ? DM->cxSmallImages32 : DM->cxSmallImages16;
        return QIcon(QPixmap::fromImage(images.Image(entry->ImageIndex)));
    }
    case Qt::SizeHintRole:
        // A width of -1 leaves the width to the view; the 24-pixel height grows with the screen's
        // dpi.
        return QSize(-1, ScaleSizeToScreen(SessionRowHeight));
    default:
        return {};
    }
}

void TSessionsListModel::ListAboutToBeRebuilt()
{
    // Each of these notifications opens a Qt change that its finishing notification closes, so the
    // list must send them in pairs.
    beginResetModel();
}

void TSessionsListModel::ListRebuilt()
{
    endResetModel();
}

void TSessionsListModel::EntryAboutToBeInserted(const TSessionsListEntry* AParent, int ARow)
{
    // The parent entry becomes its index, and the root becomes the invalid index, as Qt wants for
    // top-level rows.
    beginInsertRows(IndexOf(AParent), ARow, ARow);
}

void TSessionsListModel::EntryInserted()
{
    endInsertRows();
}

void TSessionsListModel::EntryAboutToBeRemoved(const TSessionsListEntry* AParent, int ARow)
{
    beginRemoveRows(IndexOf(AParent), ARow, ARow);
}

void TSessionsListModel::EntryRemoved()
{
    endRemoveRows();
}

void TSessionsListModel::EntryAboutToBeMoved(const TSessionsListEntry* AFrom, int AFromRow,
                                             const TSessionsListEntry* ATo, int AToRow)
{
    // Each move covers exactly one row, AFromRow, placed at AToRow under the target parent; both
    // parents are mapped as in IndexOf.
    beginMoveRows(IndexOf(AFrom), AFromRow, AFromRow, IndexOf(ATo), AToRow);
}

void TSessionsListModel::EntryMoved()
{
    endMoveRows();
}

void TSessionsListModel::EntryChanged(const TSessionsListEntry* AEntry)
{
    // Only the entry's one cell is reported, since the model has a single column.
    const QModelIndex changed = IndexOf(AEntry);
    Q_EMIT dataChanged(changed, changed);
}
