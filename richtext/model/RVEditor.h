#pragma once

#include "core/delphi/Exceptions.h"
#include "core/delphi/Stream.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVItemEditState.h"
#include "richtext/model/RVSelection.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUndoType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVTextItemInfo;

// A linear selection: start and length in the positions of RVLinearPosition.h.
struct TRVLinearSelection
{
    int SelStart = 0;
    int SelLength = 0;
};

// A style conversion: the old style number, the caller's data, whether the
// style belongs to text, and the new number to use.
using TRVStyleConversionEvent =
    std::function<void(int styleNo, void* userData, bool appliedToText, int& newStyleNo)>;

// The headless editing side of an editor: selection, the edit gate, editing
// operations and undo over one document. A table cell being edited has an
// editor of its own (the inplace editor), owned by the editor of the document
// that holds the table; it keeps its document and selection only and shares the
// root editor's session (gate, hooks and undo stack).
class TRVEditor
{
public:
    explicit TRVEditor(TCustomRVData& data);
    TRVEditor(const TRVEditor&) = delete;
    TRVEditor& operator=(const TRVEditor&) = delete;
    ~TRVEditor();

    TCustomRVData& RVData() const { return FData; }
    TRVEditor& RootEditor();
    TRVEditor* ParentEditor() const { return FParent; }
    TRVEditor* InplaceEditor() const { return FInplace.get(); }
    // The innermost editor: the cell editor while a cell is edited.
    TRVEditor& GetTopLevelEditor();

    // Puts a cell of a table of this document into editing; returns its editor.
    TRVEditor& EditCell(int tableItemNo, int row, int col);
    void EndCellEditing();
    // The editor of a document of this tree, opening cell editing when needed.
    TRVEditor* EditorFor(const TRVDataPath& path);

    // Gate and notifications, kept by the root editor.
    bool ReadOnly();
    void SetReadOnly(bool value);
    std::function<void(bool& allow)> OnChanging;
    std::function<void()> OnChange;
    TRVStyleConversionEvent OnStyleConversion;
    TRVStyleConversionEvent OnParaStyleConversion;
    // Told of each item an edit brings in (typed, pasted, inserted), not of the
    // copies an edit puts back in place of changed items.
    std::function<void(TCustomRVData& data, int itemNo)> OnItemInserted;
    // Asks the gate once per outermost operation; false refuses the edit.
    bool CanChange();

    // Bulk changes: the view lays out and repaints once, when the last EndUpdate
    // closes; OnUpdateEnd tells it.
    void BeginUpdate() { ++Session().UpdateCount; }
    void EndUpdate();
    bool IsUpdating() { return Session().UpdateCount > 0; }
    std::function<void()> OnUpdateEnd;

