/*
 * Tests how a session settles a conflict in the translation's table of contents, where the local
 * structure and the one on disk place item 1005 under different parents. ConflictSession opens the
 * master as side 0 and the translation as side 1. It can move the item locally, and it then writes
 * the other user's version to disk. UpdateSide(1) rereads the project and calls
 * ConflictStep.OnResolve with a TTocConflicts holding the local tree (Tree1) and the disk tree
 * (Tree2), and the hook's answer decides which structure is kept. The tests check the rows the
 * hook sees, the outcome of each answer, and that a restored table survives a save and a reopen.
 */
#include "SessionFixture.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/TocConflicts.h"
#include "tests/support/TocConflictScenario.h"

namespace {

// Prints only the children of ANode, recursing into each child that has children, so the result
// has the same form as kLocal and kMain; for example a child 1002 with children 1003 and 1004
// gives "1002(1003 1004)".
QString Structure(const TQZTopicRef& ANode)
{
    QStringList children;
    for (int index = 0; index < ANode.Count(); ++index) {
        const TQZTopicRef& child = *ANode.GetItem(index);
        QString text = QString::number(child.ID());
        if (child.Count() > 0)
            text += u'(' + Structure(child) + u')';
        children << text;
    }
    return children.join(u' ');
}

// The rows of a conflict tree: IDs, "_" for a placeholder, children in brackets.
QString Rows(const TTocConflictRow& ARow)
{
    QStringList rows;
    for (const auto& child : ARow.Children) {
        // A row without an Item marks where the item sits in the other tree, as the first test
        // shows: "1006(_)" on the local side and "1002(1003 1004 _)" on the disk side.
        QString text = child->Item ? QString::number(child->ID) : QStringLiteral("_");
        if (child->ChildCount() > 0)
            text += u'(' + Rows(*child) + u')';
        rows << text;
    }
    return rows.join(u' ');
}

// kLocal is the translation after the local move (1005 under 1002); kMain is the version on disk
// (1005 under 1006).
const char* const kLocal = "1001 1002(1003 1004 1005) 1006 1008 1009";
const char* const kMain = "1001 1002(1003 1004) 1006(1005) 1008 1009";

} // namespace

// The demonstration master and translation with the conflict of the translation's table
// of contents; a session of its own per case, as each case re-reads the projects.
struct ConflictSession
{
    TDemoProjects Demo;
    TSessionModel Session;

    // With ALocalMove false the project is left as opened, so only the disk side differs from what
    // was read.
    explicit ConflictSession(bool ALocalMove = true)
    {
        // One column for each project: 0 for the master, 1 for the translation.
        Session.SetColumnCount(2);
        Session.SetIsUpdating(true);
        Session.OpenProject(0, Demo.ProjectFile(QStringLiteral("manual_en")), false);
        Session.OpenProject(1, Demo.ProjectFile(QStringLiteral("manual_de")), false);
        Session.SetIsUpdating(false);
        if (ALocalMove)
            toc_conflict::MoveLocally(*Session.GetDAL(1));
        // Every test asserts Valid before it calls UpdateSide.
        Valid = toc_conflict::SaveOtherUsersVersion(Demo.ProjectFile(QStringLiteral("manual_de")));
    }
    // The live table of contents of the translation (side 1), as it stands after resolution.
    TQZTopicRef& TOC() const { return *Session.GetDAL(1)->Project().TableOfContents(); }

    bool Valid = false;
};

using TocConflictsTest = SessionFixture;

// The hook copies the two trees, the title and the updating flag at the moment it runs, and
// returns false so that nothing is applied.
TEST_F(TocConflictsTest, TheDialogShowsTheMovedRowAtBothPlacesWhileTheSessionStaysUpdating)
{
    ConflictSession conflict;
    ASSERT_TRUE(conflict.Valid);
    QString local;
    QString main;
    QString title;
    bool updating = false;
    conflict.Session.ConflictStep.OnResolve = [&](TTocConflicts& AConflicts) {
        local = Rows(*AConflicts.Tree1.Root());
        main = Rows(*AConflicts.Tree2.Root());
        title = AConflicts.Title();
        updating = conflict.Session.IsUpdating();
        return false;
    };

    conflict.Session.UpdateSide(1);

    EXPECT_EQ(local.toStdString(), "1001 1002(1003 1004 1005) 1006(_) 1008 1009");
    EXPECT_EQ(main.toStdString(), "1001 1002(1003 1004 _) 1006(1005) 1008 1009");
    EXPECT_EQ(title, QStringLiteral("Table of Contents"));
    // The dialog runs while the session is still updating, and the flag is cleared only once
    // UpdateSide returns.
    EXPECT_TRUE(updating);
    EXPECT_FALSE(conflict.Session.IsUpdating());
}

