/*
 * A table item owns a grid of cell documents kept row by row. A merged cell sits in its top-left
 * slot with its RowSpan and ColSpan, the slots it covers hold null, and GetMainCell maps any
 * position back to its covering cell. Merging, unmerging and inserting or deleting rows or columns
 * rewrite slots and spans together, then report to the parent document through CellsChanged. Shape
 * and SetShape capture and rebuild the grid by cell address, keeping cells that drop out in a
 * spare list. In RVF the item writes a property line and an optional background image; SaveRowsRVF
 * and ReadRVFSubData carry the rows.
 */
#include "richtext/model/RVTable.h"

#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFItems.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVFStyleStream.h"
#include "richtext/model/RVSelection.h"

#include <algorithm>
#include <limits>
#include <set>

namespace rv {
namespace {

// Deeper nesting than this is taken for a broken or hostile stream.
constexpr int MaxTableDepth = 64;

bool IsEmptyCell(const TRVTableCellData& cell)
{
    // Empty means no items, or a single text item with empty text.
    return cell.ItemCount() == 0 ||
           (cell.ItemCount() == 1 && cell.GetItem(0).IsText() && cell.GetItemText(0).isEmpty());
}

// Stands in for positions whose merged cell lies above a saved part.
const TRVTableCellData& EmptyCell()
{
    // Built once on first use, with one empty paragraph and no parent document, and shared by
    // every caller.
    static const auto cell = [] {
        auto empty = std::make_unique<TRVTableCellData>(nullptr);
        empty->AddNL(QString(), 0, 0);
        return empty;
    }();
    return *cell;
}

} // namespace

TRVTableItemInfo* TableItemAt(TCustomRVData& data, int itemNo)
{
    // Null for a number out of range or an item that is not a table.
    if (itemNo < 0 || itemNo >= data.ItemCount() || data.GetItemStyle(itemNo) != rvsTable)
        return nullptr;
    return static_cast<TRVTableItemInfo*>(&data.GetItem(itemNo));
}

const TRVTableItemInfo* TableItemAt(const TCustomRVData& data, int itemNo)
{
    return TableItemAt(const_cast<TCustomRVData&>(data), itemNo);
}

TRVTableItemInfo::TRVTableItemInfo(int rows, int cols, TCustomRVData* data, TRVNewCells newCells)
    : TCustomRVItemInfo(rvsTable), FData(data), FColCount(cols)
{
    // Negative counts build nothing. With EmptyParagraph each cell gets one empty paragraph;
    // otherwise cells start without items.
    FRows.reserve(std::size_t(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) {
        auto tableRow = std::make_unique<TRVTableRow>();
        tableRow->FCells.reserve(std::size_t(std::max(cols, 0)));
        for (int col = 0; col < cols; ++col) {
            tableRow->FCells.push_back(newCells == TRVNewCells::EmptyParagraph
                                           ? NewCell()
                                           : std::make_unique<TRVTableCellData>(FData));
        }
        FRows.push_back(std::move(tableRow));
    }
}

std::unique_ptr<TRVTableCellData> TRVTableItemInfo::NewCell() const
{
    auto cell = std::make_unique<TRVTableCellData>(FData);
    cell->AddNL(QString(), 0, 0);
    return cell;
}

std::unique_ptr<TRVTableCellData>& TRVTableItemInfo::Slot(int row, int col)
{
    // Hands out the owning pointer so callers can reset, replace or move a slot; at() throws for a
    // row or column outside the grid.
    return FRows.at(std::size_t(row))->FCells.at(std::size_t(col));
}

TRVTableCellData* TRVTableItemInfo::GetMainCell(int row, int col, int& mainRow, int& mainCol) const
{
    // Searches upward and leftward from the position, itself included, for the first cell whose
    // span reaches over it. Example: for (1,1) under a 2 by 2 cell at (0,0), the null slots (1,1),
    // (1,0) and (0,1) are passed and (0,0) is found. With no covering cell both coordinates come
    // back as -1.
    for (int r = row; r >= 0; --r) {
        for (int c = col; c >= 0; --c) {
            TRVTableCellData* cell = Cells(r, c);
            if (cell && r + cell->RowSpan > row && c + cell->ColSpan > col) {
                mainRow = r;
                mainCol = c;
                return cell;
            }
        }
    }
    mainRow = mainCol = -1;
    return nullptr;
}

bool TRVTableItemInfo::GetCellPosition(const TCustomRVData* cell, int& row, int& col) const
{
    for (row = 0; row < RowCount(); ++row)
        for (col = 0; col < ColCount(); ++col)
            if (Cells(row, col) == cell)
                return true;
    row = col = -1;
    return false;
}

void TRVTableItemInfo::MoveCellContent(TRVTableCellData& source, TRVTableCellData& target)
{
    // An empty target is cleared first so its lone empty paragraph does not stay in front of the
    // moved content.
    if (IsEmptyCell(source))
        return;
    if (IsEmptyCell(target))
        target.Clear();
    const int first = target.ItemCount();
    target.MoveItemsFrom(source, target.ItemCount());
    // The moved content starts a paragraph of its own.
    target.GetItem(first).ItemOptions.Exclude(rvioSameAsPrev);
}

bool TRVTableItemInfo::MergeCells(int topRow, int leftCol, int colSpan, int rowSpan)
{
    // Takes top, left, column count and row count, in that order; the rectangle must lie inside
    // the table.
    if (topRow < 0 || leftCol < 0 || colSpan < 1 || rowSpan < 1 || topRow + rowSpan > RowCount() ||
        leftCol + colSpan > ColCount())
        return false;
    // Each position's covering cell must fit wholly inside the rectangle, or the merge is refused
    // before anything changes. That also makes the corner slot a real cell, since a cover starting
    // above or left of it fails the test.
    for (int row = topRow; row < topRow + rowSpan; ++row) {
        for (int col = leftCol; col < leftCol + colSpan; ++col) {
            int mainRow = 0;
            int mainCol = 0;
            const TRVTableCellData* cell = GetMainCell(row, col, mainRow, mainCol);
            if (!cell || mainRow < topRow || mainCol < leftCol ||
                mainRow + cell->RowSpan > topRow + rowSpan || mainCol + cell->ColSpan > leftCol + colSpan)
                return false;
        }
    }
    TRVTableCellData& target = *Cells(topRow, leftCol);
    // The other cells' contents are appended to the corner cell in row-major order and their slots
    // become null; merging A B over C D leaves A, B, C, D in A.
    for (int row = topRow; row < topRow + rowSpan; ++row) {
        for (int col = leftCol; col < leftCol + colSpan; ++col) {
            if ((row == topRow && col == leftCol) || !Cells(row, col))
                continue;
            MoveCellContent(*Cells(row, col), target);
            Slot(row, col).reset();
        }
    }
    target.ColSpan = colSpan;
    target.RowSpan = rowSpan;
    CellsChanged(nullptr);
    return true;
}

void TRVTableItemInfo::UnmergeCell(int row, int col)
{
    TRVTableCellData* cell = Cells(row, col);
    if (!cell)
        return;
    // Each null slot inside the old span gets a fresh empty cell; the content stays in the
    // top-left cell.
    for (int r = row; r < row + cell->RowSpan; ++r)
        for (int c = col; c < col + cell->ColSpan; ++c)
            if (!Cells(r, c))
                Slot(r, c) = NewCell();
    // Spans are reset only after the loop, which still needs them.
    cell->ColSpan = cell->RowSpan = 1;
    CellsChanged(nullptr);
}

void TRVTableItemInfo::InsertRows(int index, int count, TRVTableCells* removed)
{
    if (index < 0 || index > RowCount() || count <= 0)
        return;
    std::vector<bool> covered(std::size_t(ColCount()), false);
    std::set<TRVTableCellData*> widened;
    // Only an insert strictly between rows can split a merge; this check also keeps GetMainCell
    // inside the grid.
    if (index > 0 && index < RowCount()) {
        for (int col = 0; col < ColCount(); ++col) {
            int mainRow = 0;
            int mainCol = 0;
            TRVTableCellData* main = GetMainCell(index, col, mainRow, mainCol);
            // A covering cell that starts above the insert point spans across it. It grows by
            // count, only once even when it covers several columns, and its columns stay null in
            // the new rows. Example: a cell at (0,0) with RowSpan 2 and one row inserted at 1 gets
            // RowSpan 3.
            if (main && mainRow < index) {
                covered[std::size_t(col)] = true;
                widened.insert(main);
            }
        }
    }
    for (TRVTableCellData* main : widened)
        main->RowSpan += count;
    for (int n = 0; n < count; ++n) {
        auto row = std::make_unique<TRVTableRow>();
        for (int col = 0; col < ColCount(); ++col)
            row->FCells.push_back(covered[std::size_t(col)] ? nullptr : NewCell());
        // Each new row goes in at the same index; the rows are alike, so their order does not
        // matter.
        FRows.insert(FRows.begin() + index, std::move(row));
    }
    CellsChanged(removed);
}

void TRVTableItemInfo::InsertCols(int index, int count, TRVTableCells* removed)
{
    if (index < 0 || index > ColCount() || count <= 0)
        return;
    std::vector<bool> covered(std::size_t(RowCount()), false);
    std::set<TRVTableCellData*> widened;
    // Same rule as InsertRows, by columns.
    if (index > 0 && index < ColCount()) {
        for (int row = 0; row < RowCount(); ++row) {
            int mainRow = 0;
            int mainCol = 0;
            TRVTableCellData* main = GetMainCell(row, index, mainRow, mainCol);
            if (main && mainCol < index) {
                covered[std::size_t(row)] = true;
                widened.insert(main);
            }
        }
    }
    for (TRVTableCellData* main : widened)
        main->ColSpan += count;
    for (int row = 0; row < RowCount(); ++row) {
        auto& cells = FRows[std::size_t(row)]->FCells;
        for (int n = 0; n < count; ++n)
            cells.insert(cells.begin() + index, covered[std::size_t(row)] ? nullptr : NewCell());
    }
    FColCount += count;
    CellsChanged(removed);
}

void TRVTableItemInfo::DeleteRows(int index, int count, TRVTableCells* removed)
{
    if (index < 0 || count <= 0 || index >= RowCount())
        return;
    // count is cut to the rows that exist from index on; end is one past the deleted band.
    count = std::min(count, RowCount() - index);
    const int end = index + count;
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            TRVTableCellData* cell = Cells(row, col);
            if (!cell || row + cell->RowSpan <= index || row >= end)
                continue;
            const int spanEnd = row + cell->RowSpan;
            // A cell starting above the band loses the rows of its span that fall inside it.
            // Example: RowSpan 4 from row 1, with rows 2 and 3 deleted, loses min(5, 4) - 2 = 2
            // rows.
            if (row < index) {
                cell->RowSpan -= std::min(spanEnd, end) - index;
                continue;
            }
            // A merge that starts in the deleted rows lives on below them.
            if (spanEnd > end) {
                // It keeps only the rows below the band and moves to the first of them, a slot it
                // covered and so held null. Example: RowSpan 3 from row 2, with rows 2 and 3
                // deleted, becomes RowSpan 1 at row 4.
                cell->RowSpan = spanEnd - end;
                Slot(end, col) = std::move(Slot(row, col));
            }
        }
    }
    // Cells moved out of the band are null by now, so only cells that go with their rows reach
    // removed; without a list they are destroyed with the rows.
    if (removed)
        for (int row = index; row < end; ++row)
            for (auto& cell : FRows[std::size_t(row)]->FCells)
                if (cell)
                    removed->push_back(std::move(cell));
    FRows.erase(FRows.begin() + index, FRows.begin() + end);
    HeadingRowCount = std::min(HeadingRowCount, RowCount());
    CellsChanged(removed);
}

