#pragma once

#include <vector>

class TCompareNode;
class TSessionModel;

// Visible, enabled and checked states of the compare tree's context menu.
struct TSessionActionState
{
    bool Visible = true;
    bool Enabled = false;
    bool Checked = false;
};

struct TSessionActionStates
{
    TSessionActionState CopyRight;
    TSessionActionState CopyLeft;
    TSessionActionState Delete;
    TSessionActionState OpenExternal;
    TSessionActionState TranslateFlag;
    TSessionActionState TranslateComplete;
    TSessionActionState ExpandNodesSelected;
    TSessionActionState GotoTopic;
    TSessionActionState GotoTOC;
    TSessionActionState Sync;
};

// The menu states for the current side, the focused node (may be null) and the selected
// nodes; AFromTreeMenu is set when the tree's own menu asks, which keeps "Synchronize..."
// hidden.
TSessionActionStates UpdateSessionActions(const TSessionModel& ASession, int ACurrentSide,
                                          const TCompareNode* AFocused,
                                          const std::vector<const TCompareNode*>& ASelected,
                                          bool AFromTreeMenu);
