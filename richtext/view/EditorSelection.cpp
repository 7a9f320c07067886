/*
 * Implements Editor's selection, editing and clipboard calls, all routed through the root editor.
 * Only the root holds the table-cell block (FCellSelection), the selection anchor and the
 * document. While a block is selected, the headless editor of the holding document keeps an empty
 * caret at the table item. Setting an ordinary selection, starting cell editing, undoing or
 * redoing clears the block. Typing and pasting over a block first open its top-left cell. Deleting
 * and style conversions run over every cell of the block in one undo group through
 * ForEachSelectedCell. Each changing call ends with AfterInput or UpdateView on the root.
 */
#include "richtext/view/Editor.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVTable.h"
#include "richtext/view/EditorDocument.h"
#include "richtext/view/RVClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace rv {

// A block that spans rows 0..RowCount-1 and columns 0..ColCount-1 reports all cells. In a 2x3
// table, rows 0-1 with columns 0-2 give rvskAllCells, while rows 0-1 with columns 0-1 give
// rvskTableCells.
TRVSelectionKind Editor::SelectionKind()
{
    Editor& root = RootEditor();
    const TRVCellSelection& cells = root.FCellSelection;
    if (cells.IsActive()) {
        const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
        // If the table can no longer be found, the block still reports as table cells.
        const bool all = table && cells.TopRow() == 0 && cells.LeftCol() == 0 &&
                         cells.BottomRow() == table->RowCount() - 1 &&
                         cells.RightCol() == table->ColCount() - 1;
        return all ? rvskAllCells : rvskTableCells;
    }
    TRVEditor& top = root.Model().GetTopLevelEditor();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    // A normalized range of exactly offsets 0 to 1 on one table item is the whole table, which is
    // the range SelectTable sets.
    const bool wholeTable = selection.IsValid() && selection.StartItemNo == selection.EndItemNo &&
                            TableItemAt(top.RVData(), selection.StartItemNo) && selection.StartOffs == 0 &&
                            selection.EndOffs == 1;
    return wholeTable ? rvskWholeTable : rvskNormal;
}

bool Editor::SelectionExists()
{
    return RootEditor().FCellSelection.IsActive() || Model().GetTopLevelEditor().SelectionExists();
}

void Editor::SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    Editor& root = RootEditor();
    Model().EndCellEditing();
    Model().SetSelectionBounds(startItemNo, startOffs, endItemNo, endOffs);
    // An ordinary selection replaces any cell block.
    root.FCellSelection = {};
    root.FSelectionAnchor = {};
    root.AfterInput();
}

void Editor::SelectAll()
{
    Editor& root = RootEditor();
    Model().EndCellEditing();
    Model().SelectAll();
    root.FCellSelection = {};
    root.FSelectionAnchor = {};
    root.UpdateView();
}

void Editor::Deselect()
{
    Editor& root = RootEditor();
    root.FCellSelection = {};
    root.FSelectionAnchor = {};
    Model().GetTopLevelEditor().Deselect();
    root.UpdateView();
}

QString Editor::SelectedText()
{
    Editor& root = RootEditor();
    const TRVCellSelection& cells = root.FCellSelection;
    // Each cell's text is trimmed and joined with tabs within a row and CRLF between rows, so a
    // 2x2 block gives a\tb\r\nc\td. Grid slots with no cell add no entry, so a row can have fewer
    // fields than the block is wide.
    if (cells.IsActive()) {
        const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
        QStringList rows;
        // The table check sits in the loop condition, so a missing table yields an empty string.
        for (int row = cells.TopRow(); table && row <= cells.BottomRow(); ++row) {
            QStringList texts;
            for (int col = cells.LeftCol(); col <= cells.RightCol(); ++col)
                if (const TRVTableCellData* cell = table->Cells(row, col))
                    texts << SaveTextToString(*cell).trimmed();
            rows << texts.join(QLatin1Char('\t'));
        }
        return rows.join(QStringLiteral("\r\n"));
    }
    TRVEditor& top = Model().GetTopLevelEditor();
    TRVFRange range;
    if (!SelectionRange(top.RVData(), top.GetSelectionBounds(), range))
        return QString();
    return SaveTextToString(top.RVData(), 80, range);
}

