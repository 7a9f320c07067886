/*
 * Turns keyboard and input-method events into caret moves, selection changes and edits on the
 * top-level editor of the document. The shortcut override keeps editing keys from window
 * shortcuts. keyPressEvent then tries clipboard and undo shortcuts, cell-selection keys,
 * navigation and editing in that order, and stops at the first handler that takes the key. Caret
 * moves go through MoveCaret, which selects from the anchor or collapses at the target and then
 * calls AfterInput. FDesiredX keeps the horizontal position across a run of vertical moves, and
 * any other move resets it to -1.
 */
#include "richtext/view/EditorControl.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVTable.h"
#include "richtext/render/RVCaretMotion.h"
#include "richtext/render/RVViewGeometry.h"
#include "richtext/view/EditorControlDocument.h"
#include "richtext/view/RVHintPopup.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace rv {
namespace {

// Only these modifiers count, so flags such as the keypad modifier are masked out and the exact
// comparisons below still match.
constexpr Qt::KeyboardModifiers RelevantModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifiers ModifiersOf(const QKeyEvent* event)
{
    return event->modifiers() & RelevantModifiers;
}

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Accepts printable text typed without Ctrl, Alt or Meta; Shift is allowed. A tab character may
// appear in the text, but the Tab and Backtab keys themselves are refused so they reach the Tab
// handling in HandleEditingKey.
bool IsTypedText(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || event->text().isEmpty())
        return false;
    for (const QChar c : event->text())
        if (!c.isPrint() && c != QChar::Tabulation)
            return false;
    return event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
}

bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool EditorControl::event(QEvent* event)
{
    // Accepting a ShortcutOverride makes the key arrive here as an ordinary key press instead of
    // firing a window shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = ModifiersOf(key);
        // The editor's own keys win over shortcuts of the window.
        const bool own = IsTypedText(key) || IsNavigationKey(key->key()) ||
                         (modifiers & Qt::ControlModifier &&
                          (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V ||
                           key->key() == Qt::Key_Z || key->key() == Qt::Key_Y || key->key() == Qt::Key_A ||
                           key->key() == Qt::Key_Insert)) ||
                         key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace;
        if (own) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool EditorControl::focusNextPrevChild(bool next)
{
    // Tab belongs to the text unless the editor cannot change it.
    if (!ReadOnly())
        return false;
    // In read-only mode Tab moves focus as usual.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void EditorControl::keyPressEvent(QKeyEvent* event)
{
    if (FHintPopup)
        FHintPopup->HideHint();
    // Shortcuts come first so Ctrl+C copies even while cells are selected. Cell-selection keys are
    // tried only when a cell range is active. Keys no handler takes go to the base class and are
    // not accepted here.
    const bool handled = HandleShortcut(event) || (Cells().IsActive() && HandleCellSelectionKey(event)) ||
                         HandleNavigation(event) || HandleEditingKey(event);
    if (!handled)
        return QAbstractScrollArea::keyPressEvent(event);
    event->accept();
}

bool EditorControl::HandleShortcut(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    // Modifiers must match exactly, so Ctrl+Shift+C is not Copy; Ctrl+Shift+Z is the one combined
    // form, taken as Redo.
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert))
        Copy();
    else if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete))
        Cut();
    else if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert))
        Paste();
    else if (ctrl && key == Qt::Key_Z)
        Undo();
    else if ((ctrl && key == Qt::Key_Y) || (ctrlShift && key == Qt::Key_Z))
        Redo();
    else if (ctrl && key == Qt::Key_A)
        TopLevelEditor().SelectAll();
    else
        return false;
    return true;
}

bool EditorControl::HandleCellSelectionKey(QKeyEvent* event)
{
    const TRVCellSelection cells = Cells();
    // Delete and Backspace are the only keys this handler consumes; they clear the selected cells.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        ClearSelectedCells();
        return true;
    }
    // A modifier pressed on its own, as before Ctrl+C, keeps the cells selected.
    if (IsModifierKey(event->key()))
        return false;
    // Anything else goes on in the cell the selection started from.
    EditCell(*cells.Data, cells.TableItemNo, cells.AnchorRow, cells.AnchorCol);
    // Returning false lets the same key go on to HandleNavigation and HandleEditingKey after the
    // cell is entered.
    return false;
}

