/*
 * Tests TQZXMLSource trees inside a TQZXMLSourceEnvironment: child sources found by name, modified
 * tracking and hub notifications, update counting, writing through an exporter into parent, child
 * and file, and the file indexes kept per source and across the environment. The fixture routes
 * the main source's file access to an in-memory store. Its HubNotifications list records each
 * notification a test causes.
 */
#include "tests/support/InMemoryStore.h"

#include "core/delphi/StringList.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <gtest/gtest.h>

namespace {

class QZXMLSourceTest : public ::testing::Test
{
protected:
    // Only the main source's file access is set; children made from it see the same callbacks.
    QZXMLSourceTest() { store.ApplyAccessMethods(main().FileAccess()); }

    TQZXMLSource& main() { return *environment.MainXMLSource(); }

    InMemoryStore store;
    TQZXMLSourceEnvironment environment{"project"};
};

} // namespace

// Asking for an existing child in other letter case returns that child without adding one. It also
// passes on the parent's read-only state and the file access changed after the child was made.
TEST_F(QZXMLSourceTest, AChildFoundIgnoringCaseTakesTheParentsStateAgain)
{
    TQZXMLSource* child = main().NewXMLSource("Maps/toc.xml", "toc.xml", "Maps/");
    EXPECT_EQ(child->OwnerXMLSource(), &main());
    EXPECT_EQ(child->Environment(), &environment);
    main().SetReadOnlyState(true);
    main().FileAccess().SetOnFileAccessExists([](const QString&) { return true; });
    EXPECT_EQ(main().NewXMLSource("MAPS/TOC.XML"), child);
    EXPECT_EQ(main().Count(), 1);
    EXPECT_TRUE(child->ReadOnly());
    EXPECT_TRUE(child->FileAccess().AccessExists("anything"));
    EXPECT_EQ(main().FindItemRecursive("maps/TOC.xml"), child);
    // An unknown name gives -1 rather than an error.
    EXPECT_EQ(main().FindItemIndex("other"), -1);
}

// Turning modified on sends qzntModifyChanged and qzntXMLSourceChanged, and setting it on again
// sends only another qzntXMLSourceChanged.
TEST_F(QZXMLSourceTest, ModifiedReportsItsChangesAndTheSourceChanges)
{
    main().SetModified(true);
    main().SetModified(true);
    EXPECT_EQ(store.HubNotifications,
              QList<TQZNotificationType>({qzntModifyChanged, qzntXMLSourceChanged, qzntXMLSourceChanged}));

    // Turning it off sends only qzntModifyChanged. Between BeginUpdate and EndUpdate the
    // source-changed notices are dropped, and EndUpdate does not send them later.
    store.HubNotifications.clear();
    main().SetModified(false);
    main().BeginUpdate();
    main().SetModified(true);
    main().SetModified(true);
    main().EndUpdate();
    EXPECT_EQ(store.HubNotifications, QList<TQZNotificationType>({qzntModifyChanged, qzntModifyChanged}));
}

// A read-only source, and every source while the main one is in qzxsRereadProject, ignores
// SetModified and sends nothing.
TEST_F(QZXMLSourceTest, ReadOnlyOrRereadingSourcesRecordNothing)
{
    TQZXMLSource* child = main().NewXMLSource("a.xml");
    child->SetReadOnlyState(true);
    child->SetModified(true);
    main().SetStates({qzxsRereadProject});
    main().SetModified(true);
    EXPECT_FALSE(child->Modified());
    EXPECT_FALSE(main().Modified());
    EXPECT_TRUE(store.HubNotifications.isEmpty());
}

// BeginUpdate reaches the whole tree, and a child made during an update starts in it. EndUpdate
// ends it everywhere.
TEST_F(QZXMLSourceTest, UpdateCountsReachEveryDescendant)
{
    TQZXMLSource* child = main().NewXMLSource("a.xml");
    main().BeginUpdate();
    TQZXMLSource* late = child->NewXMLSource("b.xml");
    EXPECT_TRUE(late->IsUpdating());
    main().EndUpdate();
    EXPECT_FALSE(child->IsUpdating());
    EXPECT_FALSE(late->IsUpdating());
    // This EndUpdate has nothing open, and it must not push the count below zero: one BeginUpdate
    // afterwards already makes the late child updating.
    main().EndUpdate();
    main().BeginUpdate();
    EXPECT_TRUE(late->IsUpdating());
}

