/*
 * Exercises TQZXmlDAL against folder and compressed projects made by StoreFixture. In these tests,
 * edits stay in the store until ProjectSave or ProjectSaveAs writes them, and the tests compare
 * the medium before and after. A parameterised suite runs the shared cases once per file type. The
 * remaining cases cover topics changed on disk, delayed rescue copies restored on open, lock
 * files, history copies, merged child projects, and names that point outside the project root.
 * Tests that set global hooks such as QZAskQuestionHook reset them to nullptr, so later tests run
 * without them.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZCRC32.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "formats/TFileContainer.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZXMLSource.h"
#include "shell/builtin/BuiltInFiles.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Adds a project file type parameter to StoreFixture, so each TEST_P runs once for a folder
// project and once for a compressed one.
class QZXmlDALTest : public StoreFixture, public testing::WithParamInterface<TQZXmlProjectFileType>
{
protected:
    // Opens a new fixture project: compressed for qzpftZipBased and a folder for any other value.
    // It returns the path even after a failed open, and the failure is reported with the store's
    // last error.
    QString OpenProject(TQZXmlDAL& store)
    {
        const QString project = GetParam() == qzpftZipBased ? CompressedProject() : FolderProject();
        // EXPECT rather than ASSERT, because gtest allows ASSERT_* only in functions that return
        // void.
        EXPECT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk) << store.LastError().toStdString();
        return project;
    }
};

} // namespace

// A write changes what the store reads back and marks it dirty, but leaves the medium alone until
// ProjectSave.
TEST_P(QZXmlDALTest, AWriteWaitsInTheShadowCopyUntilTheSave)
{
    TQZXmlDAL store;
    const QString project = OpenProject(store);
    // Snapshot of the medium taken before the write, so the next check can show the write did not
    // reach it.
    const QByteArray before = MediumBytes(project);

    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>changed</topic>"), qzrcOk);
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_EQ(MediumBytes(project), before);
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), "<topic>changed</topic>");
    // A qzrmPassThrough read still returns the fixture content, not the pending change.
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml", qzrmPassThrough), FixtureTopic("intro.xml"));

    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_FALSE(store.ProjectDirty());
    EXPECT_EQ(StoredTopic(project, "topics/intro.xml"), "<topic>changed</topic>");
    // Only a topic changed, and the project file on the medium still matches the fixture byte for
    // byte.
    EXPECT_EQ(StoredTopic(project, "project.qzxp"), FixtureBytes("project.qzxp"));
    // No lock file is left behind once the save returns.
    EXPECT_FALSE(platform::fs::exists(project + ".lck"));
}

// Eleven rounds of write and save on one topic, each with different content ("<topic>1</topic>" up
// to "<topic>11</topic>"), leave exactly ten history copies. A topic that was never written has no
// history.
TEST_P(QZXmlDALTest, ElevenSavesLeaveTenHistoryCopies)
{
    TQZXmlDAL store;
    const QString project = OpenProject(store);
    for (int round = 1; round <= 11; ++round) {
        ASSERT_EQ(WriteTopic(store, "topics/setup.xml",
                             QByteArray("<topic>") + QByteArray::number(round) + "</topic>"),
                  qzrcOk);
        ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    }
    TQZStringList copies;
    ASSERT_EQ(store.HistoryGetFileList(QStringLiteral("topics/setup.xml"), copies), qzrcOk);
    EXPECT_EQ(copies.Count(), 10);
    EXPECT_TRUE(store.HistoryForFileExists(QStringLiteral("topics/setup.xml")));
    EXPECT_FALSE(store.HistoryForFileExists(QStringLiteral("topics/intro.xml")));
}

// FileDelete removes a name from the listings at once. The file stays on the medium until a save.
TEST_P(QZXmlDALTest, ADeletedFileLeavesTheListingAtOnceAndTheMediumAtTheSave)
{
    TQZXmlDAL store;
    const QString project = OpenProject(store);
    ASSERT_EQ(store.FileDelete(QStringLiteral("topics/setup.xml")), qzrcOk);
    TQZStringList names;
    store.FileAccessReadList(QStringLiteral("topics/*.xml"), names);
    // Only intro.xml remains under topics. trimmed() strips the surrounding whitespace, so a
    // single name compares exactly.
    EXPECT_EQ(names.Text().trimmed(), QStringLiteral("intro.xml"));
    // A non-empty read shows setup.xml is still on the medium before the save.
    EXPECT_FALSE(StoredTopic(project, "topics/setup.xml").isEmpty());

    // The project is marked modified explicitly before this save.
    store.ProjectModify(true);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(StoredTopic(project, "topics/setup.xml").isEmpty());
}

// While another process holds the project's .lck file, a save fails with a message and keeps the
// changes pending. A retry after that process is gone succeeds.
TEST_P(QZXmlDALTest, ASaveWithAnotherInstanceHoldingTheLockFailsUntilItIsReleased)
{
    TQZXmlDAL store;
    const QString project = OpenProject(store);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>mine</topic>"), qzrcOk);
    {
        QProcess holder;
        // With --no-fork, flock is replaced by sleep, which then holds the lock itself, so killing
        // this process drops the lock.
        holder.start(QStringLiteral("flock"),
                     {QStringLiteral("--no-fork"), QStringLiteral("-x"), project + ".lck",
                      QStringLiteral("sleep"), QStringLiteral("30")});
        ASSERT_TRUE(holder.waitForStarted());
        // Waits until the lock file exists on disk before trying the save.
        WaitUntilExists(project + ".lck");
        EXPECT_EQ(store.ProjectSave(false), qzrcError);
        EXPECT_FALSE(store.LastError().isEmpty());
        EXPECT_TRUE(store.ProjectDirty());
        // Killing the holder releases the lock; waitForFinished makes sure the process has ended
        // before the retry.
        holder.kill();
        holder.waitForFinished();
    }
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_FALSE(platform::fs::exists(project + ".lck"));
    EXPECT_EQ(StoredTopic(project, "topics/intro.xml"), "<topic>mine</topic>");
}

// With the copy flag true, SaveAs writes the unsaved edit to a backup and leaves the store where
// it is, still dirty. With the flag false, SaveAs moves the store to the new path and clears
// dirty.
TEST_P(QZXmlDALTest, SaveAsWritesACopyOrMovesTheStore)
{
    TQZXmlDAL store;
    OpenProject(store);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>unsaved</topic>"), qzrcOk);

    const QString backup = Root() + "/backup/copy.qzxz";
    ASSERT_EQ(store.ProjectSaveAs(backup, true, qzpftUnknown), qzrcOk) << store.LastError().toStdString();
    EXPECT_EQ(StoredTopic(backup, "topics/intro.xml"), "<topic>unsaved</topic>");
    // The backup copy does not clear the store's own dirty state, but it does clear the need for a
    // backup.
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_FALSE(store.ProjectDirtyNeedBackup());

    const QString moved = Root() + "/moved/project.qzxp";
    ASSERT_EQ(store.ProjectSaveAs(moved, false, qzpftUnknown), qzrcOk) << store.LastError().toStdString();
    EXPECT_EQ(store.ProjectName(), moved);
    // With qzpftUnknown the type follows from the target: a .qzxp path gives qzpftFileBased.
    EXPECT_EQ(store.FileType(), qzpftFileBased);
    EXPECT_FALSE(store.ProjectDirty());
    EXPECT_EQ(StoredTopic(moved, "topics/intro.xml"), "<topic>unsaved</topic>");
    // setup.xml was never edited, so the move must also carry over files that had no pending
    // change.
    EXPECT_EQ(StoredTopic(moved, "topics/setup.xml"), FixtureTopic("setup.xml"));
    EXPECT_FALSE(StoredTopic(moved, "project.qzxp").isEmpty());
}

// Runs every TEST_P once per file type, with "Folder" or "Compressed" in the test name instead of
// an index.
INSTANTIATE_TEST_SUITE_P(FolderAndCompressed, QZXmlDALTest, testing::Values(qzpftFileBased, qzpftZipBased),
                         [](const testing::TestParamInfo<TQZXmlProjectFileType>& info) {
                             return info.param == qzpftZipBased ? std::string("Compressed")
                                                                : std::string("Folder");
                         });

// When the topic on disk changed after the store read it, the save asks one question. Answer 1
// writes the local text, answer 2 keeps the disk's text, and both clear dirty. Answer 0 fails the
// save and keeps the local edit pending.
TEST_F(StoreFixture, TheCommitAsksWhenTheOriginalChangedOnDisk)
{
    // One answer with the save result, the topic expected on disk, and whether the store stays
    // dirty.
    struct Case
    {
        int Answer;
        TQZResultCode Result;
        QByteArray OnDisk;
        bool StillDirty;
    };
    for (const Case& test :
         {Case{1, qzrcOk, "<topic>local</topic>", false}, Case{2, qzrcOk, "<topic>theirs</topic>", false},
          Case{0, qzrcError, "<topic>theirs</topic>", true}}) {
        // Tags any failure with the answer number of the case.
        SCOPED_TRACE(test.Answer);
        // Each case gets a new project and store, so one case's save cannot affect the next.
        const QString project = FolderProject();
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
        // The topic is read before it is edited locally and changed on disk.
        ASSERT_EQ(ReadTopic(store, "topics/intro.xml"), FixtureTopic("intro.xml"));
        ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>local</topic>"), qzrcOk);
        // Changes the same topic on the medium outside the store.
        WriteMedium(project, "topics/intro.xml", "<topic>theirs</topic>");
        int asked = 0;
        // Counts the questions, checks the caption, and returns this case's answer.
        QZAskQuestionHook = [&](void*, int, const QString& caption, const QStringList&, const QString&) {
            ++asked;
            EXPECT_EQ(caption, QStringLiteral("The original file has changed"));
            return test.Answer;
        };
        EXPECT_EQ(store.ProjectSave(false), test.Result);
        // Cleared right after the save, so no later code calls a hook that captures this
        // iteration's locals.
        QZAskQuestionHook = nullptr;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(StoredTopic(project, "topics/intro.xml"), test.OnDisk);
        EXPECT_EQ(store.ProjectDirty(), test.StillDirty);
        if (test.StillDirty) {
            EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), "<topic>local</topic>");
        }
    }
}

// A child process writes a topic and is killed, which leaves a rescue file registered to the
// project. Opening the project with that file restores the change as dirty. Saving writes the
// change to the medium, deletes the rescue file and removes its registration.
TEST_F(StoreFixture, AKilledWriterLeavesARescueCopyThatTheNextOpenRestores)
{
    const QString project = FolderProject();
    const QString rescueFile =
        RunChildThatWritesAndIsKilled(project, "topics/intro.xml", "<topic>rescued</topic>");
    ASSERT_FALSE(rescueFile.isEmpty());
    ASSERT_TRUE(platform::fs::isFile(rescueFile));
    EXPECT_EQ(RegisteredRescueProject(rescueFile), project);

    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, rescueFile), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), "<topic>rescued</topic>");
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_EQ(StoredTopic(project, "topics/intro.xml"), "<topic>rescued</topic>");
    EXPECT_FALSE(platform::fs::exists(rescueFile));
    EXPECT_TRUE(RegisteredRescueProject(rescueFile).isEmpty());
}

// An open that fails because the project file has been renamed away keeps the rescue file. A later
// open, once the file is back, still restores from it.
TEST_F(StoreFixture, AFailedOpenKeepsTheRescueCopy)
{
    const QString project = FolderProject();
    const QString rescueFile =
        RunChildThatWritesAndIsKilled(project, "topics/intro.xml", "<topic>rescued</topic>");
    ASSERT_TRUE(platform::fs::isFile(rescueFile));
    const QString moved = project + ".moved";
    ASSERT_TRUE(platform::fs::renameFile(project, moved));
    {
        TQZXmlDAL store;
        EXPECT_EQ(store.ProjectOpen(project, {}, rescueFile), qzrcError);
    }
    EXPECT_TRUE(platform::fs::isFile(rescueFile));

    ASSERT_TRUE(platform::fs::renameFile(moved, project));
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, rescueFile), qzrcOk);
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), "<topic>rescued</topic>");
}

// Two writes in quick succession give no rescue copy at once. After 300 ms of events, one copy
// holds both topics, and it allows no read or write access to group or others.
TEST_F(StoreFixture, TwoChangesWithinTheDelayMakeOneRescueWrite)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>1</topic>"), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/setup.xml", "<topic>2</topic>"), qzrcOk);
    EXPECT_FALSE(store.RescueCopyExists());
    PumpEvents(300);
    ASSERT_TRUE(store.RescueCopyExists());
    // An in-memory archive with no file name of its own, used only to read the rescue file's
    // entries.
    TQZZipArchive rescue(QString(), kZipModeCreateExclusive, true);
    rescue.MemoryLoadFromFile(store.RescueCopyFileNameValue());
    EXPECT_TRUE(rescue.ExistsFile(QStringLiteral("topics/intro.xml")));
    EXPECT_TRUE(rescue.ExistsFile(QStringLiteral("topics/setup.xml")));
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(store.RescueCopyFileNameValue()) & others);
}

// The project file, its file pattern and the TOC point to ../outside. Writes, gets, listings, a
// save and a SaveAs must leave that folder's tree and keep.xml unchanged. Only the write's result
// is checked; the other calls may fail.
TEST_F(StoreFixture, NamesOutsideTheProjectTouchNothingOutside)
{
    const QString project = FolderProject();
    QByteArray projectFile = platform::fs::readFile(project).value_or(QByteArray());
    // Inserts an xi:include of ../outside/keep.xml and a backslash wildcard file entry. Each
    // replace only matches the fixture's exact CRLF layout.
    projectFile.replace("  <project-files>\r\n",
                        "  <xi:include parse=\"xml\" href=\"../outside/keep.xml\"/>\r\n"
                        "  <project-files>\r\n"
                        "    <file href=\"..\\outside\\*.xml\" filetype=\"topic\"/>\r\n");
    platform::fs::writeFile(project, projectFile);
    // A TOC topicref that climbs two folders, out of the project.
    WriteMedium(project, "Maps/table_of_contents.xml",
                "<map><topicref id=\"1\" href=\"../../outside\"/></map>");
    const QString outside = Root() + "/outside";
    platform::fs::makePath(outside);
    platform::fs::writeFile(outside + "/keep.xml", "<keep/>");
    const QStringList before = ListTree(Root() + "/outside");

    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    // A write to a name outside the project must not succeed.
    EXPECT_NE(WriteTopic(store, "../outside/evil.xml", "<evil/>"), qzrcOk);
    IQZFile* file = nullptr;
    store.FileGet(QStringLiteral("../outside/keep.xml"), file);
    TQZStringList names;
    store.FileAccessReadList(QStringLiteral("../outside/*.*"), names);
    EXPECT_EQ(names.Count(), 0);
    // Marks the main XML source and the project modified so the save has something to write.
    store.Project().MainXMLSource()->SetModified(true);
    store.ProjectModify(true);
    store.ProjectSave(false);
    store.ProjectSaveAs(Root() + "/deep/copy/project.qzxp", true, qzpftUnknown);
    EXPECT_EQ(ListTree(Root() + "/outside"), before);
    EXPECT_EQ(platform::fs::readFile(outside + "/keep.xml").value_or(""), "<keep/>");
}

// A SaveAs move that cannot read setup.xml fails. The store keeps its original name, its pending
// edit and the file's modified flag, and SaveAsInfo counts one failed file.
TEST_F(StoreFixture, ASaveAsThatCannotReadAFileKeepsTheStoreWhereItIs)
{
    const QString project = FolderProject();
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>unsaved</topic>"), qzrcOk);
    platform::fs::injectFault(ExtractFilePathEx(project) + "topics/setup.xml", platform::fs::Operation::Read);

    const QString target = Root() + "/moved/project.qzxp";
    EXPECT_EQ(store.ProjectSaveAs(target, false, qzpftUnknown), qzrcError);
    // Cleared right after the failing call, so the reads below work normally.
    platform::fs::clearFaults();
    EXPECT_EQ(store.ProjectName(), project);
    EXPECT_EQ(store.SaveAsInfo().ErrorFiles, 1u);
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_EQ(ReadTopic(store, "topics/intro.xml"), "<topic>unsaved</topic>");
    IQZFile* intro = nullptr;
    store.FileGet(QStringLiteral("topics/intro.xml"), intro);
    EXPECT_TRUE(intro->GetModified());
}

// After a save, a compressed project must pass unzip -t and hold exactly five entries. One of them
// is a history copy of intro.xml, named with the CRC32 of its previous content. The test is
// skipped when unzip is missing.
TEST_F(StoreFixture, TheArchiveOfACompressedProjectStaysAValidZip)
{
    if (QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-v")}) != 0)
        GTEST_SKIP() << "unzip is not installed";
    const QString project = CompressedProject();
    QProcess original;
    // unzip -p prints the entry's bytes; they are captured before the store opens, so they are the
    // content the history copy must be named after.
    original.start(QStringLiteral("unzip"),
                   {QStringLiteral("-p"), project, QStringLiteral("topics/intro.xml")});
    ASSERT_TRUE(original.waitForFinished());
    delphi::TMemoryStream previous(original.readAllStandardOutput());
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>zipped</topic>"), qzrcOk);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();

    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), project});
    ASSERT_TRUE(test.waitForFinished());
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), project});
    ASSERT_TRUE(list.waitForFinished());
    // SkipEmptyParts drops the empty piece after the last newline. Sorting makes the checks
    // independent of the archive's entry order.
    QStringList entries = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    entries.sort();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0], QStringLiteral("Maps/table_of_contents.xml"));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("__history/topics/intro.xml.~")));
    // The copy is named after the whole previous content.
    EXPECT_TRUE(entries[1].endsWith(CRC32StreamAsHex(previous))) << entries[1].toStdString();
    EXPECT_EQ(entries.mid(2), QStringList({"project.qzxp", "topics/intro.xml", "topics/setup.xml"}));
}

// Two intro.xml files in different folders each get one history copy. The copy for other/ holds
// that folder's own earlier content, and the complete count is two.
TEST_F(StoreFixture, HistoryCopiesOfFilesWithTheSameNameInOtherFoldersStayApart)
{
    const QString project = FolderProject();
    WriteMedium(project, "other/intro.xml", "<topic>other</topic>");
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>a</topic>"), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "other/intro.xml", "<topic>b</topic>"), qzrcOk);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();

    TQZStringList topics;
    TQZStringList other;
    store.HistoryGetFileList(QStringLiteral("topics/intro.xml"), topics);
    store.HistoryGetFileList(QStringLiteral("other/intro.xml"), other);
    ASSERT_EQ(topics.Count(), 1);
    ASSERT_EQ(other.Count(), 1);
    std::unique_ptr<delphi::TMemoryStream> copy;
    // Names(0) takes the name part of the first listed entry.
    ASSERT_EQ(store.HistoryGetFile(other.Names(0), copy), qzrcOk);
    EXPECT_EQ(copy->Memory(), "<topic>other</topic>");
    EXPECT_EQ(store.HistoryGetCompleteFileCount(), 2);
}

// A TOC file that is read-only fails the save with a message. The store and the TOC source both
// stay modified.
TEST_F(StoreFixture, ASourceThatCannotBeWrittenFailsTheSaveAndStaysModified)
{
    const QString project = FolderProject();
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    platform::fs::setReadOnly(ExtractFilePathEx(project) + "Maps/table_of_contents.xml", true);
    TQZXMLSource* toc = store.Project().GetTOCXMLSource();
    toc->SetModified(true);
    store.ProjectModify(true);

    EXPECT_EQ(store.ProjectSave(false), qzrcError);
    EXPECT_TRUE(store.ProjectDirty());
    EXPECT_TRUE(toc->Modified());
    EXPECT_FALSE(store.LastError().isEmpty());
}

// Between BeginLongDataOperation and EndLongDataOperation, no rescue copy is written however long
// events run. It appears within 300 ms after the batch ends.
TEST_F(StoreFixture, TheRescueTimerWaitsForAnOpenBatch)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk);
    store.BeginLongDataOperation();
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>1</topic>"), qzrcOk);
    PumpEvents(300);
    EXPECT_FALSE(store.RescueCopyExists());
    store.EndLongDataOperation();
    PumpEvents(300);
    EXPECT_TRUE(store.RescueCopyExists());
}

// Renames the compressed project's setup.xml entry to a name that climbs two folders up. Opening
// still succeeds, that name reads as empty, and unpacking with SaveAs creates nothing under the
// root outside deep/.
TEST_F(StoreFixture, AnArchiveEntryOutsideItsRootIsNeverWritten)
{
    const QString project = CompressedProject();
    QByteArray image = platform::fs::readFile(project).value_or(QByteArray());
    // The same length as "topics/setup.xml", so the archive stays well formed.
    image.replace("topics/setup.xml", "../../evil/a.xml");
    // Confirms the replacement matched, so the test does not pass on an unchanged archive.
    ASSERT_TRUE(image.contains("../../evil/a.xml"));
    platform::fs::writeFile(project, image);
    const QStringList before = ListTree(Root());

    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(ReadTopic(store, "../../evil/a.xml").isEmpty());
    store.ProjectSaveAs(Root() + "/deep/unpacked/project.qzxp", true, qzpftUnknown);
    QStringList after = ListTree(Root());
    // Drops what SaveAs created under deep/ before comparing with the snapshot.
    after.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("deep/")); });
    EXPECT_EQ(after, before);
}

namespace {

// A master project that merges a second folder project as "child", opened
// writable or, as by default, read-only.
QString MergeChild(const QString& AMaster, const QString& AChild, bool AWritable = false)
{
    QByteArray master = platform::fs::readFile(AMaster).value_or(QByteArray());
    // Adds OPENCHILDREADONLY set to 0 right after the SEARCHPATH config value, which the master
    // must contain exactly as written.
    if (AWritable)
        master.replace("<config-value name=\"SEARCHPATH\"/>",
                       "<config-value name=\"SEARCHPATH\"/>\r\n      <config-value "
                       "name=\"OPENCHILDREADONLY\">0</config-value>");
    // For a child at root/p2/project.qzxp, href is "../p2/project.qzxp". The child must therefore
    // sit in a sibling folder of the master, with its project file named project.qzxp.
    const QString href =
        QStringLiteral("../%1/project.qzxp").arg(ExtractFileNameEx(ExtractFileDirEx(AChild)));
    // Adds a namespaces block naming the child "child" right after the opening config element.
    master.replace("  <config>\r\n",
                   "  <config>\r\n    <namespaces>\r\n      <namespace name=\"child\" href=\"" +
                       href.toUtf8() + "\"/>\r\n    </namespaces>\r\n");
    platform::fs::writeFile(AMaster, master);
    return AChild;
}

// Returns the XML store behind the master's "child" namespace. It returns nullptr if the namespace
// is missing, has no store, or its DAL is not a TQZXmlDAL.
TQZXmlDAL* OpenChild(TQZXmlDAL& AMaster)
{
    TQZNamespaceItem* item = AMaster.Project().Namespaces().FindItem(QStringLiteral("child"));
    IQZProjectStore* child = item ? item->DAL() : nullptr;
    return child ? dynamic_cast<TQZXmlDAL*>(child->DAL()) : nullptr;
}

} // namespace

// An edit in a writable child leaves ProjectDirty false but sets ProjectOrMergedDirty.
// ProjectSave(true) writes the child's topic and clears that flag.
TEST_F(StoreFixture, ARecursiveSaveSavesTheMergedChildren)
{
    const QString master = FolderProject();
    const QString childProject = MergeChild(master, FolderProject(), true);
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(master, {}, QString()), qzrcOk) << store.LastError().toStdString();
    TQZXmlDAL* child = OpenChild(store);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(WriteTopic(*child, "topics/setup.xml", "<topic>child</topic>"), qzrcOk);
    EXPECT_FALSE(store.ProjectDirty());
    EXPECT_TRUE(store.ProjectOrMergedDirty());

    ASSERT_EQ(store.ProjectSave(true), qzrcOk) << store.LastError().toStdString();
    EXPECT_EQ(StoredTopic(childProject, "topics/setup.xml"), "<topic>child</topic>");
    EXPECT_FALSE(store.ProjectOrMergedDirty());
}

// A read-only child refuses writes. While something else holds the child's lock file,
// ProjectLock(true) fails and the master stays unlocked with no lock file. Once that lock is
// released, locking creates the child's lock file and unlocking removes both.
TEST_F(StoreFixture, LockingWithChildrenIsAllOrNothing)
{
    const QString master = FolderProject();
    const QString childProject = MergeChild(master, FolderProject());
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(master, {}, QString()), qzrcOk);
    TQZXmlDAL* child = OpenChild(store);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(WriteTopic(*child, "topics/setup.xml", "<topic>refused</topic>"), qzrcOk);

    platform::filelock::LockError error;
    platform::filelock::LockHandle other = platform::filelock::createLockFile(childProject + ".lck", error);
    ASSERT_TRUE(other.isValid());
    EXPECT_FALSE(store.ProjectLock(true));
    EXPECT_FALSE(store.ProjectIsLocked());
    EXPECT_FALSE(platform::fs::exists(master + ".lck"));
    other.release();

    ASSERT_TRUE(store.ProjectLock(true));
    EXPECT_TRUE(platform::fs::exists(childProject + ".lck"));
    ASSERT_TRUE(store.ProjectUnlock(true));
    EXPECT_FALSE(platform::fs::exists(master + ".lck"));
    EXPECT_FALSE(platform::fs::exists(childProject + ".lck"));
}

// With the built-in templates installed, a save replaces an old helpproject.xsl with one naming
// project.qzxp and no PROJECTFILE placeholder.
TEST_F(StoreFixture, ASaveRewritesTheStyleSheetWithTheProjectFileName)
{
    TFileContainer templates;
    LoadBuiltInContainer(templates, QStringLiteral("templates"));
    InstallContainerTemplates(templates);
    const QString project = FolderProject();
    WriteMedium(project, "helpproject.xsl", "<old/>");
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(project, {}, QString()), qzrcOk);
    ASSERT_EQ(WriteTopic(store, "topics/intro.xml", "<topic>x</topic>"), qzrcOk);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    const QByteArray styleSheet = StoredTopic(project, "helpproject.xsl");
    EXPECT_TRUE(styleSheet.contains("<h1>project.qzxp</h1>")) << styleSheet.constData();
    EXPECT_FALSE(styleSheet.contains("<%PROJECTFILE%>"));
    // Both template hooks are reset to nullptr so later tests run without them.
    TemplateStreamHook = nullptr;
    TemplateDateHook = nullptr;
}