// The caret is the end side of the selection bounds, which is the side that moves, in the
// top-level editor's data. An invalid selection or an end item past the item count falls back to
// the start of that data.
TRVCaretPlace EditorControl::CaretPlace()
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TRVSelection selection = top.GetSelectionBounds();
    if (!selection.IsValid() || selection.EndItemNo >= top.RVData().ItemCount())
        return DocumentStartPlace(top.RVData());
    return {&top.RVData(), selection.EndItemNo, selection.EndOffs};
}

// A stored anchor from SelectTo wins. Otherwise the start of the selection bounds is used, with
// the same fallback as CaretPlace.
TRVCaretPlace EditorControl::SelectionAnchor()
{
    if (FSelectionAnchor.IsValid())
        return FSelectionAnchor;
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TRVSelection selection = top.GetSelectionBounds();
    if (!selection.IsValid() || selection.StartItemNo >= top.RVData().ItemCount())
        return DocumentStartPlace(top.RVData());
    return {&top.RVData(), selection.StartItemNo, selection.StartOffs};
}

void EditorControl::MoveCaret(const TRVCaretPlace& place, bool extend)
{
    if (!place.IsValid())
        return;
    // With extend, the selection runs from the current anchor to place; otherwise it collapses at
    // place. Invalid places are ignored above.
    SelectTo(extend ? SelectionAnchor() : place, place);
    AfterInput();
}

// Finds the place dy pixels above or below the caret's line at the remembered x. The expression
// reduces to line.top()+dy or line.bottom()+dy: dy=-1 gives one pixel above the line, dy=1 one
// pixel below, dy=-380 gives 380 pixels above its top. Going above the document gives its start,
// going past its height gives its end, and a failed hit test keeps the caret.
TRVCaretPlace EditorControl::VerticalPlace(int dy)
{
    const TRVCaretPlace caret = CaretPlace();
    if (!caret.IsValid())
        return caret;
    TRVViewGeometry geometry = Geometry();
    const QRect line = geometry.CaretLineRect(*caret.Data, caret.ItemNo, caret.Offs);
    if (line.isNull())
        return caret;
    // The first vertical move of a run records the caret's x. Later moves reuse it, so the caret
    // returns to its column after crossing short lines.
    if (FDesiredX < 0)
        FDesiredX = FCaretRect.left();
    const int y = dy < 0 ? line.top() - 1 + (dy + 1) : line.bottom() + 1 + (dy - 1);
    if (y < 0)
        return DocumentStartPlace(FDocument->Data);
    if (y >= geometry.DataOrigin(FDocument->Data).y() + Layout().DocumentHeight())
        return DocumentEndPlace(FDocument->Data);
    TRVItemHit hit;
    if (!geometry.HitTest(QPoint(FDesiredX, y), hit, false))
        return caret;
    return {hit.Data, hit.ItemNo, hit.Offset};
}

