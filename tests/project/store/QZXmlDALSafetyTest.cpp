/*
 * Tests that a store keeps the data on disk whole and stays usable when saves and other operations
 * fail. A save killed in a forked child at each of its disk changes in turn leaves either the old
 * archive or the new one. Leftover temporary files of a save are removed by the next writable open
 * or save. Failing steps give qzrcError with a reason in LastError, and the project stays dirty.
 * An oversized archive entry fails on its own, a truncated project file does not open, and an
 * unwritable rescue copy is logged once and tried again.
 */
#include "tests/support/CraftedArchive.h"
#include "tests/support/StoreFixture.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZXMLSource.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool ArchiveTestsWhole(const QString& AArchive)
{
    QProcess test;
    // With -tqq, unzip tests every entry and prints nothing. The result is true only when the
    // process finished, exited normally and returned 0, so an unzip that fails to start counts as
    // false.
    test.start(QStandardPaths::findExecutable(QStringLiteral("unzip")), {QStringLiteral("-tqq"), AArchive});
    return test.waitForFinished() && test.exitStatus() == QProcess::NormalExit && test.exitCode() == 0;
}

QStringList Leftovers(const QString& AFolder)
{
    // The filter is a substring match on the file names of this one folder; subfolders are not
    // searched.
    return platform::fs::entryNames(AFolder, QDir::Files).filter(QStringLiteral(".~lgsave-"));
}

