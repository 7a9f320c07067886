/*
 * Keeps one level of a document's items, with shared state held on the root of the nested data.
 * Every accessor reaches the root by walking parent links. The root holds the style, editor,
 * document objects and properties, pixel density, the layout dirty flag and the text and undo
 * hooks. Adding, inserting, splicing, moving and deleting items mark the layout dirty and keep a
 * cached list of list markers that is rebuilt lazily. Deleting or joining items frees them, so it
 * also clears the undo history through the root's hook.
 */
#include "richtext/model/RVData.h"

#include "core/delphi/Exceptions.h"
#include "richtext/model/RVMarkerItem.h"

namespace rv {
namespace {

// A line break, page break or checkpoint at the item keeps it apart.
bool JoinsPrior(const TRVTextItemInfo& item, const TRVTextItemInfo& prior)
{
    // With the Unicode flag taken out, the options must be exactly SameAsPrev; any other option
    // keeps the item apart, as must a different style or tag.
    TRVItemOptions options = item.ItemOptions;
    options.Exclude(rvioUnicode);
    return options == TRVItemOptions{rvioSameAsPrev} && !item.Checkpoint && item.StyleNo == prior.StyleNo &&
           item.Tag == prior.Tag;
}

// Out of line, so that inserting, which runs for every item read, builds no message.
[[gnu::cold, gnu::noinline]] void InsertFailed(int index, int count)
{
    QZAssert(false, QStringLiteral("RVData"),
             QStringLiteral("Item %1 cannot be inserted into %2 items").arg(index).arg(count));
}

// The root of a document, for both forms of GetRootData.
template <class Data> Data& RootOf(Data& data)
{
    // Only the root has no parent, so the loop stops there.
    Data* root = &data;
    while (root->GetParentData())
        root = root->GetParentData();
    return *root;
}

} // namespace

TCustomRVData::TCustomRVData(TCustomRVData* parent, TRVStyle* style) : FParent(parent), FStyle(style) {}

TCustomRVData::~TCustomRVData() = default;

TCustomRVData& TCustomRVData::GetRootData()
{
    return RootOf(*this);
}

const TCustomRVData& TCustomRVData::GetRootData() const
{
    return RootOf(*this);
}

TRVStyle* TCustomRVData::GetRVStyle()
{
    // Only the root's style counts; a nested data's own style pointer is never read here.
    return GetRootData().FStyle;
}

const TRVStyle* TCustomRVData::GetRVStyle() const
{
    return GetRootData().FStyle;
}

TCustomRVData::TRootState& TCustomRVData::RootState()
{
    // Created on first call; the readers below look only at the root's state and fall back to
    // defaults when it has none.
    if (!FRootState)
        FRootState = std::make_unique<TRootState>();
    return *FRootState;
}

QObject* TCustomRVData::GetEditor() const
{
    const TCustomRVData& root = GetRootData();
    return root.FRootState ? root.FRootState->Editor : nullptr;
}

TRVEditor* TCustomRVData::GetRVEditor() const
{
    const TCustomRVData& root = GetRootData();
    return root.FRootState ? root.FRootState->RVEditor : nullptr;
}

const std::vector<TRVDocObject>& TCustomRVData::DocObjects() const
{
    // An empty static list, so that a reference can still be returned when the root has no state.
    static const std::vector<TRVDocObject> none;
    const TCustomRVData& root = GetRootData();
    return root.FRootState ? root.FRootState->DocObjects : none;
}

const QStringList& TCustomRVData::DocProperties() const
{
    static const QStringList none;
    const TCustomRVData& root = GetRootData();
    return root.FRootState ? root.FRootState->DocProperties : none;
}

int TCustomRVData::DocumentPixelsPerInch() const
{
    const TCustomRVData& root = GetRootData();
    return root.FRootState ? root.FRootState->PixelsPerInch : TRootState::DefaultPixelsPerInch;
}

bool TCustomRVData::UseCustomPPI() const
{
    const TCustomRVData& root = GetRootData();
    return root.FRootState && root.FRootState->UseCustomPPI;
}

int TCustomRVData::GetItemNo(const TCustomRVItemInfo* item) const
{
    // A linear search; an item not held directly by this data gives -1.
    for (int index = 0; index < ItemCount(); ++index)
        if (FItems[std::size_t(index)].get() == item)
            return index;
    return -1;
}

void TCustomRVData::SetItemTextRaw(int index, const QString& text)
{
    // An item that is not text is left untouched and nothing is notified.
    auto* textItem = dynamic_cast<TRVTextItemInfo*>(&GetItem(index));
    if (!textItem)
        return;
    textItem->Text = text;
    SetLayoutDirty(true);
    NotifyTextModified(index);
}

int TCustomRVData::GetParaStartItem(int index) const
{
    // Item 0 is returned even when it is not marked as a paragraph start.
    while (index > 0 && !IsParaStart(index))
        --index;
    return index;
}

int TCustomRVData::GetParaEndItem(int index) const
{
    // Stops at the last item before the next paragraph start, or at the last item.
    while (index + 1 < ItemCount() && !IsParaStart(index + 1))
        ++index;
    return index;
}

// Readers add every item here: the general insert would move nothing, but costs more.
int TCustomRVData::AddItem(std::unique_ptr<TCustomRVItemInfo> item)
{
    const int index = ItemCount();
    // A null item is reported with its index as the count too.
    if (!item) [[unlikely]]
        InsertFailed(index, index);
    TCustomRVItemInfo& added = *item;
    FItems.push_back(std::move(item));
    SetLayoutDirty(true);
    ItemsChanged(added);
    // The item learns its owner and position only after it is in the list and the markers are
    // updated.
    added.Inserted(this, index);
    return index;
}

void TCustomRVData::InsertItem(int index, std::unique_ptr<TCustomRVItemInfo> item)
{
    // Appending at the end goes through AddItem, so the check below only needs indices below the
    // count.
    if (index == ItemCount()) {
        AddItem(std::move(item));
        return;
    }
    if (!(index >= 0 && index < ItemCount() && item)) [[unlikely]]
        InsertFailed(index, ItemCount());
    TCustomRVItemInfo* inserted = item.get();
    FItems.insert(FItems.begin() + index, std::move(item));
    SetLayoutDirty(true);
    ItemsChanged(*inserted);
    inserted->Inserted(this, index);
}

void TCustomRVData::ItemsChanged(const TCustomRVItemInfo& item)
{
    if (item.StyleNo == rvsListMarker)
        FMarkersValid = false;
}

std::vector<std::unique_ptr<TCustomRVItemInfo>>
TCustomRVData::SpliceItems(int index, int count, std::vector<std::unique_ptr<TCustomRVItemInfo>> items)
{
    // Replaces count items at index with items and returns the old ones, for example splicing two
    // items into positions 1 to 3 of five leaves four.
    if (!(index >= 0 && count >= 0 && index + count <= ItemCount()))
        QZAssert(false, QStringLiteral("RVData"),
                 QStringLiteral("Items %1 to %2 are not in %3 items")
                     .arg(index)
                     .arg(index + count - 1)
                     .arg(ItemCount()));
    std::vector<std::unique_ptr<TCustomRVItemInfo>> taken;
    taken.reserve(std::size_t(count));
    const auto first = FItems.begin() + index;
    std::move(first, first + count, std::back_inserter(taken));
    const std::size_t common = std::min(taken.size(), items.size());
    // Old slots are reused for as many new items as fit; the rest are inserted, or the surplus old
    // slots erased.
    std::move(items.begin(), items.begin() + std::ptrdiff_t(common), first);
    if (items.size() > common)
        FItems.insert(first + std::ptrdiff_t(common),
                      std::make_move_iterator(items.begin() + std::ptrdiff_t(common)),
                      std::make_move_iterator(items.end()));
    else
        FItems.erase(first + std::ptrdiff_t(common), first + count);
    // Once the marker list is stale the items need not be looked at.
    for (std::size_t offset = 0; FMarkersValid && offset < taken.size(); ++offset)
        ItemsChanged(*taken[offset]);
    // Items keeps its size after its pointers are moved out, so this counts the new items at their
    // new places.
    for (int offset = 0; FMarkersValid && offset < int(items.size()); ++offset)
        ItemsChanged(*FItems[std::size_t(index + offset)]);
    SetLayoutDirty(true);
    return taken;
}

const std::vector<TRVMarkerItemInfo*>& TCustomRVData::Markers() const
{
    // Rebuilt only when stale, holding items of the list marker style that are marker items.
    if (FMarkersValid)
        return FMarkers;
    FMarkers.clear();
    for (const auto& item : FItems)
        if (item->StyleNo == rvsListMarker)
            if (auto* marker = dynamic_cast<TRVMarkerItemInfo*>(item.get()))
                FMarkers.push_back(marker);
    FMarkersValid = true;
    return FMarkers;
}

void TCustomRVData::MoveItemsFrom(TCustomRVData& source, int index)
{
    if (!(index >= 0 && index <= ItemCount()))
        QZAssert(false, QStringLiteral("RVData"),
                 QStringLiteral("Items cannot be moved to %1 of %2 items").arg(index).arg(ItemCount()));
    // Every item of source goes in at index, in its order, leaving source empty.
    auto moved = std::move(source.FItems);
    // A moved-from vector need not be empty, so it is cleared explicitly.
    source.FItems.clear();
    source.SetLayoutDirty(true);
    FItems.insert(FItems.begin() + index, std::make_move_iterator(moved.begin()),
                  std::make_move_iterator(moved.end()));
    source.FMarkersValid = false;
    FMarkersValid = false;
    SetLayoutDirty(true);
    for (std::size_t offset = 0; offset < moved.size(); ++offset)
        FItems[std::size_t(index) + offset]->Inserted(this, index + int(offset));
}

int TCustomRVData::AddNL(const QString& text, int styleNo, int paraNo)
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->ParaNo = paraNo;
    return AddItem(std::move(item));
}

