/*
 * Implements the editing calls of EditorHandle, which the root control and each CellEditor share.
 * A handle reaches its headless editor by walking down FDepth levels of in-place editors from the
 * root model. Each call works on that editor, then resets the control's selection anchor and
 * brings the control up to date with AfterInput or UpdateView. While the control reports an active
 * cell block, typing and pasting first open the top-left selected cell. Deleting and style
 * conversions instead go over every selected cell through the control. Clipboard calls build
 * QMimeData with CreateClipboardData and read it back through ClipboardDocumentStream.
 */
#include "richtext/view/EditorHandle.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVExportRange.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVTable.h"
#include "richtext/view/EditorControl.h"
#include "richtext/view/EditorControlDocument.h"
#include "richtext/view/RVClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace rv {

EditorHandle::EditorHandle(EditorControl& control, int depth) : FControl(control), FDepth(depth) {}

EditorHandle::~EditorHandle() = default;

TCustomRVData& EditorHandle::RVData()
{
    return Model().RVData();
}

// The walk stops early when the chain of in-place editors is shorter than FDepth. For example,
// with depth 2 and only one cell being edited, it returns that cell's editor.
TRVEditor& EditorHandle::Model()
{
    TRVEditor* editor = &FControl.FDocument->Model;
    for (int level = 0; level < FDepth && editor->InplaceEditor(); ++level)
        editor = editor->InplaceEditor();
    return *editor;
}

// The control first brings its in-place handles in step with the model, so FInplace reflects the
// current cell editing.
CellEditor* EditorHandle::InplaceEditor()
{
    FControl.SyncInplaceEditors();
    return FInplace.get();
}

// The walk starts from the control's own handle, not from this one, so every handle of the control
// reaches the same innermost handle.
EditorHandle& EditorHandle::TopLevelEditor()
{
    FControl.SyncInplaceEditors();
    EditorHandle* handle = &FControl;
    while (handle->FInplace)
        handle = handle->FInplace.get();
    return *handle;
}

bool EditorHandle::SelectionExists()
{
    // A block of selected cells counts as a selection even when no editor holds a selected text
    // range.
    return Control().Cells().IsActive() || Model().GetTopLevelEditor().SelectionExists();
}

void EditorHandle::SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    EditorControl& control = Control();
    Model().EndCellEditing();
    Model().SetSelectionBounds(startItemNo, startOffs, endItemNo, endOffs);
    control.FSelectionAnchor = {};
    control.AfterInput();
}

void EditorHandle::SelectAll()
{
    EditorControl& control = Control();
    Model().EndCellEditing();
    Model().SelectAll();
    control.FSelectionAnchor = {};
    control.UpdateView();
}

void EditorHandle::Deselect()
{
    EditorControl& control = Control();
    control.FSelectionAnchor = {};
    Model().GetTopLevelEditor().Deselect();
    control.UpdateView();
}

QString EditorHandle::SelectedText()
{
    return Model().GetSelectedText();
}

bool EditorHandle::InsertText(const QString& text)
{
    EditorControl& control = Control();
    // If EditCell refuses the top-left cell of the block, nothing is inserted and false is
    // returned.
    if (const TRVCellSelection cells = control.Cells(); cells.IsActive())
        if (!control.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol()))
            return false;
    const bool inserted = Model().InsertText(text);
    control.AfterInput();
    return inserted;
}

bool EditorHandle::DeleteSelection()
{
    EditorControl& control = Control();
    // Selected cells are emptied through the control, so all of them are cleared in one undo
    // group.
    if (control.Cells().IsActive())
        return control.ClearSelectedCells();
    const bool deleted = Model().DeleteSelection();
    control.AfterInput();
    return deleted;
}

bool EditorHandle::ApplyStyleConversion(void* userData)
{
    return ApplyToSelection([userData](TRVEditor& editor) { return editor.ApplyStyleConversion(userData); });
}

