/*
 * Tests FolderWatch on Linux inotify by making real changes in a temporary folder and comparing
 * the FolderChange list that wait collects against an expected sequence. Each test opens a watch
 * with a pair of WatchMasks, the first for files and the second for folders as the mask cases
 * show, and a flag to follow subfolders. CollectFolderChanges calls wait until enough changes
 * arrive. Meanwhile a WatchDeadline thread wakes the watch after five seconds, so a missing change
 * ends the loop with a failed comparison instead of a hang. The expected lists follow the order in
 * which the filesystem operations were made.
 */
#include "platform/fswatch/FolderWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using platform::fswatch::faAdded;
using platform::fswatch::faModified;
using platform::fswatch::faOverflow;
using platform::fswatch::faRemoved;
using platform::fswatch::faRenamedFrom;
using platform::fswatch::faRenamedTo;
using platform::fswatch::FolderChange;
using platform::fswatch::FolderWatch;
using platform::fswatch::WatchMasks;

namespace {

// Name events only: creation, deletion and both halves of a rename. IN_MODIFY is added separately
// where content writes should count.
constexpr uint32_t kWatchNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Wakes a watch after a while, so that a test missing its changes fails instead of hanging.
class WatchDeadline
{
public:
    // The thread starts in the initializer and uses m_lock, m_done and m_finished, so they must be
    // declared before m_thread; members are initialized in declaration order.
    explicit WatchDeadline(FolderWatch& watch)
        : m_thread([this, &watch] {
              std::unique_lock<std::mutex> lock(m_lock);
              // wait_for with a predicate returns false only when five seconds pass without
              // m_finished being set, and only then is the watch woken. The predicate also absorbs
              // spurious wakeups.
              if (!m_done.wait_for(lock, std::chrono::seconds(5), [this] { return m_finished; }))
                  watch.wake();
          })
    {}
    // Setting m_finished under the lock before notifying lets the thread exit at once. The join
    // means the thread no longer touches the watch once the caller's wait loop is over.
    ~WatchDeadline()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Returns once at least atLeast changes are gathered, or earlier if wait returns false, as it does
// after wake. One wait may append several changes, so the result can exceed atLeast.
std::vector<FolderChange> CollectFolderChanges(FolderWatch& watch, size_t atLeast)
{
    std::vector<FolderChange> changes;
    const WatchDeadline deadline(watch);
    while (changes.size() < atLeast && watch.wait(changes)) {
    }
    return changes;
}

void WriteWatchedText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Append mode opens an existing file without truncating it, so writing to a watched file is a
    // modification rather than a creation.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(text);
}

class FolderWatchInotify : public testing::Test
{
protected:
    QString path(const QString& relative) const { return m_folder.filePath(relative); }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(FolderWatchInotify, ReportsChangesByRelativeNameAndFollowsNewSubfolders)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("topics")));
    WriteWatchedText(path(QStringLiteral("topics/t1.xml")), "a");
    WriteWatchedText(path(QStringLiteral("old.txt")), "a");
    FolderWatch watch;
    // Files get name events plus IN_MODIFY, folders get only name events, and subfolders are
    // followed.
    ASSERT_TRUE(watch.open(m_folder.path(), {kWatchNameEvents | IN_MODIFY, kWatchNameEvents}, true));

    WriteWatchedText(path(QStringLiteral("topics/t1.xml")), "b");
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("old.txt")), path(QStringLiteral("new.txt"))));
    // mkpath creates maps and then maps/deep. The deeper folder and the file in it are reported
    // only because the watch follows new subfolders as they appear.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("maps/deep")));
    WriteWatchedText(path(QStringLiteral("maps/deep/m.xml")), "");
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("topics/t1.xml"))));

    // Names are relative to the watched folder, and a rename arrives as two changes: first the old
    // name, then the new one.
    const std::vector<FolderChange> expected = {
        {faModified, QStringLiteral("topics/t1.xml")}, {faRenamedFrom, QStringLiteral("old.txt")},
        {faRenamedTo, QStringLiteral("new.txt")},      {faAdded, QStringLiteral("maps")},
        {faAdded, QStringLiteral("maps/deep")},        {faAdded, QStringLiteral("maps/deep/m.xml")},
        {faRemoved, QStringLiteral("topics/t1.xml")}};
    EXPECT_EQ(CollectFolderChanges(watch, expected.size()), expected);
}