void TRVTableItemInfo::DeleteCols(int index, int count, TRVTableCells* removed)
{
    if (index < 0 || count <= 0 || index >= ColCount())
        return;
    // Same rules as DeleteRows, by columns.
    count = std::min(count, ColCount() - index);
    const int end = index + count;
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            TRVTableCellData* cell = Cells(row, col);
            if (!cell || col + cell->ColSpan <= index || col >= end)
                continue;
            const int spanEnd = col + cell->ColSpan;
            if (col < index) {
                cell->ColSpan -= std::min(spanEnd, end) - index;
                continue;
            }
            if (spanEnd > end) {
                cell->ColSpan = spanEnd - end;
                Slot(row, end) = std::move(Slot(row, col));
            }
        }
    }
    for (auto& row : FRows) {
        if (removed)
            for (int col = index; col < end; ++col)
                if (row->FCells[std::size_t(col)])
                    removed->push_back(std::move(row->FCells[std::size_t(col)]));
        row->FCells.erase(row->FCells.begin() + index, row->FCells.begin() + end);
    }
    FColCount -= count;
    CellsChanged(removed);
}

void TRVTableItemInfo::CellsChanged(const TRVTableCells* removed)
{
    // A table in no document reports nothing. Any non-null list, even an empty one, marks the
    // layout dirty; a null list calls NotifyRawDelete instead.
    if (!FData)
        return;
    if (removed)
        FData->SetLayoutDirty(true);
    else
        FData->NotifyRawDelete();
}