// A child process opens the project, writes the topic and saves; the process is
// killed just before its AStopAt-th change of the disk during the save. True when
// the kill came before the save ended.
bool SaveInChildKilledAt(const QString& AProject, const QByteArray& ATopic, int AStopAt)
{
    // The save runs in a forked process, so that SIGKILL ends the copy and not the test runner.
    const pid_t child = ::fork();
    if (child == 0) {
        TQZXmlDAL store;
        if (store.ProjectOpen(AProject, {}, QString()) != qzrcOk)
            ::_exit(2);
        IQZFile* file = nullptr;
        delphi::TMemoryStream data(ATopic);
        if (store.FileGet(QStringLiteral("topics/intro.xml"), file) != qzrcOk ||
            file->StartModify() != qzrcOk || file->WriteDataStream(data, 0) != qzrcOk)
            ::_exit(3);
        int changes = 0;
        // The hook is set only after the topic was written, so only the save's own disk changes
        // are counted.
        platform::fs::setChangeHook([&](platform::fs::Operation, const QString&) {
            if (++changes == AStopAt)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(store.ProjectSave(false) == qzrcOk ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    return WIFSIGNALED(status);
}

} // namespace

TEST_F(StoreFixture, AKilledCompressedSaveLeavesTheOldArchiveOrTheNewOneWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QString project = CompressedProject();
    {
        // Content that does not compress, so that the archive is written in several pieces.
        QByteArray noise(3 * 1024 * 1024, Qt::Uninitialized);
        // The fixed seed makes the noise the same on every run, and size / 4 words of 32 bits fill
        // all 3 MiB.
        QRandomGenerator(15).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        TQZZipArchive archive(project, kZipModeReadWriteShareRead, false);
        archive.BeginUpdate();
        delphi::TMemoryStream data(noise);
        archive.AddFromStream(QStringLiteral("pictures/noise.bin"), data, 46000.5);
        archive.EndUpdate();
    }
    const QByteArray original = MediumBytes(project);
    const QByteArray oldTopic = FixtureTopic("intro.xml");
    const QByteArray newTopic = "<topic>saved</topic>";
    int stopAt = 1;
    // Each run restores the original archive and kills one change later. If the save makes N
    // changes, runs 1 to N are killed and run N + 1 completes and ends the loop.
    for (; stopAt < 100; ++stopAt) {
        SCOPED_TRACE(stopAt);
        ASSERT_TRUE(platform::fs::writeFile(project, original));
        const bool killed = SaveInChildKilledAt(project, newTopic, stopAt);
        EXPECT_TRUE(ArchiveTestsWhole(project));
        const QByteArray topic = StoredTopic(project, "topics/intro.xml");
        // Whatever the kill point, the stored topic is entirely old or entirely new.
        EXPECT_TRUE(topic == oldTopic || topic == newTopic) << topic.constData();
        if (!killed) {
            EXPECT_EQ(topic, newTopic);
            break;
        }
        // What the cut save left beside the archive goes with the next open.
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk) << store.LastError().toStdString();
        EXPECT_TRUE(Leftovers(ExtractFilePathEx(project)).isEmpty());
    }
    // Greater than 5 means the first five kill points all cut the save short.
    EXPECT_GT(stopAt, 5);
}

TEST_F(StoreFixture, TemporaryFilesOfAnInterruptedSaveGoWithTheNextWritableOpenOrSave)
{
    const QString project = FolderProject();
    // Own names are an existing project file or topic, followed by ".~lgsave-" and six letters or
    // digits.
    const QStringList own = {"project.qzxp.~lgsave-a1B2c3", "topics/intro.xml.~lgsave-ZZ9900"};
    // These are expected to survive, including notes.txt with the same suffix and a topic whose
    // suffix is "short".
    const QStringList foreign = {"topics/intro.xml.backup", "notes.txt.~lgsave-a1B2c3",
                                 "topics/intro.xml.~lgsave-short"};
    const auto writeAll = [&](const QStringList& AFiles) {
        for (const QString& name : AFiles)
            WriteMedium(project, name, "left behind");
    };
    const auto present = [&](const QStringList& AFiles) {
        QStringList found;
        for (const QString& name : AFiles)
            if (platform::fs::isFile(ExtractFilePathEx(project) + name))
                found << name;
        return found;
    };
    writeAll(own + foreign);
    {
        TQZXmlDAL reader;
        ASSERT_EQ(reader.ProjectOpen(project, TQZProjectOpenFlags{qzofReadOnly}, QString()), qzrcOk);
        // A read-only open removes nothing.
        EXPECT_EQ(present(own), own);
    }
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    EXPECT_TRUE(present(own).isEmpty());

    // The files are written again, so that this time the save, not the open, has to remove them.
    writeAll(own);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>x</topic>"), qzrcOk);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(present(own).isEmpty());
    EXPECT_EQ(present(foreign), foreign);
}

TEST_F(StoreFixture, AnExceptionInsideAnOperationLeavesTheStoreUsable)
{
    const QString project = CompressedProject();
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>1</topic>"), qzrcOk);
    {
        // Without a user to ask, an archive that cannot be written stops its batch by raising.
        const platform::fs::ScopedFault fault(project, platform::fs::Operation::Write);
        // The fault lasts only for this scope. ProjectFlushTopics must return an error rather than
        // let the exception escape.
        EXPECT_EQ(store.ProjectFlushTopics(), qzrcError);
    }
    EXPECT_TRUE(store.LastError().startsWith(QStringLiteral("ProjectFlushTopics: ")))
        << store.LastError().toStdString();
    // Neither the update nor the operation state may stay set after the failure; later calls
    // depend on that.
    EXPECT_FALSE(store.IsUpdating());
    EXPECT_FALSE(store.InOperation());

    ASSERT_EQ(WriteTopic(store, "topics/setup.xml", "<topic>2</topic>"), qzrcOk);
    EXPECT_TRUE(store.ProjectDirty());
    PumpEvents(300);
    EXPECT_TRUE(store.RescueCopyExists());
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    // The topic whose flush failed is still saved by the later ProjectSave.
    EXPECT_EQ(StoredTopic(project, "topics/intro.xml"), "<topic>1</topic>");
    EXPECT_EQ(StoredTopic(project, "topics/setup.xml"), "<topic>2</topic>");
}

TEST_F(StoreFixture, AStepThatFailsFailsTheOperationAndSaysWhy)
{
    const QString project = FolderProject();
    const QString setup = ExtractFilePathEx(project) + "topics/setup.xml";
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(store.FileDelete(QStringLiteral("topics/setup.xml")), qzrcOk);
    store.ProjectModify(true);
    {
        const platform::fs::ScopedFault fault(setup, platform::fs::Operation::Delete);
        // The delete of setup.xml is refused, so the save fails, names the file, and leaves the
        // project dirty and the file in place.
        EXPECT_EQ(store.ProjectSave(false), qzrcError);
    }
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("setup.xml"))) << store.LastError().toStdString();
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_TRUE(platform::fs::isFile(setup));
    // With the fault gone, the same save completes the deletion.
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_FALSE(platform::fs::isFile(setup));

    // A save-as whose project file cannot be made reports it.
    const QString target = Root() + "/copy/project.qzxp";
    // This fault lasts to the end of the test.
    const platform::fs::ScopedFault fault(target, platform::fs::Operation::Create);
    EXPECT_EQ(store.ProjectSaveAs(target, true, qzpftUnknown), qzrcError);
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("project.qzxp")))
        << store.LastError().toStdString();
}