TEST_F(FolderWatchInotify, MasksChooseWhatIsReportedForFilesAndFolders)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("sub")));
    struct Case
    {
        WatchMasks masks;
        bool subTree;
        std::vector<FolderChange> expected;
    };
    // First case, file mask only: dir is silent but sub/g.txt is seen. Second, folder mask only:
    // files are silent. Third, both masks without subTree: sub/g.txt is not seen.
    const Case cases[] = {
        {{kWatchNameEvents, 0},
         true,
         {{faAdded, QStringLiteral("f.txt")}, {faAdded, QStringLiteral("sub/g.txt")}}},
        {{0, kWatchNameEvents}, true, {{faAdded, QStringLiteral("dir")}}},
        {{kWatchNameEvents, kWatchNameEvents},
         false,
         {{faAdded, QStringLiteral("f.txt")}, {faAdded, QStringLiteral("dir")}}},
    };
    for (const Case& entry : cases) {
        FolderWatch watch;
        ASSERT_TRUE(watch.open(m_folder.path(), entry.masks, entry.subTree));
        WriteWatchedText(path(QStringLiteral("f.txt")), "");
        WriteWatchedText(path(QStringLiteral("sub/g.txt")), "");
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("dir")));
        // The end marker shows that nothing else came before it.
        WriteWatchedText(path(QStringLiteral("end.txt")), "");
        std::vector<FolderChange> changes = CollectFolderChanges(watch, 1);
        // Strip the marker so only the case's own changes are compared. In the folder-only case
        // end.txt is not reported, so there is nothing to strip.
        while (!changes.empty() && changes.back().name == QLatin1String("end.txt"))
            changes.pop_back();
        EXPECT_EQ(changes, entry.expected);
        // Remove everything the case created so that each case starts from the same folder
        // contents.
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("f.txt"))));
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("sub/g.txt"))));
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("end.txt"))));
        ASSERT_TRUE(QDir(m_folder.path()).rmdir(QStringLiteral("dir")));
    }
}

TEST_F(FolderWatchInotify, AFolderMovedOutIsNoLongerWatched)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("sub")));
    FolderWatch watch;
    ASSERT_TRUE(watch.open(m_folder.path(), {kWatchNameEvents, kWatchNameEvents}, true));
    const QString moved = outside.filePath(QStringLiteral("sub"));
    // Moving sub out reports only the rename away. lost.txt, created in it afterwards, must not
    // appear, and end.txt shows that the watch still delivers changes.
    ASSERT_TRUE(QDir().rename(path(QStringLiteral("sub")), moved));
    WriteWatchedText(moved + QStringLiteral("/lost.txt"), "");
    WriteWatchedText(path(QStringLiteral("end.txt")), "");

    const std::vector<FolderChange> expected = {{faRenamedFrom, QStringLiteral("sub")},
                                                {faAdded, QStringLiteral("end.txt")}};
    EXPECT_EQ(CollectFolderChanges(watch, expected.size()), expected);
}

TEST_F(FolderWatchInotify, AMissingFolderOrAFileIsNotWatched)
{
    WriteWatchedText(path(QStringLiteral("file.txt")), "");
    FolderWatch watch;
    // open fails both for a path that does not exist and for a regular file, and the watch stays
    // closed.
    EXPECT_FALSE(watch.open(path(QStringLiteral("missing")), {kWatchNameEvents, kWatchNameEvents}, true));
    EXPECT_FALSE(watch.open(path(QStringLiteral("file.txt")), {kWatchNameEvents, kWatchNameEvents}, true));
    EXPECT_FALSE(watch.isOpen());
}

TEST_F(FolderWatchInotify, WakeEndsAWaitFromAnotherThread)
{
    FolderWatch watch;
    ASSERT_TRUE(watch.open(m_folder.path(), {kWatchNameEvents, kWatchNameEvents}, true));
    std::thread waker([&watch] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        watch.wake();
    });
    std::vector<FolderChange> changes;
    // With no changes pending, wait blocks until wake from the other thread makes it return false
    // and leaves the vector empty.
    EXPECT_FALSE(watch.wait(changes));
    waker.join();
    EXPECT_TRUE(changes.empty());
}

TEST_F(FolderWatchInotify, AnOverflowIsItsOwnChangeAndFoldersMadeMeanwhileAreWatched)
{
    // The kernel's queue limit is read so the flood can exceed it by one. The test skips when the
    // file can't be read or the limit would make the flood too slow.
    QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    const int limit = limitFile.open(QIODevice::ReadOnly) ? limitFile.readAll().trimmed().toInt() : 0;
    if (limit <= 0 || limit > 65536)
        GTEST_SKIP() << "the event queue holds " << limit << " events";
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("made")));
    FolderWatch watch;
    ASSERT_TRUE(watch.open(m_folder.path(), {kWatchNameEvents, kWatchNameEvents}, true));
    const QByteArray flood = QFile::encodeName(path(QStringLiteral("made/f")));
    // limit + 1 creations in made push the queue past its limit, which inotify reports as an
    // overflow.
    for (int index = 0; index <= limit; ++index) {
        const int fd =
            ::open((flood + QByteArray::number(index)).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // late is created after the flood, so its own creation may be lost in the overflow, yet a file
    // made in it later must still be reported.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("late")));
    std::vector<FolderChange> changes;
    {
        const WatchDeadline deadline(watch);
        // Keep waiting until an overflow appears. The ASSERT stops the test if the deadline wakes
        // the watch first.
        while (std::none_of(changes.begin(), changes.end(),
                            [](const FolderChange& c) { return c.action == faOverflow; }))
            ASSERT_TRUE(watch.wait(changes));
    }
    // However many events were dropped, the overflow is reported as exactly one change.
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                            [](const FolderChange& c) { return c.action == faOverflow; }),
              1);

    changes.clear();
    WriteWatchedText(path(QStringLiteral("late/after.txt")), "");
    const std::vector<FolderChange> after = CollectFolderChanges(watch, 1);
    // Finding late/after.txt shows that late was watched even though it was made during the
    // overflow.
    EXPECT_NE(std::find(after.begin(), after.end(), FolderChange{faAdded, QStringLiteral("late/after.txt")}),
              after.end());
}
