/*
 * Mirrors two tables of contents as row trees, a local tree A and a main tree B, and compares
 * them. LoadTOC copies the topic references into rows and follows each navigation reference into
 * the table it resolves to. CompareTrees then pairs rows by position and links counterparts both
 * ways through CrossNode. It inserts placeholders without an item so that both child lists line
 * up, and it marks the differences. The restore functions bring B rows into their A counterparts,
 * moving an existing local item of the same ID with its children, and compare again there. Delete
 * keeps CrossNode links from pointing at freed rows.
 */
#include "session/TocConflictTree.h"

#include "core/QZSystemHelpers.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZTopicRef.h"
#include "project/model/QZTopicRefHelpers.h"

#include <algorithm>

namespace {

// Kinds from here on are not compared themselves, only their children.
constexpr int kFirstUncomparedType = 10;

// The text shown as the link target, chosen by data type: types 2 and 9 use the domain with or
// instead of the href.
QString LinkTarget(const TQZTopicRef& AItem)
{
    switch (AItem.GetDataType()) {
    case 2:
        return AItem.HRef() + QLatin1Char('@') + AItem.Domain();
    case 9:
        return AItem.Domain();
    default:
        return AItem.HRef();
    }
}

// The first mark comes from the item's pending modification mode; MarkSameItem replaces it for
// paired rows of compared kinds.
int MarkOfMode(TQZTopicModificationMode AMode)
{
    if (AMode == qzmmMoved)
        return tcmChanged;
    if (AMode == qzmmAdded)
        return tcmOnlyHere;
    return tcmOlder;
}

// The distance from the row at AIndex to the first following sibling with that ID; 0 when
// there is none.
int DistanceToID(const TTocConflictRow& AParent, int AIndex, qint64 AID)
{
    for (int index = AIndex + 1; index < AParent.ChildCount(); ++index) {
        // Placeholders have no item and are skipped, so a search never matches a gap.
        if (AParent.Child(index)->Item && AParent.Child(index)->ID == AID)
            return index - AIndex;
    }
    return 0;
}

// The placeholder copies only the type, keeps ID 0 and no item, and links both ways with the row;
// that row is marked as present on its side only.
std::unique_ptr<TTocConflictRow> PlaceholderFor(TTocConflictRow& ARow)
{
    auto placeholder = std::make_unique<TTocConflictRow>();
    placeholder->DataType = ARow.DataType;
    placeholder->CrossNode = &ARow;
    ARow.CrossNode = placeholder.get();
    ARow.Database = tcmOnlyHere;
    return placeholder;
}

// Both rows first take their items' own state; then, for compared kinds, the later edit time wins.
// Example: A edited at 5.0 and B at 6.0 gives A older and B changed. Equal times with different
// build tags count A as changed.
void MarkSameItem(TTocConflictRow& ARowA, TTocConflictRow& ARowB)
{
    ARowA.Database = TopicRefModificationToState(ARowA.Item);
    ARowB.Database = TopicRefModificationToState(ARowB.Item);
    if (ARowA.DataType < kFirstUncomparedType) {
        if (ARowB.LastEdited > ARowA.LastEdited) {
            ARowA.Database = tcmOlder;
            ARowB.Database = tcmChanged;
        } else if (ARowA.LastEdited == ARowB.LastEdited && ARowA.BuildTag != ARowB.BuildTag) {
            ARowA.Database = tcmChanged;
            ARowB.Database = tcmOlder;
        } else if (ARowA.LastEdited > ARowB.LastEdited) {
            ARowA.Database = tcmChanged;
            ARowB.Database = tcmOlder;
        }
    }
    // A mark on either side expands the ancestors of both rows, so the difference shows in both
    // trees.
    if (ARowA.Database != tcmNone || ARowB.Database != tcmNone) {
        ARowA.MakeVisible();
        ARowB.MakeVisible();
    }
}

// Pre-order, parent before children: the tree order that FindID and RestoreAllRows use.
void CollectRows(const std::vector<std::unique_ptr<TTocConflictRow>>& ARows,
                 std::vector<TTocConflictRow*>& AResult)
{
    for (const auto& row : ARows) {
        AResult.push_back(row.get());
        CollectRows(row->Children, AResult);
    }
}

} // namespace

// -1 when the parent does not hold this row; a row without a parent is 0.
int TTocConflictRow::Index() const
{
    if (!Parent)
        return 0;
    for (int index = 0; index < Parent->ChildCount(); ++index) {
        if (Parent->Child(index) == this)
            return index;
    }
    return -1;
}

void TTocConflictRow::TakeData(const TTocConflictRow& ASource)
{
    ID = ASource.ID;
    Text = ASource.Text;
    DataType = ASource.DataType;
    DataString = ASource.DataString;
    LastEdited = ASource.LastEdited;
    BuildTag = ASource.BuildTag;
    Database = ASource.Database;
    Item = ASource.Item;
}

