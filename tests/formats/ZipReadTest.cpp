/*
 * Tests TZipRead, which lists and extracts the entries of a ZIP archive held in a file, a memory
 * view or a Qt resource. Messages the reader shows go through the global QZShowMessageHook. The
 * fixture points that hook at its own list for each test, then clears it along with any file
 * faults injected through platform::fs. The tests cover finding the end record, entry names,
 * archives placed after other data, failed entry checks, up-to-date checks on extracted files,
 * targets that cannot be deleted, and entries whose names or links lead outside the target folder.
 */
#include "formats/ZipRead.h"

#include "core/QZHooks.h"
#include "core/delphi/DosDateTime.h"
#include "platform/fs/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString ZipFixture(const char* AName)
{
    return QStringLiteral(LINGROVE_TEST_DATA "/formats/zip/") + QLatin1String(AName);
}

QByteArray ZipFixtureBytes(const char* AName)
{
    QFile file(ZipFixture(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ZipNames(const TZipRead& AReader)
{
    QStringList names;
    for (int index = 0; index < AReader.Count(); ++index)
        names.append(QString::fromLatin1(AReader.Entry(index).Name));
    return names;
}

// Every file below a folder, relative to it, with "/" separators.
QStringList FilesBelow(const QString& AFolder)
{
    QStringList files;
    // Hidden and system files are included, so nothing written below the folder escapes the check.
    QDirIterator walk(AFolder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(QDir(AFolder).relativeFilePath(walk.next()));
    files.sort();
    return files;
}

class FormatsZipRead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures the fixture and is reset in TearDown, so no later code calls into a
        // destroyed fixture.
        QZShowMessageHook = [this](void*, int, const QString& AText) {
            messages.append(AText);
        };
        ASSERT_TRUE(work.isValid());
    }
    void TearDown() override
    {
        QZShowMessageHook = nullptr;
        platform::fs::clearFaults();
    }

    QStringList messages;
    QTemporaryDir work;
};

TEST_F(FormatsZipRead, FindsTheEndRecordOnlyWithinThirtyTwoPositions)
{
    // A 31-byte comment keeps the end record within the last 32 positions searched. A 32-byte one
    // pushes it out, and the archive then reads as empty with a "ZIP format" message.
    TZipRead comment31(ZipFixture("comment31.zip"));
    EXPECT_EQ(comment31.Count(), 1);
    EXPECT_EQ(comment31.UnZip(0), "alpha\n");
    EXPECT_TRUE(messages.isEmpty());

    TZipRead comment32(ZipFixture("comment32.zip"));
    EXPECT_EQ(comment32.Count(), 0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("ZIP format")});
}

TEST_F(FormatsZipRead, ListsStoredAndDeflatedFilesWithBackslashNamesCutTo118)
{
    const QByteArray bytes = ZipFixtureBytes("listing.zip");
    TZipRead reader{QByteArrayView(bytes)};

    // Names longer than 118 characters are cut to that length.
    const QString longName = QString(118, u'd');
    EXPECT_EQ(ZipNames(reader),
              (QStringList{QStringLiteral("DICT\\EN.AFF"), QStringLiteral("DICT\\EN.DIC"), longName}));
    // NameToIndex ignores case, and gives -1 for names not present, including a bare folder
    // prefix.
    EXPECT_EQ(reader.NameToIndex("dict\\en.aff"), 0);
    EXPECT_EQ(reader.NameToIndex("DICT\\EN.DIC"), 1);
    EXPECT_EQ(reader.NameToIndex("odd.bin"), -1);
    EXPECT_EQ(reader.NameToIndex("dict\\"), -1);
    EXPECT_TRUE(reader.UnZip(0).startsWith("SET UTF-8\nTRY"));
    EXPECT_EQ(reader.UnZip(1), "2\nhello\nworld\n");
    EXPECT_EQ(reader.UnZip(2), "long\n");
    // An index past the last entry gives empty bytes.
    EXPECT_TRUE(reader.UnZip(3).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatsZipRead, ReadsAnArchiveHeldAsAResource)
{
    const QResource resource(QStringLiteral(":/zip/listing.zip"));
    ASSERT_TRUE(resource.isValid());
    const TZipRead reader(resource);
    EXPECT_EQ(reader.Count(), 3);
    EXPECT_EQ(reader.UnZip(reader.NameToIndex("dict\\en.dic")), "2\nhello\nworld\n");
    // A resource archive has no leading data, and a missing resource gives an empty reader without
    // any message.
    EXPECT_TRUE(reader.GetInitialExeContent().isEmpty());

    EXPECT_EQ(TZipRead(QResource(QStringLiteral(":/zip/missing.zip"))).Count(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatsZipRead, ReadsAnArchiveAfterOtherDataAndGivesThoseDataBack)
{
    const QByteArray bytes = ZipFixtureBytes("prefixed.bin");
    // The first local header signature marks how many bytes come before the archive.
    const qsizetype archiveStart = bytes.indexOf("PK\x03\x04");
    ASSERT_GT(archiveStart, 0);

    TZipRead reader(ZipFixture("prefixed.bin"));
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.ZipStartOffset(), quint32(archiveStart));
    EXPECT_EQ(reader.GetInitialExeContent(), bytes.first(archiveStart));
    EXPECT_EQ(reader.UnZip(0), "hello from the archive\n");
}

TEST_F(FormatsZipRead, AnArchiveWhoseEntryCountExceedsItsDirectoryIsNotRead)
{
    QByteArray bytes = ZipFixtureBytes("comment31.zip");
    const qsizetype endRecord = bytes.lastIndexOf("PK\x05\x06");
    // The entry count sits 10 bytes into the end record. A count of 1000 cannot fit the directory,
    // so the whole archive is refused with the "ZIP format" message.
    qToLittleEndian<quint16>(1000, bytes.data() + endRecord + 10);

    TZipRead reader{QByteArrayView(bytes)};
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("ZIP format")});
}

TEST_F(FormatsZipRead, AFileThatHoldsNoArchiveGivesItsMessageWhenAskedFor)
{
    const QString empty = work.filePath(QStringLiteral("empty.oxt"));
    const QString plain = work.filePath(QStringLiteral("plain.oxt"));
    QFile(empty).open(QIODevice::WriteOnly);
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.write("no archive in here at all");
    plainFile.close();
    struct Case
    {
        QString file;
        bool ask;
        QStringList expected;
    };
    // The fourth constructor argument decides whether an empty or damaged file gets a message. A
    // missing file gets none even when asked.
    const Case cases[] = {
        {empty, true, {QStringLiteral("Empty ZIP archive: ") + empty}},
        {plain, true, {QStringLiteral("Damaged ZIP archive: ") + plain}},
        {empty, false, {}},
        {plain, false, {}},
        {work.filePath(QStringLiteral("missing.oxt")), true, {}},
    };
    for (const Case& test : cases) {
        messages.clear();
        TZipRead reader(test.file, 0, 0, test.ask);
        EXPECT_EQ(reader.Count(), 0) << test.file.toStdString();
        EXPECT_EQ(messages, test.expected) << test.file.toStdString();
    }
}

TEST_F(FormatsZipRead, EntriesThatFailTheirCheckGiveNothingAndTheCrcMessage)
{
    // Each of the four entries fails a check in its own way, but all give the same result: empty
    // bytes from UnZip, false from UnZipFile, one "name: CRC" message per call, and no file
    // written.
    TZipRead reader(ZipFixture("damaged.zip"));
    ASSERT_EQ(reader.Count(), 4);
    for (const char* name : {"badcrc.txt", "descriptor.txt", "longer.txt", "huge.txt"}) {
        messages.clear();
        const int index = reader.NameToIndex(name);
        EXPECT_TRUE(reader.UnZip(index).isEmpty()) << name;
        EXPECT_FALSE(reader.UnZipFile(index, work.path(), false)) << name;
        EXPECT_EQ(messages, QStringList(2, QLatin1String(name) + QStringLiteral(": CRC"))) << name;
    }
    EXPECT_TRUE(FilesBelow(work.path()).isEmpty());
}

TEST_F(FormatsZipRead, UnZipFileWritesTheEntryWithItsTimeAndKeepsAnUpToDateCopy)
{
    TZipRead reader(ZipFixture("listing.zip"));
    const int index = reader.NameToIndex("DICT\\EN.DIC");
    const QString target = work.filePath(QStringLiteral("DICT/EN.DIC"));
    const QDateTime entryTime =
        delphi::ToQDateTime(delphi::FileDateToDateTime(reader.EntryDosDateTime(index)));

    // A trailing backslash on the target folder is accepted. The entry's backslash name becomes a
    // subfolder, and the file is stamped with the entry's DOS time.
    ASSERT_TRUE(reader.UnZipFile(index, work.path() + QStringLiteral("\\"), true));
    EXPECT_EQ(platform::fs::readFile(target), QByteArray("2\nhello\nworld\n"));
    EXPECT_EQ(QFileInfo(target).lastModified(), entryTime);
    EXPECT_TRUE(reader.CheckFile(index, work.path()));

    // Same size and time count as up to date, whatever the bytes.
    QFile changed(target);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    changed.write("2\nHELLO\nworld\n");
    changed.flush();
    changed.setFileTime(entryTime, QFileDevice::FileModificationTime);
    changed.close();
    // With size and time unchanged, UnZipFile counts the copy as up to date and leaves it alone,
    // while CheckFile notices the changed bytes.
    EXPECT_TRUE(reader.UnZipFile(index, work.path(), false));
    EXPECT_EQ(platform::fs::readFile(target), QByteArray("2\nHELLO\nworld\n"));
    EXPECT_FALSE(reader.CheckFile(index, work.path()));

    // A different time counts as out of date, so the entry is written again and then passes
    // CheckFile.
    ASSERT_TRUE(platform::fs::setLastModified(target, entryTime.addSecs(60)));
    EXPECT_TRUE(reader.UnZipFile(index, work.path(), false));
    EXPECT_TRUE(reader.CheckFile(index, work.path()));
    // An entry that was never extracted fails CheckFile, and a target folder that does not exist
    // makes UnZipFile fail without a message.
    EXPECT_FALSE(reader.CheckFile(reader.NameToIndex("DICT\\EN.AFF"), work.path()));
    EXPECT_FALSE(reader.UnZipFile(index, work.filePath(QStringLiteral("missing")), false));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatsZipRead, ATargetThatCannotBeDeletedGivesOneMessageAndFalse)
{
    TZipRead reader(ZipFixture("listing.zip"));
    const int index = reader.NameToIndex("DICT\\EN.DIC");
    const QString target = work.filePath(QStringLiteral("DICT/EN.DIC"));
    ASSERT_TRUE(platform::fs::makePath(work.filePath(QStringLiteral("DICT"))));
    ASSERT_TRUE(platform::fs::writeFile(target, "in use"));
    // Deleting the existing target is made to fail, so extraction stops with one message and keeps
    // the old content.
    platform::fs::injectFault(target, platform::fs::Operation::Delete);

    EXPECT_FALSE(reader.UnZipFile(index, work.path(), false));
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "File DICT\\EN.DIC is still in use.\r\rPlease Close it for update.")});
    EXPECT_EQ(platform::fs::readFile(target), QByteArray("in use"));
}

TEST_F(FormatsZipRead, HostileNamesAndSymlinksWriteNothingOutsideTheTarget)
{
    const QString target = work.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(target));
    TZipRead reader(ZipFixture("evil.zip"));
    ASSERT_EQ(reader.Count(), 7);

    QStringList written;
    // Only two of the seven entries may be written. The rest must write nothing, whether under the
    // target or at an absolute path, and the link folder must end up a real folder, not a symbolic
    // link.
    for (int index = 0; index < reader.Count(); ++index) {
        if (reader.UnZipFile(index, target, false))
            written.append(QString::fromLatin1(reader.Entry(index).Name));
    }
    EXPECT_EQ(written, (QStringList{QStringLiteral("link\\below.txt"), QStringLiteral("safe\\inside.txt")}));
    EXPECT_EQ(FilesBelow(work.path()), (QStringList{QStringLiteral("target/link/below.txt"),
                                                    QStringLiteral("target/safe/inside.txt")}));
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("/link")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
}

} // namespace
