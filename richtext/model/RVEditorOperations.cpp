/*
 * Item-level edits for the editor: deleting a selection or a run of items, inserting items, text,
 * links, one-cell tables and document streams, and replacing single items. Each edit describes its
 * result as a list of fragments and hands them to ReplaceItems. A fragment is an existing item
 * that is kept and maybe changed, a new item, or a copy read back from a saved stream of one item.
 * ReplaceItems swaps the fragments in for a range of items, places the caret and records one undo
 * step. Most public edits resolve the top-level editor and run inside an edit scope, calling Done
 * only when the edit went through. Inserting over a selection first deletes it, inside one
 * compound step.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVItemChanges.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVItemsUndoCommand.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

#include <algorithm>
#include <unordered_map>

namespace rv {

namespace {

// Copies carry every item field but no styles, so style numbers stay as they are.
TRVFOptions CopyOptions()
{
    return {rvfoSavePicturesBody, rvfoSaveControlsBody, rvfoSaveBinary};
}

// A block or full-width item stands alone in its paragraph; the insert and delete code uses this
// to decide where paragraph starts go.
bool TakesOwnParagraph(const TCustomRVItemInfo& item)
{
    return item.IsBlock() || item.GetBoolValue(rvbpFullWidth);
}

// Turns any mix of CRLF, CR and LF into a list of lines, so "a\r\nb\rc" gives a, b, c. A trailing
// break yields a final empty line, and an empty string yields one empty line.
QStringList SplitLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// The items of a document stream, read apart from any document; incoming styles
// merge into the document's.
std::vector<std::unique_ptr<TCustomRVItemInfo>> ReadItems(TCustomRVData& data, const QByteArray& bytes)
{
    // Splicing every item out passes ownership of the read items to the caller before scratch is
    // destroyed.
    TCustomRVData scratch(nullptr, data.GetRVStyle());
    InsertRVFFromBytes(scratch, 0, bytes);
    return scratch.SpliceItems(0, scratch.ItemCount(), {});
}

} // namespace

// Builds a fragment that reuses the existing item at itemNo. ReplaceItems applies change to that
// item in place and records its state before and after for undo.
TRVEditor::TFragment TRVEditor::Keep(TCustomRVData& data, int itemNo, TItemChange change)
{
    TFragment fragment;
    fragment.Kept = &data.GetItem(itemNo);
    fragment.Change = std::move(change);
    return fragment;
}

// Builds a fragment holding a saved stream of item itemNo alone, which ReplaceItems reads back as
// a new item before applying change. Copy marks the fragment so that NotifyInserted does not
// report it as newly inserted content.
TRVEditor::TFragment TRVEditor::CopyOf(int itemNo, TItemChange change) const
{
    TFragment fragment;
    fragment.Stream = SaveRVFToBytes(FData, CopyOptions(), TRVFRange{itemNo, -1, itemNo, -1});
    fragment.Change = std::move(change);
    fragment.Copy = true;
    return fragment;
}

// Replaces count items from first with the items the fragments describe, in fragment order. Every
// Kept fragment must point at an item inside that range. The caret rule receives ends, where
// ends[i] is one past the last item of fragment i after the replacement. For example, with first
// 5, a Kept fragment and a stream of two items, ends is {6, 8}.
void TRVEditor::ReplaceItems(TCustomRVData& data, int first, int count, std::vector<TFragment> fragments,
                             const TCaretRule& caret, TRVUndoType type)
{
    // Taken before anything changes, so that the undo step can restore it.
    const TRVSelection selectionBefore = FSelection;
    std::vector<TCustomRVItemInfo*> before;
    for (int index = 0; index < count; ++index)
        before.push_back(&data.GetItem(first + index));
    // New items first: a bad stream throws before the document changes.
    std::vector<std::vector<std::unique_ptr<TCustomRVItemInfo>>> made(fragments.size());
    for (std::size_t index = 0; index < fragments.size(); ++index) {
        TFragment& fragment = fragments[index];
        // An Item fragment contributes its one item and a Stream fragment every item read from it;
        // a Kept fragment leaves its slot empty.
        if (fragment.Item)
            made[index].push_back(std::move(fragment.Item));
        else if (!fragment.Kept)
            made[index] = ReadItems(data, fragment.Stream);
    }
    std::vector<TCustomRVItemInfo*> after;
    std::vector<TRVItemsUndoCommand::TChange> changes;
    std::vector<int> ends;
    for (std::size_t index = 0; index < fragments.size(); ++index) {
        TFragment& fragment = fragments[index];
        if (fragment.Kept) {
            // A kept item is changed before the splice. Its state is compared before and after, so
            // only real changes are recorded.
            const TRVItemEditState state = TRVItemEditState::Of(*fragment.Kept);
            if (fragment.Change)
                fragment.Change(*fragment.Kept);
            TRVItemEditState changed = TRVItemEditState::Of(*fragment.Kept);
            if (!(changed == state))
                changes.push_back({fragment.Kept, state, std::move(changed)});
            after.push_back(fragment.Kept);
        } else {
            // Only the first item of a new fragment receives the change; the other items read from
            // a stream stay as read.
            if (!made[index].empty() && fragment.Change)
                fragment.Change(*made[index].front());
            for (const auto& item : made[index])
                after.push_back(item.get());
        }
        ends.push_back(first + int(after.size()));
    }

    std::vector<std::unique_ptr<TCustomRVItemInfo>> removed;
    // Equal pointer lists mean no item was added, removed or reordered, so every edit happened in
    // place and only the layout needs redoing.
    if (after != before) {
        std::unordered_map<TCustomRVItemInfo*, std::unique_ptr<TCustomRVItemInfo>> taken;
        // Every item in the range is taken out and indexed by address, so that kept items can be
        // put back in their new order.
        for (std::unique_ptr<TCustomRVItemInfo>& item : data.SpliceItems(first, count, {}))
            taken.emplace(item.get(), std::move(item));
        std::vector<std::unique_ptr<TCustomRVItemInfo>> range;
        for (std::size_t index = 0; index < fragments.size(); ++index) {
            if (fragments[index].Kept) {
                const auto found = taken.find(fragments[index].Kept);
                // A kept item moves from taken into its new position. Whatever remains in taken
                // afterwards is exactly what the edit removes.
                range.push_back(std::move(found->second));
                taken.erase(found);
                continue;
            }
            std::move(made[index].begin(), made[index].end(), std::back_inserter(range));
        }
        // Removed items are collected in their old order and told they move to the undo list at
        // first. The undo step takes them over; if no step is pushed, they are destroyed when the
        // function returns.
        for (TCustomRVItemInfo* item : before) {
            const auto found = taken.find(item);
            if (found == taken.end())
                continue;
            found->second->MovingToUndoList(first, &data);
            removed.push_back(std::move(found->second));
        }
        data.SpliceItems(first, 0, std::move(range));
        // Inserted is called only for new items: the last made[index].size() slots before
        // ends[index] hold fragment index's items.
        for (std::size_t index = 0; index < fragments.size(); ++index) {
            if (fragments[index].Kept)
                continue;
            const int end = ends[index];
            for (int itemNo = end - int(made[index].size()); itemNo < end; ++itemNo)
                data.GetItem(itemNo).Inserted(&data, itemNo);
        }
    } else {
        data.SetLayoutDirty(true);
    }
    // The caret is set even when nothing changed, because this comes before the early return.
    if (caret)
        SetSelection(caret(ends));
    if (after == before && changes.empty())
        return;

    QString name;
    // Without a step name the edit still stands, but no undo step is recorded.
    if (TakeStepName(type, name)) {
        auto* step =
            new TRVItemsUndoCommand(RootEditor(), name, TRVDataPath::Of(data), first, std::move(before),
                                    std::move(after), std::move(removed), std::move(changes));
        // Selections are stored only when this edit placed the caret, so undo and redo can restore
        // both of them.
        if (caret)
            step->SetSelections(selectionBefore, FSelection);
        PushStep(step, name);
    }
    // Runs whether or not an undo step was pushed.
    NotifyInserted(data, fragments, ends, first);
}

// Calls the root editor's OnItemInserted for each item from an Item or Stream fragment. Kept items
// and copies, which are parts of existing content, are skipped. start follows the previous
// fragment's end, so fragment i covers start to ends[i] - 1.
void TRVEditor::NotifyInserted(TCustomRVData& data, const std::vector<TFragment>& fragments,
                               const std::vector<int>& ends, int first)
{
    const auto& notify = RootEditor().OnItemInserted;
    if (!notify)
        return;
    int start = first;
    for (std::size_t index = 0; index < ends.size(); ++index) {
        if (!fragments[index].Kept && !fragments[index].Copy)
            for (int itemNo = start; itemNo < ends[index]; ++itemNo)
                notify(data, itemNo);
        start = ends[index];
    }
}

bool TRVEditor::DoDeleteSelection()
{
    const TRVSelection selection = FSelection.Normalized();
    if (!selection.IsValid() || selection.IsEmpty())
        return false;
    const int startNo = selection.StartItemNo;
    const int endNo = selection.EndItemNo;
    const TCustomRVItemInfo& startItem = FData.GetItem(startNo);
    const TCustomRVItemInfo& endItem = FData.GetItem(endNo);
    // leftKept means the selection starts after the start item's beginning, so part or all of that
    // item survives. rightKept means the same for the end item.
    const bool leftKept = selection.StartOffs > OffsBeforeItem(startItem);
    const bool rightKept = selection.EndOffs < OffsAfterItem(endItem);
    // Deletion runs to the end of the end paragraph because the items after the selection must be
    // rewritten into the start paragraph.
    const int lastNo = FData.GetParaEndItem(endNo);

    std::vector<TFragment> fragments;
    // A selection inside one text item only shortens its text. For example, hello with offsets 2
    // to 4 keeps left(1) "h" and mid(3) "lo", giving hlo, and the caret stays at offset 2.
    if (startNo == endNo && startItem.IsText()) {
        const QString text = startItem.GetText();
        const QString rest = text.left(selection.StartOffs - 1) + text.mid(selection.EndOffs - 1);
        fragments.push_back(Keep(FData, startNo, SetText(rest)));
        ReplaceItems(
            FData, startNo, 1, std::move(fragments),
            [&](const std::vector<int>&) {
                return TRVSelection{startNo, selection.StartOffs, startNo, selection.StartOffs};
            },
            rvutDelete);
        return true;
    }
    // A kept non-text start item, with the caret after it, stays unchanged; a text item keeps only
    // the part before the selection.
    if (leftKept)
        fragments.push_back(Keep(
            FData, startNo,
            startItem.IsText() ? SetText(startItem.GetText().left(selection.StartOffs - 1)) : TItemChange()));
    // The rest of the end paragraph joins the start paragraph.
    std::vector<TFragment> tail;
    if (rightKept)
        tail.push_back(
            Keep(FData, endNo,
                 endItem.IsText() ? SetText(endItem.GetText().mid(selection.EndOffs - 1)) : TItemChange()));
    for (int itemNo = endNo + 1; itemNo <= lastNo; ++itemNo)
        tail.push_back(Keep(FData, itemNo));
    // Every tail item takes the start item's paragraph style, because it now continues that
    // paragraph.
    for (TFragment& fragment : tail)
        fragment.Change = Both(std::move(fragment.Change), SetParaNo(startItem.ParaNo));
    // A table or a line keeps a paragraph to itself, so nothing joins it.
    const bool tailStartsParagraph = leftKept ? TakesOwnParagraph(startItem) : startItem.IsParaStart();
    // Only the first tail item can start a paragraph. It does so when the removed start item began
    // a paragraph, or when the kept start item or the kept end item stands alone in its paragraph.
    if (!tail.empty())
        tail.front().Change =
            Both(std::move(tail.front().Change),
                 SetParaStart(tailStartsParagraph || (rightKept && TakesOwnParagraph(endItem))));
    std::move(tail.begin(), tail.end(), std::back_inserter(fragments));
    if (fragments.empty() && startItem.IsParaStart()) {
        // Emptying a paragraph leaves an empty line, not a missing one.
        auto empty = std::make_unique<TRVTextItemInfo>(startItem.IsText() ? startItem.StyleNo : 0);
        empty->ParaNo = startItem.ParaNo;
        empty->ItemOptions = startItem.ItemOptions;
        empty->ItemOptions.Include(rvioUnicode);
        TFragment fragment;
        fragment.Item = std::move(empty);
        fragments.push_back(std::move(fragment));
    }
    // The whole range, from the start item to the last item of the end paragraph, is replaced.
    ReplaceItems(
        FData, startNo, lastNo - startNo + 1, std::move(fragments),
        [&](const std::vector<int>& ends) {
            // The caret goes where the selection began: after the kept left part, else before
            // whatever now sits at startNo, else after the previous item. It is an empty selection
            // when startNo is 0 and nothing remains.
            if (leftKept)
                return TRVSelection{startNo, selection.StartOffs, startNo, selection.StartOffs};
            if (!ends.empty()) {
                const int offs = OffsBeforeItem(FData.GetItem(startNo));
                return TRVSelection{startNo, offs, startNo, offs};
            }
            if (startNo == 0)
                return TRVSelection{};
            const int offs = OffsAfterItem(FData.GetItem(startNo - 1));
            return TRVSelection{startNo - 1, offs, startNo - 1, offs};
        },
        rvutDelete);
    return true;
}

bool TRVEditor::DeleteSelection()
{
    // Deletion always acts on the top-level editor's data; scope.Done is reached only when
    // something was deleted.
    TRVEditor& top = GetTopLevelEditor();
    TEditScope scope(top);
    if (!scope.Allowed() || !top.DoDeleteSelection())
        return false;
    scope.Done();
    return true;
}

bool TRVEditor::DeleteItemsEd(int firstItem, int count)
{
    TRVEditor& top = GetTopLevelEditor();
    TCustomRVData& data = top.FData;
    // Rejects negative starts, non-positive counts and ranges that run past the end.
    if (firstItem < 0 || count <= 0 || firstItem + count > data.ItemCount())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    std::vector<TFragment> fragments;
    const int next = firstItem + count;
    int replaced = count;
    // If the deleted run began a paragraph that continues past it, the next item becomes the
    // paragraph start. It is replaced together with the run, so the undo step can restore its
    // flag.
    if (data.IsParaStart(firstItem) && next < data.ItemCount() && !data.IsParaStart(next)) {
        fragments.push_back(Keep(data, next, SetParaStart(true)));
        ++replaced;
    }
    top.ReplaceItems(
        data, firstItem, replaced, std::move(fragments),
        [&](const std::vector<int>&) {
            // The caret goes before the item that now sits at firstItem, else after the new last
            // item, else becomes an empty selection when the document is empty.
            if (firstItem < data.ItemCount()) {
                const int offs = OffsBeforeItem(data.GetItem(firstItem));
                return TRVSelection{firstItem, offs, firstItem, offs};
            }
            if (firstItem == 0)
                return TRVSelection{};
            const int offs = OffsAfterItem(data.GetItem(firstItem - 1));
            return TRVSelection{firstItem - 1, offs, firstItem - 1, offs};
        },
        rvutDelete);
    scope.Done();
    return true;
}

// Inserts the fragments at the end point of the caret. It fills an empty document, replaces an
// empty text line, goes before or after the current item, or splits a text item in two.
// ownParagraph asks for the new items to stand in their own paragraph.
bool TRVEditor::DoInsert(std::vector<TFragment> fragments, bool ownParagraph, TRVUndoType type)
{
    if (fragments.empty())
        return false;
    const int newCount = int(fragments.size());
    // Makes a caret rule that puts the caret after the last new item. offsetFragments counts
    // fragments placed before the new ones, for example 1 when a split's left part comes first;
    // with two new fragments the rule then reads ends[2].
    const auto caretAtEndOfNew = [this, newCount](int offsetFragments) {
        return [this, newCount, offsetFragments](const std::vector<int>& ends) {
            const int itemNo = ends.at(std::size_t(offsetFragments + newCount - 1)) - 1;
            const int offs = OffsAfterItem(FData.GetItem(itemNo));
            return TRVSelection{itemNo, offs, itemNo, offs};
        };
    };
    // In an empty document the first new item must start a paragraph.
    if (FData.ItemCount() == 0) {
        fragments.front().Change = Both(std::move(fragments.front().Change), SetParaStart(true));
        ReplaceItems(FData, 0, 0, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    const TRVSelection caret = FSelection.Normalized();
    if (!caret.IsValid())
        return false;
    const int itemNo = caret.EndItemNo;
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    // Only ready-made items take the current paragraph style; items from a stream keep their own.
    for (TFragment& fragment : fragments) {
        if (fragment.Item)
            fragment.Item->ParaNo = item.ParaNo;
    }
    const int offs = caret.EndOffs;
    // atStart and atEnd say whether the caret is before or after the current item as a whole; a
    // caret inside a text item is neither.
    const bool atStart = offs <= OffsBeforeItem(item);
    const bool atEnd = offs >= OffsAfterItem(item);
    // Nothing shares a paragraph with a table or a line.
    ownParagraph = ownParagraph || TakesOwnParagraph(item);
    // An empty line takes the new items; a table leaves the line after itself.
    if (item.IsText() && item.GetText().isEmpty() && !ownParagraph) {
        fragments.front().Change =
            Both(std::move(fragments.front().Change), SetParaStart(item.IsParaStart()));
        ReplaceItems(FData, itemNo, 1, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    if (atStart) {
        // The current item moves after the new items and starts a paragraph only when the new
        // items stand alone.
        fragments.front().Change =
            Both(std::move(fragments.front().Change), SetParaStart(item.IsParaStart() || ownParagraph));
        fragments.push_back(Keep(FData, itemNo, SetParaStart(ownParagraph)));
        ReplaceItems(FData, itemNo, 1, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    // From here on the new items follow part of the current paragraph, so they start a paragraph
    // only when they stand alone.
    fragments.front().Change = Both(std::move(fragments.front().Change), SetParaStart(ownParagraph));
    if (atEnd) {
        const int next = itemNo + 1;
        // If the new items stand alone and the next item continued the current paragraph, that
        // item is replaced by itself with its paragraph-start flag set. This keeps the text after
        // the insertion in a separate paragraph.
        const bool splitsNext = ownParagraph && next < FData.ItemCount() && !FData.IsParaStart(next);
        if (splitsNext)
            fragments.push_back(Keep(FData, next, SetParaStart(true)));
        ReplaceItems(FData, next, splitsNext ? 1 : 0, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    // Splits the text item. For example, hello with the caret at 3 becomes the kept "he", then the
    // new items, then a copy holding "llo"; the copy starts a paragraph only when the new items
    // stand alone.
    const QString text = item.GetText();
    std::vector<TFragment> split;
    split.push_back(Keep(FData, itemNo, SetText(text.left(offs - 1))));
    std::move(fragments.begin(), fragments.end(), std::back_inserter(split));
    split.push_back(CopyOf(itemNo, Both(SetText(text.mid(offs - 1)), SetParaStart(ownParagraph))));
    ReplaceItems(FData, itemNo, 1, std::move(split), caretAtEndOfNew(1), type);
    return true;
}

bool TRVEditor::ReplaceSelectionBy(const std::function<bool(TRVEditor&)>& insert)
{
    TRVEditor& top = GetTopLevelEditor();
    // An empty document needs no selection; any other document requires a valid one.
    if (top.FData.ItemCount() > 0 && !top.FSelection.IsValid())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    bool inserted = false;
    {
        // The delete and the insert both run while step is alive, as one rvutInsert step, and the
        // block closes it before scope.Done. The delete's result is ignored because an empty
        // selection just leaves nothing to delete.
        TCompoundStep step(top, rvutInsert);
        top.DoDeleteSelection();
        inserted = insert(top);
    }
    scope.Done();
    return inserted;
}

bool TRVEditor::InsertItem(std::unique_ptr<TCustomRVItemInfo> item)
{
    if (!item)
        return false;
    // Read before the item is moved into the fragment.
    const bool ownParagraph = TakesOwnParagraph(*item);
    std::vector<TFragment> fragments;
    fragments.emplace_back().Item = std::move(item);
    return ReplaceSelectionBy(
        [&](TRVEditor& top) { return top.DoInsert(std::move(fragments), ownParagraph, rvutInsert); });
}

TRVTextItemInfo* TRVEditor::InsertTextLink(const QString& text, const QString& tag, int styleNo)
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->Tag = tag;
    item->ItemOptions.Include(rvioUnicode);
    // The pointer is taken before ownership moves and is returned only when the insert succeeded.
    TRVTextItemInfo* link = item.get();
    return InsertItem(std::move(item)) ? link : nullptr;
}

TRVTableItemInfo* TRVEditor::InsertOneCellTable()
{
    TRVEditor& top = GetTopLevelEditor();
    // The table is created with the top-level data as its parent.
    auto table = std::make_unique<TRVTableItemInfo>(1, 1, &top.FData);
    TRVTableItemInfo* inserted = table.get();
    return InsertItem(std::move(table)) ? inserted : nullptr;
}

bool TRVEditor::InsertText(const QString& text)
{
    if (text.isEmpty())
        return false;
    return ReplaceSelectionBy([&](TRVEditor& top) { return top.DoInsertText(SplitLines(text)); });
}

bool TRVEditor::DoInsertText(const QStringList& lines)
{
    // Typing into a text item splices the lines into that item. Otherwise each line becomes a new
    // text item in the style associated with the current item, clamped to at least 0.
    const TCustomRVItemInfo* current = GetCurrentItem();
    if (current && current->IsText())
        return InsertLinesIntoText(lines);
    const int styleNo = current ? current->GetAssociatedTextStyleNo() : 0;
    std::vector<TFragment> fragments;
    for (const QString& line : lines) {
        auto item = std::make_unique<TRVTextItemInfo>(std::max(styleNo, 0), line);
        item->ItemOptions.Include(rvioUnicode);
        fragments.emplace_back().Item = std::move(item);
    }
    return DoInsert(std::move(fragments), false, rvutInsert);
}

// Splices lines into the text item at the caret end. The first line joins the text before the
// caret, and the last line takes the text after it. Every later line becomes a copy of the item
// that starts a paragraph, so each line keeps the item's style. For example, abcd with the caret
// at 3 and lines X, Y gives abX and a new paragraph Ycd.
bool TRVEditor::InsertLinesIntoText(const QStringList& lines)
{
    const int itemNo = FSelection.EndItemNo;
    const QString text = FData.GetItem(itemNo).GetText();
    const int offs = FSelection.EndOffs;
    const QString left = text.left(offs - 1);
    const QString right = text.mid(offs - 1);
    std::vector<TFragment> fragments;
    for (int lineNo = 0; lineNo < lines.size(); ++lineNo) {
        QString line = lines[lineNo];
        if (lineNo == 0)
            line.prepend(left);
        if (lineNo == lines.size() - 1)
            line.append(right);
        fragments.push_back(lineNo == 0 ? Keep(FData, itemNo, SetText(line))
                                        : CopyOf(itemNo, Both(SetText(line), SetParaStart(true))));
    }
    const int lastNo = itemNo + int(lines.size()) - 1;
    // The caret goes after the last inserted line. For the single line X in abcd at 3, that is 1 +
    // 1 + 2 = 4, just after abX. With several lines it is 1 plus the last line's length, inside
    // the last item.
    const int caretOffs = 1 + int(lines.last().size()) + (lines.size() == 1 ? int(left.size()) : 0);
    ReplaceItems(
        FData, itemNo, 1, std::move(fragments),
        [&](const std::vector<int>&) {
            return TRVSelection{lastNo, caretOffs, lastNo, caretOffs};
        },
        rvutInsert);
    return true;
}

bool TRVEditor::InsertRVFFromBytesEd(const QByteArray& bytes)
{
    TRVEditor& top = GetTopLevelEditor();
    {
        // A bad stream throws here, before the selection is gone.
        TCustomRVData probe(nullptr, top.FData.GetRVStyle());
        InsertRVFFromBytes(probe, 0, bytes);
    }
    std::vector<TFragment> fragments;
    // The whole stream is one fragment, and DoInsert keeps the paragraph styles it carries.
    fragments.emplace_back().Stream = bytes;
    return ReplaceSelectionBy(
        [&](TRVEditor& editor) { return editor.DoInsert(std::move(fragments), false, rvutInsert); });
}

bool TRVEditor::ReplaceSelection(const QString& text)
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    const TCustomRVItemInfo* item = top.GetCurrentItem();
    // Text typed over part of a single text item with a non-empty Tag is written into that item,
    // so the link stays one item. Any other case goes through InsertText.
    const bool inLink = !text.isEmpty() && selection.IsValid() &&
                        selection.StartItemNo == selection.EndItemNo && item && item->IsText() &&
                        !item->Tag.isEmpty();
    if (!inLink)
        return InsertText(text);
    const QString old = item->GetText();
    // For example, old Link, offsets 2 to 4 and text XY give L + XY + k = LXYk.
    const QString changed = old.left(selection.StartOffs - 1) + text + old.mid(selection.EndOffs - 1);
    return top.SetItemTextEd(selection.StartItemNo, changed);
}

bool TRVEditor::ReplaceSelection(const QByteArray& rvf)
{
    return InsertRVFFromBytesEd(rvf);
}

bool TRVEditor::ModifyItem(int itemNo, const std::function<void(TCustomRVItemInfo&)>& change)
{
    TRVEditor& top = GetTopLevelEditor();
    // The item is replaced by a changed copy rather than changed in place, so the original object
    // goes to the undo step intact. Copy keeps OnItemInserted from firing.
    return itemNo >= 0 && itemNo < top.FData.ItemCount() &&
           top.ReplaceItemEd(itemNo, top.CopyOf(itemNo, change));
}

bool TRVEditor::SetItemTextEd(int itemNo, const QString& text)
{
    TRVEditor& top = GetTopLevelEditor();
    if (itemNo < 0 || itemNo >= top.FData.ItemCount() || !top.FData.GetItem(itemNo).IsText())
        return false;
    // The text changes in place on the same item; non-text items are rejected.
    return top.ReplaceItemEd(itemNo, Keep(top.FData, itemNo, SetText(text)));
}

bool TRVEditor::ReplaceItemEd(int itemNo, TFragment fragment)
{
    TEditScope scope(*this);
    if (!scope.Allowed())
        return false;
    std::vector<TFragment> fragments;
    fragments.push_back(std::move(fragment));
    // The selection from before the edit becomes the caret again afterwards.
    const TRVSelection keep = FSelection;
    ReplaceItems(
        FData, itemNo, 1, std::move(fragments), [keep](const std::vector<int>&) { return keep; },
        rvutModifyItem);
    scope.Done();
    return true;
}

} // namespace rv
