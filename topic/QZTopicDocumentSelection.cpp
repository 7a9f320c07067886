/*
 * Reads and changes the selection of the topic's editors. GetSelBounds trims selection edges that
 * sit on the far edge of an item, and GetSelectedItem and GetCurrentTextStyle build on it.
 * GetCurrentTableEx finds the table at the caret, either as the current item or as the table
 * holding the cell being edited. GetQZSelection and GetQZSelectionInTable use it to describe table
 * selections. The select methods emit SelectionMoved after they change the selection.
 */
#include "topic/QZTopicDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLinkRef.h"

namespace {

bool HasWidth(const rv::TCustomRVItemInfo& item)
{
    // An item whose before and after offsets are equal has no inner positions, so its edges are
    // not trimmed.
    return rv::OffsBeforeItem(item) != rv::OffsAfterItem(item);
}

} // namespace

void TQZTopicDocument::GetSelBounds(rv::TRVEditor& rve, int& StartNo, int& StartOffs, int& EndNo,
                                    int& EndOffs)
{
    const rv::TRVSelection selection = rve.GetNormalizedSelectionBounds();
    StartNo = selection.StartItemNo;
    StartOffs = selection.StartOffs;
    EndNo = selection.EndItemNo;
    EndOffs = selection.EndOffs;
    // With no selection, or an empty one, the normalized bounds are returned unchanged.
    if (StartNo < 0 || selection.IsEmpty())
        return;
    const rv::TCustomRVData& data = rve.RVData();
    const rv::TCustomRVItemInfo& start = data.GetItem(StartNo);
    // A start at the end of an item moves to the start of the next item. For example, a selection
    // from the end of item 3 into item 5 then starts at item 4.
    if (StartOffs >= rv::OffsAfterItem(start) && HasWidth(start) && StartNo + 1 < data.ItemCount()) {
        ++StartNo;
        StartOffs = rv::OffsBeforeItem(data.GetItem(StartNo));
    }
    const rv::TCustomRVItemInfo& end = data.GetItem(EndNo);
    // In the same way, an end at the start of an item moves back to the end of the previous item.
    if (EndOffs <= rv::OffsBeforeItem(end) && HasWidth(end) && EndNo > 0) {
        --EndNo;
        EndOffs = rv::OffsAfterItem(data.GetItem(EndNo));
    }
}

rv::TCustomRVItemInfo* TQZTopicDocument::GetSelectedItem()
{
    rv::TRVEditor& top = Top();
    int startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
    GetSelBounds(top, startNo, startOffs, endNo, endOffs);
    // An item is returned only when the trimmed selection starts and ends in one item; otherwise
    // the result is null.
    return startNo >= 0 && startNo == endNo ? &top.RVData().GetItem(startNo) : nullptr;
}

int TQZTopicDocument::GetCurrentTextStyle()
{
    rv::TRVEditor& top = Top();
    int style = -1;
    // Uses the current item's style when it is text, else the style of the first selected item.
    // The result is never below 0, so -1 or a negative non-text style number becomes 0.
    if (const rv::TCustomRVItemInfo* item = top.GetCurrentItem(); item && item->IsText()) {
        style = item->StyleNo;
    } else {
        int startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
        GetSelBounds(top, startNo, startOffs, endNo, endOffs);
        if (startNo >= 0 && startNo < top.RVData().ItemCount())
            style = top.RVData().GetItem(startNo).StyleNo;
    }
    return std::max(style, 0);
}

bool TQZTopicDocument::GetCurrentTableEx(rv::TRVEditor*& aEditor, rv::TRVTableItemInfo*& aTable)
{
    rv::TRVEditor& top = Top();
    aEditor = nullptr;
    aTable = nullptr;
    // The caret of the top editor is on a table. Otherwise, when the top editor is a cell editor,
    // its parent editor is used.
    if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(top.GetCurrentItem())) {
        aEditor = &top;
        aTable = table;
    } else if (rv::TRVEditor* holder = top.ParentEditor()) {
        // The caret of the editor that holds a cell being edited stands at its table.
        aEditor = holder;
        // The table lookup may give null, in which case false is returned with a non-null editor.
        aTable = rv::TableItemAt(holder->RVData(), holder->GetCurrentItemNo());
    }
    return aTable != nullptr;
}

