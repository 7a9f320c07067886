/*
 * Tests TQZFileItem against an in-memory store that serves the main XML source's file access. It
 * covers letter-case renames, real renames, checksum capture on reads, locking in StartModify,
 * deletion from the per-source and environment-wide indexes, writing and committing, and an item
 * with no source. The fixture registers topics/a.xml in the store, creates its item through the
 * main source and then empties the store's log. store.Log, store.Files and store.Working are what
 * the tests observe, and the store's Fail* sets make a read, rename or write of one path fail.
 */
#include "tests/support/InMemoryStore.h"

#include "core/delphi/MemoryStream.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZHashLittle.h"
#include "project/xml/QZXMLSourceEnvironment.h"
#include "project/xml/QZXmlExceptions.h"

#include <gtest/gtest.h>

namespace {

class QZFileItemTest : public ::testing::Test
{
protected:
    QZFileItemTest()
    {
        // The store's callbacks take over the main source's file access, so every read, write,
        // rename and lock below is served and logged by the store.
        store.ApplyAccessMethods(environment.MainXMLSource()->FileAccess());
        store.Files.insert("topics/a.xml", "<topic/>");
        item = source().NewFile("topics/a.xml");
        // Emptied so that each test compares store.Log only against the operations it causes
        // itself, not those logged while the item was created.
        store.Log.clear();
    }

    TQZXMLSource& source() { return *environment.MainXMLSource(); }

    InMemoryStore store;
    TQZXMLSourceEnvironment environment{"project"};
    // Points into the main source's file list; the fixture never frees it.
    TQZFileItem* item = nullptr;
};

} // namespace

// The second argument is the seed: the same input gives a different value under another seed, and
// an empty string still yields a nonzero hash.
TEST(QZHashLittle, MatchesTheReferenceValues)
{
    EXPECT_EQ(HashLittle("", 0), 0xdeadbeefu);
    EXPECT_EQ(HashLittle("", 0xdeadbeef), 0xbd5b7ddeu);
    EXPECT_EQ(HashLittle("Four score and seven years ago", 0), 0x17770551u);
    EXPECT_EQ(HashLittle("Four score and seven years ago", 1), 0xcd628161u);
}

// A change in letter case alone moves no content: the store logs only a properties update, and
// both the source and the environment still find the item under any casing.
TEST_F(QZFileItemTest, ANewLetterCaseRenamesNothing)
{
    item->SetFileName("Topics/A.xml");
    EXPECT_EQ(item->GetFileName(), "Topics/A.xml");
    EXPECT_EQ(store.Log, QStringList({"properties Topics/A.xml"}));
    EXPECT_EQ(source().FindFile("topics/a.xml"), item);
    EXPECT_EQ(environment.FindFile("TOPICS/A.XML"), item);
}

// This item has no source and no file yet, so naming it records the name and the extracted file
// part without touching the store.
TEST_F(QZFileItemTest, FirstNamingMovesNothing)
{
    TQZFileItem fresh("");
    fresh.SetFileName("topics/new.xml");
    EXPECT_EQ(fresh.GetFileName(), "topics/new.xml");
    EXPECT_EQ(fresh.ExtractedFileName(), "new.xml");
    EXPECT_TRUE(store.Log.isEmpty());
}

// A real rename copies the old content into the working area under the new name, drops the old
// stored entry, marks the item modified and re-keys both indexes.
TEST_F(QZFileItemTest, ARenameTakesTheContentAlong)
{
    item->SetFileName("topics/b.xml");
    EXPECT_EQ(item->GetFileName(), "topics/b.xml");
    EXPECT_EQ(item->ExtractedFileName(), "b.xml");
    EXPECT_TRUE(item->GetModified());
    EXPECT_EQ(store.Working.value("topics/b.xml"), "<topic/>");
    EXPECT_FALSE(store.Files.contains("topics/a.xml"));
    EXPECT_EQ(source().FindFile("topics/b.xml"), item);
    EXPECT_EQ(environment.FindFile("topics/a.xml"), nullptr);
    EXPECT_EQ(environment.FindFile("topics/b.xml"), item);
    EXPECT_TRUE(store.Log.contains("rename topics/a.xml topics/b.xml"));
}

// Runs once with a failing read of the old content and once with a failing rename. Each run must
// throw and leave the name, the modified flag, both indexes and the stored content as they were,
// with nothing written.
TEST_F(QZFileItemTest, AFailedRenameLeavesBothNamesAsTheyWere)
{
    for (QSet<QString>* failure : {&store.FailRead, &store.FailRename}) {
        failure->insert("topics/a.xml");
        EXPECT_THROW(item->SetFileName("topics/b.xml"), EQZXMLSourceException);
        // Emptied before the checks so the next round starts from a store that serves the file
        // again.
        failure->clear();
        EXPECT_EQ(item->GetFileName(), "topics/a.xml");
        EXPECT_FALSE(item->GetModified());
        EXPECT_EQ(environment.FindFile("topics/a.xml"), item);
        EXPECT_EQ(environment.FindFile("topics/b.xml"), nullptr);
        EXPECT_EQ(store.Files.value("topics/a.xml"), "<topic/>");
        EXPECT_FALSE(store.Working.contains("topics/b.xml"));
        // filter keeps the log lines that contain "write", and there must be none even when the
        // read had already succeeded.
        EXPECT_FALSE(store.Log.filter("write").size());
    }
}

