/*
 * Tests the folder watcher. A mask, a folder followed by a wildcard, selects which changed names
 * count, and the filter set decides which inotify events are asked for on files and on folders. A
 * background thread collects events and hands each matching full name, with a mode, to a handler
 * on the main thread. The fixture builds watches whose handler records the name, the mode and
 * whether it ran on the main thread, and tests wait for reports by running the event loop. Driver
 * tests run the same watch in a separate process that prints its reports.
 */
#include "vcs/QZFileMonitorThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// One handler call. Defaulted equality lets a whole sequence of reports be compared at once.
struct WatchReport
{
    QString name;
    quint32 mode;
    bool onMainThread;

    bool operator==(const WatchReport&) const = default;
};

// Lets googletest print a report readably when an expectation fails.
void PrintTo(const WatchReport& report, std::ostream* os)
{
    *os << report.mode << ' ' << report.name.toStdString()
        << (report.onMainThread ? "" : " (off the main thread)");
}

void TouchWatchedFile(const QString& path)
{
    QFile file(path);
    // Opening for append creates a missing file or else writes to the end of it, so one call can
    // cause either a creation report or a write report.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("x");
}

// Lets posted walks run until the condition holds or a few seconds passed.
bool ProcessEventsUntil(const std::function<bool()>& condition)
{
    // Each pass runs queued events for at most 10 ms, so posted walks reach the handler, and the
    // condition is checked once more after the 5 s limit.
    const QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

class FolderWatch : public testing::Test
{
protected:
    QString path(const QString& relative) const { return m_folder.filePath(relative); }

    std::unique_ptr<TQZFileMonitorThread> startWatch(const QString& mask,
                                                     TQZDirectoryWatchNotifyFilters filters)
    {
        return std::make_unique<TQZFileMonitorThread>(
            mask, filters,
            [this](TQZFileMonitorThread*, const QString& AFileName, quint32 AMode) {
                m_reports.push_back({AFileName, AMode, QThread::currentThread() == qApp->thread()});
            },
            true);
    }
    bool reported(const QString& name)
    {
        return std::any_of(m_reports.begin(), m_reports.end(),
                           [&](const WatchReport& r) { return r.name == name; });
    }

    // The filter set of a project watch: names, attributes, writes and security, but no folder
    // names or size.
    const TQZDirectoryWatchNotifyFilters m_projectFilters{qznfFilename, qznfAttribute, qznfLastWrite,
                                                          qznfSecurity};
    QTemporaryDir m_folder;
    std::vector<WatchReport> m_reports;
};

} // namespace

TEST(FolderWatchMatcher, StarCrossesFoldersAndTheRuleOfTheMaskHolds)
{
    struct Case
    {
        const char* text;
        const char* mask;
        bool caseSensitive;
        bool matches;
    };
    // A star matches across separators, a question mark matches one character, and a trailing star
    // may match nothing. With a star-dot-star mask, a dotless folder name fails while a plain star
    // takes it. Matching ignores case unless asked, and the text must end where the mask ends.
    const Case cases[] = {
        {"/p/topics/t1.xml", "/p/*.*", false, true},
        {"C:\\P\\topics\\t1.xml", "C:\\P\\*.*", false, true},
        {"/p/maps", "/p/*.*", false, false},
        {"/p/maps", "/p/*", false, true},
        {"/P/Topics/T1.XML", "/p/*.xml", false, true},
        {"/P/Topics/T1.XML", "/p/*.xml", true, false},
        {"/p/a.txt", "/p/?.txt", false, true},
        {"/p/ab.txt", "/p/?.txt", false, false},
        {"/p/a.txt", "/p/a.txt*", false, true},
        {"/p/a.txt", "/p/a.txt**", false, false},
        {"", "*", false, true},
        {"/p/a.b.c", "/p/*.c", false, true},
        {"/p/a.b.c", "/p/*.b", false, false},
        {"/q/a.txt", "/p/*.*", false, false},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(QZWildcardMatch(QString::fromLatin1(entry.text), QString::fromLatin1(entry.mask),
                                  entry.caseSensitive),
                  entry.matches)
            << entry.text << " against " << entry.mask;
    }
}