// The writer's open element must be one of the expected ones, and the error lists every
// alternative. 0 skips the check, the call marks the source in use, and a null source is rejected.
TEST_F(QZXMLSourceTest, ProcessingTheSameSourceChecksTheOpenElement)
{
    main().SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
    main().XMLWriter()->AddHtmlTag(xe::Config, {});
    try {
        QZProcessXMLSource(&main(), &main(), xe::Helpproject);
        FAIL() << "no exception";
    } catch (const EQZXMLSourceException& e) {
        EXPECT_EQ(e.Message(), "unexpected type of node <config>! Expected: <helpproject>");
    }
    try {
        QZProcessXMLSource(&main(), &main(), std::vector<quint32>{xe::Helpproject, xe::Map});
        FAIL() << "no exception";
    } catch (const EQZXMLSourceException& e) {
        EXPECT_EQ(e.Message(), "unexpected type of node <config>! Expected: <helpproject or map>");
    }
    EXPECT_NO_THROW(QZProcessXMLSource(&main(), &main(), xe::Config));
    EXPECT_NO_THROW(QZProcessXMLSource(&main(), &main(), 0u));
    EXPECT_TRUE(main().InUse());
    try {
        QZProcessXMLSource(&main(), nullptr, 0u);
        FAIL() << "no exception";
    } catch (const EQZXMLSourceException& e) {
        EXPECT_EQ(e.Message(), "Internal error in QZProcessXMLSource: XMLSource is not assigned.");
    }
}

