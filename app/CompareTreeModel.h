#pragma once

#include "session/CompareTree.h"

#include <QAbstractItemModel>

class TSessionModel;

// The compare tree of a session as an item model for the session window's tree view: one
// row per node, the 17 columns of the three side groups. The cells carry no text of their
// own (the delegate draws them) but hints; indexes carry node handles.
class TCompareTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int kColumnCount = 17;

    explicit TCompareTreeModel(TSessionModel& ASession, QObject* AParent = nullptr);

    // The node of an index, null for the invisible root or a node that is gone.
    TCompareNode* Node(const QModelIndex& AIndex) const;
    QModelIndex IndexOf(const TCompareNode* ANode, int AColumn = 0) const;
    // The session's structural changes bracket a reset of the model.
    void TreeUpdate(bool ABegin);

    bool ShowHints = true;

    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& AIndex) const override;
    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    // Every side's cells of a node open it (a double click in any column), not only the first.
    bool hasChildren(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

private:
    TSessionModel& FSession;
};