TRVTableShape TRVTableItemInfo::Shape() const
{
    // Holds cell addresses with their spans but owns nothing, and a default entry for each covered
    // slot; SetShape uses the addresses to find the same cells again.
    TRVTableShape shape;
    shape.ColCount = FColCount;
    shape.HeadingRowCount = HeadingRowCount;
    for (const auto& row : FRows) {
        shape.RowVAligns.push_back(row->VAlign);
        auto& cells = shape.Cells.emplace_back();
        for (const auto& cell : row->FCells)
            cells.push_back(cell ? TRVTableShape::TCell{cell.get(), cell->ColSpan, cell->RowSpan}
                                 : TRVTableShape::TCell{});
    }
    return shape;
}

void TRVTableItemInfo::SetShape(const TRVTableShape& shape, TRVTableCells& spare)
{
    // spare is cleared after the move because a moved-from vector's contents are unspecified; the
    // table's current cells join the pool as well.
    TRVTableCells pool = std::move(spare);
    spare.clear();
    for (auto& row : FRows)
        for (auto& cell : row->FCells)
            if (cell)
                pool.push_back(std::move(cell));
    // take moves a pooled cell out and leaves null behind, so no cell is placed twice; an unknown
    // address yields an empty slot.
    const auto take = [&pool](TRVTableCellData* wanted) {
        for (auto& cell : pool)
            if (cell.get() == wanted)
                return std::move(cell);
        return std::unique_ptr<TRVTableCellData>();
    };
    FRows.clear();
    FColCount = shape.ColCount;
    HeadingRowCount = shape.HeadingRowCount;
    for (std::size_t rowNo = 0; rowNo < shape.Cells.size(); ++rowNo) {
        auto row = std::make_unique<TRVTableRow>();
        // RowVAligns needs one entry for each row of Cells, as Shape writes it.
        row->VAlign = shape.RowVAligns[rowNo];
        for (const TRVTableShape::TCell& place : shape.Cells[rowNo]) {
            std::unique_ptr<TRVTableCellData> cell = place.Cell ? take(place.Cell) : nullptr;
            if (cell) {
                cell->ColSpan = place.ColSpan;
                cell->RowSpan = place.RowSpan;
                cell->SetParentData(FData);
            }
            row->FCells.push_back(std::move(cell));
        }
        FRows.push_back(std::move(row));
    }
    // Cells the shape does not name go back to spare, where a later SetShape can take them again.
    for (auto& cell : pool)
        if (cell)
            spare.push_back(std::move(cell));
    if (FData)
        FData->SetLayoutDirty(true);
}

