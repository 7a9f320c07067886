/*
 * Computes the context-menu states from the session's column count, the current side, the focused
 * node and the selected nodes. It returns fresh states each time and changes nothing.
 */
#include "session/SessionActions.h"

#include "session/SessionModel.h"

TSessionActionStates UpdateSessionActions(const TSessionModel& ASession, int ACurrentSide,
                                          const TCompareNode* AFocused,
                                          const std::vector<const TCompareNode*>& ASelected,
                                          bool AFromTreeMenu)
{
    TSessionActionStates states;
    const int side = ACurrentSide;
    const int lastSide = ASession.ColumnCount() - 1;
    const bool threeSides = ASession.ColumnCount() == 3;

    // Copy right is offered on every side but the last, and copy left only on the last. For
    // example, with 3 columns, side 1 copies right and side 2 copies left.
    states.CopyRight.Visible = side != lastSide;
    // With three columns, side 0 never copies, even though the option is shown there.
    states.CopyRight.Enabled =
        states.CopyRight.Visible && ASession.CanModify(side + 1) && !(threeSides && side == 0);
    states.CopyLeft.Visible = side == lastSide;
    states.CopyLeft.Enabled = states.CopyLeft.Visible && ASession.CanModify(side - 1);

    // ntAll stands in when nothing is focused, so none of the kind tests below match.
    const TNodeType focusedKind = AFocused ? AFocused->Data.NodeType : ntAll;
    const bool focusedHere = AFocused && AFocused->Data.Present(side);
    states.OpenExternal.Visible = focusedKind == ntBaggageFile || focusedKind == ntPathFile;
    states.Sync.Visible = !AFromTreeMenu;

    bool anyHere = false;
    bool anyFlaggable = false;
    bool allTranslate = true;
    bool allComplete = true;
    // Selected nodes absent from this side are ignored. A flag shows checked only when every
    // flaggable node present here has it set.
    for (const TCompareNode* node : ASelected) {
        const TTreeData& data = node->Data;
        if (!data.Present(side))
            continue;
        anyHere = true;
        if (!IsFlaggable(data.NodeType))
            continue;
        anyFlaggable = true;
        allTranslate = allTranslate && data.Translate[size_t(side)];
        allComplete = allComplete && data.Complete[size_t(side)];
    }
    // Deleting also needs the focused node to exist on this side, not just some selected node.
    states.Delete.Enabled = anyHere && ASession.CanModify(side) && focusedHere && !(threeSides && side == 0);
    states.TranslateFlag.Enabled = anyFlaggable && states.Delete.Enabled;
    states.TranslateFlag.Checked = anyFlaggable && allTranslate;
    states.TranslateComplete.Enabled = states.TranslateFlag.Enabled;
    states.TranslateComplete.Checked = anyFlaggable && allComplete;
    states.ExpandNodesSelected.Enabled = AFocused != nullptr;
    states.GotoTopic.Visible = focusedHere && focusedKind == ntTocItem;
    states.GotoTOC.Visible = focusedHere && focusedKind == ntTopicFile;
    return states;
}
