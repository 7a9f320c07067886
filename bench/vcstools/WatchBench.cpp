// The folder watch over 10,000 changes in 100 folders, beside inotifywait -m -r over the same
// changes: the time from the first write until the last change has been delivered.
#include "vcs/QZFileMonitorThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// 100 * 100 = 10,000 files, each written once per iteration. Both benchmarks expect exactly 10,000
// changes.
constexpr int kWatchBenchFolders = 100;
constexpr int kWatchBenchFilesPerFolder = 100;
constexpr int kWatchBenchChanges = kWatchBenchFolders * kWatchBenchFilesPerFolder;

// The tree of 100 folders with 100 files each, made once.
class WatchBenchTree
{
public:
    // Creates d0..d99 under a temporary directory, each holding empty files f0.xml..f99.xml. Every
    // path is kept encoded for the POSIX calls.
    WatchBenchTree()
    {
        for (int folder = 0; folder < kWatchBenchFolders; ++folder) {
            const QString name = QStringLiteral("d%1").arg(folder);
            QDir(m_root.path()).mkdir(name);
            for (int file = 0; file < kWatchBenchFilesPerFolder; ++file) {
                const QByteArray path =
                    QFile::encodeName(m_root.filePath(name + QStringLiteral("/f%1.xml").arg(file)));
                m_files.push_back(path);
                ::close(::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
            }
        }
    }
    QString root() const { return m_root.path(); }

    // One write to every file, each a change of its own.
    std::thread writeAll() const
    {
        // The writer runs on its own thread so the measuring thread can keep delivering events. It
        // captures this, so the tree must outlive the thread, and the caller must join it.
        return std::thread([this] {
            for (const QByteArray& path : m_files) {
                // O_APPEND adds one byte per pass, so every pass is a real modification of every
                // file.
                const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
                [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
                ::close(fd);
            }
        });
    }

private:
    QTemporaryDir m_root;
    std::vector<QByteArray> m_files;
};

const WatchBenchTree& BenchTree()
{
    // Made on first use and shared by both benchmarks and all their iterations. The temporary
    // directory goes away when it is destroyed at exit.
    static const WatchBenchTree tree;
    return tree;
}

// The watch delivers on the main thread's event loop; the runner half may make its own
// application, so this one lives only while a benchmark runs.
std::unique_ptr<QCoreApplication> WatchBenchApplication()
{
    static int argc = 1;
    static char name[] = "lingrove_vcstools_bench";
    static char* argv[] = {name, nullptr};
    // If an application already exists, for example one made by the runner half, it is reused and
    // null is returned. Otherwise the returned owner deletes it when the benchmark function ends.
    if (QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Each iteration makes a new watch before the clock starts, so setting it up is not timed. It then
// writes every file and pumps events in 5 ms slices until 10,000 deliveries arrive or 30 s pass.
// Manual time records only that span.
void BM_FolderWatchDelivers10000Changes(benchmark::State& state)
{
    const WatchBenchTree& tree = BenchTree();
    const auto application = WatchBenchApplication();
    for (auto _ : state) {
        int delivered = 0;
        TQZFileMonitorThread watch(
            tree.root() + QStringLiteral("/*.*"), {qznfLastWrite},
            [&delivered](TQZFileMonitorThread*, const QString&, quint32) { ++delivered; }, true);
        const auto start = std::chrono::steady_clock::now();
        std::thread writer = tree.writeAll();
        const QDeadlineTimer deadline(30000);
        // The callback increments delivered on this thread inside processEvents, so the counter
        // needs no lock.
        while (delivered < kWatchBenchChanges && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The end time is taken before join, so it marks the last delivery, not the writer's exit.
        const auto end = std::chrono::steady_clock::now();
        writer.join();
        // Any count but 10,000, whether short after the timeout or too many, stops the benchmark
        // with an error.
        if (delivered != kWatchBenchChanges) {
            state.SkipWithError("the watch lost changes");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["changes"] = kWatchBenchChanges;
}

void BM_InotifywaitDelivers10000Changes(benchmark::State& state)
{
    const WatchBenchTree& tree = BenchTree();
    const auto application = WatchBenchApplication();
    for (auto _ : state) {
        QProcess peer;
        // -m keeps monitoring, -r watches subfolders, -q silences status output, and only modify
        // events are printed, one directory-plus-file path per line.
        peer.start(QStringLiteral("inotifywait"),
                   {QStringLiteral("-m"), QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-e"),
                    QStringLiteral("modify"), QStringLiteral("--format"), QStringLiteral("%w%f"),
                    tree.root()});
        // With -q it says nothing when ready; a first change shows that the watches stand.
        const QByteArray probe = QFile::encodeName(tree.root() + QStringLiteral("/ready.xml"));
        QByteArray output;
        // Writes the probe repeatedly with 100 ms waits until inotifywait reports it. An exited
        // process ends the benchmark instead of looping forever.
        while (!output.contains("ready.xml")) {
            ::close(::open(probe.constData(), O_CREAT | O_WRONLY | O_APPEND | O_CLOEXEC, 0600));
            const int fd = ::open(probe.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
            ::close(fd);
            if (peer.waitForReadyRead(100))
                output += peer.readAllStandardOutput();
            if (peer.state() == QProcess::NotRunning) {
                state.SkipWithError("inotifywait did not start");
                return;
            }
        }
        const auto start = std::chrono::steady_clock::now();
        std::thread writer = tree.writeAll();
        qsizetype lines = 0;
        QByteArray pending;
        // Only complete lines are counted; a partial tail stays in pending. With no newline,
        // lastIndexOf gives -1, so left(0) is empty and remove(0, 0) keeps everything.
        while (lines < kWatchBenchChanges && peer.waitForReadyRead(30000)) {
            pending += peer.readAllStandardOutput();
            const qsizetype lineEnd = pending.lastIndexOf('\n');
            for (const QByteArray& line : pending.left(lineEnd + 1).split('\n'))
                lines += line.endsWith(".xml") && !line.endsWith("ready.xml") ? 1 : 0;
            pending.remove(0, lineEnd + 1);
        }
        const auto end = std::chrono::steady_clock::now();
        writer.join();
        // With -m inotifywait never exits by itself, so it is killed and then reaped.
        peer.kill();
        peer.waitForFinished();
        if (lines < kWatchBenchChanges) {
            state.SkipWithError("inotifywait lost changes");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["changes"] = kWatchBenchChanges;
}

} // namespace

// Three timed iterations per repetition, five repetitions, and only the aggregates are shown.
BENCHMARK(BM_FolderWatchDelivers10000Changes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_InotifywaitDelivers10000Changes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