bool TRVTableItemInfo::GetNormalizedSelectionBounds(int& topRow, int& leftCol, int& colSpan,
                                                    int& rowSpan) const
{
    topRow = leftCol = colSpan = rowSpan = -1;
    TRVEditor* editor = FData ? FData->GetRVEditor() : nullptr;
    // Follows InplaceEditor from the editor of this table's document until one edits that
    // document. With none, or when another table's cells are selected, the result is false with
    // every output -1.
    while (editor && &editor->RVData() != FData)
        editor = editor->InplaceEditor();
    if (!editor)
        return false;
    const TRVCellSelection cells = editor->CellSelection();
    if (!cells.IsActive() || TableItemAt(*FData, cells.TableItemNo) != this)
        return false;
    int top = cells.TopRow();
    int left = cells.LeftCol();
    int bottom = cells.BottomRow();
    int right = cells.RightCol();
    // Widen until no merged cell sticks out of the rectangle.
    for (bool grown = true; grown;) {
        // Passes repeat because a wider rectangle can take in more merged cells. Example:
        // selecting only (1,1) under a 2 by 2 cell at (0,0) grows to (0,0)-(1,1), and the next
        // pass changes nothing.
        grown = false;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) {
                int mainRow = 0;
                int mainCol = 0;
                const TRVTableCellData* cell = GetMainCell(row, col, mainRow, mainCol);
                if (!cell)
                    continue;
                const int newTop = std::min(top, mainRow);
                const int newLeft = std::min(left, mainCol);
                const int newBottom = std::max(bottom, mainRow + cell->RowSpan - 1);
                const int newRight = std::max(right, mainCol + cell->ColSpan - 1);
                grown = grown || newTop != top || newLeft != left || newBottom != bottom || newRight != right;
                top = newTop;
                left = newLeft;
                bottom = newBottom;
                right = newRight;
            }
    }
    // The outputs follow MergeCells' parameter order, so they can be passed to it unchanged.
    topRow = top;
    leftCol = left;
    colSpan = right - left + 1;
    rowSpan = bottom - top + 1;
    return true;
}

