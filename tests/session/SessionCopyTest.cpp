/*
 * Tests copying, deleting and synchronizing entries between the sides of a session opened by
 * SessionFixture. Each test opens demonstration projects, finds compare nodes by ID, and acts on
 * them through Synchronize, CollectSync, DoCopySide, DoDeleteSide or CopyNodes. It then checks the
 * sides' project data, the HTML report or the messages the fixture recorded. Synchronization
 * results are compared with a golden report file. The progress hook and the file system faults are
 * global, so each test that sets one restores it before its checks end.
 */
#include "SessionFixture.h"

#include "controls/data/QZProjectDataInfos.h"
#include "controls/data/QZProjectFilesInfo.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectFileItem.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionEntryCommands.h"
#include "session/SessionEntryCopy.h"
#include "session/SessionSync.h"
#include "tests/support/TestDataInfo.h"

namespace {

// Every coSync part plus coApplyTranslateOnCopy; tests add coOverwrite with operator+ where the
// target's existing values must be replaced.
const TSessionOptions kAllParts{coSyncTOC,         coSyncTopics,          coSyncBaggage,   coSyncStyles,
                                coSyncHelpContext, coSyncConfig,          coSyncVariables, coSyncBuilds,
                                coSyncStatus,      coApplyTranslateOnCopy};

// Searches only the first table of contents of the side's project, so front() needs that project
// to have at least one; tests compare the result with nullptr when the ID is absent.
TQZTopicRef* Item(TSessionModel& ASession, int ASide, qint64 AID)
{
    return ASession.GetDAL(ASide)->Project().TOCList().front()->FindID(AID);
}

} // namespace

// Runs a full overwrite synchronization of the three demonstration projects and compares the
// report with the golden HTML, byte for byte after UTF-8 decoding.
TEST_F(SessionFixture, SynchronizingTheThreePaneDemonstrationGivesTheGoldenReport)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    QString report;
    Synchronize(Session, kAllParts + TSessionOptions{coOverwrite}, report);
    // value_or("") turns a missing golden file into an empty string, so the comparison fails
    // instead of the test crashing.
    const QByteArray golden =
        platform::fs::readFile(QStringLiteral(LINGROVE_TEST_DATA "/session/golden/sync_3pane.html"))
            .value_or("");
    EXPECT_EQ(report, QString::fromUtf8(golden));
    // The protected entry stays, the translation-only topic is gone, the new one is there.
    EXPECT_EQ(Item(Session, 2, 1001)->Caption().Value(), QStringLiteral("Willkommen"));
    EXPECT_EQ(Item(Session, 2, 1009), nullptr);
    EXPECT_NE(Item(Session, 2, 1007), nullptr);
    EXPECT_TRUE(
        Session.GetDAL(2)->Project().FindExistingFile(QStringLiteral("topics/whatsnew.xml"), {qzpftTopic}));
}

// The report must escape caption markup: the left caption of item 1007 is set to raw markup
// characters before the plan is collected.
TEST_F(SessionFixture, TheSyncReportShowsMarkupInCaptionsLiterally)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* node = Session.GetNodeID(Session.rootTOC, QStringLiteral("1007"), -1);
    ASSERT_NE(node, nullptr);
    node->Data.Caption[0] = QStringLiteral("<b>&\"");
    const TSyncPlan plan = CollectSync(Session, kAllParts);
    // Report is a list of lines; the expected line is the item's TOC:1007 link with the caption
    // escaped as entities, and on failure the whole report is printed joined by newlines.
    EXPECT_TRUE(plan.Report.contains(QStringLiteral(
        "<p style=\"margin-left:0em\"><a style=\"\" href=\"TOC:1007\">&lt;b&gt;&amp;&quot;</a></p>")))
        << plan.Report.join(u'\n').toStdString();
}

// Chapter 1002 is deleted on side 1 first, so copying its child 1004 from side 0 has to recreate
// the parent before it can place the child.
TEST_F(SessionFixture, ATocItemGetsItsParentChainAndKeepsItsTranslatedCaption)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* chapter = Session.GetNodeID(Session.rootTOC, QStringLiteral("1002"), 1);
    ASSERT_TRUE(DoDeleteSide(Session, chapter, 1));
    ASSERT_EQ(Item(Session, 1, 1002), nullptr);
    TCompareNode* quickStart = Session.GetNodeID(Session.rootTOC, QStringLiteral("1004"), 0);
    ASSERT_NE(quickStart, nullptr);
    // The options are empty, so the copy does not overwrite, yet the parent is still created from
    // the source.
    EXPECT_TRUE(DoCopySide(Session, quickStart, 0, 1, {}));
    TQZTopicRef* recreated = Item(Session, 1, 1002);
    ASSERT_NE(recreated, nullptr);
    // Before the next sibling that exists on the target, under the first item.
    EXPECT_EQ(recreated->Index(), 1);
    // The caption stays the translated one, not the source's, because the deleted chapter's
    // caption was remembered by the session.
    EXPECT_EQ(recreated->Caption().Value(), QStringLiteral("Erste Schritte"));
    ASSERT_EQ(recreated->Count(), 1);
    EXPECT_EQ(recreated->GetItem(0)->Caption().Value(), QStringLiteral("Schnellstart"));
    // Removes the caption of the deleted chapter that the session remembered in
    // TempDeletedTOCCaptions.
    Session.TempDeletedTOCCaptions.Clear();
}

