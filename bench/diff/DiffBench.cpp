// Reading two files, hashing their lines and comparing them, beside diff --minimal and
// git diff --no-index --minimal over the same files: 100,000 lines with 1% and 10% of them
// changed, and 10,000 against 10,000 lines that all differ.
#include "PeerProcess.h"
#include "vcs/QZDiff.h"
#include "vcs/QZDiffLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Holds the temporary folder and the paths of the five generated files. It lives in a static
// unique_ptr, so the folder, and with it the files, lasts until the program ends.
struct DiffInputs
{
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/lingrove_diff_bench_XXXXXX")};
    QString base;
    QString percent1;
    QString percent10;
    QString different1;
    QString different2;
};

// Writes ACount lines, each ALine(i) followed by a newline. It returns the name it was given so
// the caller can assign the path in the same statement.
QString writeLines(const QString& AFileName, int ACount, const std::function<QByteArray(int)>& ALine)
{
    QFile file(AFileName);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < ACount; ++i)
        file.write(ALine(i) + '\n');
    return AFileName;
}

// Each line carries its own index, so no two lines of base.txt are equal. For example, index 7
// gives "    <p>Paragraph 7 of the help topic, with its translated text.</p>".
QByteArray topicLine(int ALine)
{
    return "    <p>Paragraph " + QByteArray::number(ALine) +
           " of the help topic, with its translated text.</p>";
}

const DiffInputs& inputs()
{
    // The lambda runs once, on the first call. Every benchmark calls inputs() while building the
    // arguments to Ours, Diff or Git, before its timed loop starts, so writing the files is never
    // timed.
    static const std::unique_ptr<DiffInputs> made = [] {
        auto result = std::make_unique<DiffInputs>();
        const QString at = result->folder.path();
        result->base = writeLines(at + QStringLiteral("/base.txt"), 100000, topicLine);
        const auto changedEvery = [](int AStep) {
            return [AStep](int ALine) {
                return ALine % AStep == AStep / 2 ? topicLine(ALine) + " Changed." : topicLine(ALine);
            };
        };
        result->percent1 = writeLines(at + QStringLiteral("/percent1.txt"), 100000, changedEvery(100));
        result->percent10 = writeLines(at + QStringLiteral("/percent10.txt"), 100000, changedEvery(10));
        // Every left line starts with "left " and every right line with "right ", so no line of
        // one file equals any line of the other.
        result->different1 = writeLines(at + QStringLiteral("/different1.txt"), 10000,
                                        [](int ALine) { return "left " + QByteArray::number(ALine); });
        result->different2 = writeLines(at + QStringLiteral("/different2.txt"), 10000,
                                        [](int ALine) { return "right " + QByteArray::number(ALine); });
        return result;
    }();
    return *made;
}

// Both files are read and hashed inside the loop, so reading is timed along with the comparison.
// The "changes" counter keeps the last pass's count of diff entries that are not matches.
void Ours(benchmark::State& AState, const QString& AFileName1, const QString& AFileName2)
{
    int changes = 0;
    for (auto _ : AState) {
        const std::vector<quint32> hashes1 = ReadDiffLineHashes(AFileName1, true, true);
        const std::vector<quint32> hashes2 = ReadDiffLineHashes(AFileName2, true, true);
        TDiff diff;
        diff.Execute(hashes1.data(), hashes2.data(), int(hashes1.size()), int(hashes2.size()));
        changes = diff.Count() - diff.DiffStats().matches;
    }
    AState.counters["changes"] = changes;
}

// Runs diff --minimal on the same pair of files that Ours compares, so the timings line up case by
// case. The result of RunPeer is not checked.
void Diff(benchmark::State& AState, const QString& AFileName1, const QString& AFileName2)
{
    for (auto _ : AState)
        RunPeer(QStringLiteral("diff"), {QStringLiteral("--minimal"), AFileName1, AFileName2});
}

// The --no-index option lets git diff compare two plain paths that need not be inside a
// repository.
void Git(benchmark::State& AState, const QString& AFileName1, const QString& AFileName2)
{
    for (auto _ : AState)
        RunPeer(QStringLiteral("git"), {QStringLiteral("diff"), QStringLiteral("--no-index"),
                                        QStringLiteral("--minimal"), AFileName1, AFileName2});
}

// Each case (1%, 10% and all lines different) is timed for all three tools over the same two
// files.
void BM_Ours1Percent(benchmark::State& AState)
{
    Ours(AState, inputs().base, inputs().percent1);
}
void BM_Diff1Percent(benchmark::State& AState)
{
    Diff(AState, inputs().base, inputs().percent1);
}
void BM_Git1Percent(benchmark::State& AState)
{
    Git(AState, inputs().base, inputs().percent1);
}
void BM_Ours10Percent(benchmark::State& AState)
{
    Ours(AState, inputs().base, inputs().percent10);
}
void BM_Diff10Percent(benchmark::State& AState)
{
    Diff(AState, inputs().base, inputs().percent10);
}
void BM_Git10Percent(benchmark::State& AState)
{
    Git(AState, inputs().base, inputs().percent10);
}
void BM_OursAllDifferent(benchmark::State& AState)
{
    Ours(AState, inputs().different1, inputs().different2);
}
void BM_DiffAllDifferent(benchmark::State& AState)
{
    Diff(AState, inputs().different1, inputs().different2);
}
void BM_GitAllDifferent(benchmark::State& AState)
{
    Git(AState, inputs().different1, inputs().different2);
}

} // namespace

// UseRealTime times wall-clock time, not the CPU time of this process, which is needed because the
// peers do their work in separate programs. Repetitions(3) runs each case three times and reports
// aggregates.
BENCHMARK(BM_Ours1Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Diff1Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Git1Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Ours10Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Diff10Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Git10Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_OursAllDifferent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DiffAllDifferent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_GitAllDifferent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