bool TRVTableItemInfo::IsCellSelected(int row, int col) const
{
    int top = 0;
    int left = 0;
    int cols = 0;
    int rows = 0;
    // Covered positions, and every part of a merged cell the widened rectangle reaches, count as
    // selected.
    return GetNormalizedSelectionBounds(top, left, cols, rows) && row >= top && row < top + rows &&
           col >= left && col < left + cols;
}

std::unique_ptr<TRVTableItemInfo> TRVTableItemInfo::CopyCells(int topRow, int leftCol, int bottomRow,
                                                              int rightCol, TCustomRVData& data) const
{
    const int itemNo = FData ? FData->GetItemNo(this) : -1;
    // Bounds are inclusive; the table must belong to a document, and a reversed or outside
    // rectangle yields null.
    if (itemNo < 0 || topRow < 0 || leftCol < 0 || bottomRow >= RowCount() || rightCol >= ColCount() ||
        topRow > bottomRow || leftCol > rightCol)
        return nullptr;
    // The whole table is copied by saving it to RVF bytes and reading them into a scratch document
    // that uses this table's style collection.
    TCustomRVData scratch(nullptr, FData->GetRVStyle());
    const TRVFOptions sameStyles{rvfoSavePicturesBody, rvfoSaveControlsBody, rvfoSaveBinary};
    InsertRVFFromBytes(scratch, 0, SaveRVFToBytes(*FData, sameStyles, TRVFRange{itemNo, -1, itemNo, -1}));
    auto& copy = static_cast<TRVTableItemInfo&>(scratch.GetItem(0));
    // Rows below the rectangle go first, so bottomRow + 1 is still right when it is used; columns
    // follow the same order. Counts taken from this table are cut down by DeleteRows and
    // DeleteCols, and a zero count or an index at the end does nothing.
    copy.DeleteRows(bottomRow + 1, RowCount());
    copy.DeleteRows(0, topRow);
    copy.DeleteCols(rightCol + 1, ColCount());
    copy.DeleteCols(0, leftCol);
    // ExtractItem takes the copy out of the scratch document before that is destroyed; Inserted
    // reparents its cells to data.
    std::unique_ptr<TRVTableItemInfo> result(
        static_cast<TRVTableItemInfo*>(scratch.ExtractItem(0).release()));
    result->Inserted(&data, -1);
    return result;
}

bool TRVTableItemInfo::GetBoolValue(TRVItemBoolProperty prop) const
{
    return prop == rvbpHasSubRVData || prop == rvbpFullWidth || TCustomRVItemInfo::GetBoolValue(prop);
}

void TRVTableItemInfo::Inserted(TCustomRVData* data, int)
{
    FData = data;
    for (auto& row : FRows)
        for (auto& cell : row->FCells)
            if (cell)
                cell->SetParentData(data);
}

