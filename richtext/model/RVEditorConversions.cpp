/*
 * Runs the user's style-conversion handlers over the selection and moves list paragraphs between
 * levels, each as undoable item replacements. Each operation walks the affected items and builds
 * one fragment per resulting item: either a kept item with a change, or a copy for split text. It
 * hands these fragments to ReplaceItems. Tables selected whole then have every cell converted
 * through ConvertCells, all inside one compound step. The public entry points run on the top-level
 * editor under a TEditScope, so a refused gate changes nothing and the change is reported once.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemChanges.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

#include <algorithm>

namespace rv {

TRVStyleConversion TRVEditor::Conversion(bool text)
{
    const TRVStyleConversionEvent& handler =
        text ? RootEditor().OnStyleConversion : RootEditor().OnParaStyleConversion;
    // The lambda captures a copy of the handler and returns the new number. A handler that leaves
    // newStyleNo alone keeps the old style.
    return [handler](int styleNo, void* userData, bool appliedToText) {
        int newStyleNo = styleNo;
        handler(styleNo, userData, appliedToText, newStyleNo);
        return newStyleNo;
    };
}

// Items strictly between the selection's ends always count. The first item counts only if the
// selection starts at or before OffsBeforeItem, and the last only if it ends at or after
// OffsAfterItem. An empty selection covers nothing.
bool TRVEditor::IsWhollySelected(const TRVSelection& selection, int itemNo) const
{
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    return !selection.IsEmpty() &&
           (itemNo > selection.StartItemNo || selection.StartOffs <= OffsBeforeItem(item)) &&
           (itemNo < selection.EndItemNo || selection.EndOffs >= OffsAfterItem(item));
}

bool TRVEditor::ApplyStyleConversion(void* userData)
{
    TRVEditor& top = GetTopLevelEditor();
    TEditScope scope(top);
    // Conversion returns false without recording anything when no handler is set or nothing is
    // selected. The scope still closes in its destructor.
    if (!scope.Allowed() || !top.ConvertTextStyles(userData))
        return false;
    scope.Done();
    return true;
}

bool TRVEditor::ApplyParaStyleConversion(void* userData)
{
    TRVEditor& top = GetTopLevelEditor();
    TEditScope scope(top);
    if (!scope.Allowed() || !top.ConvertParaStyles(userData))
        return false;
    scope.Done();
    return true;
}

bool TRVEditor::ConvertTextStyles(void* userData)
{
    const TRVSelection selection = FSelection.Normalized();
    // Text conversion needs a non-empty selection; paragraph conversion below needs only a valid
    // one.
    if (!RootEditor().OnStyleConversion || !selection.IsValid() || selection.IsEmpty())
        return false;
    const TRVStyleConversion convert = Conversion(true);
    const TItemChange convertItem = [convert, userData](TCustomRVItemInfo& item) {
        item.ApplyStyleConversion(convert, userData);
    };
    const int firstNo = selection.StartItemNo;
    const int lastNo = selection.EndItemNo;
    std::vector<TFragment> fragments;
    std::vector<TRVTableItemInfo*> tables;
    TRVSelection after = selection;
    for (int itemNo = firstNo; itemNo <= lastNo; ++itemNo) {
        const TCustomRVItemInfo& item = FData.GetItem(itemNo);
        // Non-text items are kept. Only those selected whole run their own conversion hook, and
        // tables selected whole are remembered so their cells can be converted.
        if (!item.IsText()) {
            const bool selected = IsWhollySelected(selection, itemNo);
            if (TRVTableItemInfo* table = selected ? TableItemAt(FData, itemNo) : nullptr)
                tables.push_back(table);
            fragments.push_back(Keep(FData, itemNo, selected ? convertItem : TItemChange()));
            continue;
        }
        const QString text = item.GetText();
        // Text offsets are 1-based (offset 1 lies before the first character), so subtracting 1
        // gives a string index. Example: "Hello" selected from offset 2 to offset 4 gives from 1,
        // to 3 and mid "el".
        const int from = itemNo == firstNo ? selection.StartOffs - 1 : 0;
        const int to = itemNo == lastNo ? selection.EndOffs - 1 : int(text.size());
        // An empty part (from equal to to) never calls the handler. An unchanged style keeps the
        // item whole, without splitting it.
        const int newStyle = from < to ? convert(item.StyleNo, userData, true) : item.StyleNo;
        if (newStyle == item.StyleNo) {
            fragments.push_back(Keep(FData, itemNo));
            continue;
        }
        const QString mid = text.mid(from, to - from);
        // The text before the selection stays in the original item. The selected part goes into a
        // copy that is not a paragraph start, since it continues the same paragraph.
        if (from > 0)
            fragments.push_back(Keep(FData, itemNo, SetText(text.left(from))));
        // Each fragment becomes one item, so the converted part lands at firstNo plus the
        // fragments already built. Example: with "H" already built at firstNo 5, midNo is 6.
        const int midNo = firstNo + int(fragments.size());
        fragments.push_back(
            from > 0 ? CopyOf(itemNo, Both(Both(SetText(mid), SetParaStart(false)), SetTextStyle(newStyle)))
                     : Keep(FData, itemNo, Both(SetText(mid), SetTextStyle(newStyle))));
        // The new selection covers exactly the converted part, from offset 1 up to its length plus
        // 1.
        if (itemNo == firstNo) {
            after.StartItemNo = midNo;
            after.StartOffs = 1;
        }
        if (itemNo == lastNo) {
            after.EndItemNo = midNo;
            after.EndOffs = int(mid.size()) + 1;
        }
        // The tail goes into another copy in the same paragraph, so "Hello" becomes "H", "el" and
        // "lo".
        if (to < text.size())
            fragments.push_back(CopyOf(itemNo, Both(SetText(text.mid(to)), SetParaStart(false))));
    }
    // shift counts the items added by splitting. When the last item was not converted, it has
    // moved by shift, and the selection's end follows it.
    const int shift = int(fragments.size()) - (lastNo - firstNo + 1);
    if (after.EndItemNo == lastNo && after.EndOffs == selection.EndOffs)
        after.EndItemNo += shift;
    // Cells convert whole.
    ConvertRange(firstNo, lastNo, std::move(fragments), after, tables, rvutStyleNo,
                 [&](const TCustomRVData& cell, int itemNo) {
                     const TCustomRVItemInfo& item = cell.GetItem(itemNo);
                     // Text items of a cell take the handler's style unsplit; other items run
                     // their own hook.
                     return item.IsText() ? SetTextStyle(convert(item.StyleNo, userData, true)) : convertItem;
                 });
    return true;
}

void TRVEditor::ConvertCells(TRVTableItemInfo& table, TRVUndoType type, const TCellItemChange& changeOf)
{
    // Each cell becomes its own ReplaceItems step with no caret rule, so the selection is
    // untouched. Tables found in a cell are converted after the cell's items, to any depth.
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColCount(); ++col) {
            TRVTableCellData* cell = table.Cells(row, col);
            if (!cell)
                continue;
            std::vector<TFragment> fragments;
            std::vector<TRVTableItemInfo*> tables;
            for (int itemNo = 0; itemNo < cell->ItemCount(); ++itemNo) {
                if (TRVTableItemInfo* inner = TableItemAt(*cell, itemNo))
                    tables.push_back(inner);
                fragments.push_back(Keep(*cell, itemNo, changeOf(*cell, itemNo)));
            }
            // The table pointers gathered earlier stay valid, because kept items remain the same
            // objects.
            ReplaceItems(*cell, 0, cell->ItemCount(), std::move(fragments), {}, type);
            for (TRVTableItemInfo* inner : tables)
                ConvertCells(*inner, type, changeOf);
        }
    }
}

void TRVEditor::ConvertRange(int firstNo, int lastNo, std::vector<TFragment> fragments,
                             const TRVSelection& after, const std::vector<TRVTableItemInfo*>& tables,
                             TRVUndoType type, const TCellItemChange& changeOf)
{
    // The compound step joins the top-level replacement and every cell's step into one undo step.
    // Its destructor closes the step even if something throws.
    TCompoundStep step(*this, type);
    ReplaceItems(
        FData, firstNo, lastNo - firstNo + 1, std::move(fragments),
        [after](const std::vector<int>&) { return after; }, type);
    for (TRVTableItemInfo* table : tables)
        ConvertCells(*table, type, changeOf);
}

bool TRVEditor::ConvertParaStyles(void* userData)
{
    const TRVSelection selection = FSelection.Normalized();
    if (!RootEditor().OnParaStyleConversion || !selection.IsValid())
        return false;
    const TRVStyleConversion convert = Conversion(false);
    // Widens the range to whole paragraphs, from the first item of the start's paragraph to the
    // last item of the end's paragraph.
    const int firstNo = FData.GetParaStartItem(selection.StartItemNo);
    const int lastNo = FData.GetParaEndItem(selection.EndItemNo);
    std::vector<TFragment> fragments;
    std::vector<TRVTableItemInfo*> tables;
    int paraNo = 0;
    for (int itemNo = firstNo; itemNo <= lastNo; ++itemNo) {
        const TCustomRVItemInfo& item = FData.GetItem(itemNo);
        // The number converted at a paragraph start carries over to the following items of that
        // paragraph, so every item in a paragraph shares one number.
        if (item.IsParaStart())
            paraNo = convert(item.ParaNo, userData, false);
        // Tables count only inside the original selection, not among the items added by widening.
        if (itemNo >= selection.StartItemNo && itemNo <= selection.EndItemNo &&
            IsWhollySelected(selection, itemNo))
            if (TRVTableItemInfo* table = TableItemAt(FData, itemNo))
                tables.push_back(table);
        fragments.push_back(Keep(FData, itemNo, SetParaNo(paraNo)));
    }
    // Every paragraph of the cells converts, each from its first item.
    ConvertRange(firstNo, lastNo, std::move(fragments), FSelection, tables, rvutPara,
                 [&, cellParaNo = 0](const TCustomRVData& cell, int itemNo) mutable {
                     const TCustomRVItemInfo& item = cell.GetItem(itemNo);
                     // itemNo 0 begins each cell, so a number from the previous cell never leaks
                     // in. The mutable copy keeps the number across the items of one cell.
                     if (itemNo == 0 || item.IsParaStart())
                         cellParaNo = convert(item.ParaNo, userData, false);
                     return SetParaNo(cellParaNo);
                 });
    return true;
}

bool TRVEditor::ChangeListLevels(int delta)
{
    TRVEditor& top = GetTopLevelEditor();
    TCustomRVData& data = top.FData;
    const TRVSelection selection = top.FSelection.Normalized();
    const TRVStyle* style = data.GetRVStyle();
    // Without a style collection there are no list levels to check, so nothing changes.
    if (delta == 0 || !selection.IsValid() || !style)
        return false;
    const int firstNo = data.GetParaStartItem(selection.StartItemNo);
    const int lastNo = data.GetParaEndItem(selection.EndItemNo);
    std::vector<TFragment> fragments;
    bool changed = false;
    for (int itemNo = firstNo; itemNo <= lastNo; ++itemNo) {
        const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&data.GetItem(itemNo));
        // Only markers whose list number falls inside the style's lists move; every other item is
        // kept unchanged.
        if (!marker || marker->ListNo < 0 || marker->ListNo >= style->ListStyles().Count()) {
            fragments.push_back(Keep(data, itemNo));
            continue;
        }
        const int levelCount = int(style->ListStyles()[marker->ListNo].Levels.size());
        // The level stays within the list's levels. With 3 levels, level 2 plus 2 gives 2 and
        // level 1 minus 5 gives 0; a list with no levels clamps to 0.
        const int level = std::clamp(marker->Level + delta, 0, std::max(levelCount - 1, 0));
        changed = changed || level != marker->Level;
        fragments.push_back(Keep(data, itemNo, [level](TCustomRVItemInfo& kept) {
            static_cast<TRVMarkerItemInfo&>(kept).Level = level;
        }));
    }
    // The gate is asked only after a change is found, so a move that changes nothing asks no
    // handler and records no step.
    if (!changed)
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    // The selection is copied before ReplaceItems, so the caret rule puts it back exactly as it
    // was.
    const TRVSelection keep = top.FSelection;
    top.ReplaceItems(
        data, firstNo, lastNo - firstNo + 1, std::move(fragments),
        [keep](const std::vector<int>&) { return keep; }, rvutPara);
    scope.Done();
    return true;
}

} // namespace rv
