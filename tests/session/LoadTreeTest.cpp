/*
 * Loads the demonstration projects into a TSessionModel through SessionFixture and checks the
 * compare tree that results. Whole trees are compared with golden printouts, and single nodes are
 * checked for their search path and help context captions, for what remains after closing sides,
 * and for table-of-contents statuses. Further tests cover a side that fails to open, read-only,
 * compressed and locked projects, hover hints, fresh folder listings and file facts from disk
 * after opening, and the size and time a saved table of contents shows.
 */
#include "SessionFixture.h"

#include "core/QZStringList.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "tests/support/TreePrinter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Renders the whole tree with PrintCompareTree into one string for comparison with a golden file.
QString TreeText(const TSessionModel& ASession)
{
    QString text;
    QTextStream out(&text);
    PrintCompareTree(ASession, out);
    // Flushes so that buffered output reaches text before it is returned.
    out.flush();
    return text;
}

} // namespace

TEST_F(SessionFixture, TheDemonstrationSessionsGiveTheirGoldenTrees)
{
    for (const TGoldenSession& test : GoldenSessions()) {
        // Each golden case opens into its own session, so trees of earlier cases cannot leak into
        // the printout.
        TSessionModel session;
        ASSERT_TRUE(OpenGolden(session, test)) << test.Golden;
        EXPECT_EQ(TreeText(session), GoldenTree(QString::fromLatin1(test.Golden))) << test.Golden;
    }
}

TEST_F(SessionFixture, SearchPathCaptionsNumberEveryFolderInThreeCharacters)
{
    Open({"manual_en", "manual_de"});
    TQZDataAbstractionLayer* store = Session.GetDAL(0);
    const QString folder = QFileInfo(Project("manual_en")).path();
    delphi::TStrings& searchPath = store->Project().SearchPath();
    // Replaces the search path with twelve folders, so the numbering crosses into two digits.
    searchPath.Clear();
    for (int index = 1; index <= 11; ++index)
        searchPath.Add(folder + QStringLiteral("/folder%1/").arg(index));
    // The project folder itself becomes entry 12.
    searchPath.Add(folder + u'/');

    // Reloads only the path items of side 0 into the existing tree.
    Session.LoadTree(store, 0, TNodeTypes{ntPathItem});

    const TCompareNode* group = Node(Session.rootConfig, {"Search Path"});
    const auto caption = [&](const char* AFolder) {
        return Node(group, {AFolder})->Data.Caption[0];
    };
    // Each number is right-aligned in three characters before ") ": 1 gives "  1) " and 10 gives "
    // 10) ". The folders appear relative to the project as ".\" with backslashes.
    EXPECT_EQ(caption(".\\folder1\\"), QStringLiteral("  1) .\\folder1\\"));
    EXPECT_EQ(caption(".\\folder9\\"), QStringLiteral("  9) .\\folder9\\"));
    EXPECT_EQ(caption(".\\folder10\\"), QStringLiteral(" 10) .\\folder10\\"));
    EXPECT_EQ(caption(".\\folder11\\"), QStringLiteral(" 11) .\\folder11\\"));
    EXPECT_EQ(caption(".\\"), QStringLiteral(" 12) .\\"));
    // The translation's own folder stays beside them.
    EXPECT_EQ(Node(group, {".\\images\\"})->Data.Caption[1], QStringLiteral("  1) .\\images\\"));
}

TEST_F(SessionFixture, HelpContextsOfOneReferenceInAnyCaseShareANodeOrderedByNumber)
{
    Open({"manual_en", "manual_de"});
    TQZDataAbstractionLayer* store = Session.GetDAL(0);
    TQZStringList& contexts = store->Project().HelpContexts();
    contexts.Clear();
    // Each context number is stored as the object pointer of its list entry.
    contexts.AddObject(QStringLiteral("intro"), reinterpret_cast<void*>(qintptr(20)));
    contexts.AddObject(QStringLiteral("Intro"), reinterpret_cast<void*>(qintptr(10)));
    contexts.AddObject(QStringLiteral("faq"), reinterpret_cast<void*>(qintptr(5)));

    Session.LoadTree(store, 0, TNodeTypes{ntHelpContext});

    const TCompareNode* group = Node(Session.rootConfig, {"Help Context Numbers"});
    const TCompareNode* faq = Session.GetNodeID(group, QStringLiteral("faq"), 0);
    const TCompareNode* intro = Session.GetNodeID(group, QStringLiteral("intro"), 0);
    ASSERT_TRUE(faq && intro);
    EXPECT_EQ(faq->Data.Caption[0], QStringLiteral("faq = 5"));
    // "intro" and "Intro" share one node, and its numbers are listed in ascending order even
    // though they were added as 20 and then 10.
    EXPECT_EQ(intro->Data.Caption[0], QStringLiteral("Intro = 10, 20"));
    // Datastring carries the same text as the caption.
    EXPECT_EQ(intro->Data.Datastring[0], intro->Data.Caption[0]);
}