std::unique_ptr<TCustomRVItemInfo> TCustomRVData::ExtractItem(int index)
{
    // at throws std::out_of_range for a bad index before anything is erased.
    std::unique_ptr<TCustomRVItemInfo> item = std::move(FItems.at(std::size_t(index)));
    FItems.erase(FItems.begin() + index);
    SetLayoutDirty(true);
    ItemsChanged(*item);
    return item;
}

void TCustomRVData::DeleteItems(int index, int count)
{
    // Zero or a negative count changes nothing and clears no undo history.
    if (count <= 0)
        return;
    if (!(index >= 0 && index + count <= ItemCount()))
        QZAssert(false, QStringLiteral("RVData"),
                 QStringLiteral("Items %1 to %2 are not in %3 items")
                     .arg(index)
                     .arg(index + count - 1)
                     .arg(ItemCount()));
    FItems.erase(FItems.begin() + index, FItems.begin() + index + count);
    FMarkersValid = false;
    NotifyRawDelete();
}

void TCustomRVData::Clear()
{
    FItems.clear();
    FMarkersValid = false;
    NotifyRawDelete();
}

int TCustomRVData::JoinAdjacentTextItems()
{
    int joined = 0;
    // Going from the end backwards, a run collapses into its first item: with A, B and C all
    // joinable, C joins B and then B+C joins A, giving 2.
    for (int index = ItemCount() - 1; index > 0; --index) {
        auto* item = dynamic_cast<TRVTextItemInfo*>(FItems[std::size_t(index)].get());
        auto* prior = dynamic_cast<TRVTextItemInfo*>(FItems[std::size_t(index - 1)].get());
        if (!item || !prior || !JoinsPrior(*item, *prior))
            continue;
        prior->Text += item->Text;
        FItems.erase(FItems.begin() + index);
        ++joined;
    }
    // Joined items are freed, so the undo history goes only when something was joined.
    if (joined > 0)
        NotifyRawDelete();
    return joined;
}

