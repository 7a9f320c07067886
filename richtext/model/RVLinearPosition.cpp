/*
 * Maps between a caret place (a document of the tree, an item, an offset) and one character count
 * through the whole tree. TLinearWalk runs over the root's items in order, adding the break length
 * before every line start except the very first and descending into table cells row by row. A
 * visitor is told each item's span and stops the walk by returning true: TToLinear at its target
 * item, TFromLinear at the first item whose span reaches the wanted count.
 */
#include "richtext/model/RVLinearPosition.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVTable.h"

#include <algorithm>

namespace rv {

namespace {

// A line break inside a paragraph counts like a paragraph break.
bool StartsLine(const TCustomRVData& data, int itemNo)
{
    const TCustomRVItemInfo& item = data.GetItem(itemNo);
    return itemNo == 0 || !item.SameAsPrev() || item.ItemOptions.Contains(rvioBR);
}

const TRVTableItemInfo* AsTable(const TCustomRVItemInfo& item)
{
    return item.StyleNo == rvsTable ? static_cast<const TRVTableItemInfo*>(&item) : nullptr;
}

// Walks the tree in linear order; Visit decides per item whether the walk has found its answer.
template <class Visitor> class TLinearWalk
{
public:
    explicit TLinearWalk(Visitor& visitor) : FVisitor(visitor) {}

    bool WalkData(const TCustomRVData& data)
    {
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            if (WalkItem(data, itemNo))
                return true;
        }
        return false;
    }

private:
    bool WalkItem(const TCustomRVData& data, int itemNo)
    {
        // FFirst belongs to the walk, not to a document, so the first item of each cell still adds
        // a break.
        if (!FFirst && StartsLine(data, itemNo))
            FPosition += RVLinearParaBreakLength;
        FFirst = false;
        const int start = FPosition;
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        const TRVTableItemInfo* table = AsTable(item);
        if (!table) {
            // A plain item spans its OffsetCount: one starting at 10 with a count of 3 ends at 13.
            FPosition += item.OffsetCount();
            return FVisitor.Visit(data, itemNo, start, FPosition);
        }
        // Tables add no length of their own: VisitTableStart sees the position before the cells,
        // Visit the position after the last one.
        if (FVisitor.VisitTableStart(data, itemNo, start))
            return true;
        if (WalkCells(*table))
            return true;
        return FVisitor.Visit(data, itemNo, start, FPosition);
    }

    bool WalkCells(const TRVTableItemInfo& table)
    {
        for (int row = 0; row < table.RowCount(); ++row) {
            for (int col = 0; col < table.ColCount(); ++col) {
                const TRVTableCellData* cell = table.Cells(row, col);
                if (cell && WalkData(*cell))
                    return true;
            }
        }
        return false;
    }

    Visitor& FVisitor;
    int FPosition = 0;
    bool FFirst = true;
};

struct TToLinear
{
    const TCustomRVData* Data;
    int ItemNo;
    int Offs;
    int Result = 0;

    bool VisitTableStart(const TCustomRVData& data, int itemNo, int start)
    {
        // Only offset 0 or less of the target table resolves here; other offsets wait for Visit,
        // which gives the position after the cells.
        if (&data != Data || itemNo != ItemNo || Offs > 0)
            return false;
        Result = start;
        return true;
    }

    bool Visit(const TCustomRVData& data, int itemNo, int start, int end)
    {
        if (&data != Data || itemNo != ItemNo)
            return false;
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        // If OffsBeforeItem is 1, offset 3 of an item starting at 10 gives 12. A document not
        // found in the tree leaves Result at 0.
        Result = AsTable(item) ? end : start + Offs - OffsBeforeItem(item);
        return true;
    }
};

struct TFromLinear
{
    int Linear;
    TRVLinearLocation Result;

    bool VisitTableStart(const TCustomRVData& data, int itemNo, int start)
    {
        if (Linear > start)
            return false;
        Result = {const_cast<TCustomRVData*>(&data), itemNo, 0};
        return true;
    }

    bool Visit(const TCustomRVData& data, int itemNo, int start, int end)
    {
        const TCustomRVItemInfo& item = data.GetItem(itemNo);
        // Set before the range test so that, if no item reaches the count, the walk ends holding
        // the end of the last item visited.
        Result = {const_cast<TCustomRVData*>(&data), itemNo, OffsAfterItem(item)};
        if (Linear > end)
            return false;
        // A count falling in the break before the item clamps to its start: with start 10, counts
        // 9 and 10 both give OffsBeforeItem, 12 gives OffsBeforeItem plus 2. A table reached here
        // keeps the offset after it.
        if (!AsTable(item))
            Result.Offs = OffsBeforeItem(item) + std::max(Linear - start, 0);
        return true;
    }
};

// Climbs parent links so the count always starts from the tree's root.
const TCustomRVData& RootOf(const TCustomRVData& data)
{
    const TCustomRVData* root = &data;
    while (root->GetParentData())
        root = root->GetParentData();
    return *root;
}

} // namespace

int RVDataToLinear(const TCustomRVData& data, int itemNo, int offs)
{
    TToLinear visitor{&data, itemNo, offs};
    TLinearWalk<TToLinear> walk(visitor);
    walk.WalkData(RootOf(data));
    return visitor.Result;
}

TRVLinearLocation LinearToRVData(TCustomRVData& root, int linear)
{
    TFromLinear visitor{linear, {}};
    TLinearWalk<TFromLinear> walk(visitor);
    walk.WalkData(root);
    return visitor.Result;
}

} // namespace rv
