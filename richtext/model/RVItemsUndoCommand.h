#pragma once

#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVItemEditState.h"
#include "richtext/model/RVSelection.h"

#include "richtext/model/RVRecordedUndoCommand.h"
#include <memory>
#include <vector>

namespace rv {

class TCustomRVItemInfo;
class TRVEditor;

// One edit of a range of items: the items before and after it, by object, and the
// fields of items that stayed. Undo and redo swap the ranges back with the very
// same objects; the items out of the document meanwhile live here.
class TRVItemsUndoCommand : public TRVRecordedUndoCommand
{
public:
    struct TChange
    {
        TCustomRVItemInfo* Item;
        TRVItemEditState Before;
        TRVItemEditState After;
    };

    TRVItemsUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, int firstItem,
                        std::vector<TCustomRVItemInfo*> before, std::vector<TCustomRVItemInfo*> after,
                        std::vector<std::unique_ptr<TCustomRVItemInfo>> removed,
                        std::vector<TChange> changes);
    ~TRVItemsUndoCommand() override;

    // Without selections the step leaves the editors' selections alone.
    void SetSelections(const TRVSelection& before, const TRVSelection& after);
    void undo() override;

protected:
    void Redo() override;

private:
    void Swap(bool toBefore);

    TRVEditor& FEditor;
    TRVDataPath FPath;
    int FFirstItem;
    std::vector<TCustomRVItemInfo*> FBefore;
    std::vector<TCustomRVItemInfo*> FAfter;
    std::vector<std::unique_ptr<TCustomRVItemInfo>> FStored;
    std::vector<TChange> FChanges;
    bool FHasSelections = false;
    TRVSelection FSelectionBefore;
    TRVSelection FSelectionAfter;
};

} // namespace rv
