#include "richtext/model/RVItemsUndoCommand.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"

namespace rv {

TRVItemsUndoCommand::TRVItemsUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path,
                                         int firstItem, int insertedCount,
                                         std::vector<std::unique_ptr<TCustomRVItemInfo>> removed)
    : QUndoCommand(text), FEditor(editor), FPath(std::move(path)), FFirstItem(firstItem),
      FLiveCount(insertedCount), FStored(std::move(removed))
{}

TRVItemsUndoCommand::~TRVItemsUndoCommand() = default;

void TRVItemsUndoCommand::SetSelections(const TRVSelection& before, const TRVSelection& after)
{
    FBefore = before;
    FAfter = after;
}

void TRVItemsUndoCommand::undo()
{
    Swap();
    FEditor.AfterUndoStep(FPath, FBefore);
}

void TRVItemsUndoCommand::redo()
{
    if (FApplied) {
        FApplied = false;
        return;
    }
    Swap();
    FEditor.AfterUndoStep(FPath, FAfter);
}

void TRVItemsUndoCommand::Swap()
{
    TCustomRVData* data = FPath.Resolve(FEditor.RVData());
    // Only a raw edit behind the stack's back can leave the step without its items.
    if (!data || FFirstItem + FLiveCount > data->ItemCount())
        return;
    std::vector<std::unique_ptr<TCustomRVItemInfo>> taken;
    for (int index = 0; index < FLiveCount; ++index) {
        taken.push_back(data->ExtractItem(FFirstItem));
        taken.back()->MovingToUndoList(FFirstItem, data);
    }
    int itemNo = FFirstItem;
    for (std::unique_ptr<TCustomRVItemInfo>& item : FStored) {
        item->MovingFromUndoList(itemNo, data);
        data->InsertItem(itemNo++, std::move(item));
    }
    FLiveCount = int(FStored.size());
    FStored = std::move(taken);
}

} // namespace rv