void TRVTableItemInfo::MarkStylesInUse(TRVDeleteUnusedStylesData& data) const
{
    // Forwards to every cell after the base item, so the cells' items take part too.
    TCustomRVItemInfo::MarkStylesInUse(data);
    for (const auto& row : FRows)
        for (const auto& cell : row->FCells)
            if (cell)
                cell->MarkStylesInUse(data);
}

void TRVTableItemInfo::UpdateStyles(const TRVDeleteUnusedStylesData& data)
{
    TCustomRVItemInfo::UpdateStyles(data);
    for (auto& row : FRows)
        for (auto& cell : row->FCells)
            if (cell)
                cell->UpdateStyles(data);
}

void TRVTableItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    // Fields go out in a fixed order that ReadRVFLine reads back one for one; the last says
    // whether a background image follows as binary data.
    out.Lines.push_back(TRVFLineBuilder()
                            .Int(BestWidth)
                            .Int(qint64(PrintOptions.Bits()))
                            .Int(HeadingRowCount)
                            .Int(Color)
                            .Int(BackgroundStyle)
                            .Str(BackgroundImageFileName)
                            .Int(BorderWidth)
                            .Int(BorderStyle)
                            .Int(BorderColor)
                            .Int(BorderLightColor)
                            .Int(BorderHSpacing)
                            .Int(BorderVSpacing)
                            .Int(CellBorderWidth)
                            .Int(CellBorderStyle)
                            .Int(CellBorderColor)
                            .Int(CellBorderLightColor)
                            .Int(CellHSpacing)
                            .Int(CellVSpacing)
                            .Int(CellPadding)
                            .Int(HRuleWidth)
                            .Int(VRuleWidth)
                            .Int(HRuleColor)
                            .Int(VRuleColor)
                            .Int(HOutermostRule)
                            .Int(VOutermostRule)
                            .Int(!BackgroundImage.isEmpty())
                            .Line());
    if (BackgroundImage.isEmpty())
        return;
    out.HasBinary = true;
    out.Binary = BackgroundImage;
}

void TRVTableItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext& context)
{
    // Any line after the first is taken whole as the background image.
    if (context.LineNo > 0) {
        BackgroundImage = line;
        return;
    }
    TRVFLineParser parser(line);
    BestWidth = parser.Int();
    PrintOptions = TRVTablePrintOptions::FromBits(quint64(parser.Int(0, 3)));
    HeadingRowCount = parser.Int(0, std::numeric_limits<int>::max());
    Color = parser.Int();
    BackgroundStyle = TRVItemBackgroundStyle(parser.Int(rvbsColor, rvbsCentered));
    BackgroundImageFileName = parser.Str();
    BorderWidth = parser.Int();
    BorderStyle = TRVTableBorderStyle(parser.Int(rvtbRaised, rvtbLoweredColor));
    BorderColor = parser.Int();
    BorderLightColor = parser.Int();
    BorderHSpacing = parser.Int();
    BorderVSpacing = parser.Int();
    CellBorderWidth = parser.Int();
    CellBorderStyle = TRVTableBorderStyle(parser.Int(rvtbRaised, rvtbLoweredColor));
    CellBorderColor = parser.Int();
    CellBorderLightColor = parser.Int();
    CellHSpacing = parser.Int();
    CellVSpacing = parser.Int();
    CellPadding = parser.Int();
    HRuleWidth = parser.Int();
    VRuleWidth = parser.Int();
    HRuleColor = parser.Int();
    VRuleColor = parser.Int();
    HOutermostRule = parser.Bool();
    VOutermostRule = parser.Bool();
    if (parser.Bool())
        context.ReadMode = rmBeforeBinary;
}