void TTocConflictRow::MakeVisible()
{
    for (TTocConflictRow* parent = Parent; parent; parent = parent->Parent)
        parent->Expanded = true;
}

// Found by type, so this is null after Clear.
TTocConflictRow* TTocConflictTree::Root() const
{
    for (const auto& row : FRows) {
        if (row->DataType == TTocConflictRow::kRootType)
            return row.get();
    }
    return nullptr;
}

void TTocConflictTree::LoadTOC(TQZTopicRef* ATOC, TQZResolveKind AResolveKind)
{
    FRows.clear();
    auto root = std::make_unique<TTocConflictRow>();
    root->ID = NewUniqueInt64();
    root->Text = QStringLiteral("Table of Contents");
    // The root has no item, so FindID never returns it.
    root->DataType = TTocConflictRow::kRootType;
    root->Expanded = true;
    FRows.push_back(std::move(root));
    if (ATOC)
        AddItems(FRows.front().get(), *ATOC, AResolveKind);
}

void TTocConflictTree::AddItems(TTocConflictRow* AParent, TQZTopicRef& AItem, TQZResolveKind AResolveKind)
{
    TQZTopicRef* items = &AItem;
    // A navigation reference shows the items of the table it resolves to; when there is no project
    // or the reference does not resolve, it adds nothing.
    if (AItem.TopicClass() == qztcNavRef) {
        items = AItem.Project() ? AItem.Project()->ResolveTopicRefEx(AItem.HRef(), AResolveKind) : nullptr;
        if (!items)
            return;
    }
    for (int index = 0; index < items->Count(); ++index) {
        TQZTopicRef& child = *items->GetItem(index);
        auto row = std::make_unique<TTocConflictRow>();
        row->ID = child.ID();
        row->Text = child.Caption().Value();
        row->DataType = child.GetDataType();
        row->DataString = LinkTarget(child);
        row->LastEdited = child.Modified();
        row->BuildTag = child.Build();
        row->Database = MarkOfMode(child.TempModificationMode());
        row->Item = &child;
        // Each child's subtree is built right after the child is inserted, so rows keep the items'
        // order at every level.
        AddItems(Insert(AParent, AParent->ChildCount(), std::move(row)), child, AResolveKind);
    }
}

TTocConflictRow* TTocConflictTree::FindID(qint64 AID) const
{
    // Placeholders share ID 0 and have no item, so they are never found.
    for (TTocConflictRow* row : AllRows()) {
        if (row->Item && row->ID == AID)
            return row;
    }
    return nullptr;
}

std::vector<TTocConflictRow*> TTocConflictTree::AllRows() const
{
    std::vector<TTocConflictRow*> rows;
    CollectRows(FRows, rows);
    return rows;
}

TTocConflictRow* TTocConflictTree::Insert(TTocConflictRow* AParent, int AIndex,
                                          std::unique_ptr<TTocConflictRow> ARow)
{
    ARow->Parent = AParent;
    auto& list = AParent ? AParent->Children : FRows;
    // A null parent means the top level; the index is clamped, so one past the end appends.
    const auto at = list.begin() + std::clamp(AIndex, 0, int(list.size()));
    return list.insert(at, std::move(ARow))->get();
}

void TTocConflictTree::Delete(TTocConflictRow* ARow)
{
    // The row and all its descendants are gathered before the unique_ptr frees them. Each partner
    // link into that subtree is then cleared, but only where the partner points back, since a
    // partner may already be linked to another row.
    std::vector<TTocConflictRow*> rows;
    rows.push_back(ARow);
    CollectRows(ARow->Children, rows);
    for (TTocConflictRow* row : rows) {
        if (row->CrossNode && row->CrossNode->CrossNode == row)
            row->CrossNode->CrossNode = nullptr;
    }
    auto& list = ARow->Parent ? ARow->Parent->Children : FRows;
    list.erase(
        std::find_if(list.begin(), list.end(), [ARow](const auto& AEntry) { return AEntry.get() == ARow; }));
}

void CompareTrees(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB)
{
    // Top-level rows are paired by position up to the shorter list; a row of an uncompared kind
    // gets neither a link nor a comparison.
    const size_t pairs = std::min(ATreeA.Rows().size(), ATreeB.Rows().size());
    for (size_t index = 0; index < pairs; ++index) {
        TTocConflictRow& rowA = *ATreeA.Rows()[index];
        TTocConflictRow& rowB = *ATreeB.Rows()[index];
        // Root rows carry numbers of their own; they stand for each other.
        if (rowA.DataType == TTocConflictRow::kRootType) {
            rowA.CrossNode = &rowB;
            rowB.CrossNode = &rowA;
            CompareTreeChildren(rowA, rowB, ATreeA, ATreeB);
        } else if (rowA.DataType < kFirstUncomparedType) {
            CompareTreeChildren(rowA, rowB, ATreeA, ATreeB);
        }
    }
}

