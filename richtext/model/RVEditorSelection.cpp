/*
 * Keeps the editor's selection, an item number and offset for each end, inside the document. It
 * also builds the selection for common cases: everything, one item, a word, up to the paragraph
 * end, or a caret after an item. Most setters clear the cell selection. Linear selections convert
 * the selection to and from character counts over the whole document; when the two ends fall in
 * different data, both are lifted to the top-level tables holding them.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVLinearPosition.h"

#include <algorithm>

namespace rv {

QString DefaultWordDelimiters()
{
    return QStringLiteral(" .;,:(){}\"/\\<>!?[]+-*=\u2013\u2014\t");
}

void TRVEditor::ClampSelection(TRVSelection& selection) const
{
    // An end outside the document empties the whole selection; otherwise each offset is clamped
    // into its own item's range.
    const int count = FData.ItemCount();
    if (selection.StartItemNo < 0 || selection.EndItemNo < 0 || selection.StartItemNo >= count ||
        selection.EndItemNo >= count) {
        selection = {};
        return;
    }
    const TCustomRVItemInfo& start = FData.GetItem(selection.StartItemNo);
    const TCustomRVItemInfo& end = FData.GetItem(selection.EndItemNo);
    selection.StartOffs = std::clamp(selection.StartOffs, OffsBeforeItem(start), OffsAfterItem(start));
    selection.EndOffs = std::clamp(selection.EndOffs, OffsBeforeItem(end), OffsAfterItem(end));
}

void TRVEditor::SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    SetSelection({startItemNo, startOffs, endItemNo, endOffs});
}

void TRVEditor::SetSelection(const TRVSelection& selection)
{
    FSelection = selection;
    FCellSelection = {};
    ClampSelection(FSelection);
}

void TRVEditor::FitSelection()
{
    ClampSelection(FSelection);
    CellSelection();
}

void TRVEditor::SelectAll()
{
    FCellSelection = {};
    const int last = FData.ItemCount() - 1;
    if (last < 0) {
        FSelection = {};
        return;
    }
    FSelection = {0, OffsBeforeItem(FData.GetItem(0)), last, OffsAfterItem(FData.GetItem(last))};
}

void TRVEditor::Deselect()
{
    FCellSelection = {};
    // Collapses the selection onto its end, where the caret is.
    FSelection.StartItemNo = FSelection.EndItemNo;
    FSelection.StartOffs = FSelection.EndOffs;
}

void TRVEditor::SelectItem(int itemNo)
{
    FCellSelection = {};
    if (itemNo < 0 || itemNo >= FData.ItemCount()) {
        FSelection = {};
        return;
    }
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    FSelection = {itemNo, OffsBeforeItem(item), itemNo, OffsAfterItem(item)};
}

bool TRVEditor::IsWordChar(QChar c, const QString& delimiters) const
{
    return !c.isSpace() && !delimiters.contains(c);
}

bool TRVEditor::SelectWord(const QString& delimiters)
{
    TCustomRVItemInfo* item = GetCurrentItem();
    if (!item || !item->IsText())
        return false;
    const QString text = item->GetText();
    // EndOffs counts from 1, so caret is a 0-based index into text. For example, foo bar with
    // EndOffs 6 gives caret 5; first walks back to 4 and last forward to 7, selecting offsets 5 to
    // 8, which is bar.
    const int caret = FSelection.EndOffs - 1;
    int first = caret;
    while (first > 0 && IsWordChar(text[first - 1], delimiters))
        --first;
    int last = caret;
    while (last < text.size() && IsWordChar(text[last], delimiters))
        ++last;
    // There are no word characters on either side of the caret.
    if (first == last)
        return false;
    const int itemNo = FSelection.EndItemNo;
    FSelection = {itemNo, first + 1, itemNo, last + 1};
    FCellSelection = {};
    return true;
}

void TRVEditor::SelectItemToParaEnd(int itemNo)
{
    FCellSelection = {};
    if (itemNo < 0 || itemNo >= FData.ItemCount()) {
        FSelection = {};
        return;
    }
    const int last = FData.GetParaEndItem(itemNo);
    FSelection = {itemNo, OffsBeforeItem(FData.GetItem(itemNo)), last, OffsAfterItem(FData.GetItem(last))};
}

void TRVEditor::SetCaretAfterItem(int itemNo)
{
    FCellSelection = {};
    if (itemNo < 0 || itemNo >= FData.ItemCount()) {
        FSelection = {};
        return;
    }
    const int offs = OffsAfterItem(FData.GetItem(itemNo));
    FSelection = {itemNo, offs, itemNo, offs};
}

TCustomRVItemInfo* TRVEditor::GetCurrentItem() const
{
    if (FSelection.EndItemNo < 0 || FSelection.EndItemNo >= FData.ItemCount())
        return nullptr;
    return &FData.GetItem(FSelection.EndItemNo);
}

TRVLinearSelection TRVEditor::GetLinearSelection()
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVSelection& selection = top.FSelection;
    if (!selection.IsValid())
        return {};
    const int start = RVDataToLinear(top.FData, selection.StartItemNo, selection.StartOffs);
    const int end = RVDataToLinear(top.FData, selection.EndItemNo, selection.EndOffs);
    // The length is end minus start, so a selection made backwards has a negative length.
    return {start, end - start};
}

namespace {

// A place inside a cell seen from the root: the top-level table that holds it.
TRVLinearLocation LiftToRoot(TCustomRVData& root, const TRVLinearLocation& location, bool before)
{
    const TRVDataPath path = TRVDataPath::Of(*location.Data);
    if (path.IsRoot())
        return location;
    // The first path step is the top-level item holding the cell. Offset 0 places the location
    // before that item and 1 after it.
    return {&root, path.Steps().front().ItemNo, before ? 0 : 1};
}

} // namespace

void TRVEditor::SetLinearSelection(const TRVLinearSelection& selection)
{
    TRVEditor& root = RootEditor();
    TRVLinearLocation start = LinearToRVData(root.FData, selection.SelStart);
    TRVLinearLocation end = LinearToRVData(root.FData, selection.SelStart + selection.SelLength);
    if (!start.Data || !end.Data)
        return;
    // Ends in different data are both lifted to the top level, widening the selection to whole
    // tables. The side depends on direction: a backward selection lifts its start after and its
    // end before.
    if (start.Data != end.Data) {
        const bool forward = selection.SelLength >= 0;
        start = LiftToRoot(root.FData, start, forward);
        end = LiftToRoot(root.FData, end, !forward);
    }
    TRVEditor* editor = root.EditorFor(TRVDataPath::Of(*start.Data));
    // Nothing is selected if no editor exists for that data.
    if (editor)
        editor->SetSelectionBounds(start.ItemNo, start.Offs, end.ItemNo, end.Offs);
}

} // namespace rv
