/*
 * An undo step that swaps a run of items, starting at FFirstItem, between the before and after
 * lists of raw pointers it records. Whichever items are out of the document at the time are owned
 * by FStored, and each swap trades ownership between the document and FStored. FChanges then
 * restore the fields edited in place, and when selections were set the editor is told which one to
 * show.
 */
#include "richtext/model/RVItemsUndoCommand.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"

#include <unordered_map>

namespace rv {

TRVItemsUndoCommand::TRVItemsUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path,
                                         int firstItem, std::vector<TCustomRVItemInfo*> before,
                                         std::vector<TCustomRVItemInfo*> after,
                                         std::vector<std::unique_ptr<TCustomRVItemInfo>> removed,
                                         std::vector<TChange> changes)
    : TRVRecordedUndoCommand(text), FEditor(editor), FPath(std::move(path)), FFirstItem(firstItem),
      FBefore(std::move(before)), FAfter(std::move(after)), FStored(std::move(removed)),
      FChanges(std::move(changes))
{}

TRVItemsUndoCommand::~TRVItemsUndoCommand() = default;

void TRVItemsUndoCommand::SetSelections(const TRVSelection& before, const TRVSelection& after)
{
    FHasSelections = true;
    FSelectionBefore = before;
    FSelectionAfter = after;
}

void TRVItemsUndoCommand::undo()
{
    // The items are swapped first, so the editor shows the selection over the restored content.
    Swap(true);
    if (FHasSelections)
        FEditor.AfterUndoStep(FPath, FSelectionBefore);
}

void TRVItemsUndoCommand::Redo()
{
    Swap(false);
    if (FHasSelections)
        FEditor.AfterUndoStep(FPath, FSelectionAfter);
}

void TRVItemsUndoCommand::Swap(bool toBefore)
{
    // The path is resolved anew on each swap, from the editor's root document.
    TCustomRVData* data = FPath.Resolve(FEditor.RVData());
    const std::vector<TCustomRVItemInfo*>& current = toBefore ? FAfter : FBefore;
    const std::vector<TCustomRVItemInfo*>& target = toBefore ? FBefore : FAfter;
    // Only a raw edit behind the stack's back can leave the step without its items.
    if (!data || FFirstItem + int(current.size()) > data->ItemCount())
        return;
    // Every position must hold exactly the expected item, or the step does nothing.
    for (std::size_t index = 0; index < current.size(); ++index)
        if (&data->GetItem(FFirstItem + int(index)) != current[index])
            return;
    // Items shared at both ends stay where they are: current [A,B,C] and target [A,D,C] give
    // prefix 1 and suffix 1, so only B is swapped for D.
    std::size_t prefix = 0;
    while (prefix < current.size() && prefix < target.size() && current[prefix] == target[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // Bounding the suffix by what remains after the prefix keeps the two ends from overlapping.
    while (suffix < current.size() - prefix && suffix < target.size() - prefix &&
           current[current.size() - 1 - suffix] == target[target.size() - 1 - suffix])
        ++suffix;
    const int index = FFirstItem + int(prefix);
    const int count = int(current.size() - prefix - suffix);
    // When neither middle holds items, nothing is spliced, but the field changes below still run.
    if (count > 0 || target.size() > prefix + suffix) {
        std::unordered_map<TCustomRVItemInfo*, std::unique_ptr<TCustomRVItemInfo>> leaving;
        // The removed items are kept by pointer, so a target item still in the range can be put
        // back without passing through FStored.
        for (std::unique_ptr<TCustomRVItemInfo>& item : data->SpliceItems(index, count, {}))
            leaving.emplace(item.get(), std::move(item));
        std::unordered_map<TCustomRVItemInfo*, std::unique_ptr<TCustomRVItemInfo>> stored;
        for (std::unique_ptr<TCustomRVItemInfo>& item : FStored)
            stored.emplace(item.get(), std::move(item));
        FStored.clear();
        std::vector<std::unique_ptr<TCustomRVItemInfo>> range;
        std::vector<std::pair<TCustomRVItemInfo*, int>> returning;
        for (std::size_t position = prefix; position < target.size() - suffix; ++position) {
            const int itemNo = index + int(range.size());
            auto found = leaving.find(target[position]);
            if (found == leaving.end()) {
                // An item not in the removed range must come from FStored; only these items get
                // MovingFromUndoList and, after insertion, Inserted.
                found = stored.find(target[position]);
                found->second->MovingFromUndoList(itemNo, data);
                returning.emplace_back(found->first, itemNo);
                range.push_back(std::move(found->second));
                stored.erase(found);
                continue;
            }
            range.push_back(std::move(found->second));
            leaving.erase(found);
        }
        // Stored items this swap does not use go back into FStored.
        for (auto& [item, owned] : stored)
            FStored.push_back(std::move(owned));
        // The items that go keep their order, for their hooks.
        for (std::size_t position = prefix; position < current.size() - suffix; ++position) {
            const auto found = leaving.find(current[position]);
            if (found == leaving.end())
                continue;
            // Each removed item that is not put back is told with the range's start and joins
            // FStored.
            found->second->MovingToUndoList(index, data);
            FStored.push_back(std::move(found->second));
        }
        // The new middle goes in with one splice.
        data->SpliceItems(index, 0, std::move(range));
        // Inserted runs after the splice, so each item is already at the position it is given.
        for (const auto& [item, itemNo] : returning)
            item->Inserted(data, itemNo);
    }
    for (const TChange& change : FChanges)
        (toBefore ? change.Before : change.After).ApplyTo(*change.Item);
    data->SetLayoutDirty(true);
}

} // namespace rv