TQZRVSelectionExKind TQZTopicDocument::GetSelectionKind()
{
    switch (FEditor->GetSelectionKind()) {
    case rv::rvskTableCells:
        return skeTableCells;
    case rv::rvskAllCells:
        return skeAllTableCells;
    case rv::rvskWholeTable:
        return skeWholeTable;
    default:
        return skeNormal;
    }
}

TQZRVSelectionBounds TQZTopicDocument::GetQZSelection()
{
    TQZRVSelectionBounds bounds;
    // The linear selection is always filled in. The table fields are only filled when the caret is
    // in a table and the holding editor's selection stays within one item.
    const rv::TRVLinearSelection linear = FEditor->GetLinearSelection();
    bounds.SelStart = linear.SelStart;
    bounds.SelLen = linear.SelLength;
    rv::TRVEditor* editor = nullptr;
    rv::TRVTableItemInfo* table = nullptr;
    if (!GetCurrentTableEx(editor, table))
        return bounds;
    const rv::TRVSelection selection = editor->GetNormalizedSelectionBounds();
    if (selection.StartItemNo != selection.EndItemNo)
        return bounds;
    table->GetNormalizedSelectionBounds(bounds.StartRow, bounds.StartCol, bounds.OffsCol, bounds.OffsRow);
    // A row and column of -1 together with a non-zero linear length count as a whole-table
    // selection.
    const bool wholeTable = bounds.StartRow == -1 && bounds.StartCol == -1 && bounds.SelLen != 0;
    if (wholeTable || table->IsCellSelected(bounds.StartRow, bounds.StartCol))
        bounds.SelKind = skTable;
    // The table's item number within the holding editor's data.
    bounds.TableItemNo = editor->RVData().GetItemNo(table);
    return bounds;
}

bool TQZTopicDocument::GetQZSelectionInTable(bool MultiCellSelection)
{
    rv::TRVEditor* editor = nullptr;
    rv::TRVTableItemInfo* table = nullptr;
    // Requires no linear selection and a caret in a table. Without MultiCellSelection, that is
    // enough for true.
    if (FEditor->GetLinearSelection().SelLength != 0 || !GetCurrentTableEx(editor, table))
        return false;
    if (!MultiCellSelection)
        return true;
    int topRow = -1, leftCol = -1, colSpan = 0, rowSpan = 0;
    table->GetNormalizedSelectionBounds(topRow, leftCol, colSpan, rowSpan);
    if (topRow < 0 || leftCol < 0)
        return false;
    const rv::TRVTableCellData* corner = table->Cells(topRow, leftCol);
    // True when the selection spans more columns or rows than the top-left cell's own span. For
    // example, a corner with ColSpan 1 and a selection two columns wide gives true.
    return corner && (corner->ColSpan < colSpan || corner->RowSpan < rowSpan);
}

void TQZTopicDocument::SelectWordEx()
{
    rv::TRVEditor& top = Top();
    const rv::TCustomRVItemInfo* item = top.GetCurrentItem();
    if (top.SelectionExists() || !item)
        return;
    const int offs = top.GetOffsetInCurrentItem();
    // Requires a caret strictly inside the item. An offset of at least 2 keeps both text indexes
    // below in range.
    if (offs <= 1 || offs >= rv::OffsAfterItem(*item))
        return;
    const QString text = item->GetText();
    // Neither of the characters at text indexes offs-2 and offs-1 may be a word delimiter.
    if (WordDelimiters.contains(text.at(offs - 2)) || WordDelimiters.contains(text.at(offs - 1)))
        return;
    // Link items are selected whole; other items select the word by the same delimiters.
    if (IsLinkItem(*item))
        top.SelectItem(top.GetCurrentItemNo());
    else
        top.SelectWord(WordDelimiters);
    Q_EMIT SelectionMoved();
}