TEST_F(SessionFixture, ClosingSidesEmptiesTheirSlotsAndTheLastOneClearsTheWholeTree)
{
    Open({"manual_en_v1", "manual_en", "manual_de"});
    const TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    ASSERT_NE(glossary, nullptr);

    // The left side of three goes with the older master; the translation keeps its entries.
    ASSERT_TRUE(Session.InternalClose(1));
    ASSERT_TRUE(Session.InternalClose(0));
    // "whatsnew" existed only on the closed sides, so its node is gone.
    EXPECT_EQ(Node(Session.rootTopics, {"topics\\", "whatsnew"}), nullptr);
    const TCompareNode* install = Node(Session.rootTopics, {"topics\\", "install"});
    ASSERT_NE(install, nullptr);
    // "install" is still present on side 2, its captions for the closed sides are cleared, and the
    // translate flag of side 2 survives.
    EXPECT_TRUE(install->Data.Present(2));
    EXPECT_TRUE(install->Data.Caption[0].isEmpty() && install->Data.Caption[1].isEmpty());
    EXPECT_TRUE(install->Data.Translate[2]);

    ASSERT_TRUE(Session.InternalClose(2));
    // Closing the last side leaves a tree of four nodes.
    EXPECT_EQ(Session.Tree().Count(), 4);
    // Loading a null store into side 2 leaves the table-of-contents root empty.
    Session.LoadTree(nullptr, 2, AllNodeTypes());
    EXPECT_EQ(Session.rootTOC->ChildCount(), 0);
}

TEST_F(SessionFixture, TableOfContentsItemsTakeTheStatusOfTheirTopicOnTheirSide)
{
    Open({"manual_en", "manual_de"});
    const TCompareNode* settings = Session.GetNodeID(Session.rootTOC, QStringLiteral("1005"), 1);
    const TCompareNode* whatsNew = Session.GetNodeID(Session.rootTOC, QStringLiteral("1007"), -1);
    ASSERT_TRUE(settings && whatsNew);
    // The entry takes the status of its topic on side 1 and shows none for side 0.
    EXPECT_EQ(settings->Data.Status[1], QStringLiteral("Draft"));
    EXPECT_TRUE(settings->Data.Status[0].isEmpty());
    EXPECT_EQ(whatsNew->Data.Status[0], QStringLiteral("Under Construction"));
}

TEST_F(SessionFixture, ASideThatCannotOpenIsReportedAndTheOthersFill)
{
    // The column count is set before sides are opened one by one.
    Session.SetColumnCount(2);
    EXPECT_FALSE(Session.OpenProject(0, Demo.Folder() + QStringLiteral("/missing.qzxp"), false));
    EXPECT_TRUE(Session.OpenProject(1, Project("manual_de"), false));

    // The failure is reported once through Messages and names the full path.
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("Cannot load ") + Demo.Folder() + QStringLiteral("/missing.qzxp")});
    // The failed side has no store, yet side 1 still fills the tree.
    EXPECT_EQ(Session.GetDAL(0), nullptr);
    const TCompareNode* glossary = Node(Session.rootTopics, {"topics\\", "glossar"});
    ASSERT_NE(glossary, nullptr);
    EXPECT_TRUE(glossary->Data.Present(1));
}

TEST_F(SessionFixture, TheDemonstrationVariantsOpenCompressedReadOnlyAndLocked)
{
    const QString compressed = Demo.Compressed(QStringLiteral("manual_de"));
    const QString readOnly = Demo.ReadOnly(QStringLiteral("manual_en"));
    ASSERT_FALSE(compressed.isEmpty());
    ASSERT_FALSE(readOnly.isEmpty());
    Session.SetColumnCount(2);
    ASSERT_TRUE(Session.OpenProject(0, readOnly, false));
    ASSERT_TRUE(Session.OpenProject(1, compressed, false));
    // The read-only copy on side 0 cannot be modified, while the compressed one on side 1 can.
    EXPECT_FALSE(Session.CanModify(0));
    EXPECT_TRUE(Session.CanModify(1));
    EXPECT_TRUE(Node(Session.rootTopics, {"topics\\", "glossar"})->Data.Present(1));

    // With the project locked on disk, a separate session opens it. Marking it modified and saving
    // must then fail.
    ASSERT_TRUE(Demo.Lock(QStringLiteral("manual_en")));
    TSessionModel locked;
    locked.SetColumnCount(2);
    ASSERT_TRUE(locked.OpenProject(0, Project("manual_en"), false));
    locked.GetDAL(0)->ProjectModify(true);
    EXPECT_FALSE(locked.InternalSave(0));
}