TEST(FolderWatchMasks, EachFilterElementAsksForItsInotifyEvents)
{
    constexpr uint32_t names = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    struct Case
    {
        TQZDirectoryWatchNotifyFilters filters;
        uint32_t files;
        uint32_t folders;
    };
    // Name events go to files for qznfFilename and to folders for qznfDirname. Attribute and
    // security both map to IN_ATTRIB on both, size and last write map to IN_MODIFY on files only,
    // and the project set combines these.
    const Case cases[] = {
        {{qznfFilename}, names, 0},
        {{qznfDirname}, 0, names},
        {{qznfAttribute}, IN_ATTRIB, IN_ATTRIB},
        {{qznfSize}, IN_MODIFY, 0},
        {{qznfLastWrite}, IN_MODIFY, 0},
        {{qznfSecurity}, IN_ATTRIB, IN_ATTRIB},
        {{qznfFilename, qznfAttribute, qznfLastWrite, qznfSecurity},
         names | IN_ATTRIB | IN_MODIFY,
         IN_ATTRIB},
    };
    for (const Case& entry : cases) {
        const platform::fswatch::WatchMasks masks = TQZFileMonitorThread::NotifyMasks(entry.filters);
        EXPECT_EQ(masks.files, entry.files) << entry.filters.Bits();
        EXPECT_EQ(masks.folders, entry.folders) << entry.filters.Bits();
    }
}

TEST_F(FolderWatch, ReportsMatchingFullNamesInOrderOnTheMainThread)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("topics")));
    TouchWatchedFile(path(QStringLiteral("topics/t1.xml")));
    const TQZDirectoryWatchNotifyFilters everything{qznfFilename, qznfDirname,   qznfAttribute,
                                                    qznfSize,     qznfLastWrite, qznfSecurity};
    // Every filter is on, yet only names matching the star-dot-star mask are reported.
    const auto watch = startWatch(m_folder.path() + QStringLiteral("/*.*"), everything);
    ASSERT_TRUE(watch->Running());

    // maps has no dot and is skipped, while maps.d is reported as new. README is skipped too, and
    // end.txt is touched last, so its reports show the batch is through.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("maps")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("maps.d")));
    TouchWatchedFile(path(QStringLiteral("topics/t1.xml")));
    TouchWatchedFile(path(QStringLiteral("README")));
    TouchWatchedFile(path(QStringLiteral("end.txt")));
    ASSERT_TRUE(ProcessEventsUntil([&] { return m_reports.size() >= 4; }));

    // Mode 1 goes with a name that appears and mode 3 with a write. t1.xml already existed, so it
    // gets only 3, while end.txt is created and then written, giving 1 and then 3.
    const std::vector<WatchReport> expected = {{path(QStringLiteral("maps.d")), 1, true},
                                               {path(QStringLiteral("topics/t1.xml")), 3, true},
                                               {path(QStringLiteral("end.txt")), 1, true},
                                               {path(QStringLiteral("end.txt")), 3, true}};
    EXPECT_EQ(m_reports, expected);
}

TEST_F(FolderWatch, TheProjectMaskTakesNamesWithoutADot)
{
    const auto watch = startWatch(m_folder.path() + QStringLiteral("/*"), m_projectFilters);
    TouchWatchedFile(path(QStringLiteral("README")));
    EXPECT_TRUE(ProcessEventsUntil([&] { return reported(path(QStringLiteral("README"))); }));
}

TEST_F(FolderWatch, AMissingFolderStartsNoThread)
{
    // A folder that does not exist leaves the watch without a running thread instead of failing.
    const auto watch = startWatch(path(QStringLiteral("missing/*.*")), m_projectFilters);
    EXPECT_FALSE(watch->Running());
}

