/*
 * Tests TQZZipArchive writing to disk, where changes sit in the in-memory image and EndUpdate
 * writes it to the file. A failed write asks a warning question through QZAskQuestionHook with
 * retry and stop buttons. A stop raises EAbort and leaves the file and the checksum as they were.
 * The fixture owns a temporary folder, the archive path and a record of every question asked.
 * TearDown clears the hook and any injected filesystem failures so no test passes them on.
 */
#include "project/store/QZZipArchive.h"
#include "tests/project/store/ZipArchiveEntries.h"

#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kCaption = QStringLiteral("Error on saving Archive");
// Expected buttons in the order the archive passes them. In these tests answer 1 retries, and 2, 0
// and 7 stop.
const QStringList kButtons = {QStringLiteral("Try to save again"),
                              QStringLiteral("Stop saving and choose another location")};

struct Question
{
    QString caption;
    QStringList buttons;
    QString text;
};

// Returns the whole file, or an empty array when the file cannot be opened.
QByteArray ContentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class QZZipArchiveSaveTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        QZAskQuestionHook = nullptr;
        platform::fs::clearFaults();
    }

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    // Answers the questions in turn; onAsk runs before each answer.
    void Answer(QList<int> answers, std::function<void()> onAsk = {})
    {
        QZAskQuestionHook = [this, answers, onAsk](void*, int kind, const QString& caption,
                                                   const QStringList& buttons, const QString& text) {
            EXPECT_EQ(kind, QZKindWarning);
            m_questions.append({caption, buttons, text});
            if (onAsk)
                onAsk();
            // QList::value gives 0 once the answers run out, so any extra question is answered 0.
            return answers.value(m_questions.size() - 1);
        };
    }

    // A project archive on disk holding "a.xml", open for writing.
    std::unique_ptr<TQZZipArchive> SavedArchive()
    {
        // File backed (not in memory), with share read. The batch makes EndUpdate write "a.xml" to
        // the file.
        auto archive = std::make_unique<TQZZipArchive>(m_archiveName, kZipModeCreateShareRead, false);
        archive->BeginUpdate();
        Add(*archive, QStringLiteral("a.xml"), "alpha");
        archive->EndUpdate();
        return archive;
    }

    // Declared before m_archiveName, so the folder exists when path() builds that name.
    QTemporaryDir m_dir;
    QString m_archiveName = path(QStringLiteral("project.qzxz"));
    QList<Question> m_questions;
};
} // namespace

// Data written by EndUpdate can be read by a second open. The writer keeps other writers out until
// it is destroyed.
TEST_F(QZZipArchiveSaveTest, EndUpdateWritesTheFileThatAnotherOpenReads)
{
    auto archive = SavedArchive();
    Add(*archive, QStringLiteral("sub/b.xml"), "beta");
    // Outside a batch a change reaches the image only.
    const QByteArray written = ContentOf(m_archiveName);
    EXPECT_FALSE(written.isEmpty());
    archive->BeginUpdate();
    archive->EndUpdate();
    // An empty batch still writes the image, including the change made outside any batch.
    EXPECT_NE(ContentOf(m_archiveName), written);
    EXPECT_TRUE(archive->OsError().isEmpty());
    EXPECT_NE(archive->CheckSum(), 0u);
    // The checksum is non-zero and equals the file's checksum.
    EXPECT_EQ(archive->CheckSum(), GetFileCheckSum(m_archiveName));

    // The writer keeps other writers out; readers still open it.
    EXPECT_THROW(TQZZipArchive(m_archiveName, kZipModeReadWriteShareRead, false), EFOpenError);
    const TQZZipArchive reader(m_archiveName, kZipModeReadOnlyShareAll, false);
    EXPECT_EQ(ListedNames(reader), (QStringList{QStringLiteral("a.xml"), QStringLiteral("sub/b.xml")}));
    EXPECT_EQ(Extract(reader, QStringLiteral("sub/b.xml")), QByteArray("beta"));

    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (!unzip.isEmpty()) {
        QProcess test;
        test.start(unzip, {QStringLiteral("-tq"), m_archiveName});
        ASSERT_TRUE(test.waitForFinished());
        EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    }
    archive.reset();
    EXPECT_NO_THROW(TQZZipArchive(m_archiveName, kZipModeReadWriteShareRead, false));
}

// Create mode over an existing archive empties the file at once. An empty batch then writes an
// archive that reopens with no entries.
TEST_F(QZZipArchiveSaveTest, CreateModeOverAnExistingFileStartsEmpty)
{
    SavedArchive().reset();
    auto archive = std::make_unique<TQZZipArchive>(m_archiveName, kZipModeCreateShareRead, false);
    EXPECT_TRUE(ListedNames(*archive).isEmpty());
    EXPECT_TRUE(ContentOf(m_archiveName).isEmpty());
    archive->BeginUpdate();
    archive->EndUpdate();
    archive.reset();

    const TQZZipArchive reopened(m_archiveName, kZipModeReadWriteShareRead, false);
    EXPECT_TRUE(ListedNames(reopened).isEmpty());
}