void CompareTreeChildren(TTocConflictRow& AParentA, TTocConflictRow& AParentB, TTocConflictTree& ATreeA,
                         TTocConflictTree& ATreeB)
{
    // Each placeholder fills the gap opposite its row, so both lists grow to equal length.
    for (int index = 0; index < std::max(AParentA.ChildCount(), AParentB.ChildCount()); ++index) {
        TTocConflictRow* rowA = index < AParentA.ChildCount() ? AParentA.Child(index) : nullptr;
        TTocConflictRow* rowB = index < AParentB.ChildCount() ? AParentB.Child(index) : nullptr;
        // Inside the loop at most one side is missing, so the kind comes from whichever row
        // exists.
        const int kind = rowA ? rowA->DataType : rowB->DataType;
        // A pair linked by an earlier comparison is passed over, and so are its children.
        if (rowA && rowB && rowA->CrossNode == rowB)
            continue;
        bool onlyA = !rowB;
        bool onlyB = !rowA;
        // Example: A [x, y] against B [y, x]. At index 0, x lies 1 further on in B and y lies 1
        // further on in A, and the tie goes to onlyB: A gets a placeholder opposite B's y. The x
        // rows then pair, and A's y gets a placeholder in B. When neither ID appears again, the
        // side whose parent was edited later keeps its row as the paired one.
        if (rowA && rowB && rowA->ID != rowB->ID) {
            const int distanceInB = DistanceToID(AParentB, index, rowA->ID);
            const int distanceInA = DistanceToID(AParentA, index, rowB->ID);
            if (distanceInB >= 1 && distanceInB <= distanceInA)
                onlyB = true;
            else if (distanceInA >= 1)
                onlyA = true;
            else if (distanceInB >= 1)
                onlyB = true;
            else if (AParentA.LastEdited > AParentB.LastEdited)
                onlyB = true;
            else
                onlyA = true;
        }
        if (onlyA) {
            // The placeholder takes the missing row's index, so both lists match at this index;
            // the loop bound is read again and grows with the lists, and the row's children are
            // not descended into.
            ATreeB.Insert(&AParentB, index, PlaceholderFor(*rowA))->MakeVisible();
            rowA->MakeVisible();
            continue;
        }
        if (onlyB) {
            ATreeA.Insert(&AParentA, index, PlaceholderFor(*rowB))->MakeVisible();
            rowB->MakeVisible();
            continue;
        }
        // Rows of uncompared kinds are still paired and their children compared, but they get no
        // mark of their own.
        if (kind < kFirstUncomparedType)
            MarkSameItem(*rowA, *rowB);
        rowA->CrossNode = rowB;
        rowB->CrossNode = rowA;
        CompareTreeChildren(*rowA, *rowB, ATreeA, ATreeB);
    }
}

void RestoreRow(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB, TTocConflictRow* ARow)
{
    // A row with no counterpart has nothing to restore into.
    TTocConflictRow* counterpart = ARow->CrossNode;
    if (!counterpart)
        return;
    // Without a local item of that ID, a B placeholder included, the counterpart simply takes the
    // B row's fields, item pointer and all.
    TTocConflictRow* local = ARow->Item ? ATreeA.FindID(ARow->ID) : nullptr;
    if (!local) {
        counterpart->TakeData(*ARow);
        return;
    }
    // The counterpart already shows this very local item.
    if (local == counterpart)
        return;
    counterpart->TakeData(*local);
    // The local item moves to the main version's place and takes its children along.
    for (auto& child : local->Children) {
        child->Parent = counterpart;
        counterpart->Children.push_back(std::move(child));
    }
    // The moved-from pointers are null, so the list is emptied before Delete walks the children of
    // local.
    local->Children.clear();
    // Only a placeholder stands opposite a row that the main version has elsewhere; a real
    // row there stays, as it may still be restored itself.
    if (TTocConflictRow* opposite = local->CrossNode; opposite && opposite != ARow && !opposite->Item)
        ATreeB.Delete(opposite);
    ATreeA.Delete(local);
    // The children that came along are compared afresh against the B row's children.
    CompareTreeChildren(*counterpart, *ARow, ATreeA, ATreeB);
}

void RestoreRowWithChildren(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB, TTocConflictRow* ARow)
{
    RestoreRow(ATreeA, ATreeB, ARow);
    // The child count is read on each pass, since RestoreRow's comparison may insert placeholders
    // under the B row.
    for (int index = 0; index < ARow->ChildCount(); ++index)
        RestoreRowWithChildren(ATreeA, ATreeB, ARow->Child(index));
}

void RestoreAllRows(TTocConflictTree& ATreeA, TTocConflictTree& ATreeB)
{
    // Marked rows are collected before any restore, because restoring inserts and deletes rows;
    // rows added during the restore are not visited.
    std::vector<TTocConflictRow*> marked;
    for (TTocConflictRow* row : ATreeB.AllRows()) {
        if (row->DataType != TTocConflictRow::kRootType && row->Database != tcmNone)
            marked.push_back(row);
    }
    for (TTocConflictRow* row : marked)
        RestoreRow(ATreeA, ATreeB, row);
}
