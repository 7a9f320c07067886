/*
 * Builds and tears down the tree of editors over one document and its table cells, and keeps the
 * gate that every edit passes. The root editor owns the session, and each cell editor is owned by
 * the editor above it through FInplace. A cell editor reaches the session by walking FParent up to
 * the root. TEditScope counts nested operations in the session's EditDepth, so OnChanging is asked
 * only by the outermost operation. OnChange fires once, when that outermost scope calls Done after
 * a change was recorded.
 */
#include "richtext/model/RVEditor.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVTable.h"

namespace rv {

TRVEditor::TRVEditor(TCustomRVData& data) : FData(data), FSession(std::make_unique<TSession>())
{
    // A raw delete frees items that undo steps may still refer to.
    FData.SetUndoClearHook([this] { ClearUndo(); });
    // Only the root editor hooks into the document. The destructor removes both hooks, and cell
    // editors (the other constructor) set none.
    FData.SetRVEditor(this);
}

// A cell editor has no session of its own; Session() reaches the root's session through FParent.
TRVEditor::TRVEditor(TCustomRVData& data, TRVEditor& parent) : FData(data), FParent(&parent) {}

TRVEditor::~TRVEditor()
{
    // Cell editors installed no hooks, so they leave the document's hooks to the root.
    if (FParent)
        return;
    FData.SetUndoClearHook({});
    FData.SetRVEditor(nullptr);
}

TRVEditor& TRVEditor::RootEditor()
{
    TRVEditor* editor = this;
    while (editor->FParent)
        editor = editor->FParent;
    return *editor;
}

TRVEditor& TRVEditor::GetTopLevelEditor()
{
    TRVEditor* editor = this;
    // Follows the chain of open cell editors downward; with none open, this editor is the answer.
    while (editor->FInplace)
        editor = editor->FInplace.get();
    return *editor;
}

TRVEditor& TRVEditor::EditCell(int tableItemNo, int row, int col)
{
    TRVTableItemInfo* table = TableItemAt(FData, tableItemNo);
    if (!table)
        throw ERVEditError(QStringLiteral("Item %1 is no table").arg(tableItemNo));
    // A null cell is refused just like a position outside the table.
    if (row < 0 || col < 0 || row >= table->RowCount() || col >= table->ColCount() || !table->Cells(row, col))
        throw ERVEditError(QStringLiteral("No cell at row %1, column %2").arg(row).arg(col));
    // Replacing FInplace destroys any cell editor already open, along with every editor nested
    // inside it. This document's caret then sits empty at the table, and its cell selection ends.
    FInplace.reset(new TRVEditor(*table->Cells(row, col), *this));
    FSelection = {tableItemNo, 0, tableItemNo, 0};
    FCellSelection = {};
    FInplace->SetSelectionBounds(0, 0, 0, 0);
    return *FInplace;
}

void TRVEditor::EndCellEditing()
{
    FInplace.reset();
}

TRVEditor* TRVEditor::EditorFor(const TRVDataPath& path)
{
    TRVEditor& root = RootEditor();
    // The path is checked against the root's document before any cell editing opens, so a path
    // that no longer fits changes nothing and yields null.
    if (!path.Resolve(root.FData))
        return nullptr;
    TRVEditor* editor = &root;
    for (const TRVDataPath::TStep& step : path.Steps()) {
        const auto& table = static_cast<const TRVTableItemInfo&>(editor->FData.GetItem(step.ItemNo));
        TRVEditor* inplace = editor->FInplace.get();
        // A cell editor already open on the same cell is reused, keeping its selection. Otherwise
        // EditCell opens one, closing whatever was open at that level.
        const bool open = inplace && &inplace->FData == table.Cells(step.Row, step.Col);
        editor = open ? inplace : &editor->EditCell(step.ItemNo, step.Row, step.Col);
    }
    // Cell editing below the target closes, so the returned editor becomes the top-level one.
    editor->EndCellEditing();
    return editor;
}

bool TRVEditor::ReadOnly()
{
    return Session().ReadOnly;
}

void TRVEditor::SetReadOnly(bool value)
{
    Session().ReadOnly = value;
}

bool TRVEditor::CanChange()
{
    TRVEditor& root = RootEditor();
    if (root.FSession->ReadOnly)
        return false;
    // Inside a running operation the outermost one has already asked the gate, so nested
    // operations pass without asking again.
    if (root.FSession->EditDepth > 0)
        return true;
    bool allow = true;
    // With no handler set, changes are allowed.
    if (root.OnChanging)
        root.OnChanging(allow);
    return allow;
}

TRVEditor::TEditScope::TEditScope(TRVEditor& editor)
    : FRoot(editor.RootEditor()), FAllowed(editor.CanChange())
{
    // Depth rises only when allowed, so the destructor's matching decrement never drops it below
    // the count.
    if (FAllowed)
        ++FRoot.FSession->EditDepth;
}

TRVEditor::TEditScope::~TEditScope()
{
    if (FAllowed)
        --FRoot.FSession->EditDepth;
}

void TRVEditor::TEditScope::Done()
{
    TSession& session = *FRoot.FSession;
    // Only the outermost scope reports, and only when a step was recorded since the last report.
    // Modified is cleared before the handler runs, so this change is reported once.
    if (!FAllowed || session.EditDepth != 1 || !session.Modified)
        return;
    session.Modified = false;
    if (FRoot.OnChange)
        FRoot.OnChange();
}

void TRVEditor::EndUpdate()
{
    TSession& session = Session();
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
    if (session.UpdateCount == 0)
        return;
    // Only the close of the last nested BeginUpdate tells the view. For example, two BeginUpdate
    // calls need two EndUpdate calls before OnUpdateEnd runs.
    if (--session.UpdateCount == 0 && RootEditor().OnUpdateEnd)
        RootEditor().OnUpdateEnd();
}

} // namespace rv