void TQZTopicDocument::SelectCurrentWordRight()
{
    rv::TRVEditor& top = Top();
    const rv::TCustomRVItemInfo* item = top.GetCurrentItem();
    if (top.SelectionExists() || !item || !item->IsText())
        return;
    const QString text = item->GetText();
    const int offs = top.GetOffsetInCurrentItem();
    int end = offs;
    // Moves right while the character at end-1 is neither a space nor a delimiter. For text "ab
    // cd" with offs 1, end passes 'a' and 'b' and stops at the space with end 3, so offsets 1 to 3
    // get selected.
    while (end - 1 < text.size() && !text.at(end - 1).isSpace() && !WordDelimiters.contains(text.at(end - 1)))
        ++end;
    if (end == offs)
        return;
    top.SetSelectionBounds(top.GetCurrentItemNo(), offs, top.GetCurrentItemNo(), end);
    Q_EMIT SelectionMoved();
}

void TQZTopicDocument::SelectCurrentItemUntilParaEnd(bool ParaStart, bool IncludeCurrent, bool StopAtNonText)
{
    rv::TRVEditor& top = Top();
    const rv::TCustomRVData& data = top.RVData();
    const rv::TRVSelection selection = top.GetNormalizedSelectionBounds();
    if (!selection.IsValid())
        return;
    int startNo = selection.StartItemNo;
    int startOffs = selection.StartOffs;
    // ParaStart starts at the paragraph's first item, and excluding the current item starts at the
    // item after it. Either way the start is placed before that item.
    if (ParaStart || !IncludeCurrent) {
        startNo = ParaStart ? data.GetParaStartItem(startNo) : startNo + 1;
        if (startNo >= data.ItemCount())
            return;
        startOffs = rv::OffsBeforeItem(data.GetItem(startNo));
    }
    int endNo = selection.EndItemNo;
    // Extends the end to the paragraph's last item. With StopAtNonText, it stops before the first
    // item that is neither text nor a tab.
    while (endNo + 1 < data.ItemCount() && !data.IsParaStart(endNo + 1)) {
        const rv::TCustomRVItemInfo& next = data.GetItem(endNo + 1);
        if (StopAtNonText && !next.IsText() && next.StyleNo != rv::rvsTab)
            break;
        ++endNo;
    }
    // This happens, for example, when skipping the current item moved the start past the end.
    if (endNo < startNo)
        return;
    top.SetSelectionBounds(startNo, startOffs, endNo, rv::OffsAfterItem(data.GetItem(endNo)));
    Q_EMIT SelectionMoved();
}

bool TQZTopicDocument::SelectItem(const rv::TCustomRVItemInfo* aItem)
{
    rv::TCustomRVData* found = nullptr;
    int foundNo = -1;
    // Finds the item by address anywhere in the document, cells included, and stops at the first
    // match.
    rv::WalkItems(*FData, [&](rv::TCustomRVData& data, int itemNo) {
        if (&data.GetItem(itemNo) != aItem)
            return true;
        found = &data;
        foundNo = itemNo;
        return false;
    });
    return found && SelectItem(*found, foundNo, true);
}

bool TQZTopicDocument::SelectItem(rv::TCustomRVData& aRVData, int aItemNo, bool SelectFullItem)
{
    try {
        // Looks up the editor that shows this data. A std::exception anywhere in here gives false,
        // and no signal is sent.
        rv::TRVEditor* editor = FEditor->EditorFor(rv::TRVDataPath::Of(aRVData));
        if (!editor || aItemNo < 0 || aItemNo >= aRVData.ItemCount())
            return false;
        if (SelectFullItem) {
            editor->SelectItem(aItemNo);
        } else {
            // Without SelectFullItem, only the caret is placed before the item.
            const int offs = rv::OffsBeforeItem(aRVData.GetItem(aItemNo));
            editor->SetSelectionBounds(aItemNo, offs, aItemNo, offs);
        }
    } catch (const std::exception&) {
        return false;
    }
    Q_EMIT SelectionMoved();
    return true;
}