// Processing a child writes its xi:include into the parent only on the first call. The child's own
// writer collects both groups, and its first element carries the XInclude namespace.
TEST_F(QZXMLSourceTest, AChildSourceIsIncludedOnceWhereItsFirstPartIsWritten)
{
    TQZXMLSource* config = main().NewXMLSource("config.xml", "config.xml", "");
    main().SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
    main().XMLWriter()->AddHtmlTag(xe::Helpproject, {});
    for (const QString& group : {QStringLiteral("A"), QStringLiteral("B")}) {
        QZProcessXMLSource(&main(), config, 0u);
        config->XMLWriter()->AddHtmlTagClose(xe::ConfigGroup, {MakeAttribute(xa::Name, group)}, {});
    }
    main().XMLWriter()->CloseHtmlTag(xe::Helpproject);
    EXPECT_EQ(main().XML(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<helpproject>\r\n"
                            "  <xi:include parse=\"xml\" href=\"config.xml\"/>\r\n</helpproject>");
    EXPECT_EQ(config->XML(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<config-group xmlns:xi=\"http://www.w3.org/2001/XInclude\" name=\"A\"/>\r\n"
                             "<config-group name=\"B\"/>");
    EXPECT_TRUE(config->InUse());
}

// ProcessXMLSource writes each modified source to its file with a UTF-8 byte order mark, commits
// it and clears modified. The file of the source whose node was cleared ends up qzfsDeleted.
TEST_F(QZXMLSourceTest, ModifiedSourcesAreWrittenToTheirFilesAndCommitted)
{
    store.Files.insert("project.qzxp", "old");
    main().SetFileName("project.qzxp");
    // Gives the main source a file item under its own file name, which is where its XML is
    // written.
    main().NewFile("project.qzxp");
    TQZXMLSource* gone = main().NewXMLSourceAndFile("gone.xml", "gone.xml", "");
    EXPECT_EQ(environment.FindFile("gone.xml")->XMLSource(), gone);
    EXPECT_EQ(gone->WriteXMLToFile(false, true), qzrcOk); // no exporter: only the mark
    main().SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
    main().XMLWriter()->AddHtmlTagClose(xe::Helpproject, {}, {});
    main().SetModified(true);
    gone->SetModified(true);
    gone->ClearXMLNode(false);

    EXPECT_EQ(main().ProcessXMLSource(true, true, true), qzrcOk);
    EXPECT_EQ(store.Files.value("project.qzxp"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<helpproject/>");
    EXPECT_FALSE(main().Modified());
    EXPECT_EQ(environment.FindFile("gone.xml")->GetFileStatus(), qzfsDeleted);

    TQZXMLSource* loose = main().NewXMLSource("loose.xml", "loose.xml", "");
    // A source made without a file item has nothing to write to and answers qzrcError.
    EXPECT_EQ(loose->WriteXMLToFile(false, true), qzrcError);
}

// When the write fails, the source stays modified so it is written again later, and its file item
// is not marked modified.
TEST_F(QZXMLSourceTest, AFailedWriteKeepsTheSourceModified)
{
    main().SetFileName("project.qzxp");
    main().NewFile("project.qzxp");
    main().SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
    main().SetModified(true);
    store.FailWrite.insert("project.qzxp");
    EXPECT_EQ(main().WriteXMLToFile(true, true), qzrcError);
    EXPECT_TRUE(main().Modified());
    EXPECT_FALSE(main().SourceFile()->GetModified());
}

// Only modified items that have a name are listed, after the base path and with slashes turned
// into backslashes. GetModifiedCount also counts the unnamed modified item.
TEST_F(QZXMLSourceTest, ModifiedFileListUsesBackslashes)
{
    store.Files.insert("topics/a.xml", "a");
    main().NewFile("topics/a.xml")->SetModified(true);
    main().NewFile("topics/b.xml");
    main().NewFile("")->SetModified(true);
    delphi::TStringList list;
    environment.GetModifiedFileList(list, "C:\\work\\");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), "C:\\work\\topics\\a.xml");
    EXPECT_EQ(environment.GetModifiedCount(), 2);
}

// Removing a name through the environment drops it from the global index and from the main source.
// Clear empties every list and points the config source back at the main source.
TEST_F(QZXMLSourceTest, RemovingAndClearingKeepTheGlobalListFreeOfFreedItems)
{
    TQZXMLSource* child = main().NewXMLSource("a.xml");
    child->NewFile("topics/x.xml");
    main().NewFile("topics/x.xml");
    environment.SetConfigSource(child);
    // The main source's item is found, although the child added an item of the same name first.
    EXPECT_EQ(main().FindFileXMLSource("topics/x.xml"), &main());
    environment.RemoveFile("topics/x.xml");
    EXPECT_EQ(environment.FindFile("topics/x.xml"), nullptr);
    EXPECT_EQ(main().FindFileXMLSource("topics/x.xml"), nullptr);

    child->NewFile("topics/y.xml");
    environment.Clear();
    EXPECT_EQ(environment.FindFile("topics/y.xml"), nullptr);
    EXPECT_EQ(environment.FileCount(), 0);
    EXPECT_EQ(environment.ConfigSource(), &main());
}

// The first item of a name keeps the global entry; clearing a list takes only its own items.
TEST_F(QZXMLSourceTest, ClearingOneSourceLeavesTheItemsOfTheOthersIndexed)
{
    TQZXMLSource* child = main().NewXMLSource("a.xml");
    TQZFileItem* first = main().NewFile("topics/\u00C4.xml");
    TQZFileItem* shadowed = child->NewFile("Topics/\u00E4.XML");
    TQZFileItem* own = child->NewFile("topics/own.xml");
    TQZFileItem* last = main().NewFile("topics/last.xml");
    // The global index keeps the first item registered under a folded name, so the child's item
    // with the same folded name is reached only through the child.
    EXPECT_EQ(environment.FindFile("TOPICS/\u00E4.xml"), first);
    EXPECT_EQ(child->FindFile("topics/\u00C4.xml"), shadowed);
    EXPECT_EQ(child->FindFile("TOPICS/OWN.XML"), own);

    // Clearing the child's list removes only the child's own items from the global index; the main
    // source's items stay indexed and in their order.
    child->Files().Clear();
    EXPECT_EQ(child->FileCount(), 0);
    EXPECT_EQ(child->FindFile("topics/own.xml"), nullptr);
    EXPECT_EQ(environment.FindFile("topics/own.xml"), nullptr);
    EXPECT_EQ(environment.FindFile("topics/\u00C4.xml"), first);
    EXPECT_EQ(environment.FindFile("topics/last.xml"), last);
    ASSERT_EQ(environment.FileCount(), 2);
    EXPECT_EQ(environment.Files(0), first);
    EXPECT_EQ(environment.Files(1), last);
}

// Extract passes ownership to the caller and detaches the item from its source and both indexes.
// SetItems puts it back in place of another item, which leaves the indexes, and attaches it again.
TEST_F(QZXMLSourceTest, AnExtractedItemBelongsToTheCallerUntilAListTakesItBack)
{
    TQZFileItem* item = main().NewFile("topics/x.xml");
    std::unique_ptr<TQZFileItem> extracted = main().Files().Extract(item);
    ASSERT_EQ(extracted.get(), item);
    EXPECT_EQ(item->XMLSource(), nullptr);
    EXPECT_EQ(environment.FindFile("topics/x.xml"), nullptr);
    EXPECT_EQ(main().FindFile("topics/x.xml"), nullptr);

    const TQZFileItem* replaced = main().NewFile("topics/y.xml");
    main().Files().SetItems(main().Files().IndexOf(replaced), std::move(extracted));
    EXPECT_EQ(item->XMLSource(), &main());
    EXPECT_EQ(environment.FindFile("topics/x.xml"), item);
    EXPECT_EQ(environment.FindFile("topics/y.xml"), nullptr);
}