bool Editor::EditCell(const TCustomRVData& data, int tableItemNo, int row, int col)
{
    Editor& root = RootEditor();
    const TRVTableItemInfo* table = TableItemAt(data, tableItemNo);
    // Same bounds and cell checks as for selection; a failing check returns false and leaves the
    // block as it was.
    if (!table || row < 0 || col < 0 || row >= table->RowCount() || col >= table->ColCount() ||
        !table->Cells(row, col))
        return false;
    TRVEditor* holder = root.FDocument->Model.EditorFor(TRVDataPath::Of(data));
    if (!holder)
        return false;
    holder->EditCell(tableItemNo, row, col);
    // Editing a cell ends the block selection.
    root.FCellSelection = {};
    root.FSelectionAnchor = {};
    root.AfterInput();
    return true;
}

bool Editor::SelectCells(const TCustomRVData& data, int tableItemNo, int startRow, int startCol, int endRow,
                         int endCol)
{
    Editor& root = RootEditor();
    const TRVTableItemInfo* table = TableItemAt(data, tableItemNo);
    // The lambda reads table, but it is only called after the !table test has short-circuited, so
    // it never sees null.
    const auto inside = [table](int row, int col) {
        return row >= 0 && col >= 0 && row < table->RowCount() && col < table->ColCount();
    };
    if (!table || !inside(startRow, startCol) || !inside(endRow, endCol))
        return false;
    TRVEditor* holder = root.FDocument->Model.EditorFor(TRVDataPath::Of(data));
    if (!holder)
        return false;
    // The document holding the table keeps an empty caret at it while its cells are selected.
    holder->SetSelectionBounds(tableItemNo, 0, tableItemNo, 0);
    // The corners are kept in the order given, and the Top/Bottom/Left/Right bounds are read from
    // them.
    root.FCellSelection = {&data, tableItemNo, startRow, startCol, endRow, endCol};
    root.FSelectionAnchor = {};
    root.UpdateView();
    return true;
}

bool Editor::SelectAllCells(const TCustomRVData& data, int tableItemNo)
{
    const TRVTableItemInfo* table = TableItemAt(data, tableItemNo);
    return table && SelectCells(data, tableItemNo, 0, 0, table->RowCount() - 1, table->ColCount() - 1);
}

bool Editor::SelectTable(const TCustomRVData& data, int tableItemNo)
{
    Editor& root = RootEditor();
    if (!TableItemAt(data, tableItemNo))
        return false;
    TRVEditor* holder = root.FDocument->Model.EditorFor(TRVDataPath::Of(data));
    if (!holder)
        return false;
    // Offsets 0 to 1 select the table item as a whole, and SelectionKind reports that as
    // rvskWholeTable.
    holder->SetSelectionBounds(tableItemNo, 0, tableItemNo, 1);
    root.FCellSelection = {};
    root.FSelectionAnchor = {};
    root.UpdateView();
    return true;
}

TRVCellSelection Editor::CellSelection()
{
    return RootEditor().FCellSelection;
}

bool Editor::ForEachSelectedCell(const std::function<bool(TRVEditor&)>& change)
{
    Editor& root = RootEditor();
    // The block is copied before the loop, because changing cells moves the model's selection and
    // the block has to be put back afterwards.
    const TRVCellSelection cells = root.FCellSelection;
    const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
    if (!table)
        return false;
    TRVEditor& model = root.FDocument->Model;
    // The gate answers for the selection as a whole before any cell changes.
    if (!model.CanChange())
        return false;
    bool changed = false;
    // One undo step for the whole selection.
    model.SetUndoGroupMode(true);
    for (int row = cells.TopRow(); row <= cells.BottomRow(); ++row) {
        for (int col = cells.LeftCol(); col <= cells.RightCol(); ++col) {
            // Grid slots without a cell, or cells with no editor, are skipped.
            const TRVTableCellData* cell = table->Cells(row, col);
            TRVEditor* editor = cell ? model.EditorFor(TRVDataPath::Of(*cell)) : nullptr;
            if (!editor)
                continue;
            editor->SelectAll();
            // change is called before the ||, so every cell is visited even after an earlier one
            // has reported a change.
            changed = change(*editor) || changed;
        }
    }
    model.SetUndoGroupMode(false);
    // The holder's empty caret at the table and the saved block are restored, so the same cells
    // stay selected after the change.
    if (TRVEditor* holder = model.EditorFor(TRVDataPath::Of(*cells.Data)))
        holder->SetSelectionBounds(cells.TableItemNo, 0, cells.TableItemNo, 0);
    root.FCellSelection = cells;
    root.UpdateView();
    return changed;
}