TEST_F(StoreFixture, AnArchiveEntryThatInflatesBeyondItsSizeFailsAloneAndTheProjectOpens)
{
    const QString project = CompressedProject();
    {
        TQZZipArchive archive(project, kZipModeReadWriteShareRead, false);
        archive.BeginUpdate();
        // Two MiB of spaces compress to very little, and WithDeclaredSize then records only 100
        // bytes for the entry, so inflating it overruns its declared size.
        delphi::TMemoryStream data(QByteArray(2 * 1024 * 1024, ' '));
        archive.AddFromStream(QStringLiteral("topics/bomb.xml"), data, 46000.5);
        archive.EndUpdate();
    }
    const QByteArray image = WithDeclaredSize(MediumBytes(project), "topics/bomb.xml", 100);
    ASSERT_TRUE(platform::fs::writeFile(project, image));

    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk) << store.LastError().toStdString();
    // Only the oversized entry reads as empty; intro.xml still reads as in the fixture.
    EXPECT_TRUE(ReadTopic(store, "topics/bomb.xml").isEmpty());
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("declared size")))
        << store.LastError().toStdString();
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), FixtureTopic("intro.xml"));
}

// A project file cut short opens as nothing, not as an empty project that a save would write back.
TEST_F(StoreFixture, AProjectFileCutShortDoesNotOpen)
{
    const QString project = FolderProject();
    const QByteArray whole = platform::fs::readFile(project).value_or(QByteArray());
    // Two cuts: half of the file, and everything before the closing "</helpproject>" tag.
    for (const qsizetype length : {whole.size() / 2, whole.indexOf("</helpproject>")}) {
        const QByteArray cut = whole.left(length);
        ASSERT_TRUE(platform::fs::writeFile(project, cut));

        TQZXmlDAL store;
        EXPECT_EQ(store.ProjectOpen(project, {}, QString()), qzrcError) << length;
        EXPECT_TRUE(store.LastError().contains(QStringLiteral("not well-formed")))
            << store.LastError().toStdString();
        // The failed open leaves the cut file exactly as it was.
        EXPECT_EQ(platform::fs::readFile(project), cut);
    }
}

TEST_F(StoreFixture, AfterASaveAsUnderAnotherNameTheProjectXmlGoesToTheNewProjectFile)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk);
    const QString moved = Root() + "/moved/renamed.qzxp";
    ASSERT_EQ(store.ProjectSaveAs(moved, false, qzpftUnknown), qzrcOk) << store.LastError().toStdString();
    store.ProjectSetPropertyString(QStringLiteral("project.title"), QStringLiteral("After the move"));
    store.ProjectModify(true);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();

    EXPECT_TRUE(platform::fs::readFile(moved).value_or("").contains("After the move"));
    // After the save-as, saves go to renamed.qzxp, and no project.qzxp is made beside it.
    EXPECT_FALSE(platform::fs::exists(Root() + "/moved/project.qzxp"));
}

TEST_F(StoreFixture, ARescueCopyThatCannotBeWrittenIsReportedAndTriedAgain)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk);
    QStringList logged;
    QZLogMessageHook = [&](void*, int kind, const QString& text, quint8, quint8) {
        // Only errors are collected, so other messages of the store do not change the count.
        if (kind == QZKindError)
            logged << text;
    };
    {
        const platform::fs::ScopedFault fault(store.RescueCopyFileName(), platform::fs::Operation::Create);
        ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>1</topic>"), qzrcOk);
        PumpEvents(300);
    }
    // One error for one failed attempt, and no rescue copy.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("The rescue copy of"))) << logged[0].toStdString();
    EXPECT_FALSE(store.RescueCopyExists());

    ASSERT_EQ(WriteTopic(store, "topics/setup.xml", "<topic>2</topic>"), qzrcOk);
    PumpEvents(300);
    // The hook captures the local list and must be cleared before that list goes out of scope.
    QZLogMessageHook = nullptr;
    EXPECT_TRUE(store.RescueCopyExists());
    // The retry succeeds without a second error being logged.
    EXPECT_EQ(logged.size(), 1);
}