bool EditorControl::HandleNavigation(QKeyEvent* event)
{
    const int key = event->key();
    if (!IsNavigationKey(key))
        return false;
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    const bool extend = modifiers & Qt::ShiftModifier;
    const bool word = modifiers & Qt::ControlModifier;
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    const TRVCaretPlace caret = CaretPlace();
    // A key with no valid caret is still consumed.
    if (!caret.IsValid())
        return true;
    const bool vertical =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (!vertical)
        FDesiredX = -1;
    // A page is the viewport height less one scroll step, and at least 1. For example, a 400 px
    // viewport with a 20 px step gives 380 px, and the scroll bar moves 380/20 = 19 steps.
    const int page = std::max(1, viewport()->height() - FVSmallStep);
    TRVCaretPlace target = caret;
    TRVViewGeometry geometry = Geometry();
    TRVCaretPlace lineStart;
    TRVCaretPlace lineEnd;
    switch (key) {
    case Qt::Key_Left:
        // Without Shift, Left on an existing selection collapses it to its start instead of
        // stepping.
        if (!extend && top.SelectionExists())
            target = {caret.Data, selection.StartItemNo, selection.StartOffs};
        else
            target = word ? PriorWordPlace(caret) : PriorCaretPlace(caret);
        break;
    case Qt::Key_Right:
        if (!extend && top.SelectionExists())
            target = {caret.Data, selection.EndItemNo, selection.EndOffs};
        else
            target = word ? NextWordPlace(caret) : NextCaretPlace(caret);
        break;
    case Qt::Key_Up:
        target = VerticalPlace(-1);
        break;
    case Qt::Key_Down:
        target = VerticalPlace(1);
        break;
    case Qt::Key_PageUp:
        target = VerticalPlace(-page);
        SetVScrollPos(VScrollPos() - page / FVSmallStep);
        break;
    case Qt::Key_PageDown:
        target = VerticalPlace(page);
        SetVScrollPos(VScrollPos() + page / FVSmallStep);
        break;
    case Qt::Key_Home:
        // Ctrl+Home and Ctrl+End go to the ends of the caret's data. Plain Home and End use the
        // visual line and stay put if no line bounds are found.
        if (word)
            target = DocumentStartPlace(*caret.Data);
        else if (geometry.LineBounds(*caret.Data, caret.ItemNo, caret.Offs, lineStart, lineEnd))
            target = lineStart;
        break;
    case Qt::Key_End:
        if (word)
            target = DocumentEndPlace(*caret.Data);
        else if (geometry.LineBounds(*caret.Data, caret.ItemNo, caret.Offs, lineStart, lineEnd))
            target = lineEnd;
        break;
    default:
        break;
    }
    // FDesiredX is saved around MoveCaret and restored only after vertical moves, so a run of Up
    // and Down keys keeps its column.
    const int desiredX = FDesiredX;
    MoveCaret(target, extend);
    FDesiredX = vertical ? desiredX : -1;
    return true;
}

bool EditorControl::HandleEditingKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    const bool ctrl = modifiers == Qt::ControlModifier;
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    switch (event->key()) {
    case Qt::Key_Backspace:
        // Backspace deletes backward; with Ctrl alone it deletes a word.
        DeleteStep(false, ctrl);
        return true;
    case Qt::Key_Delete:
        DeleteStep(true, ctrl);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const TRVCaretPlace caret = CaretPlace();
        if (caret.IsValid() && !top.SelectionExists() && caret.Data->GetItem(caret.ItemNo).IsBlock()) {
            // Beside a table or a line Enter makes one empty paragraph.
            auto empty = std::make_unique<TRVTextItemInfo>(0);
            // The new paragraph is an empty text item marked Unicode.
            empty->ItemOptions.Include(rvioUnicode);
            top.InsertItem(std::move(empty));
        } else {
            top.InsertText(QStringLiteral("\n"));
        }
        AfterInput();
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Backtab, or Tab with Shift, moves backward.
        const bool forward = event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        // Inside a table cell Tab moves between cells, even in read-only mode.
        if (top.RVData().IsCell())
            return MoveToNeighbourCell(forward);
        // A backward tab outside a cell, or any tab when read-only, is left to the base class.
        if (!forward || ReadOnly())
            return false;
        auto tab = std::make_unique<TRVTabItemInfo>();
        const TCustomRVItemInfo* current = top.GetCurrentItem();
        // The tab takes the style of the current item if that item is text, and style 0 otherwise.
        tab->TextStyleNo = current && current->IsText() ? current->StyleNo : 0;
        top.InsertItem(std::move(tab));
        AfterInput();
        return true;
    }
    default:
        break;
    }
    // Any other key inserts its text only if it counts as typed text.
    if (!IsTypedText(event))
        return false;
    top.InsertText(event->text());
    AfterInput();
    return true;
}

