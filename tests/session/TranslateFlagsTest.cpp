/*
 * Tests the per-side Translate and Complete flags of compare nodes. They are read from the PROJECT
 * admin keys TRANSLATEFLAGS and COMPLETEFLAGS, changed through SetTranslateFlag, and written back
 * by InternalSave or SaveTranslateFlags as "KIND:name;" entries. Open from SessionFixture loads
 * the listed projects as sides 0 and 1, and Node finds a compare node by its path of captions.
 * AdminKey reads a key of a side's project back after a save.
 */
#include "SessionFixture.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

namespace {

// The admin key names under which the flags are stored.
const QString kTranslate = QStringLiteral("TRANSLATEFLAGS");
const QString kComplete = QStringLiteral("COMPLETEFLAGS");

} // namespace

TEST_F(SessionFixture, StoredFlagsLoadByKeyWhateverTheirCaseAndTranslationWinsOverComplete)
{
    Open({"manual_en", "manual_de"});
    const TCompareNode* install = Node(Session.rootTopics, {"topics\\", "install"});
    const TCompareNode* settings = Node(Session.rootTopics, {"topics\\", "settings"});
    const TCompareNode* intro = Node(Session.rootTopics, {"topics\\", "intro"});
    // The table-of-contents entry 1001 is looked up by ID on side 1.
    const TCompareNode* welcome = Session.GetNodeID(Session.rootTOC, QStringLiteral("1001"), 1);

    // "TOPIC:install" stands in both lists, "topic:settings" in lower case.
    EXPECT_TRUE(install->Data.Translate[1] && !install->Data.Complete[1]);
    EXPECT_TRUE(settings->Data.Translate[1]);
    EXPECT_TRUE(intro->Data.Complete[1] && !intro->Data.Translate[1]);
    EXPECT_TRUE(welcome->Data.Complete[1]);
    // Side 0 stores no flags, so its nodes stay clear.
    EXPECT_FALSE(install->Data.Translate[0]);
}

// In SetTranslateFlag, the first argument picks Translate (true) or Complete (false), the second
// is the value and the third is the side, which follows from the flags checked after each call.
TEST_F(SessionFixture, SettingOneFlagClearsTheOtherAndOnlyFlaggableEntriesPresentOnTheSideChange)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* install = Node(Session.rootTopics, {"topics\\", "install"});
    TCompareNode* whatsNew = Node(Session.rootTopics, {"topics\\", "whatsnew"});
    TCompareNode* style = Node(Session.rootConfig, {"Text Styles", "Normal"});

    // Setting Complete on install clears its Translate flag, so at most one of the two is set at a
    // time.
    EXPECT_TRUE(Session.SetTranslateFlag(false, true, 1, AllNodeTypes(), install, false));
    EXPECT_TRUE(install->Data.Complete[1] && !install->Data.Translate[1]);
    EXPECT_TRUE(Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), install, false));
    EXPECT_TRUE(Session.SetTranslateFlag(true, false, 1, AllNodeTypes(), install, false));
    EXPECT_FALSE(install->Data.Translate[1] || install->Data.Complete[1]);

    // With the last argument false, whatsnew (absent on side 1) and a text style are both refused,
    // and the call returns false.
    EXPECT_FALSE(Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), whatsNew, false));
    EXPECT_FALSE(Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), style, false));
    // With the last argument true, whatsnew is accepted.
    EXPECT_TRUE(Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), whatsNew, true));
    // Only the project of the changed side is marked dirty.
    EXPECT_TRUE(Session.GetDAL(1)->ProjectDirty());
    EXPECT_FALSE(Session.GetDAL(0)->ProjectDirty());
}

// The new entry TOPIC:glossar is written before TOPIC:install, so the entries are sorted and every
// one ends with ";".
TEST_F(SessionFixture, ASaveWritesSortedKeysEachEndedAndTheReopenedSessionShowsThem)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    TCompareNode* version = Node(Session.rootConfig, {"Variables", "VERSION"});
    Session.SetTranslateFlag(true, true, 1, AllNodeTypes(), glossary, false);
    Session.SetTranslateFlag(false, true, 1, AllNodeTypes(), version, false);
    ASSERT_TRUE(Session.InternalSave(1));

    // A fresh session reads the saved file, so the flags must come from the stored keys.
    TSessionModel reopened;
    reopened.SetColumnCount(2);
    ASSERT_TRUE(reopened.OpenProject(1, Project("manual_de"), false));
    const QString translate =
        reopened.GetDAL(1)->Project().GetAdminKey(QStringLiteral("PROJECT"), kTranslate, QString());
    const QString complete =
        reopened.GetDAL(1)->Project().GetAdminKey(QStringLiteral("PROJECT"), kComplete, QString());
    EXPECT_EQ(translate, QStringLiteral("TOPIC:glossar;TOPIC:install;TOPIC:settings;"));
    EXPECT_EQ(complete, QStringLiteral("TOC:1001;TOPIC:intro;VAR:VERSION;"));
    EXPECT_TRUE(Node(reopened.rootTopics, {"topics\\", "glossar"})->Data.Translate[1]);
    EXPECT_TRUE(Node(reopened.rootConfig, {"Variables", "VERSION"})->Data.Complete[1]);
}

// A null node with value false clears that flag on every node of the side, so both lists are
// written out empty.
TEST_F(SessionFixture, ASideWithoutFlagsWritesTwoEmptyValuesButKeepsKeysItCannotShow)
{
    Open({"manual_en", "manual_de"});
    TQZProjectDescriptor& project = Session.GetDAL(1)->Project();
    // A key of an entry this project does not have survives the save untouched.
    project.SetAdminKey(QStringLiteral("PROJECT"), kComplete,
                        project.GetAdminKey(QStringLiteral("PROJECT"), kComplete, QString()) +
                            QStringLiteral("STR:EPUB.Series;"));
    Session.SetTranslateFlag(true, false, 1, AllNodeTypes(), nullptr, false);
    Session.SetTranslateFlag(false, false, 1, AllNodeTypes(), nullptr, false);
    Session.SaveTranslateFlags(1);
    EXPECT_EQ(AdminKey(1, kTranslate), QString());
    EXPECT_EQ(AdminKey(1, kComplete), QStringLiteral("STR:EPUB.Series;"));

    // Saving side 0, which had no flags, writes two empty values.
    Session.SaveTranslateFlags(0);
    EXPECT_EQ(AdminKey(0, kTranslate), QString());
    EXPECT_EQ(AdminKey(0, kComplete), QString());
}