    // Selection of this editor's document. Setting it ends a selection of cells.
    TRVSelection GetSelectionBounds() const { return FSelection; }
    TRVSelection GetNormalizedSelectionBounds() const { return FSelection.Normalized(); }
    // Offsets are clamped to the items; item numbers outside the document deselect.
    void SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs);
    void SetSelection(const TRVSelection& selection);
    // Keeps the selection (and the cell selection) inside the document after raw
    // changes behind the editor's back.
    void FitSelection();
    bool SelectionExists() const { return FSelection.IsValid() && !FSelection.IsEmpty(); }
    void SelectAll();
    void Deselect();
    // Selects item itemNo whole.
    void SelectItem(int itemNo);
    // The word at the caret, bounded by the delimiters and by the text item.
    bool SelectWord(const QString& delimiters);
    // From the start of itemNo to the end of its paragraph.
    void SelectItemToParaEnd(int itemNo);
    void SetCaretAfterItem(int itemNo);
    int GetCurrentItemNo() const { return FSelection.EndItemNo; }
    int GetOffsetInCurrentItem() const { return FSelection.EndOffs; }
    TCustomRVItemInfo* GetCurrentItem() const;

    // The selection of the top-level editor as linear positions over the whole tree.
    TRVLinearSelection GetLinearSelection();
    // Places the selection; one that spans documents selects at the level they share.
    void SetLinearSelection(const TRVLinearSelection& selection);
    TRVLinearSelection StoreSelection() { return GetLinearSelection(); }
    void RestoreSelection(const TRVLinearSelection& selection) { SetLinearSelection(selection); }

    // Cells from one corner to the other of a table of this document; the document
    // keeps an empty caret at the table meanwhile.
    bool SelectCells(int tableItemNo, int startRow, int startCol, int endRow, int endCol);
    bool SelectAllCells(int tableItemNo);
    // This document's cell selection, fitted to the table as it now is; inactive
    // when no cells are selected or the table went.
    TRVCellSelection CellSelection();
    // What the selection of the top-level editor covers.
    TRVSelectionKind GetSelectionKind();
    // The selection of the top-level editor as a document stream: selected cells as
    // a table of their own; empty when nothing is selected.
    QByteArray SaveSelectionRVF(TRVFOptions options);
    // Its plain text: selected cells row by row, tab-separated.
    QString GetSelectedText();

    // Editing operations. Each passes the gate and goes to the top-level editor;
    // false (or null) when refused or impossible.
    bool InsertItem(std::unique_ptr<TCustomRVItemInfo> item);
    bool InsertText(const QString& text);
    TRVTextItemInfo* InsertTextLink(const QString& text, const QString& tag, int styleNo);
    // The bytes of a document stream, inserted in place of the selection.
    bool InsertRVFFromBytesEd(const QByteArray& bytes);
    // The stream from its current position on.
    bool InsertRVFFromStreamEd(delphi::TStream& stream) { return InsertRVFFromBytesEd(stream.ReadAll()); }
    bool Paste(const QByteArray& bytes) { return InsertRVFFromBytesEd(bytes); }
    // Inside one text item with a tag (a link) only its selected text changes.
    bool ReplaceSelection(const QString& text);
    bool ReplaceSelection(const QByteArray& rvf);
    bool DeleteSelection();
    bool DeleteItemsEd(int firstItem, int count);
    bool SetItemTextEd(int itemNo, const QString& text);
    // Changes a copy of the item and puts it in place as one "modify item" step.
    bool ModifyItem(int itemNo, const std::function<void(TCustomRVItemInfo&)>& change);
    // An extra property of the item itself, as one "modify item" step; only a
    // property that asks for it lays the document out again.
    bool SetItemExtraIntPropertyEd(int itemNo, int prop, int value);
    bool SetItemExtraStrPropertyEd(int itemNo, int prop, const QString& value);
    // A new size (document units) by the image height, then width properties, as one step.
    bool ResizeItemEd(int itemNo, int width, int height);
    TRVTableItemInfo* InsertOneCellTable();
    // Conversions over the selection reach the cells of selected tables and call
    // each item's own conversion hook.
    bool ApplyStyleConversion(void* userData);
    bool ApplyParaStyleConversion(void* userData);
    // Moves the list paragraphs of the selection by delta levels, kept inside the list.
    bool ChangeListLevels(int delta);
    // Rows and columns of a table of this document, as undo steps.
    bool InsertRowsEd(int tableItemNo, int index, int count);
    bool InsertColsEd(int tableItemNo, int index, int count);
    bool DeleteRowsEd(int tableItemNo, int index, int count);
    bool DeleteColsEd(int tableItemNo, int index, int count);

    // Undo, kept by the root editor. A limit of 0 records nothing, -1 is unlimited.
    void BeginUndoGroup(TRVUndoType type);
    void BeginUndoCustomGroup(const QString& name);
    // While on, following operations merge into one step.
    void SetUndoGroupMode(bool on);
    int UndoLimit();
    void SetUndoLimit(int limit);
    int UndoCount();
    int RedoCount();
    bool Undo();
    bool Redo();
    void ClearUndo();
    QString UndoName();
    QUndoStack& UndoStack() { return Session().UndoStack; }

