/*
 * Tests how a project descriptor maps names to files in an in-memory store. It covers creating,
 * finding, renaming and changing the letter case of files, and copying all topic and baggage files
 * into another descriptor. It also covers making new topic IDs, counting and logging duplicate
 * topic IDs, the topic info cache, key lists, the table of contents source and the folder list.
 * Files are added by inserting bytes into store.Files, and project entries with AddEntry; a name
 * only resolves through an entry once both exist. The store's Log and its CanWrite and FailWrite
 * fields let the tests see, and force, store operations.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZHooks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZFileItem.h"

#include <gtest/gtest.h>

namespace {

class DescriptorFiles : public testing::Test
{
protected:
    // The store is declared before the project so that it is built before the descriptor that
    // takes its address, and destroyed after it.
    InMemoryStore store{InMemoryStore::WriteThrough, InMemoryStore::kProjectFile};
    TQZProjectDescriptor project{&store};

    void AddEntry(const QString& AHref, TQZProjectFileType AType)
    {
        project.ProjectFiles().AddFile(AHref, AType);
    }
};

} // namespace

TEST_F(DescriptorFiles, FileGetFindsBackslashNamesAndCreatesUnknownOnes)
{
    // FileGet creates an item for a name it does not know; the lookups below expect backslash and
    // forward-slash spellings to give the same item.
    IQZFile* stored = project.FileGet(QStringLiteral("topics/Intro.xml"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(project.FileGet(QStringLiteral("topics\\Intro.xml")), stored);
    EXPECT_EQ(project.FileGetExisting(QStringLiteral("topics\\Intro.xml")), stored);
    // FileGetExisting never creates, so an unknown name gives null, while FileGet with the same
    // name gives a new item.
    EXPECT_EQ(project.FileGetExisting(QStringLiteral("topics/Other.xml")), nullptr);
    // An empty name gives no item at all.
    EXPECT_EQ(project.FileGet(QString()), nullptr);
    EXPECT_NE(project.FileGet(QStringLiteral("topics/Other.xml")), nullptr);
    // A name that folds beyond ASCII finds its item in any letter case.
    IQZFile* umlaut = project.FileGet(QStringLiteral("topics\\\u00C4rger.xml"));
    // Letter-case folding goes beyond ASCII: "Ärger" and "ärger" find the same item.
    EXPECT_EQ(project.FileGet(QStringLiteral("TOPICS/\u00E4rger.xml")), umlaut);
    EXPECT_EQ(project.FileGetExisting(QStringLiteral("topics/\u00E4RGER.XML")), umlaut);
}

TEST_F(DescriptorFiles, TopicAndBaggageNamesFollowTheirEntriesOrTheDefaultFolders)
{
    store.Files.insert(QStringLiteral("docs/Intro.xml"), "<topic/>");
    AddEntry(QStringLiteral("docs/*.xml"), qzpftTopic);
    AddEntry(QStringLiteral("media/logo.png"), qzpftBaggage);

    EXPECT_EQ(project.TopicIDToFileName(QStringLiteral("Intro")), QStringLiteral("docs/Intro.xml"));
    EXPECT_EQ(project.TopicIDToFileName(QStringLiteral("Missing")), QStringLiteral("topics/Missing.xml"));
    // A baggage name listed by an entry comes back with a backslash separator, while an unlisted
    // one falls back to "baggage/" with a forward slash.
    EXPECT_EQ(project.BaggageFileName(QStringLiteral("logo.png")), QStringLiteral("media\\logo.png"));
    EXPECT_EQ(project.BaggageFileName(QStringLiteral("other.png")), QStringLiteral("baggage/other.png"));
    EXPECT_TRUE(project.TopicExists(QStringLiteral("intro")));
    EXPECT_FALSE(project.TopicExists(QStringLiteral("Missing")));
    EXPECT_TRUE(project.BaggageExists(QStringLiteral("logo.png")));
    // A leading "../" and a query part "?v=1" are expected not to stop the name from being
    // recognised as baggage.
    EXPECT_TRUE(project.IsBaggageFile(QStringLiteral("../media/logo.png?v=1")));
    EXPECT_TRUE(project.ProjectFileExists(QStringLiteral("Intro")));

    IQZFile* topic = project.GetTopicFile(QStringLiteral("Intro"));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->GetFileName(), QStringLiteral("docs/Intro.xml"));
    // Only a topic that exists is expected to allow changing its ID.
    EXPECT_TRUE(project.CanModifyTopicID(QStringLiteral("Intro")));
    EXPECT_FALSE(project.CanModifyTopicID(QStringLiteral("Missing")));
}

TEST_F(DescriptorFiles, FileCreateAsksTheStoreOnlyForNewFiles)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    // With writing turned off, FileCreate still succeeds for a name already in the store, but
    // fails for a new one.
    store.CanWrite = false;
    IQZFile* file = nullptr;
    EXPECT_EQ(project.FileCreate(QStringLiteral("topics/a.xml"), file), qzrcOk);
    EXPECT_EQ(project.FileCreate(QStringLiteral("topics/new.xml"), file), qzrcError);
    store.CanWrite = true;
    EXPECT_EQ(project.FileCreate(QStringLiteral("topics/new.xml"), file), qzrcOk);
    // Once writing is allowed, the returned file is the same item the project then finds by name.
    EXPECT_EQ(file, project.FileGetExisting(QStringLiteral("topics/new.xml")));
}

TEST_F(DescriptorFiles, RenameMovesTheContentAndMarksTheOldNameDeleted)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    IQZFile* file = project.FileGet(QStringLiteral("topics/a.xml"));

    ASSERT_EQ(project.FileRename(QStringLiteral("topics/a.xml"), QStringLiteral("topics/b.xml")), qzrcOk);

    EXPECT_EQ(file->GetFileName(), QStringLiteral("topics/b.xml"));
    // The content moves to the new name in the store, and the old name is deleted exactly once, as
    // the log shows.
    EXPECT_EQ(store.Files.value(QStringLiteral("topics/b.xml")), QByteArray("A"));
    EXPECT_FALSE(store.Files.contains(QStringLiteral("topics/a.xml")));
    EXPECT_EQ(store.Log.filter(QStringLiteral("delete ")),
              QStringList{QStringLiteral("delete topics/a.xml")});
    // The topic ID count follows the rename: the old file name drops to 0, and the new one counts
    // 1 whatever its letter case.
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("a.xml")), 0);
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("B.XML")), 1);

    const int itemsBefore = project.Environment().FileCount();
    // The rename leaves behind one item for the deleted name; clearing the delete entries drops
    // exactly that one, and the renamed file is still found under its new name.
    project.ClearDeleteFileEntries();
    EXPECT_EQ(project.Environment().FileCount(), itemsBefore - 1);
    EXPECT_EQ(project.FileGetExisting(QStringLiteral("topics/b.xml")), file);
}

TEST_F(DescriptorFiles, ARenameThatWouldLoseTheContentFailsAndKeepsTheBuild)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    TQZProjectFileItem* entry =
        project.ProjectFiles().FindMatchingFile(QStringLiteral("topics/a.xml"), {qzpftTopic});
    ASSERT_NE(entry, nullptr);
    // The build is set for the file name only, without its folder, on the entry that matches the
    // file.
    entry->SetBuildOfFileName(QStringLiteral("a.xml"), QStringLiteral("PDF"));
    IQZFile* file = project.FileGet(QStringLiteral("topics/a.xml"));
    // The content is removed from the store after the item exists, so the rename has nothing to
    // move.
    store.Files.remove(QStringLiteral("topics/a.xml"));

    // The failed rename is expected to leave the item's name and its build unchanged and to delete
    // nothing.
    EXPECT_EQ(project.FileRename(QStringLiteral("topics/a.xml"), QStringLiteral("topics/b.xml")), qzrcError);

    EXPECT_EQ(file->GetFileName(), QStringLiteral("topics/a.xml"));
    EXPECT_EQ(entry->GetBuildOfFileName(QStringLiteral("a.xml")), QStringLiteral("PDF"));
    EXPECT_TRUE(store.Log.filter(QStringLiteral("delete ")).isEmpty());
}

TEST_F(DescriptorFiles, RenameCarriesTheBuildToTheNewName)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    TQZProjectFileItem* entry =
        project.ProjectFiles().FindMatchingFile(QStringLiteral("topics/a.xml"), {qzpftTopic});
    ASSERT_NE(entry, nullptr);
    entry->SetBuildOfFileName(QStringLiteral("a.xml"), QStringLiteral("PDF"));
    project.FileGet(QStringLiteral("topics/a.xml"));

    ASSERT_EQ(project.FileRename(QStringLiteral("topics/a.xml"), QStringLiteral("topics/b.xml")), qzrcOk);

    // The build set under "a.xml" is now found under "b.xml" and no longer under the old name.
    EXPECT_EQ(entry->GetBuildOfFileName(QStringLiteral("b.xml")), QStringLiteral("PDF"));
    EXPECT_NE(entry->GetBuildOfFileName(QStringLiteral("a.xml")), QStringLiteral("PDF"));
}

TEST_F(DescriptorFiles, RenameToALetterCaseVariantKeepsTheFile)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    IQZFile* file = project.FileGet(QStringLiteral("topics/a.xml"));

    // The new name differs from the old one only in letter case.
    ASSERT_EQ(project.FileRename(QStringLiteral("topics/a.xml"), QStringLiteral("topics/A.xml")), qzrcOk);

    // The stored file keeps its name: the file system resolves letter case.
    EXPECT_EQ(file->GetFileName(), QStringLiteral("topics/A.xml"));
    EXPECT_EQ(project.FileGetExisting(QStringLiteral("topics/A.xml")), file);
    // The item is renamed in place: there is still one item, the store key is unchanged, and
    // nothing is deleted.
    EXPECT_EQ(project.Environment().FileCount(), 1);
    EXPECT_EQ(store.Files.value(QStringLiteral("topics/a.xml")), QByteArray("A"));
    EXPECT_TRUE(store.Log.filter(QStringLiteral("delete ")).isEmpty());
}

TEST_F(DescriptorFiles, RenameOfTheSameOrAnUnknownName)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    project.FileGet(QStringLiteral("topics/a.xml"));
    // Renaming a file to its own name succeeds, while renaming an unknown name fails; the store
    // content stays as it was in both cases.
    EXPECT_EQ(project.FileRename(QStringLiteral("topics/a.xml"), QStringLiteral("topics/a.xml")), qzrcOk);
    EXPECT_EQ(project.FileRename(QStringLiteral("topics/none.xml"), QStringLiteral("topics/b.xml")),
              qzrcError);
    EXPECT_EQ(store.Files.keys(), QStringList{QStringLiteral("topics/a.xml")});
}

TEST_F(DescriptorFiles, SetCaseRenamesOnlyWhenTheLetterCaseDiffers)
{
    store.Files.insert(QStringLiteral("topics/intro.xml"), "I");
    IQZFile* file = project.FileGet(QStringLiteral("topics/intro.xml"));

    // The name given differs only in letter case and uses a backslash; the item takes the new case
    // and the stored name uses a forward slash.
    EXPECT_EQ(project.FileSetCase(QStringLiteral("topics\\Intro.xml")), qzrcOk);
    EXPECT_EQ(file->GetFileName(), QStringLiteral("topics/Intro.xml"));
    // When the case already matches, or when the file is unknown, the call is expected to return
    // qzrcError.
    EXPECT_EQ(project.FileSetCase(QStringLiteral("topics/Intro.xml")), qzrcError);
    EXPECT_EQ(project.FileSetCase(QStringLiteral("topics/Other.xml")), qzrcError);
}

TEST_F(DescriptorFiles, CopyFilesToWritesEveryTopicAndBaggageFileIntoTheOtherStore)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    store.Files.insert(QStringLiteral("topics/b.xml"), "B");
    store.Files.insert(QStringLiteral("media/logo.png"), "PNG");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    AddEntry(QStringLiteral("media/logo.png"), qzpftBaggage);
    InMemoryStore destStore{InMemoryStore::WriteThrough, InMemoryStore::kProjectFile};
    TQZProjectDescriptor dest(&destStore);
    QList<int> progress;

    // Three files are copied (a.xml and b.xml through the wildcard entry, and logo.png), so count
    // is always 3.
    const TQZResultCode result = project.CopyFilesTo(dest, [&](int index, int count) {
        EXPECT_EQ(count, 3);
        progress << index;
    });

    EXPECT_EQ(result, qzrcOk);
    EXPECT_EQ(destStore.Files, store.Files);
    // The test expects four progress calls with the indexes 0, 0, 1, 2 for the three files.
    EXPECT_EQ(progress, (QList<int>{0, 0, 1, 2}));
}

TEST_F(DescriptorFiles, CopyFilesToReportsFailedWritesAfterVisitingEveryFile)
{
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    store.Files.insert(QStringLiteral("topics/b.xml"), "B");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    InMemoryStore destStore{InMemoryStore::WriteThrough, InMemoryStore::kProjectFile};
    // Every write to the destination fails.
    destStore.FailWrite = {QStringLiteral("topics/a.xml"), QStringLiteral("topics/b.xml")};
    TQZProjectDescriptor dest(&destStore);

    // Both writes are still attempted, as the two logged writes show, and the error is reported
    // only at the end.
    EXPECT_EQ(project.CopyFilesTo(dest, [](int, int) {}), qzrcError);
    EXPECT_EQ(destStore.Log.filter(QStringLiteral("write ")).size(), 2);
}

TEST_F(DescriptorFiles, CopyFilesToStopsAtTheFirstUnreadableSource)
{
    // The first entry names a file the store does not hold, so reading it fails before anything is
    // written to the destination.
    AddEntry(QStringLiteral("topics/missing.xml"), qzpftTopic);
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    store.Files.insert(QStringLiteral("topics/a.xml"), "A");
    InMemoryStore destStore{InMemoryStore::WriteThrough, InMemoryStore::kProjectFile};
    TQZProjectDescriptor dest(&destStore);

    EXPECT_EQ(project.CopyFilesTo(dest, [](int, int) {}), qzrcError);
    EXPECT_TRUE(destStore.Log.filter(QStringLiteral("write ")).isEmpty());
}

TEST_F(DescriptorFiles, NewTopicIDsAreNumberedOnCollision)
{
    AddEntry(QStringLiteral("topics/Intro.xml"), qzpftTopic);
    // "Intro" is already used by an entry, so the new ID gets the number 2; with Intro2 also
    // taken, a lower-case request gets "Intro3" in the existing letter case.
    EXPECT_EQ(project.GetNewTopicID(QStringLiteral("Intro")), QStringLiteral("Intro2"));
    AddEntry(QStringLiteral("topics/Intro2.xml"), qzpftTopic);
    EXPECT_EQ(project.GetNewTopicID(QStringLiteral("intro")), QStringLiteral("Intro3"));

    // longID has 30 characters ("A" and 29 "b"); the 33-character request is cut to those same 30,
    // collides with the entry, and becomes "A", 28 "b" and "2", still 30 characters long.
    const QString longID = QStringLiteral("A") + QString(29, u'b');
    AddEntry(QStringLiteral("topics/") + longID + QStringLiteral(".xml"), qzpftTopic);
    EXPECT_EQ(project.GetNewTopicID(longID + QStringLiteral("ccc")),
              QStringLiteral("A") + QString(28, u'b') + "2");
    // A space in the title becomes an underscore.
    EXPECT_EQ(project.GetNewTopicID(QStringLiteral("Fresh title")), QStringLiteral("Fresh_title"));
}

TEST_F(DescriptorFiles, NewTopicIDsStartWithTheProjectsPrefix)
{
    project.Properties().Add(QStringLiteral("project.topicprefix"), qzdkString, QStringLiteral("doc_"));
    // A title of only spaces gives the prefix followed by "Topic".
    EXPECT_EQ(project.GetNewTopicID(QStringLiteral("  ")), QStringLiteral("doc_Topic"));
    AddEntry(QStringLiteral("topics/doc_Intro.xml"), qzpftTopic);
    // The prefix is put before the title, and a collision with doc_Intro is numbered as usual.
    EXPECT_EQ(project.GetNewTopicID(QStringLiteral("Intro")), QStringLiteral("doc_Intro2"));
}

TEST_F(DescriptorFiles, TopicIDCountsIgnoreFoldersAndLetterCase)
{
    // Entries are added through Add and SetFileType, and the counts are loaded explicitly
    // afterwards from these entries.
    for (const auto& [href, type] : {std::pair{QStringLiteral("topics/Intro.xml"), qzpftTopic},
                                     std::pair{QStringLiteral("more/intro.xml"), qzpftTopic},
                                     std::pair{QStringLiteral("media/Intro.xml"), qzpftBaggage},
                                     std::pair{QStringLiteral("topics/\u00DCber.xml"), qzpftTopic},
                                     std::pair{QStringLiteral("more/\u00FCber.xml"), qzpftTopic}})
        project.ProjectFiles().Add(href)->SetFileType(type);
    project.InternalLoadDuplicateFileIDCounts();
    // Counts use only the file name, ignoring the folder and letter case, and only topic entries
    // count: the baggage "media/Intro.xml" is left out, so "Intro.xml" counts 2, not 3.
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("INTRO.xml")), 2);
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("\u00DCBER.XML")), 2);

    // Removing a name that was never counted keeps its count at 0.
    project.RemoveTopicIDForCount(QStringLiteral("never.xml"));
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("never.xml")), 0);
    // The folder part, here written with a backslash, is dropped before counting.
    project.AddTopicIDForCount(QStringLiteral("topics\\never.xml"));
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("never.xml")), 1);
    // Changing a name moves one count from the old name to the new one: intro.xml goes from 2 to 1
    // and never.xml from 1 to 2.
    project.ChangeTopicIDForCount(QStringLiteral("intro.xml"), QStringLiteral("never.xml"));
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("intro.xml")), 1);
    EXPECT_EQ(project.GetCountOfTopicID(QStringLiteral("never.xml")), 2);
}

TEST_F(DescriptorFiles, DuplicateTopicIDsAreCountedAndLogged)
{
    for (const QString& href : {QStringLiteral("topics/Intro.xml"), QStringLiteral("more/intro.xml"),
                                QStringLiteral("topics/Other.xml")})
        project.ProjectFiles().Add(href)->SetFileType(qzpftTopic);
    QStringList logged;
    // The global log hook is saved, replaced to capture messages as "kind text", and restored
    // right after the check.
    const TQZLogMessageHook savedHook = QZLogMessageHook;
    QZLogMessageHook = [&](void*, int AKind, const QString& AText, quint8, quint8) {
        logged << QString::number(AKind) + " " + AText;
    };
    project.InternalCheckDuplicateFileIDs();
    QZLogMessageHook = savedHook;

    // Only "Intro", which appears twice across folders and in different letter case, is logged,
    // with kind 2000.
    EXPECT_EQ(logged,
              QStringList{QStringLiteral("2000 TopicID \"Intro\" exists 2 times. This can affect the topic "
                                         "status and the export mechanisms.")});
    // HasTopicIDDuplicates returns the number of topics with that ID, and 0 for an ID that is not
    // used.
    EXPECT_EQ(project.HasTopicIDDuplicates(QStringLiteral("INTRO")), 2);
    EXPECT_EQ(project.HasTopicIDDuplicates(QStringLiteral("Other")), 1);
    EXPECT_EQ(project.HasTopicIDDuplicates(QStringLiteral("None")), 0);

    // The test expects the count to stay 2 after the first temporary removal, to drop to 1 after
    // the second, and to return to 2 when the temporary table is rebuilt; removing an unknown ID
    // is harmless.
    project.TempRemoveTopicIDFromDuplicates(QStringLiteral("Intro"));
    EXPECT_EQ(project.TempHasTopicIDDuplicates(QStringLiteral("Intro")), 2);
    project.TempRemoveTopicIDFromDuplicates(QStringLiteral("Intro"));
    project.TempRemoveTopicIDFromDuplicates(QStringLiteral("None"));
    EXPECT_EQ(project.TempHasTopicIDDuplicates(QStringLiteral("Intro")), 1);
    project.TempBuildTopicIDDuplicates();
    EXPECT_EQ(project.TempHasTopicIDDuplicates(QStringLiteral("Intro")), 2);
}

TEST_F(DescriptorFiles, TopicInformationIsFoundByFileNameAndDroppedByTopicID)
{
    // The lookup by file name ignores the backslash and the upper-case extension, and the topic
    // name is the file name without folder or extension.
    TQZTopicInfoCacheEntry* entry =
        project.GetTopicInfoByFileName(QStringLiteral("topics\\Intro.XML"), false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->TopicName(), QStringLiteral("Intro"));
    EXPECT_EQ(project.GetTopicInfoByTopicID(QStringLiteral("Intro"), false), entry);

    project.ClearTopicInfoByTopicID(QStringLiteral("Intro"));
    // Clearing by topic ID removes the entry from the cache itself, not just from a lookup.
    EXPECT_EQ(project.TopicInfoCache().FindEntry(QStringLiteral("Intro"), &project), nullptr);
}

TEST_F(DescriptorFiles, KeyListsHoldEachNameOnceAndFileCountsSumTheEntries)
{
    store.Files.insert(QStringLiteral("topics/Other.xml"), "O");
    store.Files.insert(QStringLiteral("topics/Intro.xml"), "I");
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    project.ProjectFiles().Add(QStringLiteral("more/Intro.xml"))->SetFileType(qzpftTopic);
    AddEntry(QStringLiteral("media/logo.png"), qzpftBaggage);

    delphi::TStringList keys;
    // A stale line is put in first to show that the list is replaced, not appended to.
    keys.Add(QStringLiteral("replaced"));
    project.AssignKeyList2W(keys, {qzpftTopic});
    // "Intro" exists in two folders but is listed once, the names are sorted, and baggage is left
    // out.
    EXPECT_EQ(keys.Text(), QStringLiteral("Intro\r\nOther\r\n"));
    // The file count adds up all entries: two files from the wildcard entry, more/Intro.xml and
    // logo.png.
    EXPECT_EQ(project.GetFileCount(), 4);
}

TEST_F(DescriptorFiles, TheTableOfContentsSourceMadeOnDemandHasItsFile)
{
    TQZXMLSource* toc = project.GetTOCXMLSource();

    // The source is made on the first call and the same one is returned afterwards.
    EXPECT_EQ(project.GetTOCXMLSource(), toc);
    ASSERT_NE(toc->SourceFile(), nullptr);
    EXPECT_EQ(toc->SourceFile()->GetFileName(), QStringLiteral("Maps/table_of_contents.xml"));
    EXPECT_TRUE(toc->CanModify());
}

TEST_F(DescriptorFiles, ThePathListNamesTheProjectSourceAndEntryFolders)
{
    // The table of contents source is made first so that its folder "Maps" appears in the list.
    project.GetTOCXMLSource();
    AddEntry(QStringLiteral("topics/*.xml"), qzpftTopic);
    AddEntry(QStringLiteral("media/sub/logo.png"), qzpftBaggage);
    AddEntry(QStringLiteral("topics/Intro.xml"), qzpftTopic);

    // The expected list starts with the project folder and then names each folder once, in sorted
    // order, with a backslash at the end; the two topics entries add only one "topics" line.
    EXPECT_EQ(project.GetPathList(),
              QStringLiteral("/work/project/\r\n/work/project/Maps\\\r\n"
                             "/work/project/media\\sub\\\r\n/work/project/topics\\\r\n"));
    // A descriptor made without a store gives an empty list.
    EXPECT_TRUE(TQZProjectDescriptor().GetPathList().isEmpty());
}
