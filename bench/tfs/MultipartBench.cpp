// The multipart body of one large file field read to the end, beside cat of the same file.
// The file (LINGROVE_TFS_BENCH_MIB mebibytes, 1024 unless set) is made once and removed at exit.
// On a busy machine, --benchmark_enable_random_interleaving=true keeps load swings out of the ratio.
#include "platform/process/ChildProcess.h"
#include "vcs/tfs/QZMultiPartFormDataStream.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The size of cat's own reads, and of the reads of the HTTP transport's larger buffers.
constexpr qint64 kReadSize = 128 * 1024;

// Reads the environment variable on every call. A missing, non-numeric, zero or negative value
// gives 1024; for example, "64" gives 64 and "abc" gives 1024.
qint64 benchFileMiB()
{
    const QByteArray configured = qgetenv("LINGROVE_TFS_BENCH_MIB");
    bool valid = false;
    const qint64 mebibytes = configured.toLongLong(&valid);
    return valid && mebibytes > 0 ? mebibytes : 1024;
}

class BenchFile
{
public:
    // FFolder is declared before FPath, so it is initialised first and filePath already sees the
    // temporary folder; reordering the fields would break this.
    BenchFile() : FPath(FFolder.filePath(QStringLiteral("content.bin")))
    {
        QByteArray block(kMiB, Qt::Uninitialized);
        // A fixed seed writes the same content on every run. fillRange takes a count of quint32
        // words: 1 MiB / 4 = 262,144.
        QRandomGenerator generator(65);
        generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        QFile file(FPath);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        for (qint64 written = 0; written < benchFileMiB(); ++written) {
            // The first byte of each mebibyte is set to the block's index truncated to a char, so
            // block 256 repeats block 0's byte.
            block[0] = char(written);
            file.write(block);
        }
    }

    const QString& Path() const { return FPath; }
    qint64 Size() const { return benchFileMiB() * kMiB; }

private:
    // The temporary folder, and the file in it, are removed when the static BenchFile is destroyed
    // at exit.
    QTemporaryDir FFolder;
    QString FPath;
};

// A function-local static: the file is written on the first call, which each benchmark makes
// before its timed loop.
const BenchFile& benchFile()
{
    static const BenchFile file;
    return file;
}

// Returns the first number after the field name, or 0 if the file cannot be read or has no such
// line. For example, "VmRSS:\t  123456 kB" gives 123456.
qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts the peak resident size afresh from the current one.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the peak is not reset and the growth may include an earlier
    // peak.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_MultipartBodyOfFile(benchmark::State& AState)
{
    const BenchFile& file = benchFile();
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    qint64 bodySize = 0;
    qint64 growthKiB = 0;
    for (auto _ : AState) {
        // The peak is reset and the current size sampled before the stream exists, so the peak
        // minus that sample is the growth while the body is read.
        resetPeakResident();
        const qint64 before = statusKiB("VmRSS:");
        TQZMultiPartFormDataStream stream;
        stream.AddFormFieldTFS(QStringLiteral("item"), QStringLiteral("$/Docs/content.bin"));
        stream.AddFile(QStringLiteral("content"), file.Path(), QStringLiteral("application/octet-stream"));
        bodySize = 0;
        // Reads until Read returns zero or less.
        for (qint64 got; (got = stream.Read(buffer.data(), buffer.size())) > 0;)
            bodySize += got;
        if (bodySize != stream.Size())
            AState.SkipWithError("The body's size differs from the computed size");
        // The largest growth over all iterations is kept and reported in MiB.
        growthKiB = std::max(growthKiB, statusKiB("VmHWM:") - before);
    }
    // Uses the body size, which includes the multipart framing around the file.
    AState.SetBytesProcessed(AState.iterations() * bodySize);
    AState.counters["rss_growth_MiB"] = double(growthKiB) / 1024;
}

void BM_CatOfFile(benchmark::State& AState)
{
    const BenchFile& file = benchFile();
    for (auto _ : AState) {
        platform::process::ChildProcess cat;
        // The path is passed as $1 rather than spliced into the command text, and exec replaces
        // the shell with cat.
        cat.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec cat -- \"$1\" > /dev/null"),
                   QStringLiteral("sh"), file.Path()},
                  QString(), false);
        if (cat.waitForExit(-1) != 0)
            AState.SkipWithError("cat failed");
    }
    AState.SetBytesProcessed(AState.iterations() * file.Size());
}

} // namespace

// Each repetition times a single pass over the file in wall-clock time, so the work done in cat's
// child process is counted.
BENCHMARK(BM_MultipartBodyOfFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_CatOfFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
