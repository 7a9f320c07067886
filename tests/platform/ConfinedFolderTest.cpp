/*
 * Tests ConfinedFolder, which reads files named relative to a root, and ReadAhead, which reads a
 * list of those names on worker threads ahead of the caller. The fixture builds
 * root/Topics/Intro.xml and a file outside the root. It adds a symlink "escape" that leads outside
 * and a symlink "shortcut" that leads back into Topics. The tests compare the folder's answers
 * with confinedJoin and check that names leaving the root reach nothing. They also check that
 * ReadAhead gives the same results as reading one by one, hands each file over once, keeps to its
 * byte budget and goes on when the caller takes files.
 */
#include "platform/fs/ConfinedFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/ReadAhead.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using namespace platform::fs;

namespace {

class ConfinedFolderTest : public ::testing::Test
{
protected:
    ConfinedFolderTest()
    {
        makePath(m_root + QStringLiteral("/Topics"));
        writeFile(m_root + QStringLiteral("/Topics/Intro.xml"), "intro");
        writeFile(m_outside.path() + QStringLiteral("/secret.xml"), "secret");
        QFile::link(m_outside.path(), m_root + QStringLiteral("/escape"));
        QFile::link(m_root + QStringLiteral("/Topics"), m_root + QStringLiteral("/shortcut"));
    }
    // Runs clearFaults after every test, so no read fault set up in one test is still there for
    // the next.
    void TearDown() override { clearFaults(); }

    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    // Must stay declared after m_dir, because its initializer reads m_dir.path().
    QString m_root = m_dir.path() + QStringLiteral("/root");
};

} // namespace

TEST_F(ConfinedFolderTest, ReadsWhatThePathFunctionsReadInAnyLetterCase)
{
    const ConfinedFolder folder(m_root);
    const QFileInfo info(m_root + QStringLiteral("/Topics/Intro.xml"));
    // The names differ in letter case and separator, and one passes through the in-root symlink.
    // Each must read the same five bytes and give the same facts.
    for (const QString& name : {QStringLiteral("Topics/Intro.xml"), QStringLiteral("topics\\INTRO.xml"),
                                QStringLiteral("./shortcut/Intro.xml")}) {
        SCOPED_TRACE(name.toStdString());
        FileFacts facts;
        EXPECT_EQ(folder.read(name, &facts), QByteArray("intro"));
        EXPECT_EQ(facts.size, 5);
        EXPECT_EQ(facts.modified(), info.lastModified());
        EXPECT_FALSE(facts.readOnly);
        ASSERT_TRUE(folder.facts(name).has_value());
        EXPECT_EQ(folder.facts(name)->modified(), info.lastModified());
        EXPECT_EQ(folder.path(name), confinedJoin(m_root, name));
    }
    // A directory has no facts, and a missing file reads as nullopt.
    EXPECT_FALSE(folder.facts(QStringLiteral("Topics")).has_value());
    EXPECT_FALSE(folder.read(QStringLiteral("Topics/missing.xml")).has_value());
}

TEST_F(ConfinedFolderTest, NamesThatLeaveTheFolderOrAreFaultedReachNothing)
{
    QFile::link(m_outside.path() + QStringLiteral("/secret.xml"),
                m_root + QStringLiteral("/Topics/leak.xml"));
    const ConfinedFolder folder(m_root);
    // Each name tries a different way out: a parent step, a symlinked directory, a symlinked file
    // inside Topics, an absolute path, and a drive-prefixed name.
    for (const QString& name :
         {QStringLiteral("../outside.xml"), QStringLiteral("escape/secret.xml"),
          QStringLiteral("Topics/leak.xml"), m_outside.path() + QStringLiteral("/secret.xml"),
          QStringLiteral("c:secret.xml")}) {
        EXPECT_FALSE(folder.read(name).has_value()) << name.toStdString();
        EXPECT_FALSE(folder.facts(name).has_value()) << name.toStdString();
    }
    // The same file read successfully before; with a read fault in place, read gives nullopt.
    const ScopedFault fault(m_root + QStringLiteral("/Topics/Intro.xml"), Operation::Read);
    EXPECT_FALSE(folder.read(QStringLiteral("Topics/Intro.xml")).has_value());
}

