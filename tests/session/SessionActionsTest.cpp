#include "SessionFixture.h"

#include "session/SessionActions.h"

TEST_F(SessionFixture, TreeMenuStatesFollowTheCurrentSideAndTheSelection)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    const TCompareNode* install = Node(Session.rootTopics, {"topics\\", "install"});
    const TCompareNode* settings = Node(Session.rootTopics, {"topics\\", "settings"});
    const TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    const TCompareNode* logo = Node(Session.rootBaggage, {"baggage\\", "logo.png"});
    const TCompareNode* item = Session.GetNodeID(Session.rootTOC, QStringLiteral("1003"), 2);

    // Both selected topics need translation on the translation's side.
    TSessionActionStates states = UpdateSessionActions(Session, 2, install, {install, settings}, true);
    EXPECT_FALSE(states.CopyRight.Visible);
    EXPECT_TRUE(states.CopyLeft.Visible && states.CopyLeft.Enabled);
    EXPECT_TRUE(states.Delete.Enabled);
    EXPECT_TRUE(states.TranslateFlag.Enabled && states.TranslateFlag.Checked);
    EXPECT_FALSE(states.TranslateComplete.Checked);
    EXPECT_TRUE(states.GotoTOC.Visible);
    EXPECT_FALSE(states.Sync.Visible);

    // One of them is not flagged: the item is enabled but not checked.
    states = UpdateSessionActions(Session, 2, install, {install, glossary, logo}, false);
    EXPECT_TRUE(states.TranslateFlag.Enabled && !states.TranslateFlag.Checked);
    EXPECT_TRUE(states.Sync.Visible);

    // The older master of three: nothing to copy to or delete, no flags.
    states = UpdateSessionActions(Session, 0, install, {install}, true);
    EXPECT_TRUE(states.CopyRight.Visible && !states.CopyRight.Enabled);
    EXPECT_FALSE(states.Delete.Enabled || states.TranslateFlag.Enabled);

    // An entry absent on the current side disables the flags.
    states = UpdateSessionActions(Session, 1, glossary, {glossary}, true);
    EXPECT_FALSE(states.TranslateFlag.Enabled || states.TranslateComplete.Enabled);
    EXPECT_TRUE(states.CopyRight.Enabled);

    states = UpdateSessionActions(Session, 2, logo, {logo}, true);
    EXPECT_TRUE(states.OpenExternal.Visible);
    EXPECT_TRUE(states.Delete.Enabled && !states.TranslateFlag.Enabled);
    states = UpdateSessionActions(Session, 2, item, {item}, true);
    EXPECT_TRUE(states.GotoTopic.Visible && !states.GotoTOC.Visible);
    states = UpdateSessionActions(Session, 2, nullptr, {}, true);
    EXPECT_FALSE(states.ExpandNodesSelected.Enabled || states.Delete.Enabled);
}