private:
    friend class TRVItemsUndoCommand;
    friend class TRVPropertyUndoCommand;
    friend class TRVTableUndoCommand;

    // A step of a compound operation, opened in the undo stack only once a step is
    // recorded in it.
    struct TCompound
    {
        QString Name;
        bool Open = false;
    };

    // What the editors of one document tree share, kept by the root editor: the
    // gate (read-only state, the depth of the running operation), the update count
    // and undo.
    struct TSession
    {
        bool ReadOnly = false;
        int EditDepth = 0;
        bool Modified = false;
        int UpdateCount = 0;
        QUndoStack UndoStack;
        int UndoLimit = -1;
        TRVUndoType GroupType = rvutNone;
        QString GroupName;
        bool GroupMode = false;
        bool MacroOpen = false;
        std::vector<TCompound> Compounds;
    };
    TSession& Session() { return *RootEditor().FSession; }

    // Holds the gate open for one operation; the outermost one reports the change.
    class TEditScope
    {
    public:
        explicit TEditScope(TRVEditor& editor);
        TEditScope(const TEditScope&) = delete;
        TEditScope& operator=(const TEditScope&) = delete;
        ~TEditScope();
        bool Allowed() const { return FAllowed; }
        void Done();

    private:
        TRVEditor& FRoot;
        bool FAllowed;
    };

    using TItemChange = std::function<void(TCustomRVItemInfo&)>;
    // What an edit puts in place of a range: an item of the range that stays (with
    // a change made to it), a new item, or new items read from a document stream
    // (with a change made to the first).
    struct TFragment
    {
        TCustomRVItemInfo* Kept = nullptr;
        std::unique_ptr<TCustomRVItemInfo> Item;
        QByteArray Stream;
        TItemChange Change;
        // New items that copy part of an item of the document (a split).
        bool Copy = false;
    };
    // The end (one past the last item) of each fragment once it is in the document.
    using TCaretRule = std::function<TRVSelection(const std::vector<int>& fragmentEnds)>;

    TRVEditor(TCustomRVData& data, TRVEditor& parent);
    void ClampSelection(TRVSelection& selection) const;
    bool IsWordChar(QChar c, const QString& delimiters) const;
    void AfterUndoStep(const TRVDataPath& path, const TRVSelection& selection);

    // The core of every operation: items first..first+count-1 of data give way to
    // the fragments; items that stay are the same objects, changed in place. Without
    // a caret rule the selection stays and the step does not touch it.
    void ReplaceItems(TCustomRVData& data, int first, int count, std::vector<TFragment> fragments,
                      const TCaretRule& caret, TRVUndoType type);
    void NotifyInserted(TCustomRVData& data, const std::vector<TFragment>& fragments,
                        const std::vector<int>& ends, int first);
    // Marks the session changed and names the next step; false when nothing is
    // recorded (an undo limit of 0).
    bool TakeStepName(TRVUndoType type, QString& name);
    void PushStep(QUndoCommand* step, const QString& name);
    QString NextStepName(TRVUndoType type);
    // Several steps of one operation become one.
    void BeginCompound(TRVUndoType type);
    void EndCompound();
    // Joins the steps of one operation into one; closes it also when the operation throws.
    class TCompoundStep
    {
    public:
        TCompoundStep(TRVEditor& editor, TRVUndoType type) : FEditor(editor) { FEditor.BeginCompound(type); }
        TCompoundStep(const TCompoundStep&) = delete;
        TCompoundStep& operator=(const TCompoundStep&) = delete;
        ~TCompoundStep() { FEditor.EndCompound(); }

    private:
        TRVEditor& FEditor;
    };
    // Deletes the selection and runs insert in the top-level editor as one operation.
    bool ReplaceSelectionBy(const std::function<bool(TRVEditor&)>& insert);

    static TFragment Keep(TCustomRVData& data, int itemNo, TItemChange change = {});
    TFragment CopyOf(int itemNo, TItemChange change = {}) const;
    bool DoInsert(std::vector<TFragment> fragments, bool ownParagraph, TRVUndoType type);
    // Puts the fragment in place of item itemNo of this editor's document as one
    // "modify item" step, the selection staying.
    bool ReplaceItemEd(int itemNo, TFragment fragment);
    bool DoDeleteSelection();
    bool DoInsertText(const QStringList& lines);
    bool InsertLinesIntoText(const QStringList& lines);
    bool IsWhollySelected(const TRVSelection& selection, int itemNo) const;
    TRVStyleConversion Conversion(bool text);
    bool ConvertTextStyles(void* userData);
    bool ConvertParaStyles(void* userData);
    // The change a conversion makes to an item of a cell.
    using TCellItemChange = std::function<TItemChange(const TCustomRVData& cell, int itemNo)>;
    // Every item of every cell of the table (and of the tables in them), a step per cell.
    void ConvertCells(TRVTableItemInfo& table, TRVUndoType type, const TCellItemChange& changeOf);
    // Puts the converted items of this document in place and converts the selected tables' cells, as one
    // step.
    void ConvertRange(int firstNo, int lastNo, std::vector<TFragment> fragments, const TRVSelection& after,
                      const std::vector<TRVTableItemInfo*>& tables, TRVUndoType type,
                      const TCellItemChange& changeOf);
    bool SetItemPropertyEd(int itemNo, const std::function<bool(TCustomRVItemInfo&)>& apply,
                           const std::function<bool(TCustomRVItemInfo&)>& revert, bool reformat);
    bool ChangeTableEd(int tableItemNo, const std::function<void(TRVTableItemInfo&, TRVTableCells&)>& change);
    bool ChangeRowsOrColsEd(int tableItemNo, bool rows, bool insert, int index, int count);

    TCustomRVData& FData;
    TRVEditor* FParent = nullptr;
    std::unique_ptr<TRVEditor> FInplace;
    TRVSelection FSelection;
    TRVCellSelection FCellSelection;
    // The root's own; null in the editors of cells.
    std::unique_ptr<TSession> FSession;
};

// An editing operation that cannot run on the document it was given.
class ERVEditError : public EQZException
{
public:
    using EQZException::EQZException;
};

} // namespace rv