bool EditorHandle::ApplyParaStyleConversion(void* userData)
{
    return ApplyToSelection(
        [userData](TRVEditor& editor) { return editor.ApplyParaStyleConversion(userData); });
}

bool EditorHandle::ApplyToSelection(const std::function<bool(TRVEditor&)>& change)
{
    EditorControl& control = Control();
    // With a cell block active, change runs once per selected cell; otherwise it runs once on this
    // handle's editor and the view is redrawn.
    if (control.Cells().IsActive())
        return control.ForEachSelectedCell(change);
    const bool applied = change(Model());
    control.UpdateView();
    return applied;
}

bool EditorHandle::Undo()
{
    EditorControl& control = Control();
    // AfterInput runs whether or not anything was undone, so the control is refreshed either way.
    const bool undone = Model().Undo();
    control.AfterInput();
    return undone;
}

bool EditorHandle::Redo()
{
    EditorControl& control = Control();
    const bool redone = Model().Redo();
    control.AfterInput();
    return redone;
}

void EditorHandle::Copy()
{
    TRVEditor& top = Model().GetTopLevelEditor();
    // The copy is a new table made from just the selected block, built in a separate data object
    // that shares the editor's style.
    if (const TRVCellSelection cells = top.CellSelection(); cells.IsActive()) {
        // Cells go as a table of their own, their text row by row.
        TCustomRVData copy(nullptr, top.RVData().GetRVStyle());
        copy.AddItem(
            TableItemAt(top.RVData(), cells.TableItemNo)
                ->CopyCells(cells.TopRow(), cells.LeftCol(), cells.BottomRow(), cells.RightCol(), copy));
        std::unique_ptr<QMimeData> mime = CreateClipboardData(copy, TRVFRange{});
        // This replaces the plain text that CreateClipboardData derived from the copy with the
        // editor's own selected text.
        mime->setText(top.GetSelectedText());
        // When a table format is registered, the stream moves under that name, and
        // ClipboardDocumentStream still finds it there on paste. With none registered, the stream
        // stays under our own type.
        if (const QString& format = TableClipboardFormat(); !format.isEmpty()) {
            mime->setData(format, mime->data(RVClipboardMimeType));
            mime->removeFormat(RVClipboardMimeType);
        }
        QGuiApplication::clipboard()->setMimeData(mime.release());
        return;
    }
    TRVFRange range;
    // If the current bounds give no valid range, nothing is copied and the clipboard keeps its old
    // content.
    if (!SelectionRange(top.RVData(), top.GetSelectionBounds(), range))
        return;
    QGuiApplication::clipboard()->setMimeData(CreateClipboardData(top.RVData(), range).release());
}

void EditorHandle::Cut()
{
    // Copy runs before the delete so the content reaches the clipboard first. A read-only control
    // or an empty selection skips both steps.
    if (FControl.ReadOnly() || !SelectionExists())
        return;
    Copy();
    DeleteSelection();
}

bool EditorHandle::Paste()
{
    EditorControl& control = Control();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || control.ReadOnly())
        return false;
    // Over a cell block the top-left cell is opened first. Unlike in InsertText, a refusal here
    // does not stop the paste.
    if (const TRVCellSelection cells = control.Cells(); cells.IsActive())
        control.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol());
    bool pasted = false;
    // Only the first form present is tried: the document stream (our own type or a registered
    // table format), else HTML, else text. The one exception is the text fallback when the stream
    // cannot be read.
    if (const QByteArray stream = ClipboardDocumentStream(*mime); !stream.isEmpty()) {
        try {
            pasted = Model().Paste(stream);
        } catch (const ERVFError&) {
            // A stream we cannot read still leaves its plain text to paste.
            pasted = mime->hasText() && Model().InsertText(mime->text());
        }
    } else if (mime->hasHtml()) {
        pasted = control.PasteHTML(mime->html());
    } else if (mime->hasText()) {
        pasted = Model().InsertText(mime->text());
    }
    control.AfterInput();
    return pasted;
}

} // namespace rv
