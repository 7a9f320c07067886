/*
 * Checks the store's file operations through InMemoryStore. It covers getting and deleting project
 * files by name, reading baggage files, copying all files to another store with status and
 * progress notifications, and the warning shown when a file refuses deletion. The fixture's
 * AddStoredFile puts bytes into the store's file map and also lists the name in the project's file
 * collection.
 */
#include "project/store/QZDataAbstractionLayer.h"

#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "tests/support/InMemoryStore.h"

#include <gtest/gtest.h>

namespace {

// Logs the text, position and maximum of every status and progress notification.
class StatusLog
{
public:
    explicit StatusLog(InMemoryStore& AStore)
    {
        AStore.RegisterNotification(this, TQZNotificationEvent::bind(this, &StatusLog::Notify),
                                    {qzntSimpleStatus, qzntProgress});
    }

    QStringList Sent;

private:
    void Notify(TQZDataAbstractionLayer*, TQZNotificationType AType, const TQZNotificationParams& AParams,
                TQZNotificationResult&)
    {
        // Progress entries are logged as "text position/maximum", and status entries as their text
        // alone.
        Sent << (AType == qzntProgress ? QStringLiteral("%1 %2/%3")
                                             .arg(AParams.MessageText)
                                             .arg(AParams.ProgressPos)
                                             .arg(AParams.ProgressMax)
                                       : AParams.MessageText);
    }
};

class StoreFiles : public testing::Test
{
protected:
    InMemoryStore store;

    void AddStoredFile(const QString& AName, TQZProjectFileType AType, const QByteArray& AData)
    {
        // Both steps are needed: the map holds the bytes that InMemoryStore reads, and the project
        // file list is what lookups by name search.
        store.Files.insert(AName, AData);
        store.Project().ProjectFiles().AddFile(AName, AType);
    }
};

} // namespace

TEST_F(StoreFiles, FileGetClearsItsResultAndRefusesAnEmptyName)
{
    // Project().FileGet gives a.xml an entry, and that entry is what lets FileGetExisting succeed
    // below without any stored data.
    IQZFile* file = store.Project().FileGet(QStringLiteral("topics/a.xml"));
    // On failure the output pointer is reset to null rather than left pointing at the earlier
    // file.
    EXPECT_EQ(store.FileGet(QString(), file), qzrcError);
    EXPECT_EQ(file, nullptr);
    // Backslashes in the name are turned into forward slashes, so "topics\a.xml" finds
    // "topics/a.xml".
    EXPECT_EQ(store.FileGetExisting(QStringLiteral("topics\\a.xml"), file), qzrcOk);
    EXPECT_EQ(file->GetFileName(), QStringLiteral("topics/a.xml"));
    EXPECT_EQ(store.FileGetExisting(QStringLiteral("topics/b.xml"), file), qzrcError);
    EXPECT_EQ(file, nullptr);
}

TEST_F(StoreFiles, FileDeleteCallsTheStoreAndLowersTheTopicIDCount)
{
    AddStoredFile(QStringLiteral("topics/a.xml"), qzpftTopic, "A");
    store.Project().AddTopicIDForCount(QStringLiteral("a.xml"));

    // An empty name returns qzrcOk without any delete reaching the store.
    EXPECT_EQ(store.FileDelete(QString()), qzrcOk);
    EXPECT_TRUE(store.Log.filter(QStringLiteral("delete ")).isEmpty());
    EXPECT_EQ(store.FileDelete(QStringLiteral("topics\\a.xml")), qzrcOk);
    EXPECT_EQ(store.Log.filter(QStringLiteral("delete ")).size(), 1);
    // Deleting the topic drops its topic ID count from 1 to 0.
    EXPECT_EQ(store.Project().GetCountOfTopicID(QStringLiteral("a.xml")), 0);
}

TEST_F(StoreFiles, BaggageFilesAreReadThroughTheirEntry)
{
    AddStoredFile(QStringLiteral("media/logo.png"), qzpftBaggage, "PNG");

    std::unique_ptr<delphi::TStream> stream;
    // The baggage file is found by its bare name "logo.png", although it is stored under
    // "media/logo.png".
    ASSERT_EQ(store.ReadBaggageFileStream(QStringLiteral("logo.png"), stream), qzrcOk);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ReadAll(), QByteArray("PNG"));

    delphi::TMemoryStream target;
    EXPECT_EQ(store.ExtractBaggageFileToStream(QStringLiteral("logo.png"), target), qzrcOk);
    EXPECT_EQ(target.Memory(), QByteArray("PNG"));

    EXPECT_EQ(store.ReadBaggageFileStream(QStringLiteral("other.png"), stream), qzrcError);
    // A failed read resets the stream pointer, so the earlier stream is gone.
    EXPECT_EQ(stream, nullptr);
    IQZFile* item = nullptr;
    // A name without the extension finds no baggage entry.
    EXPECT_EQ(store.ExtractBaggageFileItem(QStringLiteral("logo"), item), qzrcError);
}

TEST_F(StoreFiles, CopyFilesToWritesEachFileAndReportsProgress)
{
    AddStoredFile(QStringLiteral("topics/a.xml"), qzpftTopic, "A");
    AddStoredFile(QStringLiteral("media/logo.png"), qzpftBaggage, "PNG");
    InMemoryStore dest;
    StatusLog log(store);

    EXPECT_EQ(store.CopyFilesTo(dest), qzrcOk);

    // Both files are written to the destination, and the destination leaves copy mode once the
    // copy ends.
    EXPECT_EQ(dest.Log.filter(QStringLiteral("write ")).size(), 2);
    EXPECT_FALSE(dest.CopyMode());
    // One status line comes first, then progress starting at 0 of 2. Position 0 appears twice
    // before 1 of 2, and no 2 of 2 is sent.
    EXPECT_EQ(log.Sent,
              (QStringList{QStringLiteral("prepare internal file list"), QStringLiteral("copiing files 0/2"),
                           QStringLiteral("copiing files 0/2"), QStringLiteral("copiing files 1/2")}));
}

TEST_F(StoreFiles, DeleteProjectFileWarnsWhenTheFileRefusesTheChange)
{
    AddStoredFile(QStringLiteral("topics/a.xml"), qzpftTopic, "A");
    // With writes refused, every deletion below fails.
    store.CanWrite = false;
    QStringList shown;
    const TQZShowMessageHook savedHook = QZShowMessageHook;
    // The message hook is global, so it is swapped for a recorder here and restored before the
    // asserts below can end the test.
    QZShowMessageHook = [&](void*, int AKind, const QString& AText) {
        shown << QString::number(AKind) + " " + AText;
    };

    // A name outside the project, and a listed file that has no file object yet, both fail without
    // a message.
    EXPECT_EQ(store.DeleteProjectFile(QStringLiteral("topics/other.xml")), qzrcError);
    EXPECT_EQ(store.DeleteProjectFile(QStringLiteral("topics/a.xml")), qzrcError);
    EXPECT_TRUE(shown.isEmpty());
    store.Project().FileGet(QStringLiteral("topics/a.xml"));
    // Once FileGet has created the file object, the refused deletion shows one message of kind
    // 2000 naming the file and starting its reason text. The store's delete is still never called.
    EXPECT_EQ(store.DeleteProjectFile(QStringLiteral("topics/a.xml")), qzrcError);
    QZShowMessageHook = savedHook;

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown[0].startsWith(QStringLiteral("2000 File \"topics/a.xml\" could not be deleted. Reason: ")));
    EXPECT_TRUE(store.Log.filter(QStringLiteral("delete ")).isEmpty());
}
