#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace rv {

class CellEditor;
class EditorControl;
class TCustomRVData;
class TRVEditor;

// The editing calls of an editor control aimed at one document of its tree: the
// control itself answers for its root document, a CellEditor for a table cell being
// edited. Each call goes through the control's headless editing side, which keeps
// the one edit session (gate, undo, read-only state), and brings the control in
// step after it.
class EditorHandle
{
public:
    EditorHandle(const EditorHandle&) = delete;
    EditorHandle& operator=(const EditorHandle&) = delete;

    // This handle's document and the headless editor of it.
    TCustomRVData& RVData();
    TRVEditor& Model();
    // The control that draws the documents and takes the input.
    EditorControl& Control() { return FControl; }
    // The editor of the cell of this document being edited (null when none), and
    // the innermost editor of the control.
    CellEditor* InplaceEditor();
    EditorHandle& TopLevelEditor();

    // Selection. Setting it here ends the editing of cells of this document.
    bool SelectionExists();
    void SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs);
    void SelectAll();
    void Deselect();
    QString SelectedText();

    // Editing through the control: each passes the gate and goes to the innermost
    // editor; style conversions cover selected cells.
    bool InsertText(const QString& text);
    bool DeleteSelection();
    bool ApplyStyleConversion(void* userData);
    bool ApplyParaStyleConversion(void* userData);
    // A control of a caller may guard undo and paste.
    virtual bool Undo();
    bool Redo();
    // Copies our own stream with its plain text, RTF and HTML.
    void Copy();
    void Cut();
    // Our own stream first, then HTML (links read through the control's
    // ReadHyperlink), then plain text.
    virtual bool Paste();

protected:
    // depth counts the cells between the root document and this handle's.
    EditorHandle(EditorControl& control, int depth);
    virtual ~EditorHandle();

private:
    friend class EditorControl;

    // Runs change on the selected cells, or else on this handle's editor.
    bool ApplyToSelection(const std::function<bool(TRVEditor&)>& change);

    EditorControl& FControl;
    int FDepth;
    std::unique_ptr<CellEditor> FInplace;
};

// The handle of a table cell being edited: no widget, owned by the handle of the
// document that holds the table, and gone when the cell's editing ends.
class CellEditor final : public EditorHandle
{
private:
    friend class EditorControl;

    CellEditor(EditorControl& control, int depth, const TCustomRVData& cell)
        : EditorHandle(control, depth), FCell(cell)
    {}

    // The cell it was made for, to tell a handle that no longer fits.
    const TCustomRVData& FCell;
};

} // namespace rv
