#include "richtext/view/EditorHandle.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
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

TRVEditor& EditorHandle::Model()
{
    TRVEditor* editor = &FControl.FDocument->Model;
    for (int level = 0; level < FDepth && editor->InplaceEditor(); ++level)
        editor = editor->InplaceEditor();
    return *editor;
}

CellEditor* EditorHandle::InplaceEditor()
{
    FControl.SyncInplaceEditors();
    return FInplace.get();
}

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
    return Control().FCellSelection.IsActive() || Model().GetTopLevelEditor().SelectionExists();
}

void EditorHandle::SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    EditorControl& control = Control();
    Model().EndCellEditing();
    Model().SetSelectionBounds(startItemNo, startOffs, endItemNo, endOffs);
    control.FCellSelection = {};
    control.FSelectionAnchor = {};
    control.AfterInput();
}

void EditorHandle::SelectAll()
{
    EditorControl& control = Control();
    Model().EndCellEditing();
    Model().SelectAll();
    control.FCellSelection = {};
    control.FSelectionAnchor = {};
    control.UpdateView();
}

void EditorHandle::Deselect()
{
    EditorControl& control = Control();
    control.FCellSelection = {};
    control.FSelectionAnchor = {};
    Model().GetTopLevelEditor().Deselect();
    control.UpdateView();
}

QString EditorHandle::SelectedText()
{
    EditorControl& control = Control();
    const TRVCellSelection& cells = control.FCellSelection;
    if (cells.IsActive()) {
        const TRVTableItemInfo* table = TableItemAt(*cells.Data, cells.TableItemNo);
        QStringList rows;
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

bool EditorHandle::InsertText(const QString& text)
{
    EditorControl& control = Control();
    if (control.FCellSelection.IsActive()) {
        const TRVCellSelection cells = control.FCellSelection;
        if (!control.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol()))
            return false;
    }
    const bool inserted = Model().InsertText(text);
    control.AfterInput();
    return inserted;
}

bool EditorHandle::DeleteSelection()
{
    EditorControl& control = Control();
    if (control.FCellSelection.IsActive())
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
    if (control.FCellSelection.IsActive())
        return control.ForEachSelectedCell(change);
    const bool applied = change(Model());
    control.UpdateView();
    return applied;
}

bool EditorHandle::Undo()
{
    EditorControl& control = Control();
    control.FCellSelection = {};
    const bool undone = Model().Undo();
    control.AfterInput();
    return undone;
}

bool EditorHandle::Redo()
{
    EditorControl& control = Control();
    control.FCellSelection = {};
    const bool redone = Model().Redo();
    control.AfterInput();
    return redone;
}

void EditorHandle::Copy()
{
    EditorControl& control = Control();
    const TRVCellSelection& cells = control.FCellSelection;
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
    if (!SelectionRange(top.RVData(), top.GetSelectionBounds(), range))
        return;
    QGuiApplication::clipboard()->setMimeData(CreateClipboardData(top.RVData(), range).release());
}

void EditorHandle::Cut()
{
    if (FControl.ReadOnly() || !SelectionExists())
        return;
    Copy();
    DeleteSelection();
}

bool EditorHandle::CanPaste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return !FControl.ReadOnly() && mime && (mime->hasFormat(RVClipboardMimeType) || mime->hasText());
}

bool EditorHandle::Paste()
{
    EditorControl& control = Control();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || control.ReadOnly())
        return false;
    if (control.FCellSelection.IsActive()) {
        const TRVCellSelection cells = control.FCellSelection;
        control.EditCell(*cells.Data, cells.TableItemNo, cells.TopRow(), cells.LeftCol());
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
    control.AfterInput();
    return pasted;
}

} // namespace rv
