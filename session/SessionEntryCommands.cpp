/*
 * Runs the copy and delete commands over a snapshot of node handles, reporting progress and
 * letting the user cancel. Each pass looks every handle up again, so nodes removed by an earlier
 * step are skipped. The file also holds the rules for which sides may copy or delete, the check
 * for a newer target, and the names used for panes in messages.
 */
#include "session/SessionEntryCommands.h"

#include "core/QZHooks.h"
#include "session/LongOperationLoop.h"
#include "session/SessionEntryCopy.h"
#include "session/SessionModel.h"

namespace {

// Handles are taken before the loop because steps can remove nodes, leaving the raw pointers
// invalid.
std::vector<TNodeHandle> Handles(const std::vector<TCompareNode*>& ANodes)
{
    std::vector<TNodeHandle> handles;
    handles.reserve(ANodes.size());
    for (const TCompareNode* node : ANodes)
        handles.push_back(node->Handle());
    return handles;
}

// Runs AStep on every node still in the tree until the user cancels.
template <class TStep>
void RunLoop(TSessionModel& ASession, const std::vector<TCompareNode*>& ANodes, const QString& ATask,
             TStep AStep)
{
    const std::vector<TNodeHandle> handles = Handles(ANodes);
    for (size_t index = 0; index < handles.size(); ++index) {
        // Tree().Node gives null for a handle whose node is gone. Progress is still shown, with an
        // empty ID.
        TCompareNode* node = ASession.Tree().Node(handles[index]);
        bool proceed = true;
        DoShowProgress(ASession.Owner, ATask, node ? node->Data.ID : QString(),
                       LoopPercent(index, handles.size()), proceed);
        if (!proceed)
            return;
        if (node)
            AStep(node);
    }
}

} // namespace

TNodeTypes CopyNodes(TSessionModel& ASession, const std::vector<TCompareNode*>& ANodes, int ASourceSide,
                     int ATargetSide, TSessionOptions AOptions)
{
    TLoopFinish finish(ASession, ATargetSide);
    RunLoop(ASession, ANodes, QStringLiteral("Copying items"), [&](TCompareNode* ANode) {
        const TNodeType kind = ANode->Data.NodeType;
        DoCopySide(ASession, ANode, ASourceSide, ATargetSide, AOptions);
        // Every copied kind is read again on the target side afterwards.
        finish.Reload.Include(kind);
    });
    return finish.Reload;
}

TNodeTypes DeleteNodes(TSessionModel& ASession, const std::vector<TCompareNode*>& ANodes, int ASide)
{
    // Every kind is returned as processed, but only styles and path items are read again.
    TNodeTypes processed;
    {
        // The inner block ends finish before the captions are cleared, so its end-of-loop work
        // still sees them.
        TLoopFinish finish(ASession, ASide);
        RunLoop(ASession, ANodes, QStringLiteral("Deleting items"), [&](TCompareNode* ANode) {
            const TNodeType kind = ANode->Data.NodeType;
            DoDeleteSide(ASession, ANode, ASide);
            processed.Include(kind);
            // Deleted styles and search-path entries leave slots behind that only a reload fixes.
            if (kind == ntStyleItem || kind == ntPathItem)
                finish.Reload.Include(kind);
        });
    }
    ASession.TempDeletedTOCCaptions.Clear();
    return processed;
}

QString PaneName(int ASide, int AColumnCount)
{
    // For example, with 2 columns side 1 is "right"; with 3 columns side 1 is "middle" and side 2
    // is "right".
    if (ASide == 0)
        return QStringLiteral("left");
    if (AColumnCount == 3 && ASide == 1)
        return QStringLiteral("middle");
    return QStringLiteral("right");
}

bool CanCopySide(const TSessionModel& ASession, int ASourceSide, int ATargetSide)
{
    // With three columns, for example, 1 to 2 is allowed, while 0 to 1 and 2 to 0 are refused.
    const bool threeSides = ASession.ColumnCount() == 3;
    return ASourceSide != ATargetSide && ATargetSide >= 0 && ATargetSide < ASession.ColumnCount() &&
           ASession.CanModify(ATargetSide) && !(threeSides && (ASourceSide == 0 || ATargetSide == 0));
}

bool CanDeleteSide(const TSessionModel& ASession, int ASide)
{
    return ASession.CanModify(ASide) && !(ASession.ColumnCount() == 3 && ASide == 0);
}

bool TargetIsNewer(const TTreeData& AData, int ASourceSide, int ATargetSide)
{
    const double source = AData.FileTime[size_t(ASourceSide)];
    const double target = AData.FileTime[size_t(ATargetSide)];
    // A zero time on either side counts as unknown, so the target is not reported as newer.
    return source != 0 && target != 0 && target > source;
}