TEST_F(FolderWatch, StoppingWakesAnIdleThreadAndAPendingWalkReportsNothing)
{
    auto idle = startWatch(m_folder.path() + QStringLiteral("/*.*"), m_projectFilters);
    // Stop runs off the main thread and must return within 5 s, even though the watch has seen no
    // change.
    std::future<void> stopped = std::async(std::launch::async, [&] { idle->Stop(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(idle->Running());

    // The thread waits for a walk that only the main thread can run, and the main thread stops it.
    const auto pending = startWatch(m_folder.path() + QStringLiteral("/*.*"), m_projectFilters);
    TouchWatchedFile(path(QStringLiteral("a.txt")));
    // The pause lets the thread see the change and post its walk. Stop comes before the event loop
    // runs that walk, so the later processEvents must deliver nothing.
    QThread::msleep(50);
    pending->Stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(FolderWatch, AHandlerThatDestroysTheWatchEndsTheBatch)
{
    std::unique_ptr<TQZFileMonitorThread> watch;
    QStringList calls;
    watch = std::make_unique<TQZFileMonitorThread>(
        m_folder.path() + QStringLiteral("/*.*"), m_projectFilters,
        [&](TQZFileMonitorThread*, const QString& AFileName, quint32 AMode) {
            calls << QStringLiteral("%1 %2").arg(AMode).arg(
                QDir(m_folder.path()).relativeFilePath(AFileName));
            // Destroying the watch inside the handler ends the rest of that batch, so neither the
            // write to b.txt nor c.txt is reported.
            if (AFileName.endsWith(QLatin1String("b.txt")))
                watch.reset();
        },
        true);
    // The thread now waits for its first walk, so the next three files come in one batch.
    TouchWatchedFile(path(QStringLiteral("first.txt")));
    QThread::msleep(50);
    TouchWatchedFile(path(QStringLiteral("a.txt")));
    TouchWatchedFile(path(QStringLiteral("b.txt")));
    TouchWatchedFile(path(QStringLiteral("c.txt")));
    EXPECT_TRUE(ProcessEventsUntil([&] { return watch == nullptr; }));
    QCoreApplication::processEvents();
    // The first batch holds the creation and write of first.txt. The second stops right after the
    // creation of b.txt, when the handler reset the watch.
    EXPECT_EQ(calls, QStringList({"1 first.txt", "3 first.txt", "1 a.txt", "3 a.txt", "1 b.txt"}));
}

TEST_F(FolderWatch, AnOverflowReachesItsHandlerOnTheMainThread)
{
    QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    // The kernel's queue limit decides how many files are needed to overflow it, and an unreadable
    // or very large limit skips the test.
    const int limit = limitFile.open(QIODevice::ReadOnly) ? limitFile.readAll().trimmed().toInt() : 0;
    if (limit <= 0 || limit > 65536)
        GTEST_SKIP() << "the event queue holds " << limit << " events";
    const auto watch = startWatch(m_folder.path() + QStringLiteral("/*.*"), {qznfFilename});
    bool overflowOnMainThread = false;
    // Overflow has its own handler, and it too must run on the main thread.
    watch->SetOnOverflow(
        [&](TQZFileMonitorThread*) { overflowOnMainThread = QThread::currentThread() == qApp->thread(); });
    // The thread waits for a walk that the main thread does not run meanwhile, so the queue fills.
    TouchWatchedFile(path(QStringLiteral("first")));
    QThread::msleep(50);
    const QByteArray flood = QFile::encodeName(path(QStringLiteral("f")));
    // Creating the limit plus two files while the main thread runs no walk exceeds the queue.
    for (int index = 0; index <= limit + 1; ++index) {
        const int fd =
            ::open((flood + QByteArray::number(index)).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return overflowOnMainThread; }));
}

TEST_F(FolderWatch, DriverPrintsModeAndFullNameOfMatchingChanges)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("topics")));
    TouchWatchedFile(path(QStringLiteral("topics/t1.xml")));
    QProcess driver;
    driver.start(QStringLiteral(VCSDRV), {QStringLiteral("watch"), m_folder.path() + QStringLiteral("/*.*")});
    driver.setReadChannel(QProcess::StandardError);
    QByteArray progress;
    // Changes are made only after the driver writes watching to standard error.
    while (!progress.contains("watching\n") && driver.waitForReadyRead(10000))
        progress += driver.readAllStandardError();
    ASSERT_TRUE(progress.contains("watching\n")) << progress.toStdString();

    // The dotless maps folder gives no line, so the only output expected is mode 3 with the full
    // name of t1.xml.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("maps")));
    TouchWatchedFile(path(QStringLiteral("topics/t1.xml")));
    driver.setReadChannel(QProcess::StandardOutput);
    const QByteArray expected = "3 " + QFile::encodeName(path(QStringLiteral("topics/t1.xml"))) + '\n';
    QByteArray output;
    while (!output.contains(expected) && driver.waitForReadyRead(5000))
        output += driver.readAllStandardOutput();
    // Closing the driver's input ends the watch, after which the driver exits with 0.
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished(10000));
    output += driver.readAllStandardOutput();
    EXPECT_EQ(driver.exitCode(), 0);
    EXPECT_EQ(output, expected);
}

TEST_F(FolderWatch, DriverStartsNoWatchOnAMissingFolder)
{
    QProcess driver;
    driver.start(QStringLiteral(VCSDRV), {QStringLiteral("watch"), path(QStringLiteral("missing/*.*"))});
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished(10000));
    // A missing folder makes the driver exit with 1 and print nothing.
    EXPECT_EQ(driver.exitCode(), 1);
    EXPECT_TRUE(driver.readAllStandardOutput().isEmpty());
}
