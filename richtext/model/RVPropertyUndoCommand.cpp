/*
 * Runs the stored undo or redo setter on the item again. Each run first finds the item's data
 * afresh from the editor through the stored path.
 */
#include "richtext/model/RVPropertyUndoCommand.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"

namespace rv {

TRVPropertyUndoCommand::TRVPropertyUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path,
                                               TCustomRVItemInfo& item, TSetter undo, TSetter redo,
                                               bool reformat)
    : TRVRecordedUndoCommand(text), FEditor(editor), FPath(std::move(path)), FItem(item),
      FUndo(std::move(undo)), FRedo(std::move(redo)), FReformat(reformat)
{}

void TRVPropertyUndoCommand::Run(const TSetter& setter)
{
    // If the path no longer resolves, or the item is no longer in that data, the run changes
    // nothing.
    TCustomRVData* data = FPath.Resolve(FEditor.RVData());
    // Only a raw edit behind the stack's back can take the item away.
    if (!data || data->GetItemNo(&FItem) < 0)
        return;
    setter(FItem);
    // Only a command built with reformat set marks the layout dirty. Nothing is laid out again
    // here.
    if (FReformat)
        data->SetLayoutDirty(true);
}

} // namespace rv