void TRVTableItemInfo::SaveRowsRVF(TRVFWriter& writer, int firstRow) const
{
    writer.WriteLine(TRVFLineBuilder().Int(RowCount() - firstRow).Int(ColCount()).Line());
    for (int row = firstRow; row < RowCount(); ++row) {
        writer.WriteLine(TRVFLineBuilder().Int(Row(row).VAlign).Line());
        for (int col = 0; col < ColCount(); ++col) {
            const TRVTableCellData* cell = Cells(row, col);
            int mainRow = row;
            int mainCol = col;
            // A covered slot whose merged cell lies above firstRow would leave a hole in the saved
            // part, so the shared empty cell is written there.
            if (!cell && GetMainCell(row, col, mainRow, mainCol) && mainRow < firstRow)
                cell = &EmptyCell();
            if (!cell) {
                writer.WriteLine("0");
                continue;
            }
            TRVFLineBuilder line;
            // A leading 1 marks a real cell and a lone 0 a covered slot; the row span written
            // never reaches past the last row, and the cell's items follow its line.
            line.Int(1)
                .Int(cell->ColSpan)
                .Int(std::min(cell->RowSpan, RowCount() - row))
                .Int(cell->Color)
                .Int(cell->BestWidth)
                .Int(cell->BestHeight)
                .Int(cell->VAlign);
            WriteBorderSides(line, cell->VisibleBorders);
            line.Int(cell->BorderColor).Int(cell->Rotation).Str(cell->Hint);
            writer.WriteLine(line.Line());
            WriteRVFItems(writer, *cell, TRVFRange{});
        }
    }
}

void TRVTableItemInfo::ReadRVFSubData(TRVFReader& reader)
{
    // The depth grows with each nested table; beyond MaxTableDepth the read stops with an
    // ERVFError.
    if (++reader.Depth > MaxTableDepth)
        throw ERVFError(QStringLiteral("Tables are nested too deeply in the document stream"));
    TRVFLineParser size(reader.ReadLine());
    const int rows = size.Int(0, 100000);
    const int cols = size.Int(0, 10000);
    FRows.clear();
    FColCount = cols;
    for (int row = 0; row < rows; ++row) {
        auto tableRow = std::make_unique<TRVTableRow>();
        tableRow->VAlign = TRVCellVAlign(TRVFLineParser(reader.ReadLine()).Int(rvcTop, rvcVDefault));
        for (int col = 0; col < cols; ++col) {
            TRVFLineParser parser(reader.ReadLine());
            if (!parser.Bool()) {
                tableRow->FCells.push_back(nullptr);
                continue;
            }
            auto cell = std::make_unique<TRVTableCellData>(FData);
            // Spans are only bounded by the table's size here; whether the merges fit together is
            // checked once all rows are read.
            cell->ColSpan = parser.Int(1, cols);
            cell->RowSpan = parser.Int(1, rows);
            cell->Color = parser.Int();
            cell->BestWidth = parser.Int();
            cell->BestHeight = parser.Int();
            cell->VAlign = TRVCellVAlign(parser.Int(rvcTop, rvcVDefault));
            cell->VisibleBorders = ReadBorderSides(parser);
            cell->BorderColor = parser.Int();
            cell->Rotation = TRVDocRotation(parser.Int(rvrotNone, rvrot270));
            cell->Hint = parser.Str();
            ReadRVFItems(reader, *cell);
            tableRow->FCells.push_back(std::move(cell));
        }
        FRows.push_back(std::move(tableRow));
    }
    CheckMergeCoverage();
    HeadingRowCount = std::min(HeadingRowCount, RowCount());
    --reader.Depth;
}

// Every position must be shown by exactly one cell, or callers would meet a
// missing cell that no merge explains.
void TRVTableItemInfo::CheckMergeCoverage() const
{
    // One counter per position, row-major; each cell adds one to every position its span covers.
    std::vector<int> covers(std::size_t(RowCount() * ColCount()), 0);
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const TRVTableCellData* cell = Cells(row, col);
            if (!cell)
                continue;
            // A span reaching out of the table throws before its positions are counted, so the
            // counters are never indexed out of range.
            if (row + cell->RowSpan > RowCount() || col + cell->ColSpan > ColCount())
                throw ERVFError(
                    QStringLiteral("A merged cell reaches out of its table in the document stream"));
            for (int r = row; r < row + cell->RowSpan; ++r)
                for (int c = col; c < col + cell->ColSpan; ++c)
                    ++covers[std::size_t(r * ColCount() + c)];
        }
    }
    // 0 is a gap and above 1 an overlap: in a 2 by 2 table, a cell at (0,0) with ColSpan 2 and a
    // real cell at (0,1) give (0,1) a count of 2.
    for (const int count : covers)
        if (count != 1)
            throw ERVFError(
                QStringLiteral("The merged cells of a table overlap or leave a gap in the document stream"));
}

} // namespace rv
