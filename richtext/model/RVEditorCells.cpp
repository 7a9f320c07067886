/*
 * Selects table cells and turns a cell selection into a kind, a document stream or text. The cell
 * selection lives in the editor of the document that holds the table, while that document's own
 * selection shrinks to an empty caret at the table item. CellSelection re-fits the stored
 * rectangle on every read, because edits can shrink the table. The three readers work on the
 * top-level editor, so they see the innermost document being edited.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVTable.h"

#include <algorithm>

namespace rv {

// Both corners must lie inside the table, and they may come in any order. Readers use TopRow,
// LeftCol, BottomRow and RightCol rather than the corners as given.
bool TRVEditor::SelectCells(int tableItemNo, int startRow, int startCol, int endRow, int endCol)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    const auto inside = [table](int row, int col) {
        return row >= 0 && col >= 0 && row < table->RowCount() && col < table->ColCount();
    };
    // The table is checked first, so the lambda never dereferences a null table.
    if (!table || !inside(startRow, startCol) || !inside(endRow, endCol))
        return false;
    // Cell editing closes so that this editor is top-level and its cell selection is the one the
    // readers see.
    EndCellEditing();
    // SetSelection ends any cell selection, so the cell selection is stored only after it.
    SetSelection({tableItemNo, 0, tableItemNo, 0});
    FCellSelection = {&FData, tableItemNo, startRow, startCol, endRow, endCol};
    return true;
}

bool TRVEditor::SelectAllCells(int tableItemNo)
{
    const TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    // For a 3×4 table this selects rows 0 to 2 and columns 0 to 3. A table with no rows gives -1
    // for a corner, which SelectCells refuses.
    return table && SelectCells(tableItemNo, 0, 0, table->RowCount() - 1, table->ColCount() - 1);
}

TRVCellSelection TRVEditor::CellSelection()
{
    if (!FCellSelection.IsActive())
        return FCellSelection;
    const TRVTableItemInfo* table = TableItemAt(FData, FCellSelection.TableItemNo);
    // A table with no rows or columns holds no cell. The selection therefore ends, because
    // clamping would give -1.
    if (!table || table->RowCount() == 0 || table->ColCount() == 0) {
        FCellSelection = {};
        return FCellSelection;
    }
    // Edits may have taken rows or columns away.
    FCellSelection.AnchorRow = std::min(FCellSelection.AnchorRow, table->RowCount() - 1);
    // For example, with EndRow 5 and the rows cut to 3, EndRow becomes 2.
    FCellSelection.EndRow = std::min(FCellSelection.EndRow, table->RowCount() - 1);
    FCellSelection.AnchorCol = std::min(FCellSelection.AnchorCol, table->ColCount() - 1);
    FCellSelection.EndCol = std::min(FCellSelection.EndCol, table->ColCount() - 1);
    return FCellSelection;
}

TRVSelectionKind TRVEditor::GetSelectionKind()
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVCellSelection cells = top.CellSelection();
    if (cells.IsActive()) {
        const TRVTableItemInfo* table = TableItemAt(top.FData, cells.TableItemNo);
        // All cells means the sorted rectangle reaches every edge of the table.
        const bool all = cells.TopRow() == 0 && cells.LeftCol() == 0 &&
                         cells.BottomRow() == table->RowCount() - 1 &&
                         cells.RightCol() == table->ColCount() - 1;
        return all ? rvskAllCells : rvskTableCells;
    }
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    // A table item selected whole spans offsets 0 to 1 of that single item. That counts as the
    // whole table rather than a normal selection.
    const bool wholeTable = selection.IsValid() && selection.StartItemNo == selection.EndItemNo &&
                            TableItemAt(top.FData, selection.StartItemNo) && selection.StartOffs == 0 &&
                            selection.EndOffs == 1;
    return wholeTable ? rvskWholeTable : rvskNormal;
}

QByteArray TRVEditor::SaveSelectionRVF(TRVFOptions options)
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVCellSelection cells = top.CellSelection();
    if (cells.IsActive()) {
        const TRVTableItemInfo& table = *TableItemAt(top.FData, cells.TableItemNo);
        // The selected rectangle is copied into a scratch document that uses this document's style
        // collection. The stream therefore holds a table of just those cells, with the same style
        // numbers.
        TCustomRVData scratch(nullptr, top.FData.GetRVStyle());
        scratch.AddItem(
            table.CopyCells(cells.TopRow(), cells.LeftCol(), cells.BottomRow(), cells.RightCol(), scratch));
        return SaveRVFToBytes(scratch, options);
    }
    TRVFRange range;
    // When SelectionRange finds no range, the result is empty.
    if (!SelectionRange(top.FData, top.FSelection, range))
        return QByteArray();
    return SaveRVFToBytes(top.FData, options, range);
}

QString TRVEditor::GetSelectedText()
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVCellSelection cells = top.CellSelection();
    if (cells.IsActive()) {
        const TRVTableItemInfo& table = *TableItemAt(top.FData, cells.TableItemNo);
        QStringList rows;
        // Cells in a row join with tabs and rows join with CR LF. Null cells are skipped, so a row
        // containing one null cell has one tab fewer.
        for (int row = cells.TopRow(); row <= cells.BottomRow(); ++row) {
            QStringList texts;
            for (int col = cells.LeftCol(); col <= cells.RightCol(); ++col)
                if (const TRVTableCellData* cell = table.Cells(row, col))
                    texts << SaveTextToString(*cell).trimmed();
            rows << texts.join(QLatin1Char('\t'));
        }
        return rows.join(QStringLiteral("\r\n"));
    }
    TRVFRange range;
    if (!SelectionRange(top.FData, top.FSelection, range))
        return QString();
    return SaveTextToString(top.FData, 80, range);
}

} // namespace rv
