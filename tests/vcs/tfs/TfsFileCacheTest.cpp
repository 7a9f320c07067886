/*
 * Checks how a TQZTFSFileCollection loads and saves its file-state cache as XML. The tests read a
 * fixed cache from the test data. They save it again and compare the copy with an expected file
 * after both pass through canonical XML. They also feed the reader a missing file, a file one byte
 * over the size limit and a file with one item too many. The reader reports failure by throwing,
 * and CacheErrorOf turns a throw into its message text.
 */
#include "vcs/tfs/QZTFSFileCache.h"
#include "vcs/tfs/QZTFSFileCollection.h"

#include "core/QZCoders.h"
#include "core/delphi/DateTime.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(LINGROVE_TEST_DATA "/vcs/tfs");

// Runs xmllint with --c14n so that two files compare equal when they differ only in what canonical
// XML removes, such as attribute order. A tool that fails or runs past ten seconds fails the test,
// but the function still returns whatever output was read.
QByteArray CanonicalXml(const QString& AFileName)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--c14n"), AFileName});
    EXPECT_TRUE(xmllint.waitForFinished(10000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    return xmllint.readAllStandardOutput();
}

void WriteCacheFile(const QString& AFileName, const QByteArray& AData)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AData);
}

// Returns the exception's text, or an empty string when the call returns normally, so isEmpty()
// tells whether it threw.
QString CacheErrorOf(const std::function<void()>& ACall)
{
    try {
        ACall();
    } catch (const std::exception& E) {
        return QString::fromUtf8(E.what());
    }
    return QString();
}

} // namespace

TEST(TfsFileCache, TheBoundProjectsCacheReadsBack)
{
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    ASSERT_TRUE(files.ReadFileStateFromXml(kData + QStringLiteral("/bound/.tfs/.filecache"), true));
    ASSERT_EQ(files.Count(), 2);

    const TQZTFSFileItem& a = *files.GetItem(0);
    EXPECT_EQ(a.FileName(), QStringLiteral("$/Docs/Topics/a.xml"));
    EXPECT_EQ(a.RelativeFileName(), QStringLiteral("Topics\\a.xml"));
    EXPECT_EQ(a.FileItemType, fitFile);
    EXPECT_EQ(a.ItemID, 51);
    EXPECT_EQ(a.VersionServer, 5);
    EXPECT_EQ(a.Encoding, 65001);
    EXPECT_TRUE(a.IsLatest);
    EXPECT_FALSE(a.NeedsLocalVersionUpdate);
    EXPECT_EQ(a.HashValue.size(), 16);
    EXPECT_EQ(a.TargetLocalItem, QStringLiteral("@DIR@\\Topics\\a.xml"));
    EXPECT_EQ(a.VersionServerDate, delphi::EncodeDateTime(2024, 3, 1, 10, 20, 30, 0));
    EXPECT_EQ(a.LockOwner, QString());

    // The lookup ignores case: "$/docs/topics/B.xml" finds the item stored under the casing the
    // cache gives.
    const TQZTFSFileItem& b = *files.FindItem(QStringLiteral("$/docs/topics/B.xml"));
    EXPECT_EQ(b.TargetServerItem, QStringLiteral("$/Docs/Topics/b.xml"));
    EXPECT_EQ(b.SourceServerItem, QStringLiteral("$/Docs/Topics/b.xml"));
}

TEST(TfsFileCache, WritesBackWhatItRead)
{
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    files.ReadFileStateFromXml(kData + QStringLiteral("/bound/.tfs/.filecache"), true);
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral(".filecache"));
    ASSERT_TRUE(files.SaveFileStateToXml(written));

    // b gains its server items; everything else is as the program wrote it.
    EXPECT_EQ(CanonicalXml(written), CanonicalXml(kData + QStringLiteral("/bound-written.filecache")));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The saved file must begin with the UTF-8 byte order mark and then the XML declaration, byte
    // for byte.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE(bytes.contains("LockOwner=")) << "empty texts are left out";

    // Reading into a collection that holds an item updates it instead of adding one.
    TQZTFSFileCollection again(QStringLiteral("$/Docs"));
    // This name differs from the cached "a.xml" only in case, so reading merges into this object
    // rather than adding a third item.
    TQZTFSFileItem* kept = again.Add(QStringLiteral("$/Docs/Topics/A.xml"));
    kept->LockOwner = QStringLiteral("someone");
    again.ReadFileStateFromXml(written, false);
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(again.GetItem(0), kept);
    // The cache holds no LockOwner for the item, so the read clears the value set above.
    EXPECT_EQ(kept->LockOwner, QString());
    EXPECT_EQ(kept->HashValue, files.GetItem(0)->HashValue);
}

TEST(TfsFileCache, RefusesMissingHugeAndOverfullFiles)
{
    QTemporaryDir dir;
    TQZTFSFileCollection files;
    EXPECT_FALSE(CacheErrorOf([&] {
                     files.ReadFileStateFromXml(dir.filePath(QStringLiteral("none")), true);
                 }).isEmpty());

    const QString huge = dir.filePath(QStringLiteral("huge.filecache"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit is enough to be refused, and the message names the limit as 256
        // MiB.
        ASSERT_TRUE(file.resize(QZTFSMaxFileCacheSize + 1));
    }
    EXPECT_TRUE(
        CacheErrorOf([&] { files.ReadFileStateFromXml(huge, true); }).contains(QStringLiteral("256 MiB")));

    QByteArray many = "<tfs-localfilecache><tfs-fileitems>";
    // Running i from 0 to QZTFSMaxFileCacheItems inclusive writes one entry more than the limit.
    // Every entry has the same name, and the reader is still expected to refuse the file by its
    // count.
    for (int i = 0; i <= QZTFSMaxFileCacheItems; ++i)
        many += "<tfs-fileitem FileName=\"$/P/a\"/>";
    many += "</tfs-fileitems></tfs-localfilecache>";
    const QString overfull = dir.filePath(QStringLiteral("overfull.filecache"));
    WriteCacheFile(overfull, many);
    EXPECT_TRUE(CacheErrorOf([&] {
                    files.ReadFileStateFromXml(overfull, true);
                }).contains(QStringLiteral("more than 1000000 items")));
}