TEST_F(TocConflictsTest, TheAnswerDecidesWhichStructureTheProjectKeeps)
{
    // dialog says whether a hook is installed at all; dialogShown is whether it is expected to be
    // called, which is false in the last case because nothing local competes with the disk
    // version.
    const struct
    {
        const char* name;
        bool localMove;
        bool dialog;
        bool restoreAll;
        bool ok;
        const char* structure;
        const char* movedBelow;
        bool dialogShown;
    } cases[] = {
        {"restore all and OK", true, true, true, true, kMain, "1006", true},
        {"OK keeps the local move", true, true, false, true, kLocal, "1002", true},
        {"Cancel keeps the project as it was", true, true, true, false, kLocal, "1002", true},
        {"no dialog counts as Cancel", true, false, false, false, kLocal, "1002", false},
        {"without local changes the disk version is taken unasked", false, true, false, false, kMain, "1006",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConflictSession conflict(c.localMove);
        ASSERT_TRUE(conflict.Valid);
        bool shown = false;
        if (c.dialog) {
            // The hook captures c by reference, which is safe only because it runs inside
            // UpdateSide during the same iteration.
            conflict.Session.ConflictStep.OnResolve = [&c, &shown](TTocConflicts& AConflicts) {
                shown = true;
                // RestoreAll alone changes only the dialog's trees; ApplyLocalTree is called only
                // when the answer is OK, and returning false discards any restore.
                if (c.restoreAll)
                    AConflicts.RestoreAll();
                if (c.ok)
                    AConflicts.ApplyLocalTree();
                return c.ok;
            };
        }

        conflict.Session.UpdateSide(1);

        EXPECT_EQ(shown, c.dialogShown);
        EXPECT_EQ(Structure(conflict.TOC()).toStdString(), c.structure);
        // Whatever the answer, the temporary table of contents must be released once UpdateSide
        // returns.
        EXPECT_EQ(conflict.Session.GetDAL(1)->Project().TempTOC(), nullptr);
        // The compare tree for side 1 is searched by ID, and the parent of the node found shows
        // where 1005 ended up.
        const TCompareNode* moved =
            conflict.Session.GetNodeID(conflict.Session.rootTOC, QStringLiteral("1005"), 1);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->Parent()->Data.ID.toStdString(), c.movedBelow);
    }
}

// After "restore all" and OK, the table is saved and the translation is reopened from disk, so the
// checks read the file and not the session's memory.
TEST_F(TocConflictsTest, TheRestoredTableIsSavedWithEveryItem)
{
    ConflictSession conflict;
    ASSERT_TRUE(conflict.Valid);
    conflict.Session.ConflictStep.OnResolve = [](TTocConflicts& AConflicts) {
        AConflicts.RestoreAll();
        AConflicts.ApplyLocalTree();
        return true;
    };
    conflict.Session.UpdateSide(1);
    ASSERT_TRUE(conflict.Session.InternalSave(1));

    conflict.Session.SetIsUpdating(true);
    ASSERT_TRUE(
        conflict.Session.OpenProject(1, conflict.Demo.ProjectFile(QStringLiteral("manual_de")), false));
    conflict.Session.SetIsUpdating(false);

    EXPECT_EQ(Structure(conflict.TOC()).toStdString(), kMain);
    // The caption of the moved item must still be present after the reopen, which shows that
    // restoring wrote the item itself and not just its position.
    EXPECT_EQ(conflict.TOC().FindID(toc_conflict::kMovedID)->Caption().Value(),
              QStringLiteral("Einstellungen"));
}