bool Editor::ClearSelectedCells()
{
    return ForEachSelectedCell([](TRVEditor& editor) { return editor.DeleteSelection(); });
}

bool Editor::InsertText(const QString& text)
{
    Editor& root = RootEditor();
    if (root.FCellSelection.IsActive()) {
        const TRVCellSelection cells = root.FCellSelection;
        // If the top-left cell cannot be opened, the insert fails and nothing is typed.
        if (!root.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol()))
            return false;
    }
    const bool inserted = Model().InsertText(text);
    root.AfterInput();
    return inserted;
}

bool Editor::DeleteSelection()
{
    Editor& root = RootEditor();
    if (root.FCellSelection.IsActive())
        return root.ClearSelectedCells();
    const bool deleted = Model().DeleteSelection();
    root.AfterInput();
    return deleted;
}

bool Editor::ApplyStyleConversion(void* userData)
{
    Editor& root = RootEditor();
    // With a block active the conversion goes to every selected cell, and the result tells whether
    // any cell changed.
    if (root.FCellSelection.IsActive())
        return root.ForEachSelectedCell(
            [userData](TRVEditor& editor) { return editor.ApplyStyleConversion(userData); });
    const bool applied = Model().ApplyStyleConversion(userData);
    root.UpdateView();
    return applied;
}

bool Editor::ApplyParaStyleConversion(void* userData)
{
    Editor& root = RootEditor();
    if (root.FCellSelection.IsActive())
        return root.ForEachSelectedCell(
            [userData](TRVEditor& editor) { return editor.ApplyParaStyleConversion(userData); });
    const bool applied = Model().ApplyParaStyleConversion(userData);
    root.UpdateView();
    return applied;
}

bool Editor::Undo()
{
    Editor& root = RootEditor();
    // Any cell block is dropped before the model undoes, so the block is never applied to the
    // restored document.
    root.FCellSelection = {};
    const bool undone = Model().Undo();
    root.AfterInput();
    return undone;
}

bool Editor::Redo()
{
    Editor& root = RootEditor();
    root.FCellSelection = {};
    const bool redone = Model().Redo();
    root.AfterInput();
    return redone;
}

void Editor::Copy()
{
    Editor& root = RootEditor();
    const TRVCellSelection& cells = root.FCellSelection;
    if (cells.IsActive()) {
        // Cells go as their table, with the text of the selected cells.
        std::unique_ptr<QMimeData> mime =
            CreateClipboardData(*cells.Data, TRVFRange{cells.TableItemNo, -1, cells.TableItemNo, -1});
        mime->setText(SelectedText());
        QGuiApplication::clipboard()->setMimeData(mime.release());
        return;
    }
    TRVEditor& top = Model().GetTopLevelEditor();
    TRVFRange range;
    // If the current bounds give no valid range, nothing is copied.
    if (!SelectionRange(top.RVData(), top.GetSelectionBounds(), range))
        return;
    QGuiApplication::clipboard()->setMimeData(CreateClipboardData(top.RVData(), range).release());
}

void Editor::Cut()
{
    // Copy runs before the delete so the content reaches the clipboard first; a read-only editor
    // or an empty selection skips both.
    if (ReadOnly() || !SelectionExists())
        return;
    Copy();
    DeleteSelection();
}

bool Editor::CanPaste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // It accepts what Paste below reads, our own type or plain text, and is always false while
    // read-only.
    return !ReadOnly() && mime && (mime->hasFormat(RVClipboardMimeType) || mime->hasText());
}

bool Editor::Paste()
{
    Editor& root = RootEditor();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || ReadOnly())
        return false;
    if (root.FCellSelection.IsActive()) {
        const TRVCellSelection cells = root.FCellSelection;
        // Unlike InsertText, a failure to open the cell is ignored and the paste goes on.
        root.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol());
    }
    bool pasted = false;
    if (mime->hasFormat(RVClipboardMimeType)) {
        try {
            pasted = Model().Paste(mime->data(RVClipboardMimeType));
        } catch (const ERVFError&) {
            // A stream we cannot read still leaves its plain text to paste.
            pasted = mime->hasText() && Model().InsertText(mime->text());
        }
    } else if (mime->hasText()) {
        pasted = Model().InsertText(mime->text());
    }
    root.AfterInput();
    return pasted;
}

} // namespace rv