// Without coOverwrite the target keeps its translated title; with it the source title replaces it.
TEST_F(SessionFixture, CopyingHonoursOverwriteForConfigStringsAndBuilds)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* title = Session.GetNodeID(Session.rootConfig, QStringLiteral("PROJECT.TITLE"), -1);
    DoCopySide(Session, title, 0, 1, {});
    EXPECT_EQ(AdminKey(1, QStringLiteral("TITLE")), QStringLiteral("Harbor Notes Benutzerhandbuch"));
    DoCopySide(Session, title, 0, 1, {coOverwrite});
    EXPECT_EQ(AdminKey(1, QStringLiteral("TITLE")), QStringLiteral("Harbor Notes User Guide"));

    // A source build "ALL" removes the target's own build entry.
    TQZProjectFileItem* entry =
        Session.GetDAL(1)->Project().FindExistingFile(QStringLiteral("topics/intro.xml"), {qzpftTopic});
    ASSERT_NE(entry, nullptr);
    // Gives the target a build of its own, WEB, so the copy has a value to replace with the
    // source's ALL.
    entry->SetBuildOfFileName(QStringLiteral("intro.xml"), QStringLiteral("WEB"));
    TCompareNode* intro = Session.GetNodeID(Session.rootTopics, QStringLiteral("intro"), -1);
    DoCopySide(Session, intro, 0, 1, {coOverwrite});
    EXPECT_EQ(entry->GetBuildOfFileName(QStringLiteral("intro.xml")), QStringLiteral("ALL"));
}

// Deleting a built-in status reports success but keeps it in the target's status list; deleting a
// config string keeps the entry and empties its value.
TEST_F(SessionFixture, DeletingKeepsBuiltInStatesAndEmptiesConfigStrings)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* builtIn = Session.GetNodeID(Session.rootConfig, QStringLiteral("Needs Review"), -1);
    EXPECT_TRUE(DoDeleteSide(Session, builtIn, 1));
    EXPECT_TRUE(Session.GetDAL(1)->Project().TopicStatus().IndexOf(QStringLiteral("Needs Review")) >= 0);

    TCompareNode* title = Session.GetNodeID(Session.rootConfig, QStringLiteral("PROJECT.TITLE"), -1);
    EXPECT_TRUE(DoDeleteSide(Session, title, 1));
    // The caption keeps the "NAME = " form with nothing after the equals sign.
    EXPECT_EQ(title->Data.Caption[1], QStringLiteral("TITLE = "));
    EXPECT_TRUE(AdminKey(1, QStringLiteral("TITLE")).isEmpty());
}

// Draft exists on both sides, so copying it must not add a second Draft to the target, only carry
// the changed colour over.
TEST_F(SessionFixture, CopyingAStatusTheTargetHasChangesItsColourOnly)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* draft = Session.GetNodeID(Session.rootConfig, QStringLiteral("Draft"), -1);
    draft->Data.Datastring[0] = QStringLiteral("#00FF00");
    DoCopySide(Session, draft, 0, 1, {});
    const TQZStringList& states = Session.GetDAL(1)->Project().TopicStatus();
    int drafts = 0;
    for (int index = 0; index < states.Count(); ++index)
        drafts += states[index] == QStringLiteral("Draft") ? 1 : 0;
    EXPECT_EQ(drafts, 1);
    // Reloads only the status items of side 1 so the node's Datastring shows what the project now
    // holds.
    Session.LoadTree(Session.GetDAL(1), 1, TNodeTypes({ntStatusItem}));
    draft = Session.GetNodeID(Session.rootConfig, QStringLiteral("Draft"), 1);
    EXPECT_EQ(draft->Data.Datastring[1], QStringLiteral("#00FF00"));
}

