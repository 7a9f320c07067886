#pragma once

#include "session/CompareTree.h"

#include <QAbstractItemModel>
#include <functional>

class TCustomImageList;
class TSessionModel;

// The compare tree of a session as an item model: one row per node, the 17 columns of the
// three side groups (per side name, size, modified, builds, "T" and a divider). The cells say
// what they show through the item roles: text, glyphs, ink, font, status colour, the
// "Translation required" flag as check state and the hints; indexes carry node handles.
// While the session updates, and on a side without a store, the cells answer nothing.
class TCompareTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int kColumnCount = 17;

    // The glyphs of the tree image list: collapsed, expanded and single node, each selected
    // kSelectedGlyphs on and modified kModifiedGlyphs on; then the two flags of the "T" column.
    enum TGlyph
    {
        tgCollapsed,
        tgExpanded,
        tgSingle,
        tgTranslate = 9,
        tgComplete = 10
    };
    static constexpr int kSelectedGlyphs = 3;
    static constexpr int kModifiedGlyphs = 6;
    // What the cells carry beside the standard roles: the node's kind and ID, in every cell.
    enum TRole
    {
        NodeTypeRole = Qt::UserRole,
        NodeIDRole
    };

    explicit TCompareTreeModel(TSessionModel& ASession, QObject* AParent = nullptr);

    // The node of an index, null for the invisible root or a node that is gone.
    TCompareNode* Node(const QModelIndex& AIndex) const;
    QModelIndex IndexOf(const TCompareNode* ANode, int AColumn = 0) const;
    // The session's structural changes bracket a reset of the model.
    void TreeUpdate(bool ABegin);
    // Node data changed in place (a save clears the modified marks and sets sizes and times):
    // every shown cell is read again.
    void CellsChanged();

    bool ShowHints = true;
    // The block that lets the hint window preview a side's topic, appended to a hint.
    std::function<QString(const TTreeData& AData, int ASide)> HintPreview;
    // The tree glyphs (TGlyph); without them the cells have no decoration.
    const TCustomImageList* Glyphs = nullptr;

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
    QVariant Decoration(const TCompareNode& ANode, int ASide, int APlace) const;
    QVariant Hint(const TCompareNode& ANode, int AColumn) const;

    TSessionModel& FSession;
};
