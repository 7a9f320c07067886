#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVItemOffsets.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"

#include <algorithm>

namespace rv {

namespace {

using TItemChange = std::function<void(TCustomRVItemInfo&)>;

// Copies carry every item field but no styles, so style numbers stay as they are.
TRVFOptions CopyOptions()
{
    return {rvfoSavePicturesBody, rvfoSaveControlsBody, rvfoSaveBinary};
}

TItemChange SetText(const QString& text)
{
    return [text](TCustomRVItemInfo& item) {
        if (auto* textItem = dynamic_cast<TRVTextItemInfo*>(&item))
            textItem->Text = text;
    };
}

TItemChange SetParaStart(bool start)
{
    return [start](TCustomRVItemInfo& item) {
        if (start)
            item.ItemOptions.Exclude(rvioSameAsPrev);
        else
            item.ItemOptions.Include(rvioSameAsPrev);
    };
}

TItemChange SetParaNo(int paraNo)
{
    return [paraNo](TCustomRVItemInfo& item) {
        item.ParaNo = paraNo;
    };
}

TItemChange Both(TItemChange first, TItemChange second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first, second](TCustomRVItemInfo& item) {
        first(item);
        second(item);
    };
}

bool TakesOwnParagraph(const TCustomRVItemInfo& item)
{
    return item.IsBlock() || item.GetBoolValue(rvbpFullWidth);
}

QStringList SplitLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

TRVEditor::TFragment TRVEditor::CopyOf(int itemNo, std::function<void(TCustomRVItemInfo&)> change) const
{
    TFragment fragment;
    fragment.Stream = SaveRVFToBytes(FData, CopyOptions(), TRVFRange{itemNo, -1, itemNo, -1});
    fragment.Change = std::move(change);
    fragment.Copy = true;
    return fragment;
}

std::vector<int> TRVEditor::InsertFragments(int index, std::vector<TFragment>& fragments)
{
    std::vector<int> ends;
    int position = index;
    try {
        for (TFragment& fragment : fragments) {
            int count = 1;
            if (fragment.Item)
                FData.InsertItem(position, std::move(fragment.Item));
            else
                count = InsertRVFFromBytes(FData, position, fragment.Stream);
            if (count > 0 && fragment.Change)
                fragment.Change(FData.GetItem(position));
            position += count;
            ends.push_back(position);
        }
    } catch (...) {
        // Nothing of a failed edit stays in the document.
        for (; position > index; --position)
            FData.ExtractItem(index);
        throw;
    }
    return ends;
}

void TRVEditor::ReplaceItems(int first, int count, std::vector<TFragment> fragments, const TCaretRule& caret,
                             TRVUndoType type)
{
    const TRVSelection before = FSelection;
    // The new items go in behind the old ones first, so a failure leaves the old ones untouched.
    std::vector<int> ends = InsertFragments(first + count, fragments);
    std::vector<std::unique_ptr<TCustomRVItemInfo>> removed;
    for (int index = 0; index < count; ++index) {
        removed.push_back(FData.ExtractItem(first));
        removed.back()->MovingToUndoList(first, &FData);
    }
    for (int& end : ends)
        end -= count;
    const int inserted = ends.empty() ? 0 : ends.back() - first;
    SetSelection(caret(ends));
    Record(first, inserted, std::move(removed), before, FSelection, type);
    NotifyInserted(first, fragments, ends);
}

void TRVEditor::NotifyInserted(int first, const std::vector<TFragment>& fragments,
                               const std::vector<int>& ends)
{
    const auto& notify = RootEditor().OnItemInserted;
    if (!notify)
        return;
    int start = first;
    for (std::size_t index = 0; index < ends.size(); ++index) {
        if (!fragments[index].Copy)
            for (int itemNo = start; itemNo < ends[index]; ++itemNo)
                notify(FData, itemNo);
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
    const bool leftKept = selection.StartOffs > OffsBeforeItem(startItem);
    const bool rightKept = selection.EndOffs < OffsAfterItem(endItem);
    const int lastNo = FData.GetParaEndItem(endNo);

    std::vector<TFragment> fragments;
    if (startNo == endNo && startItem.IsText()) {
        const QString text = startItem.GetText();
        const QString rest = text.left(selection.StartOffs - 1) + text.mid(selection.EndOffs - 1);
        fragments.push_back(CopyOf(startNo, SetText(rest)));
        ReplaceItems(
            startNo, 1, std::move(fragments),
            [&](const std::vector<int>&) {
                return TRVSelection{startNo, selection.StartOffs, startNo, selection.StartOffs};
            },
            rvutDelete);
        return true;
    }
    if (leftKept)
        fragments.push_back(CopyOf(startNo, startItem.IsText()
                                                ? SetText(startItem.GetText().left(selection.StartOffs - 1))
                                                : TItemChange()));
    // The rest of the end paragraph joins the start paragraph.
    std::vector<TFragment> tail;
    if (rightKept)
        tail.push_back(CopyOf(endNo, endItem.IsText() ? SetText(endItem.GetText().mid(selection.EndOffs - 1))
                                                      : TItemChange()));
    for (int itemNo = endNo + 1; itemNo <= lastNo; ++itemNo)
        tail.push_back(CopyOf(itemNo));
    for (TFragment& fragment : tail)
        fragment.Change = Both(std::move(fragment.Change), SetParaNo(startItem.ParaNo));
    // A table or a line keeps a paragraph to itself, so nothing joins it.
    const bool tailStartsParagraph = leftKept ? TakesOwnParagraph(startItem) : startItem.IsParaStart();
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
        fragments.push_back({std::move(empty), {}, {}});
    }
    ReplaceItems(
        startNo, lastNo - startNo + 1, std::move(fragments),
        [&](const std::vector<int>& ends) {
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
    if (firstItem < 0 || count <= 0 || firstItem + count > data.ItemCount())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    std::vector<TFragment> fragments;
    const int next = firstItem + count;
    int replaced = count;
    if (data.IsParaStart(firstItem) && next < data.ItemCount() && !data.IsParaStart(next)) {
        fragments.push_back(top.CopyOf(next, SetParaStart(true)));
        ++replaced;
    }
    top.ReplaceItems(
        firstItem, replaced, std::move(fragments),
        [&](const std::vector<int>&) {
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

bool TRVEditor::DoInsert(std::vector<TFragment> fragments, bool ownParagraph, TRVUndoType type)
{
    if (fragments.empty())
        return false;
    const int newCount = int(fragments.size());
    const auto caretAtEndOfNew = [this, newCount](int offsetFragments) {
        return [this, newCount, offsetFragments](const std::vector<int>& ends) {
            const int itemNo = ends.at(std::size_t(offsetFragments + newCount - 1)) - 1;
            const int offs = OffsAfterItem(FData.GetItem(itemNo));
            return TRVSelection{itemNo, offs, itemNo, offs};
        };
    };
    if (FData.ItemCount() == 0) {
        fragments.front().Change = Both(std::move(fragments.front().Change), SetParaStart(true));
        ReplaceItems(0, 0, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    const TRVSelection caret = FSelection.Normalized();
    if (!caret.IsValid())
        return false;
    const int itemNo = caret.EndItemNo;
    const TCustomRVItemInfo& item = FData.GetItem(itemNo);
    for (TFragment& fragment : fragments) {
        if (fragment.Item)
            fragment.Item->ParaNo = item.ParaNo;
    }
    const int offs = caret.EndOffs;
    const bool atStart = offs <= OffsBeforeItem(item);
    const bool atEnd = offs >= OffsAfterItem(item);
    // Nothing shares a paragraph with a table or a line.
    ownParagraph = ownParagraph || TakesOwnParagraph(item);
    // An empty line takes the new items; a table leaves the line after itself.
    if (item.IsText() && item.GetText().isEmpty() && !ownParagraph) {
        fragments.front().Change =
            Both(std::move(fragments.front().Change), SetParaStart(item.IsParaStart()));
        ReplaceItems(itemNo, 1, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    if (atStart) {
        fragments.front().Change =
            Both(std::move(fragments.front().Change), SetParaStart(item.IsParaStart() || ownParagraph));
        fragments.push_back(CopyOf(itemNo, SetParaStart(ownParagraph)));
        ReplaceItems(itemNo, 1, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    fragments.front().Change = Both(std::move(fragments.front().Change), SetParaStart(ownParagraph));
    if (atEnd) {
        const int next = itemNo + 1;
        const bool splitsNext = ownParagraph && next < FData.ItemCount() && !FData.IsParaStart(next);
        if (splitsNext)
            fragments.push_back(CopyOf(next, SetParaStart(true)));
        ReplaceItems(next, splitsNext ? 1 : 0, std::move(fragments), caretAtEndOfNew(0), type);
        return true;
    }
    const QString text = item.GetText();
    std::vector<TFragment> split;
    split.push_back(CopyOf(itemNo, SetText(text.left(offs - 1))));
    std::move(fragments.begin(), fragments.end(), std::back_inserter(split));
    split.push_back(CopyOf(itemNo, Both(SetText(text.mid(offs - 1)), SetParaStart(ownParagraph))));
    ReplaceItems(itemNo, 1, std::move(split), caretAtEndOfNew(1), type);
    return true;
}

// Joins the steps of one operation into one; closes it also when the operation throws.
class TRVEditor::TCompoundStep
{
public:
    TCompoundStep(TRVEditor& editor, TRVUndoType type) : FEditor(editor) { FEditor.BeginCompound(type); }
    TCompoundStep(const TCompoundStep&) = delete;
    TCompoundStep& operator=(const TCompoundStep&) = delete;
    ~TCompoundStep() { FEditor.EndCompound(); }

private:
    TRVEditor& FEditor;
};

bool TRVEditor::ReplaceSelectionBy(const std::function<bool(TRVEditor&)>& insert)
{
    TRVEditor& top = GetTopLevelEditor();
    if (top.FData.ItemCount() > 0 && !top.FSelection.IsValid())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    bool inserted = false;
    {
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
    const bool ownParagraph = TakesOwnParagraph(*item);
    std::vector<TFragment> fragments;
    fragments.push_back({std::move(item), {}, {}});
    return ReplaceSelectionBy(
        [&](TRVEditor& top) { return top.DoInsert(std::move(fragments), ownParagraph, rvutInsert); });
}

TRVTextItemInfo* TRVEditor::InsertTextLink(const QString& text, const QString& tag, int styleNo)
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->Tag = tag;
    item->ItemOptions.Include(rvioUnicode);
    TRVTextItemInfo* link = item.get();
    return InsertItem(std::move(item)) ? link : nullptr;
}

TRVTableItemInfo* TRVEditor::InsertOneCellTable()
{
    TRVEditor& top = GetTopLevelEditor();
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
    const TCustomRVItemInfo* current = GetCurrentItem();
    if (current && current->IsText())
        return InsertLinesIntoText(lines);
    const int styleNo = current ? current->GetAssociatedTextStyleNo() : 0;
    std::vector<TFragment> fragments;
    for (const QString& line : lines) {
        auto item = std::make_unique<TRVTextItemInfo>(std::max(styleNo, 0), line);
        item->ItemOptions.Include(rvioUnicode);
        fragments.push_back({std::move(item), {}, {}});
    }
    return DoInsert(std::move(fragments), false, rvutInsert);
}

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
        fragments.push_back(
            CopyOf(itemNo, lineNo == 0 ? SetText(line) : Both(SetText(line), SetParaStart(true))));
    }
    const int lastNo = itemNo + int(lines.size()) - 1;
    const int caretOffs = 1 + int(lines.last().size()) + (lines.size() == 1 ? int(left.size()) : 0);
    ReplaceItems(
        itemNo, 1, std::move(fragments),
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
    fragments.push_back({nullptr, bytes, {}});
    return ReplaceSelectionBy(
        [&](TRVEditor& editor) { return editor.DoInsert(std::move(fragments), false, rvutInsert); });
}

bool TRVEditor::ReplaceSelection(const QString& text)
{
    TRVEditor& top = GetTopLevelEditor();
    const TRVSelection selection = top.GetNormalizedSelectionBounds();
    const TCustomRVItemInfo* item = top.GetCurrentItem();
    const bool inLink = !text.isEmpty() && selection.IsValid() &&
                        selection.StartItemNo == selection.EndItemNo && item && item->IsText() &&
                        !item->Tag.isEmpty();
    if (!inLink)
        return InsertText(text);
    const QString old = item->GetText();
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
    if (itemNo < 0 || itemNo >= top.FData.ItemCount())
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    std::vector<TFragment> fragments;
    fragments.push_back(top.CopyOf(itemNo, change));
    const TRVSelection keep = top.FSelection;
    top.ReplaceItems(
        itemNo, 1, std::move(fragments), [keep](const std::vector<int>&) { return keep; }, rvutModifyItem);
    scope.Done();
    return true;
}

bool TRVEditor::SetItemTextEd(int itemNo, const QString& text)
{
    TRVEditor& top = GetTopLevelEditor();
    if (itemNo < 0 || itemNo >= top.FData.ItemCount() || !top.FData.GetItem(itemNo).IsText())
        return false;
    return top.ModifyItem(itemNo, SetText(text));
}

bool TRVEditor::ApplyStyleConversion(void* userData)
{
    TRVEditor& top = GetTopLevelEditor();
    TEditScope scope(top);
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
    const TRVEditor& root = RootEditor();
    const TRVSelection selection = FSelection.Normalized();
    if (!root.OnStyleConversion || !selection.IsValid() || selection.IsEmpty())
        return false;
    const int firstNo = selection.StartItemNo;
    std::vector<TFragment> fragments;
    TRVSelection after = selection;
    bool changed = false;
    for (int itemNo = firstNo; itemNo <= selection.EndItemNo; ++itemNo) {
        const TCustomRVItemInfo& item = FData.GetItem(itemNo);
        if (!item.IsText()) {
            const int oldStyle = item.GetAssociatedTextStyleNo();
            int newStyle = oldStyle;
            if (oldStyle >= 0)
                root.OnStyleConversion(oldStyle, userData, false, newStyle);
            changed = changed || newStyle != oldStyle;
            fragments.push_back(CopyOf(itemNo, [newStyle](TCustomRVItemInfo& copy) {
                if (copy.GetAssociatedTextStyleNo() >= 0)
                    copy.SetAssociatedTextStyleNo(newStyle);
            }));
            continue;
        }
        const QString text = item.GetText();
        const int from = itemNo == firstNo ? selection.StartOffs - 1 : 0;
        const int to = itemNo == selection.EndItemNo ? selection.EndOffs - 1 : int(text.size());
        int newStyle = item.StyleNo;
        if (from < to)
            root.OnStyleConversion(item.StyleNo, userData, true, newStyle);
        if (newStyle == item.StyleNo) {
            fragments.push_back(CopyOf(itemNo));
            continue;
        }
        changed = true;
        if (from > 0)
            fragments.push_back(CopyOf(itemNo, SetText(text.left(from))));
        const int midNo = firstNo + int(fragments.size());
        const QString mid = text.mid(from, to - from);
        fragments.push_back(
            CopyOf(itemNo, Both(Both(SetText(mid), SetParaStart(from == 0 && item.IsParaStart())),
                                [newStyle](TCustomRVItemInfo& copy) { copy.StyleNo = newStyle; })));
        if (itemNo == firstNo) {
            after.StartItemNo = midNo;
            after.StartOffs = 1;
        }
        if (itemNo == selection.EndItemNo) {
            after.EndItemNo = midNo;
            after.EndOffs = int(mid.size()) + 1;
        }
        if (to < text.size())
            fragments.push_back(CopyOf(itemNo, Both(SetText(text.mid(to)), SetParaStart(false))));
    }
    if (!changed)
        return true;
    const int lastNo = selection.EndItemNo;
    const int shift = int(fragments.size()) - (lastNo - firstNo + 1);
    if (after.EndItemNo == lastNo && after.EndOffs == selection.EndOffs)
        after.EndItemNo += shift;
    ReplaceItems(
        firstNo, lastNo - firstNo + 1, std::move(fragments),
        [after](const std::vector<int>&) { return after; }, rvutStyleNo);
    return true;
}

bool TRVEditor::ConvertParaStyles(void* userData)
{
    const TRVEditor& root = RootEditor();
    const TRVSelection selection = FSelection.Normalized();
    if (!root.OnParaStyleConversion || !selection.IsValid())
        return false;
    const int firstNo = FData.GetParaStartItem(selection.StartItemNo);
    const int lastNo = FData.GetParaEndItem(selection.EndItemNo);
    std::vector<TFragment> fragments;
    bool changed = false;
    int paraNo = 0;
    for (int itemNo = firstNo; itemNo <= lastNo; ++itemNo) {
        const TCustomRVItemInfo& item = FData.GetItem(itemNo);
        if (item.IsParaStart()) {
            paraNo = item.ParaNo;
            root.OnParaStyleConversion(item.ParaNo, userData, false, paraNo);
        }
        changed = changed || paraNo != item.ParaNo;
        fragments.push_back(CopyOf(itemNo, SetParaNo(paraNo)));
    }
    if (!changed)
        return true;
    const TRVSelection keep = FSelection;
    ReplaceItems(
        firstNo, lastNo - firstNo + 1, std::move(fragments), [keep](const std::vector<int>&) { return keep; },
        rvutPara);
    return true;
}

bool TRVEditor::ChangeListLevels(int delta)
{
    TRVEditor& top = GetTopLevelEditor();
    TCustomRVData& data = top.FData;
    const TRVSelection selection = top.FSelection.Normalized();
    const TRVStyle* style = data.GetRVStyle();
    if (delta == 0 || !selection.IsValid() || !style)
        return false;
    const int firstNo = data.GetParaStartItem(selection.StartItemNo);
    const int lastNo = data.GetParaEndItem(selection.EndItemNo);
    std::vector<TFragment> fragments;
    bool changed = false;
    for (int itemNo = firstNo; itemNo <= lastNo; ++itemNo) {
        const auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&data.GetItem(itemNo));
        if (!marker || marker->ListNo < 0 || marker->ListNo >= style->ListStyles().Count()) {
            fragments.push_back(top.CopyOf(itemNo));
            continue;
        }
        const int levelCount = int(style->ListStyles()[marker->ListNo].Levels.size());
        const int level = std::clamp(marker->Level + delta, 0, std::max(levelCount - 1, 0));
        changed = changed || level != marker->Level;
        fragments.push_back(top.CopyOf(itemNo, [level](TCustomRVItemInfo& copy) {
            static_cast<TRVMarkerItemInfo&>(copy).Level = level;
        }));
    }
    if (!changed)
        return false;
    TEditScope scope(top);
    if (!scope.Allowed())
        return false;
    const TRVSelection keep = top.FSelection;
    top.ReplaceItems(
        firstNo, lastNo - firstNo + 1, std::move(fragments), [keep](const std::vector<int>&) { return keep; },
        rvutPara);
    scope.Done();
    return true;
}

} // namespace rv
