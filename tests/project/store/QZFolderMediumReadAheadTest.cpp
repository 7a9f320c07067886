/*
 * Checks that filling the topic info cache in bulk with read-ahead gives the same facts as reading
 * each topic on demand. The topics cover a normal one, one with a status, one behind a symlink
 * leaving the project folder, one whose reads fail and one with no file. It also checks that a
 * write made through a medium during its read-ahead is what the next read returns. After the store
 * reads listed files ahead, facts taken during that read stay with the cache entry, while later
 * direct reads and property queries see the disk.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/store/QZFolderMedium.h"
#include "project/store/QZXmlDAL.h"

#include <QFile>

namespace {

// What the views show of a topic, and what its file item knows of the file.
QStringList topicFacts(TQZProjectDescriptor& AProject, TQZTopicInfoCacheEntry& AEntry)
{
    // Numbers are turned into strings so the whole set compares as one list, and a mismatch shows
    // which fact differs.
    QStringList facts = {QString::number(AEntry.GetTopicExists()),
                         AEntry.GetTopicTitle(),
                         AEntry.GetTopicStatus(),
                         AEntry.GetTopicClass(),
                         AEntry.GetLastEditedBy(),
                         QString::number(AEntry.GetLastModified()),
                         QString::number(AEntry.GetFileSize()),
                         AEntry.Keywords().Text()};
    // The file item is found through the topic-to-file mapping, so the facts also cover what the
    // read left in it: size, attributes, time and checksum.
    IQZFile* file = AProject.FileGet(AProject.TopicIDToFileName(AEntry.TopicName()));
    const TQZFileProperties properties = file->GetFileProperties();
    facts << QString::number(properties.FileSize) << QString::number(properties.FileAttrs)
          << QString::number(properties.FileModified) << QString::number(file->CheckSum());
    return facts;
}

} // namespace

TEST_F(StoreFixture, TopicsReadAheadGiveTheFactsOfTopicsReadOneByOne)
{
    const QString project = FolderProject();
    const QString topics = ExtractFilePathEx(project) + "topics/";
    platform::fs::writeFile(
        topics + "status.xml",
        "<?xml version=\"1.0\"?><topic status=\"Draft\" class=\"ref\" lasteditedby=\"ann\">"
        "<title>Status</title><keywords><keyword>k1</keyword></keywords><body/></topic>");
    platform::fs::writeFile(topics + "faulted.xml", "<topic><title>Faulted</title></topic>");
    platform::fs::writeFile(Root() + "/secret.xml", "<topic><title>Secret</title></topic>");
    // A link inside the topics folder to a file outside the project; both stores must agree on
    // what it gives.
    QFile::link(Root() + "/secret.xml", topics + "outside.xml");
    // Reads of faulted.xml fail for as long as this guard lives.
    const platform::fs::ScopedFault fault(topics + "faulted.xml", platform::fs::Operation::Read);
    const QStringList topicIDs = {"intro", "setup", "status", "outside", "faulted", "missing"};

    TQZXmlDAL ahead;
    TQZXmlDAL oneByOne;
    ASSERT_EQ(ahead.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(oneByOne.ProjectOpen(project, {}, QString()), qzrcOk);
    // Only this store fills entries in bulk. The other reads each entry singly below through
    // GetTopicInfoByTopicID.
    ahead.Project().TopicInfoCache().AddEvaluatedEntries(topicIDs, &ahead.Project());

    for (const QString& topicID : topicIDs) {
        SCOPED_TRACE(topicID.toStdString());
        TQZTopicInfoCacheEntry* expected = oneByOne.Project().GetTopicInfoByTopicID(topicID, false);
        TQZTopicInfoCacheEntry* entry = ahead.Project().TopicInfoCache().FindEntry(topicID, &ahead.Project());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(topicFacts(ahead.Project(), *entry), topicFacts(oneByOne.Project(), *expected));
    }
    TQZTopicInfoCacheEntry* status = ahead.Project().TopicInfoCache().FindEntry("status", &ahead.Project());
    EXPECT_EQ(status->GetTopicTitle(), "Status");
    EXPECT_EQ(status->GetTopicStatus(), "Draft");
}

TEST_F(StoreFixture, AWriteDuringAReadAheadIsWhatTheNextReadGives)
{
    const QString project = FolderProject();
    TQZXmlDAL store;
    TQZFolderMedium medium(store, project);
    // The backslash name given to the read-ahead and the slash names used below refer to the same
    // file.
    ASSERT_TRUE(medium.BeginReadAhead({"topics\\intro.xml"}));

    medium.Write("topics/intro.xml", "<topic>new</topic>", delphi::Now());

    const std::unique_ptr<delphi::TMemoryStream> stream = medium.Read("topics/intro.xml", nullptr);
    ASSERT_NE(stream, nullptr);
    // The write made after the read-ahead began wins over the bytes read ahead.
    EXPECT_EQ(stream->Memory(), "<topic>new</topic>");
}

TEST_F(StoreFixture, FilesReadAheadAfterAnOpenServeItsStepsAndLaterReadsSeeTheDisk)
{
    const QString project = FolderProject();
    const QString intro = ExtractFilePathEx(project) + "topics/intro.xml";
    const QByteArray changed = "<topic><title>Changed</title></topic>";
    TQZXmlDAL store;
    store.KeepListings();
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    store.ReadListedFilesAhead();
    // Asking for the facts waits for the read, which the change below comes after.
    TQZFileProperties read;
    ASSERT_EQ(store.FileAccessProperties("topics/intro.xml", read), qzrcOk);
    ASSERT_TRUE(platform::fs::writeFile(intro, changed));

    TQZProjectDescriptor& descriptor = store.Project();
    descriptor.TopicInfoCache().AddEvaluatedEntries({"intro"}, &descriptor);
    TQZTopicInfoCacheEntry* entry = descriptor.TopicInfoCache().FindEntry("intro", &descriptor);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetFileSize(), read.FileSize) << "the bytes and facts of the one read";
    // The disk change comes after the facts were taken, so the cache entry keeps the earlier size
    // and title.
    EXPECT_NE(entry->GetTopicTitle(), "Changed");

    // A direct read after the handover goes to the disk and returns the new bytes.
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), changed) << "read again once handed over";
    store.DropListings();
    TQZFileProperties later;
    ASSERT_EQ(store.FileAccessProperties("topics/intro.xml", later), qzrcOk);
    // With listings dropped, the properties are taken from the disk again and give the changed
    // size.
    EXPECT_EQ(later.FileSize, quint32(changed.size()));
}