// A pass-through read leaves the checksum at 0. Only a virtualized read of an unmodified item
// copies the medium's checksum.
TEST_F(QZFileItemTest, OnlyAnUnmodifiedVirtualizedReadTakesTheChecksum)
{
    const quint32 medium = InMemoryStore::CheckSumOf("<topic/>");
    std::unique_ptr<delphi::TStream> stream;
    EXPECT_EQ(item->GetDataStream(stream, qzrmPassThrough), qzrcOk);
    EXPECT_EQ(item->CheckSum(), 0u);
    EXPECT_EQ(item->GetDataStream(stream, qzrmVirtualized), qzrcOk);
    EXPECT_EQ(item->CheckSum(), medium);

    // While the item is modified, a virtualized read keeps the explicitly set 5 instead of the
    // medium's value.
    item->SetCheckSum(5);
    item->SetModified(true);
    EXPECT_EQ(item->GetDataStream(stream, qzrmVirtualized), qzrcOk);
    EXPECT_EQ(item->CheckSum(), 5u);
    item->SetModified(false); // the medium matches the item again
    EXPECT_EQ(item->CheckSum(), medium);

    // With the read failing, ReadDataStream answers qzrcError and the target keeps its bytes "xy"
    // unchanged.
    store.FailRead.insert("topics/a.xml");
    delphi::TMemoryStream target(QByteArray("xy"));
    target.SetPosition(1);
    EXPECT_EQ(item->ReadDataStream(target, qzrmVirtualized), qzrcError);
    EXPECT_EQ(target.Memory(), "xy");
    store.FailRead.clear();
    // On success the content is written at position 1, replacing "y" to give "x<topic/>", and the
    // position ends at 1 again.
    EXPECT_EQ(item->ReadDataStream(target, qzrmVirtualized), qzrcOk);
    EXPECT_EQ(target.Memory(), "x<topic/>");
    EXPECT_EQ(target.Position(), 1);
}

// A file that exists only in the working area is neither locked nor set to check for changes. The
// file on the medium is locked, and a lock held by others gives qzrcError with the change check
// turned on.
TEST_F(QZFileItemTest, StartModifyLocksOnlyFilesOnTheMedium)
{
    TQZFileItem* fresh = source().NewFile("topics/new.xml");
    store.Working.insert("topics/new.xml", "<topic/>");
    EXPECT_EQ(fresh->StartModify(), qzrcOk);
    EXPECT_FALSE(fresh->GetCheckChanged());
    EXPECT_FALSE(store.Log.contains("lock topics/new.xml"));

    store.LockedByOthers.insert("topics/a.xml");
    EXPECT_EQ(item->StartModify(), qzrcError);
    EXPECT_TRUE(item->GetCheckChanged());
    EXPECT_TRUE(store.Log.contains("lock topics/a.xml"));

    // With writing disabled in the store, CanModify fails and the deny reason is the store's text.
    store.CanWrite = false;
    EXPECT_EQ(item->CanModify(), qzrcError);
    EXPECT_EQ(item->GetWriteDenyReason(), "read-only");
}

// DeleteSelf removes the item from both lookups, and the environment count drops by exactly one.
TEST_F(QZFileItemTest, DeletingAnItemRemovesItFromBothIndexes)
{
    const int globalCount = environment.FileCount();
    item->DeleteSelf();
    EXPECT_EQ(source().FindFile("topics/a.xml"), nullptr);
    EXPECT_EQ(environment.FindFile("topics/a.xml"), nullptr);
    EXPECT_EQ(environment.FileCount(), globalCount - 1);
}

// A write leaves the item qzfsOpened, GetContentHash seeds HashLittle with its argument over the
// current content, and CommitFile stores the content, clears modified and takes the checksum of
// the committed bytes.
TEST_F(QZFileItemTest, WriteCommitAndContentHash)
{
    delphi::TMemoryStream content(QByteArray("<topic>new</topic>"));
    EXPECT_EQ(item->WriteDataStream(content, 0), qzrcOk);
    EXPECT_EQ(item->GetFileStatus(), qzfsOpened);
    EXPECT_EQ(item->GetContentHash(3), qint32(HashLittle("<topic>new</topic>", 3)));
    EXPECT_EQ(item->CommitFile(), qzrcOk);
    EXPECT_FALSE(item->GetModified());
    EXPECT_EQ(store.Files.value("topics/a.xml"), "<topic>new</topic>");
    EXPECT_EQ(item->CheckSum(), InMemoryStore::CheckSumOf("<topic>new</topic>"));

    TQZFileItem* empty = source().NewFile("empty.xml");
    store.Files.insert("empty.xml", "");
    // An empty file gives a content hash of 0.
    EXPECT_EQ(empty->GetContentHash(3), 0);
}

// Without a source, CanModify raises EQZAssertion with a message naming the class and the file.
// The other calls answer qzrcError or false, and ReloadCheckSum leaves the checksum at 0.
TEST(QZFileItem, WithoutSourceItAssertsOrAnswersError)
{
    TQZFileItem item("topics/a.xml");
    try {
        item.CanModify();
        FAIL() << "no assertion";
    } catch (const EQZAssertion& e) {
        EXPECT_TRUE(
            e.Message().startsWith("XMLSource is not defined. class: TQZFileItem name: topics/a.xml"));
    }
    EXPECT_EQ(item.CommitFile(), qzrcError);
    EXPECT_EQ(item.RevertChanges(), qzrcError);
    EXPECT_FALSE(item.GetPhysicalFileExists());
    item.ReloadCheckSum(9);
    EXPECT_EQ(item.CheckSum(), 0u);
}
