/*
 * Lets EditorControl select table cells, a whole table, or a single cell for in-place editing, and
 * run one change over every selected cell. Each call finds the headless editor of the document
 * that holds the table through the root model's EditorFor and that document's path, and sets the
 * selection there. It then clears FSelectionAnchor and refreshes the control, with AfterInput when
 * cell editing begins and UpdateView otherwise. ForEachSelectedCell puts all cell changes into one
 * undo group and then sets the cell block again, so callers such as ClearSelectedCells leave the
 * same cells selected.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVTable.h"
#include "richtext/view/EditorControlDocument.h"

namespace rv {

TRVSelectionKind EditorControl::SelectionKind()
{
    return FDocument->Model.GetSelectionKind();
}

// The cell is checked before the holder's editor sees it. A coordinate past the grid, or a grid
// slot with no cell (Cells returns null), returns false and changes nothing.
bool EditorControl::EditCell(const TCustomRVData& data, int tableItemNo, int row, int col)
{
    const TRVTableItemInfo* table = TableItemAt(data, tableItemNo);
    if (!table || row < 0 || col < 0 || row >= table->RowCount() || col >= table->ColCount() ||
        !table->Cells(row, col))
        return false;
    TRVEditor* holder = FDocument->Model.EditorFor(TRVDataPath::Of(data));
    if (!holder)
        return false;
    holder->EditCell(tableItemNo, row, col);
    // Once a cell is being edited, an earlier selection anchor no longer applies.
    FSelectionAnchor = {};
    AfterInput();
    return true;
}

bool EditorControl::SelectCells(const TCustomRVData& data, int tableItemNo, int startRow, int startCol,
                                int endRow, int endCol)
{
    TRVEditor* holder = FDocument->Model.EditorFor(TRVDataPath::Of(data));
    // The holder's SelectCells decides whether the range is acceptable. If it returns false, the
    // anchor and the view are left untouched.
    if (!holder || !holder->SelectCells(tableItemNo, startRow, startCol, endRow, endCol))
        return false;
    FSelectionAnchor = {};
    UpdateView();
    return true;
}

bool EditorControl::SelectAllCells(const TCustomRVData& data, int tableItemNo)
{
    const TRVTableItemInfo* table = TableItemAt(data, tableItemNo);
    // For a table with 3 rows and 4 columns this selects rows 0..2 and columns 0..3. A missing
    // table returns false before SelectCells is reached.
    return table && SelectCells(data, tableItemNo, 0, 0, table->RowCount() - 1, table->ColCount() - 1);
}

bool EditorControl::SelectTable(const TCustomRVData& data, int tableItemNo)
{
    if (!TableItemAt(data, tableItemNo))
        return false;
    TRVEditor* holder = FDocument->Model.EditorFor(TRVDataPath::Of(data));
    if (!holder)
        return false;
    // Offsets 0 to 1 on the single table item select the table as one whole item rather than as a
    // block of its cells.
    holder->SetSelectionBounds(tableItemNo, 0, tableItemNo, 1);
    FSelectionAnchor = {};
    UpdateView();
    return true;
}

TRVCellSelection EditorControl::CellSelection()
{
    return Cells();
}

bool EditorControl::ForEachSelectedCell(const std::function<bool(TRVEditor&)>& change)
{
    const TRVCellSelection cells = Cells();
    const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
    if (!table)
        return false;
    TRVEditor& model = FDocument->Model;
    // The gate answers for the selection as a whole before any cell changes.
    if (!model.CanChange())
        return false;
    bool changed = false;
    // One undo step for the whole selection.
    model.SetUndoGroupMode(true);
    // The loops walk the Top/Bottom/Left/Right bounds rather than the stored corners, so a block
    // dragged up or left covers the same cells.
    for (int row = cells.TopRow(); row <= cells.BottomRow(); ++row) {
        for (int col = cells.LeftCol(); col <= cells.RightCol(); ++col) {
            const TRVTableCellData* cell = table->Cells(row, col);
            TRVEditor* editor = cell ? model.EditorFor(TRVDataPath::Of(*cell)) : nullptr;
            if (!editor)
                continue;
            // Each cell's whole content is selected first, so change acts on everything in the
            // cell.
            editor->SelectAll();
            // change is called before the ||, so every cell is visited even after an earlier one
            // has reported a change.
            changed = change(*editor) || changed;
        }
    }
    model.SetUndoGroupMode(false);
    // Running change moved the selection into the cells. The original block, anchor corner
    // included, is set again on the holder so the cells stay selected.
    if (TRVEditor* holder = model.EditorFor(TRVDataPath::Of(*cells.Data)))
        holder->SelectCells(cells.TableItemNo, cells.AnchorRow, cells.AnchorCol, cells.EndRow, cells.EndCol);
    UpdateView();
    return changed;
}

bool EditorControl::ClearSelectedCells()
{
    return ForEachSelectedCell([](TRVEditor& editor) { return editor.DeleteSelection(); });
}

} // namespace rv
