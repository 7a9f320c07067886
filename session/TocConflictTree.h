#pragma once

#include "project/model/QZTopicRefTypes.h"

#include <QString>
#include <memory>
#include <vector>

class TQZTopicRef;

// The difference mark of a conflict row.
enum TTocConflictMark
{
    tcmOlder = -1,
    tcmNone = 0,
    tcmChanged = 1,
    tcmOnlyHere = 2,
    tcmMoved = 3
};

// One row of a conflict tree: the root row, a table-of-contents item of one version, or an
// empty placeholder opposite an item that only the other version has.
struct TTocConflictRow
{
    static constexpr int kRootType = -2;

    qint64 ID = 0;
    QString Text;
    int DataType = 0;
    QString DataString;
    double LastEdited = 0;
    QString BuildTag;
    int Database = tcmNone;
    TQZTopicRef* Item = nullptr;
    TTocConflictRow* CrossNode = nullptr;
    TTocConflictRow* Parent = nullptr;
    bool Expanded = false;
    std::vector<std::unique_ptr<TTocConflictRow>> Children;

    int Index() const;
    int ChildCount() const { return int(Children.size()); }
    TTocConflictRow* Child(int AIndex) const { return Children[size_t(AIndex)].get(); }
    // Every field but the links of the tree.
    void TakeData(const TTocConflictRow& ASource);
    // Expands every ancestor.
    void MakeVisible();
};

// A table of contents shown as rows, one version per tree; the rows point at the items they
// show but own nothing of the project.
class TTocConflictTree
{
public:
    TTocConflictRow* Root() const;
    const std::vector<std::unique_ptr<TTocConflictRow>>& Rows() const { return FRows; }
    void Clear() { FRows.clear(); }
    // The root row "Table of Contents" and below it the items of ATOC; navigation references
    // show the items of the table they name, resolved in the set AResolveKind.
    void LoadTOC(TQZTopicRef* ATOC, TQZResolveKind AResolveKind);
    // The first row, in tree order, that shows the item with that ID.
    TTocConflictRow* FindID(qint64 AID) const;
    // Every row in tree order.
    std::vector<TTocConflictRow*> AllRows() const;
    TTocConflictRow* Insert(TTocConflictRow* AParent, int AIndex, std::unique_ptr<TTocConflictRow> ARow);
    // Frees the row with its children; rows of the other tree that pointed at them lose
    // their counterpart.
    void Delete(TTocConflictRow* ARow);

private:
    void AddItems(TTocConflictRow* AParent, TQZTopicRef& AItem, TQZResolveKind AResolveKind);

    std::vector<std::unique_ptr<TTocConflictRow>> FRows;
};

// Marks the differences of the local tree A and the main tree B, puts placeholders opposite
// rows that one tree alone has, links counterparts and expands down to every difference.
void CompareTrees(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB);
// Pairs the children of two counterpart rows.
void CompareTreeChildren(TTocConflictRow& AParentA, TTocConflictRow& AParentB, TTocConflictTree& ATreeA,
                         TTocConflictTree& ATreeB);
// Takes a row of the main tree B into the local tree A: its counterpart gets the local item
// of that ID, which moves there from its old place with its children, or else the main
// version's item.
void RestoreRow(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB, TTocConflictRow* ARow);
// The row and every row below it.
void RestoreRowWithChildren(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB, TTocConflictRow* ARow);
// Every marked row below the main root, in tree order.
void RestoreAllRows(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB);