TEST_F(SessionFixture, HintsDescribeTheEntryOfTheColumnsSide)
{
    Open({"manual_en", "manual_de"});
    // The hint for the Normal style below expects this shortcut to read "Ctrl+Shift+1".
    Session.GetDAL(1)->Project().Styles().GetItem(0)->SetShortCut(0x4000 | 0x2000 | '1');
    struct Case
    {
        const TCompareNode* Node;
        int Column;
        QStringList Lines;
    };
    // Each case gives a node, a column and the expected hint lines, which are joined with CRLF.
    // For the same node, column 10 gives the translation text and column 6 the file facts.
    const Case cases[] = {
        {Node(Session.rootTopics, {"topics\\", "settings"}), 10, {"Translation required"}},
        {Node(Session.rootTopics, {"topics\\", "settings"}),
         6,
         {"settings.xml", "Modified: 10.06.2024 16:45:00", "Size: 749 bytes", "Builds: ALL",
          "Status: Draft"}},
        {Session.GetNodeID(Session.rootTOC, QStringLiteral("1003"), 0),
         0,
         {"ID: 1003", "Modified: 03.06.2024", "Builds: ", "Status: ", "Refers to: install"}},
        {Node(Session.rootConfig, {"Text Styles", "Normal"}),
         6,
         {"Normal", "Parent Style: ", "Shortcut: Ctrl+Shift+1",
          "screen: margin-top:4px; margin-bottom:4px;\r\nscreen: font-family:Arial; font-size:10pt; "
          "color:#000000;"}},
        {Node(Session.rootConfig, {"Variables", "EDITION"}), 0, {"EDITION = Professional = Professional"}},
        {Node(Session.rootConfig, {"Variables", "EDITION"}), 6, {}},
        {Session.rootBaggage, 6, {"Baggage Files"}},
    };
    for (const Case& test : cases) {
        ASSERT_NE(test.Node, nullptr);
        EXPECT_EQ(Session.GetHint(*test.Node, test.Column), test.Lines.join(QStringLiteral("\r\n")))
            << test.Node->Data.ID.toStdString() << " column " << test.Column;
    }
    // While the session is updating, every hint is empty.
    Session.SetIsUpdating(true);
    EXPECT_EQ(Session.GetHint(*cases[0].Node, 10), QString());
}

TEST_F(SessionFixture, AnOpenedSideListsItsFoldersFromTheDiskAgain)
{
    const QString project = Project("manual_de");
    ASSERT_TRUE(Session.OpenProject(1, project, false));
    const QString topics = QFileInfo(project).absolutePath() + QStringLiteral("/topics/");
    // A file written after opening must appear in the listing, so the folder is read again rather
    // than taken from load time.
    ASSERT_TRUE(platform::fs::writeFile(topics + QStringLiteral("added_later.xml"), "<topic/>"));

    TQZStringList listed;
    ASSERT_EQ(Session.GetDAL(1)->FileAccessReadList(QStringLiteral("topics/*.xml"), listed), qzrcOk);
    EXPECT_GE(listed.IndexOf(QStringLiteral("added_later.xml")), 0);
}

TEST_F(SessionFixture, AnOpenedSideTakesTheFactsOfItsFilesFromTheDiskAgain)
{
    const QString project = Project("manual_de");
    ASSERT_TRUE(Session.OpenProject(1, project, false));
    const QString folder = QFileInfo(project).absolutePath() + u'/';

    for (const QString& name : {QStringLiteral("topics/install.xml"), QStringLiteral("baggage/logo.png")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(platform::fs::writeFile(folder + name, "changed"));
        TQZFileProperties properties;
        ASSERT_EQ(Session.GetDAL(1)->FileAccessProperties(name, properties), qzrcOk);
        // "changed" is 7 bytes, so the size comes from the rewritten file, not from what was
        // loaded.
        EXPECT_EQ(properties.FileSize, 7u);
    }
}

TEST_F(SessionFixture, ASavedTableOfContentsShowsItsNewSizeAndTime)
{
    Open({"manual_en", "manual_de"});
    TCompareNode* toc = Session.rootTOC->FirstChild();
    ASSERT_TRUE(toc && toc->Data.NodeType == ntTocFile);
    TCompareNode* item = toc->FirstChild();
    ASSERT_NE(item, nullptr);
    const qint32 oldSize = toc->Data.FileSize[1];
    const double oldTime = toc->Data.FileTime[1];

    // Changes a TOC item's caption on side 1, so saving rewrites the table-of-contents file.
    Session.DoSaveGenericSide(item, 1, {QStringLiteral("Willkommen und Überblick")});
    ASSERT_TRUE(Session.InternalSave(1));
    const std::optional<qint64> written = platform::fs::fileSize(toc->Data.Datastring[1]);
    ASSERT_TRUE(written);
    EXPECT_NE(*written, oldSize);
    // The node's size must equal the size on disk after saving, and its time must move forward.
    EXPECT_EQ(toc->Data.FileSize[1], *written);
    EXPECT_GT(toc->Data.FileTime[1], oldTime);
}
