#pragma once

#include "richtext/model/RVDataPath.h"

#include "richtext/model/RVRecordedUndoCommand.h"

#include <functional>

namespace rv {

class TCustomRVItemInfo;
class TRVEditor;

// A change of an item's own properties made in place (a size, an extra property):
// undo and redo run the item's setters again with the old or the new values.
class TRVPropertyUndoCommand : public TRVRecordedUndoCommand
{
public:
    using TSetter = std::function<void(TCustomRVItemInfo&)>;

    TRVPropertyUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, TCustomRVItemInfo& item,
                           TSetter undo, TSetter redo, bool reformat);

    void undo() override { Run(FUndo); }

protected:
    void Redo() override { Run(FRedo); }

private:
    void Run(const TSetter& setter);

    TRVEditor& FEditor;
    TRVDataPath FPath;
    TCustomRVItemInfo& FItem;
    TSetter FUndo;
    TSetter FRedo;
    bool FReformat;
};

} // namespace rv