// Deletes one step from the caret. An existing selection is deleted whole. Otherwise the range
// from the caret to the next or prior caret or word place is selected and then deleted. Returns
// whether anything was deleted.
bool EditorControl::DeleteStep(bool forward, bool word)
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    if (top.SelectionExists())
        return DeleteSelection();
    const TRVCaretPlace caret = CaretPlace();
    if (!caret.IsValid())
        return false;
    TRVCaretPlace target = forward ? (word ? NextWordPlace(caret) : NextCaretPlace(caret))
                                   : (word ? PriorWordPlace(caret) : PriorCaretPlace(caret));
    // At an edge of the data the target equals the caret, so nothing is done.
    if (target == caret)
        return false;
    const TCustomRVData& data = *caret.Data;
    if (target.ItemNo != caret.ItemNo && data.GetItemStyle(target.ItemNo) == rvsTable) {
        // A table is not joined with text: an empty paragraph beside it goes instead.
        const TCustomRVItemInfo& item = data.GetItem(caret.ItemNo);
        const bool emptyParagraph = item.IsText() && item.GetText().isEmpty() &&
                                    data.IsParaStart(caret.ItemNo) &&
                                    data.GetParaEndItem(caret.ItemNo) == caret.ItemNo;
        // Next to a non-empty paragraph the caret only moves onto the table, and nothing is
        // deleted.
        if (!emptyParagraph) {
            MoveCaret(target, false);
            return false;
        }
        const bool deleted = top.DeleteItemsEd(caret.ItemNo, 1);
        AfterInput();
        return deleted;
    }
    // A break is taken whole: forward the range ends after it at offset 1, backward it starts
    // before it at offset 0.
    if (target.ItemNo != caret.ItemNo && data.GetItemStyle(target.ItemNo) == rvsBreak)
        target = {&data, target.ItemNo, forward ? 1 : 0};
    top.SetSelectionBounds(caret.ItemNo, caret.Offs, target.ItemNo, target.Offs);
    const bool deleted = top.DeleteSelection();
    // If the deletion fails, the caret goes back as a collapsed selection where it was.
    if (!deleted)
        top.SetSelectionBounds(caret.ItemNo, caret.Offs, caret.ItemNo, caret.Offs);
    AfterInput();
    return deleted;
}

// Walks table cells in row-major order from the current cell, using index = row*cols+col. In a
// 3-column table, cell (1,2) is index 5, and a forward step goes to index 6, which is cell (2,0).
// Null cells are skipped. The cell found is entered and its content selected.
bool EditorControl::MoveToNeighbourCell(bool forward)
{
    TRVEditor& top = FDocument->Model.GetTopLevelEditor();
    const TCustomRVData& cell = top.RVData();
    const TCustomRVData* holder = cell.GetParentData();
    const TRVDataPath path = TRVDataPath::Of(cell);
    // Outside a table there is nothing to move to, so the key is not consumed.
    if (!holder || path.IsRoot())
        return false;
    const TRVDataPath::TStep step = path.Steps().back();
    const auto& table = static_cast<const TRVTableItemInfo&>(holder->GetItem(step.ItemNo));
    const int count = table.RowCount() * table.ColCount();
    for (int index = step.Row * table.ColCount() + step.Col + (forward ? 1 : -1); index >= 0 && index < count;
         index += forward ? 1 : -1) {
        const int row = index / table.ColCount();
        const int col = index % table.ColCount();
        if (!table.Cells(row, col))
            continue;
        EditCell(*holder, step.ItemNo, row, col);
        TopLevelEditor().SelectAll();
        return true;
    }
    // Past the first or last cell the key is still consumed and the caret stays where it is.
    return true;
}

void EditorControl::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is inserted; preedit text is not shown.
    if (!event->commitString().isEmpty())
        InsertText(event->commitString());
    event->accept();
}

QVariant EditorControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Converts the caret from document to viewport coordinates: the margins are added and the
    // scroll offset, value times step, is subtracted.
    if (query == Qt::ImCursorRectangle)
        return QRectF(FCaretRect.translated(FMargins.left(),
                                            FMargins.top() - verticalScrollBar()->value() * FVSmallStep));
    return QAbstractScrollArea::inputMethodQuery(query);
}

} // namespace rv
