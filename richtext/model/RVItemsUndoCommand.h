#pragma once

#include "richtext/model/RVDataPath.h"
#include "richtext/model/RVSelection.h"

#include <QUndoCommand>
#include <memory>
#include <vector>

namespace rv {

class TCustomRVItemInfo;
class TRVEditor;

// One edit as a swap of item ranges: the items an edit took out stay alive here
// (owned by the undo stack) and trade places with the items it put in.
class TRVItemsUndoCommand : public QUndoCommand
{
public:
    TRVItemsUndoCommand(TRVEditor& editor, const QString& text, TRVDataPath path, int firstItem,
                        int insertedCount, std::vector<std::unique_ptr<TCustomRVItemInfo>> removed);
    ~TRVItemsUndoCommand() override;

    void SetSelections(const TRVSelection& before, const TRVSelection& after);
    void undo() override;
    // The edit is already in place when the step is pushed; later calls swap again.
    void redo() override;

private:
    void Swap();

    TRVEditor& FEditor;
    TRVDataPath FPath;
    int FFirstItem;
    int FLiveCount;
    std::vector<std::unique_ptr<TCustomRVItemInfo>> FStored;
    TRVSelection FBefore;
    TRVSelection FAfter;
    bool FApplied = true;
};

} // namespace rv