TEST_F(SessionFixture, TheCopyLoopReportsProgressAndStopsWhenCancelled)
{
    Open({"manual_en", "manual_de"});
    QStringList tasks;
    // The first call sees one task and proceeds; the second sees two and sets AProceed to false,
    // so the loop is told to stop at the second item.
    QZShowProgressHook = [&tasks](void*, const QString& ATask, const QString& AInfo, int, bool& AProceed) {
        tasks << ATask + u':' + AInfo;
        AProceed = tasks.size() < 2;
    };
    const std::vector<TCompareNode*> nodes = {
        Session.GetNodeID(Session.rootConfig, QStringLiteral("EDITION"), -1),
        Session.GetNodeID(Session.rootConfig, QStringLiteral("VERSION"), -1)};
    CopyNodes(Session, nodes, 0, 1, {coOverwrite});
    // The hook is global and captures the local list by reference, so it must be cleared before
    // the list goes out of scope.
    QZShowProgressHook = nullptr;
    EXPECT_EQ(tasks, QStringList(
                         {QStringLiteral("Copying items:EDITION"), QStringLiteral("Copying items:VERSION")}));
    EXPECT_NE(Session.GetDAL(1)->Project().Variables().FindItem(QStringLiteral("EDITION")), nullptr);
    EXPECT_EQ(Session.GetDAL(1)->Project().Variables().ValueOf(QStringLiteral("VERSION")),
              QStringLiteral("1.3"));
    // The pane name of side 1 depends on the column count: middle with three columns, right with
    // two.
    EXPECT_EQ(PaneName(1, 3), QStringLiteral("middle"));
    EXPECT_EQ(PaneName(1, 2), QStringLiteral("right"));
}

// A files data info of the target, open before the copy, must be told the file changed after the
// copy writes it.
TEST_F(SessionFixture, AWrittenFileCopyReloadsTheTargetsViewsOfThatFile)
{
    Open({"manual_en", "manual_de"});
    TQZDataAbstractionLayer* target = Session.GetDAL(1);
    TTestHold files(TQZProjectBaseInfo::CreateEx<TQZProjectFilesInfo>(target, dmStructure));
    files.As<TQZProjectFilesInfo>()->SetProjectFileFilter(pffAll);
    // Reads the top level and then each folder so that the file's own data info exists below its
    // folder and can be found.
    files.Info->ReadSubData(nullptr);
    for (TQZDataInfo* folder : files.Info->DataList())
        folder->ReadSubData(nullptr);
    const QString fileName = QStringLiteral("baggage/quickref.pdf");
    TQZProjectFilesInfo* file = FindProjectFilesFileDataInfo(
        target, target->Project().FindExistingFile(fileName, {qzpftBaggage}), fileName);
    ASSERT_NE(file, nullptr);
    TTestHolder holder;
    // The holder records every notification the file's data info sends; nmChanged must be among
    // them after the copy.
    file->RegisterNotify(TQZDataNotify(holder.Handler(), nullptr));

    CopyNodes(Session, {Session.GetNodeID(Session.rootBaggage, QStringLiteral("quickref.pdf"), -1)}, 0, 1,
              {coOverwrite});

    EXPECT_TRUE(holder.Heard.contains(nmChanged));
}

TEST_F(SessionFixture, AFileThatCannotBeWrittenIsListedAndNeverFlagged)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    TCompareNode* install = Node(Session.rootTopics, {"topics\\", "install"});
    // Flags the topic for translation on side 2 first, so the test can show that the failed copy
    // clears the flag.
    ASSERT_TRUE(Session.SetTranslateFlag(true, false, 2, TNodeTypes{ntTopicFile}, install, false));
    const QString reason =
        QStringLiteral("File \"topics/install.xml\" could not be created. Reason: File is write protected.");
    // While fault is alive, writes to the translation's install.xml fail, whatever the copy
    // attempts.
    const platform::fs::ScopedFault fault(ExtractFilePathEx(Project("manual_de")) +
                                              QStringLiteral("topics/install.xml"),
                                          platform::fs::Operation::Write);

    QString failure;
    // The failure text comes back through the out parameter and is also shown as the first
    // recorded message.
    EXPECT_FALSE(DoCopySide(Session, install, 1, 2, {coOverwrite, coApplyTranslateOnCopy}, &failure));
    EXPECT_EQ(failure, reason);
    EXPECT_EQ(Messages.value(0), reason);
    EXPECT_FALSE(install->Data.Translate[2]);

    // The synchronization lists it after the entries and goes on with the rest.
    QString report;
    // The same fault is still active during synchronization, so install.xml fails again.
    Synchronize(Session, kAllParts + TSessionOptions{coOverwrite}, report);
    const QByteArray golden =
        platform::fs::readFile(QStringLiteral(LINGROVE_TEST_DATA "/session/golden/sync_3pane.html"))
            .value_or("");
    // The report is the golden one followed by an Errors section; the failure reason is
    // HTML-escaped inside it.
    EXPECT_EQ(report,
              QString::fromUtf8(golden) +
                  QStringLiteral("\n<h2>Errors:</h2>\n<p>Failed to synchronize <b>install.xml</b>: ") +
                  reason.toHtmlEscaped() + QStringLiteral("</p>"));
    EXPECT_FALSE(Node(Session.rootTopics, {"topics\\", "install"})->Data.Translate[2]);
    // whatsnew.xml exists afterwards, so the synchronization went on past the failed entry.
    EXPECT_TRUE(
        Session.GetDAL(2)->Project().FindExistingFile(QStringLiteral("topics/whatsnew.xml"), {qzpftTopic}));
}
