#pragma once

#include "richtext/model/RVDataPath.h"

#include <QUndoCommand>
#include <functional>

namespace rv {

class TCustomRVItemInfo;
class TRVEditor;

// A change of an item's own properties made in place (a size, an extra property):
// undo and redo run the item's setters again with the old or the new values.
class TRVPropertyUndoCommand : public QUndoCommand
{
public:
    using TSetter = std::function<void(TCustomRVItemInfo&)>;

    TRVPropertyUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, TCustomRVItemInfo& item,
                           TSetter undo, TSetter redo, bool reformat);

    void undo() override { Run(FUndo); }
    // The change is already made when the step is pushed.
    void redo() override;

private:
    void Run(const TSetter& setter);

    TRVEditor& FEditor;
    TRVDataPath FPath;
    TCustomRVItemInfo& FItem;
    TSetter FUndo;
    TSetter FRedo;
    bool FReformat;
    bool FApplied = true;
};

} // namespace rv