void TCustomRVData::MarkStylesInUse(TRVDeleteUnusedStylesData& data) const
{
    for (const auto& item : FItems)
        item->MarkStylesInUse(data);
}

void TCustomRVData::UpdateStyles(const TRVDeleteUnusedStylesData& data)
{
    for (const auto& item : FItems)
        item->UpdateStyles(data);
    // Run after the items take their new style numbers, since their measured sizes may change.
    SetLayoutDirty(true);
}

void TCustomRVData::NotifyTextModified(int index)
{
    SetLayoutDirty(true);
    TCustomRVData& root = GetRootData();
    // The hook is optional; without it only the layout is marked dirty.
    if (root.FRootState && root.FRootState->TextModifiedHook)
        root.FRootState->TextModifiedHook(*this, index);
}

bool TCustomRVData::LayoutDirty() const
{
    // The flag lives on the root, so a change in any nested data marks the whole document.
    return GetRootData().FLayoutDirty;
}

void TCustomRVData::SetLayoutDirty(bool dirty)
{
    GetRootData().FLayoutDirty = dirty;
}

void TCustomRVData::NotifyRawDelete()
{
    SetLayoutDirty(true);
    // Undo steps may point at the freed items; they must never run.
    TCustomRVData& root = GetRootData();
    if (root.FRootState && root.FRootState->UndoClearHook)
        root.FRootState->UndoClearHook();
}

} // namespace rv
