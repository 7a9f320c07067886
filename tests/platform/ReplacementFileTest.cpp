/*
 * Tests replace-by-rename writing in platform::fs. writeFile and ReplacementFile write into a
 * sibling file and rename it over the target on commit. removeReplacementLeftovers deletes such
 * siblings whose writer is gone. Each test may set a change hook that sees every Create, Write and
 * Rename step, and TearDown clears it so later tests are unaffected.
 */
#include "platform/fs/ReplacementFile.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace platform::fs;

namespace {

class ReplacementFileTest : public ::testing::Test
{
protected:
    void TearDown() override { setChangeHook(nullptr); }

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReplacementFileTest, TheTargetHoldsTheOldContentUntilTheRename)
{
    const QString target = path(QStringLiteral("topic.xml"));
    ASSERT_TRUE(writeFile(target, "old"));
    QList<Operation> changes;
    setChangeHook([&](Operation op, const QString& changed) {
        changes << op;
        // The Create step reports the new replacement file rather than the target, so only the
        // other steps are checked against the target.
        if (op != Operation::Create) {
            EXPECT_EQ(changed, target);
        }
        // A crash here, before the rename, would leave the old file whole.
        EXPECT_EQ(readFile(target), QByteArray("old"));
    });

    ASSERT_TRUE(writeFile(target, "new"));
    EXPECT_EQ(changes, (QList<Operation>{Operation::Create, Operation::Write, Operation::Rename}));
    EXPECT_EQ(readFile(target), QByteArray("new"));
    // Hidden files are listed too, so any replacement left behind would show.
    EXPECT_EQ(entryNames(m_dir.path(), QDir::Files | QDir::Hidden), QStringList{"topic.xml"});
}

TEST_F(ReplacementFileTest, OnlyLeftoversOfOwnTargetsWhoseWriterIsGoneAreRemoved)
{
    const QStringList files = {"topic.xml", "topic.xml.~lgsave-abc123", "topic.xml.backup",
                               "topic.xml.~lgsave-abc12", "other.xml.~lgsave-abc123"};
    for (const QString& name : files)
        ASSERT_TRUE(writeFile(path(name), "x"));
    // live holds an open, locked replacement of topic.xml while the cleanup runs.
    ReplacementFile live(path(QStringLiteral("topic.xml")));
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(live.write("live"));

    // The predicate decides which targets count as own, and its case-blind comparison still
    // matches topic.xml. Only topic.xml.~lgsave-abc123 is removed. The live writer's file is
    // locked, the abc12 name is not taken as a replacement, the backup has no marker, and
    // other.xml is not own.
    const int removed = removeReplacementLeftovers(m_dir.path(), [](const QString& target) {
        return target.compare(QStringLiteral("TOPIC.xml"), Qt::CaseInsensitive) == 0;
    });

    EXPECT_EQ(removed, 1);
    ASSERT_TRUE(live.commit());
    EXPECT_EQ(entryNames(m_dir.path(), QDir::Files | QDir::Hidden),
              (QStringList{"other.xml.~lgsave-abc123", "topic.xml", "topic.xml.backup",
                           "topic.xml.~lgsave-abc12"}));
    EXPECT_EQ(readFile(path(QStringLiteral("topic.xml"))), QByteArray("live"));
    // Replacement names match without regard to letter case in both the target and the suffix.
    EXPECT_TRUE(isReplacementOf(QStringLiteral("Topic.XML.~lgsave-Zz0099"), QStringLiteral("topic.xml")));
}

TEST_F(ReplacementFileTest, AnUncommittedReplacementLeavesNothingAndTheCommittedOneStaysOpenAndLocked)
{
    const QString target = path(QStringLiteral("project.qzxz"));
    {
        ReplacementFile dropped(target);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write("dropped"));
    }
    // A ReplacementFile destroyed without commit removes its file and never creates the target.
    EXPECT_TRUE(entryNames(m_dir.path(), QDir::Files | QDir::Hidden).isEmpty());

    ReplacementFile kept(target);
    ASSERT_TRUE(kept.open());
    ASSERT_TRUE(kept.write("kept"));
    ASSERT_TRUE(kept.commit());
    // takeFile hands over the still-open file, which reads back the full content.
    const std::unique_ptr<QFile> file = kept.takeFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->readAll(), QByteArray("kept"));
    // Its write lock shows as a leftover that a live writer holds.
    ASSERT_TRUE(renameFile(target, target + QStringLiteral(".~lgsave-000000")));
    // The renamed file still carries kept's lock, so the cleaner removes nothing.
    EXPECT_EQ(removeReplacementLeftovers(m_dir.path(), [](const QString&) { return true; }), 0);
}

// Another process's cleaner may list the folder at any moment of a write; a file it sees is
// already locked, so every write still lands.
TEST_F(ReplacementFileTest, ACleanerRunningBesideAWriterNeverTakesItsFile)
{
    const QString target = path(QStringLiteral("topic.xml"));
    std::atomic<bool> writing{true};
    // The cleaner treats every target as its own and keeps listing and deleting while the 300
    // writes run.
    std::thread cleaner([&] {
        while (writing)
            removeReplacementLeftovers(m_dir.path(), [](const QString&) { return true; });
    });
    int failed = 0;
    for (int round = 0; round < 300; ++round)
        failed += writeFile(target, QByteArray::number(round)) ? 0 : 1;
    writing = false;
    cleaner.join();

    EXPECT_EQ(failed, 0);
    // The last round's content wins, so the file reads 299.
    EXPECT_EQ(readFile(target), QByteArray("299"));
}