// A missing file opened read-write raises EFOpenError. A create in a missing folder raises
// EFCreateError. Non-archive content raises EQZException.
TEST_F(QZZipArchiveSaveTest, FilesThatCannotBeOpenedRaise)
{
    EXPECT_THROW(TQZZipArchive(path(QStringLiteral("missing.qzxz")), kZipModeReadWriteShareRead, false),
                 EFOpenError);
    EXPECT_THROW(TQZZipArchive(path(QStringLiteral("no/such/folder.qzxz")), kZipModeCreateShareRead, false),
                 EFCreateError);
    QFile text(path(QStringLiteral("text.qzxz")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no archive at all");
    text.close();
    EXPECT_THROW(TQZZipArchive(text.fileName(), kZipModeReadOnlyShareAll, false), EQZException);
}

// Answers 2, 0 and 7 each stop after exactly one question. The file and checksum stay as before
// the batch, and the image still holds the new entry.
TEST_F(QZZipArchiveSaveTest, AFailedWriteStopsUnlessTheUserRetries)
{
    for (const int answer : {2, 0, 7}) {
        m_questions.clear();
        auto archive = SavedArchive();
        const QByteArray before = ContentOf(m_archiveName);
        const quint32 checkSum = archive->CheckSum();
        archive->BeginUpdate();
        Add(*archive, QStringLiteral("c.xml"), "gamma");
        // Writes to the archive path fail until this loop iteration ends.
        const platform::fs::ScopedFault fault(m_archiveName, platform::fs::Operation::Write);
        Answer({answer});

        EXPECT_THROW(archive->EndUpdate(), EAbort) << answer;
        ASSERT_EQ(m_questions.size(), 1) << answer;
        EXPECT_EQ(m_questions[0].caption, kCaption);
        EXPECT_EQ(m_questions[0].buttons, kButtons);
        EXPECT_FALSE(archive->OsError().isEmpty());
        // The text embeds the file name and the archive's OsError, with CRLF line breaks.
        EXPECT_EQ(m_questions[0].text, QStringLiteral("The file \"%1\" could not be saved to filesystem: "
                                                      "\r\n\r\n%2\r\n\r\nWhat do you want to do?")
                                           .arg(m_archiveName, archive->OsError()));
        EXPECT_EQ(ContentOf(m_archiveName), before) << answer;
        EXPECT_EQ(archive->CheckSum(), checkSum);
        // The image keeps the change for a save elsewhere.
        EXPECT_EQ(Extract(*archive, QStringLiteral("c.xml")), QByteArray("gamma"));
    }
}

// QZAskQuestionHook is unset here, so no question can be asked and EndUpdate raises EAbort
// straight away.
TEST_F(QZZipArchiveSaveTest, WithoutAUserInterfaceAFailedWriteStopsAtOnce)
{
    auto archive = SavedArchive();
    archive->BeginUpdate();
    const platform::fs::ScopedFault fault(m_archiveName, platform::fs::Operation::Write);
    EXPECT_THROW(archive->EndUpdate(), EAbort);
}

// Another program overwrote the file with an older modification time. The first answer retries,
// and the second question warns that the file changed since the last save or load. Answering stop
// leaves the other program's content in place.
TEST_F(QZZipArchiveSaveTest, RetryingAFileChangedOnDiskAsksBeforeOverwriting)
{
    auto archive = SavedArchive();
    archive->BeginUpdate();
    Add(*archive, QStringLiteral("c.xml"), "gamma");
    const QByteArray foreign("changed by another program");
    QFile other(m_archiveName);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write(foreign);
    // The time is set an hour back, so detecting the change cannot depend on a newer modification
    // time.
    other.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    other.close();
    const platform::fs::ScopedFault fault(m_archiveName, platform::fs::Operation::Write);
    Answer({1, 2});

    EXPECT_THROW(archive->EndUpdate(), EAbort);
    ASSERT_EQ(m_questions.size(), 2);
    EXPECT_EQ(m_questions[1].caption, kCaption);
    EXPECT_EQ(m_questions[1].buttons, kButtons);
    EXPECT_EQ(m_questions[1].text, QStringLiteral("The file \"%1\" has been modified since last save or load "
                                                  "operation\r\n\r\nWhat do you want to do?")
                                       .arg(m_archiveName));
    EXPECT_EQ(ContentOf(m_archiveName), foreign);
}

// onAsk clears the injected failure before answer 1 is returned, so the single retry writes the
// file.
TEST_F(QZZipArchiveSaveTest, RetryWritesOnceTheFaultIsGone)
{
    auto archive = SavedArchive();
    archive->BeginUpdate();
    Add(*archive, QStringLiteral("c.xml"), "gamma");
    platform::fs::injectFault(m_archiveName, platform::fs::Operation::Write);
    Answer({1}, [] { platform::fs::clearFaults(); });

    archive->EndUpdate();
    EXPECT_EQ(m_questions.size(), 1);
    EXPECT_TRUE(archive->OsError().isEmpty());
    const TQZZipArchive reader(m_archiveName, kZipModeReadOnlyShareAll, false);
    EXPECT_EQ(Extract(reader, QStringLiteral("c.xml")), QByteArray("gamma"));
}

// A memory archive loads the file, named here in upper case, while a writer still holds it open.
// Saving that image elsewhere yields the same bytes; loading a missing file raises EFOpenError.
TEST_F(QZZipArchiveSaveTest, MemoryArchiveLoadsAFileHeldOpenByAWriterInAnyLetterCase)
{
    const auto writer = SavedArchive();
    TQZZipArchive shadow(QString(), kZipModeCreateExclusive, true);
    shadow.MemoryLoadFromFile(path(QStringLiteral("PROJECT.QZXZ")));
    EXPECT_EQ(Extract(shadow, QStringLiteral("a.xml")), QByteArray("alpha"));

    const QString rescue = path(QStringLiteral("rescue.qzxz"));
    shadow.MemorySaveToFile(rescue);
    EXPECT_EQ(ContentOf(rescue), ContentOf(m_archiveName));
    EXPECT_THROW(shadow.MemoryLoadFromFile(path(QStringLiteral("missing.qzxz"))), EFOpenError);
}