TEST_F(ConfinedFolderTest, ARootReplacedAfterOpeningJoinsNamesWhereItNowLeads)
{
    const ConfinedFolder folder(m_root);
    ASSERT_TRUE(folder.path(QStringLiteral("Topics/Intro.xml")).has_value());
    QTemporaryDir other;
    makePath(other.path() + QStringLiteral("/Topics"));
    writeFile(other.path() + QStringLiteral("/Topics/Intro.xml"), "other");
    QFile::link(m_outside.path(), other.path() + QStringLiteral("/escape"));
    // The root is swapped for a symlink to another tree after the folder was constructed. Joins
    // must then follow the new target.
    ASSERT_TRUE(renameFile(m_root, m_root + QStringLiteral("-old")));
    ASSERT_TRUE(QFile::link(other.path(), m_root));
    for (const QString& name : {QStringLiteral("Topics/Intro.xml"), QStringLiteral("escape/secret.xml")})
        EXPECT_EQ(folder.path(name), confinedJoin(m_root, name)) << name.toStdString();
    EXPECT_EQ(folder.path(QStringLiteral("Topics/Intro.xml")), m_root + QStringLiteral("/Topics/Intro.xml"));
    // In the new tree "escape" again leads outside, so that name still reaches nothing.
    EXPECT_FALSE(folder.path(QStringLiteral("escape/secret.xml")).has_value());
}

TEST_F(ConfinedFolderTest, ReadingAheadGivesWhatReadingOneByOneGives)
{
    writeFile(m_root + QStringLiteral("/Topics/Faulted.xml"), "faulted");
    const ScopedFault fault(m_root + QStringLiteral("/Topics/Faulted.xml"), Operation::Read);
    const ConfinedFolder folder(m_root);
    // The list covers a different-case duplicate, a name that escapes the root, a directory, a
    // missing file and a faulted file. ReadAhead must match folder.read for every one of them.
    const QStringList names = {QStringLiteral("Topics/Intro.xml"),   QStringLiteral("topics/INTRO.xml"),
                               QStringLiteral("escape/secret.xml"),  QStringLiteral("Topics"),
                               QStringLiteral("Topics/missing.xml"), QStringLiteral("Topics/Faulted.xml")};
    ReadAhead ahead(folder, names);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        FileFacts expectedFacts;
        const std::optional<QByteArray> expected = folder.read(name, &expectedFacts);
        const qsizetype position = ahead.position(name);
        // indexOf is case-sensitive, so "topics/INTRO.xml" has its own position, 1.
        EXPECT_EQ(position, names.indexOf(name));
        const std::optional<FileFacts> facts = ahead.facts(position);
        std::optional<QByteArray> data;
        FileFacts readFacts;
        ASSERT_TRUE(ahead.take(position, data, readFacts));
        EXPECT_EQ(data, expected);
        ASSERT_EQ(facts.has_value(), folder.facts(name).has_value());
        if (!facts)
            continue;
        EXPECT_EQ(facts->size, folder.facts(name)->size);
        EXPECT_EQ(facts->modifiedMSecs, folder.facts(name)->modifiedMSecs);
        EXPECT_EQ(facts->readOnly, folder.facts(name)->readOnly);
        // The read's modification time is compared only when data was read, because a failed read
        // may leave readFacts unset.
        if (data) {
            EXPECT_EQ(readFacts.modifiedMSecs, expectedFacts.modifiedMSecs);
        }
        EXPECT_FALSE(ahead.take(position, data, readFacts)) << "the bytes are handed over once";
    }
    EXPECT_EQ(ahead.position(QStringLiteral("Topics/Other.xml")), -1);
}

