#pragma once

#include <QAbstractItemModel>

class TTocConflictTree;
struct TTocConflictRow;

// One version of a table of contents in the conflict dialog: item, link target, date
// modified and build, each row coloured by its difference mark.
class TRereadSyncTreeModel : public QAbstractItemModel
{
public:
    static constexpr int kColumnCount = 4;

    TRereadSyncTreeModel(TTocConflictTree& ATree, QObject* AParent);

    // After the rows changed underneath.
    void Reload();
    TTocConflictRow* Row(const QModelIndex& AIndex) const;
    QModelIndex IndexOf(const TTocConflictRow* ARow) const;

    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent) const override;
    QModelIndex parent(const QModelIndex& AIndex) const override;
    int rowCount(const QModelIndex& AParent) const override;
    int columnCount(const QModelIndex&) const override { return kColumnCount; }
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

private:
    QString Text(const TTocConflictRow& ARow, int AColumn) const;

    TTocConflictTree& FTree;
};