TEST_F(ConfinedFolderTest, ReadingAheadOverItsBudgetWaitsForTheCallerToComeNear)
{
    QStringList names;
    for (int index = 0; index < 40; ++index) {
        names << QStringLiteral("Topics/f%1.xml").arg(index);
        writeFile(m_root + u'/' + names.back(), "old " + QByteArray::number(index));
    }
    const ConfinedFolder folder(m_root);
    // The budget here is 1 byte. The 100 ms sleep lets the workers run ahead until they are over
    // it, and only then is f39 rewritten.
    ReadAhead ahead(folder, names, {}, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    writeFile(m_root + QStringLiteral("/Topics/f39.xml"), "new 39");

    for (int index = 0; index < names.size(); ++index) {
        std::optional<QByteArray> data;
        FileFacts facts;
        ASSERT_TRUE(ahead.take(index, data, facts));
        // Only f39 gives the new text, which shows the workers had not read it before the rewrite.
        EXPECT_EQ(data, index == 39 ? QByteArray("new 39") : "old " + QByteArray::number(index));
    }
    // Asking for the last first reaches it past the budget.
    ReadAhead again(folder, names, {}, 1);
    std::optional<QByteArray> data;
    FileFacts facts;
    ASSERT_TRUE(again.take(names.size() - 1, data, facts));
    EXPECT_EQ(data, QByteArray("new 39"));
}

TEST_F(ConfinedFolderTest, ReadAheadsAliveTogetherDoNotWaitOnOneAnother)
{
    QStringList names;
    for (int index = 0; index < 40; ++index) {
        names << QStringLiteral("Topics/f%1.xml").arg(index);
        writeFile(m_root + u'/' + names.back(), QByteArray::number(index));
    }
    const ConfinedFolder folder(m_root);
    // Over their budget, the workers of both wait for their caller to come near.
    for (int round = 0; round < 3; ++round) {
        ReadAhead first(folder, names, {}, 1);
        ReadAhead second(folder, names, {}, 1);
        for (ReadAhead* ahead : {&second, &first}) {
            for (int index = 0; index < names.size(); ++index) {
                std::optional<QByteArray> data;
                FileFacts facts;
                ASSERT_TRUE(ahead->take(index, data, facts));
                EXPECT_EQ(data, QByteArray::number(index));
            }
        }
    }
}

TEST_F(ConfinedFolderTest, WorkersBlockedForRoomGoOnOnceTheCallerTakesReadFiles)
{
    // One byte a file, so that the bytes read but not taken stay under the budget whichever
    // files the workers got to before they blocked.
    QStringList names;
    for (int index = 0; index < 40; ++index) {
        names << QStringLiteral("Topics/f%1.xml").arg(index);
        writeFile(m_root + u'/' + names.back(), QByteArray(1, char('0' + index)));
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::set<int> read;
    // Waits up to 10 seconds for at least `atLeast` files to have been read and returns the count.
    // On timeout it returns the smaller count, so the checks fail instead of hanging.
    const auto readCount = [&](std::size_t atLeast) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return read.size() >= atLeast; });
        return read.size();
    };
    const auto wasRead = [&](int index) {
        const std::lock_guard lock(mutex);
        return read.count(index) > 0;
    };
    const ConfinedFolder folder(m_root);
    ReadAhead ahead(
        folder, names,
        [&](const QByteArray& data, const FileFacts&) {
            const std::lock_guard lock(mutex);
            read.insert(data.at(0) - '0');
            changed.notify_all();
            return 0u;
        },
        16);
    ASSERT_GE(readCount(16), 16u);
    // Taking only files that are read tells the workers nothing but that room was made.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::size_t before = readCount(0);
    int taken = 0;
    // Takes only the leading files already read, stopping at the first index that has not been
    // read yet.
    for (; taken < names.size() && wasRead(taken); ++taken) {
        std::optional<QByteArray> data;
        FileFacts facts;
        ASSERT_TRUE(ahead.take(taken, data, facts));
    }
    // The workers must read at least one more file once room is made.
    EXPECT_GT(readCount(before + 1), before);
    for (int index = 0; index < names.size(); ++index) {
        std::optional<QByteArray> data;
        FileFacts facts;
        // Positions that were already taken give false. Every later one gives true and its own
        // byte.
        EXPECT_EQ(ahead.take(index, data, facts), index >= taken);
        if (index >= taken) {
            EXPECT_EQ(data, QByteArray(1, char('0' + index)));
        }
    }
}

TEST_F(ConfinedFolderTest, ANameListedTwiceIsFoundAtItsFirstPlaceWhereverTheCallerIs)
{
    const ConfinedFolder folder(m_root);
    const QString intro = QStringLiteral("Topics/Intro.xml");
    const QString other = QStringLiteral("Topics/Other.xml");
    ReadAhead ahead(folder, {intro, other, intro, QStringLiteral("Topics/Last.xml")});
    const struct
    {
        QString name;
        qsizetype position;
    } asked[] = {{intro, 0},
                 {other, 1},
                 {intro, 0},
                 {other, 1},
                 {QStringLiteral("Topics/Last.xml"), 3},
                 {intro, 0},
                 {QStringLiteral("topics/intro.xml"), -1}};
    // Position is always the name's first place in the list, however often a name is asked for and
    // in whatever order. An exact match is needed: "topics/intro.xml" gives -1, although reads
    // ignore letter case.
    for (const auto& [name, position] : asked)
        EXPECT_EQ(ahead.position(name), position) << name.toStdString();
}
