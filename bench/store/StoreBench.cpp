/*
 * Benchmarks the project store on the project StoreBenchProject generates, in folder and
 * compressed form, against shell commands doing similar work on the same files. openAndReadAll
 * opens read-only and reads every topic through the store; changeAndSave rewrites a fixed set of
 * topics and saves. runShell runs one command per iteration. main builds the project after parsing
 * the benchmark arguments and before any benchmark runs, so generation is never timed.
 */
#include "bench/store/StoreBenchProject.h"

#include "core/delphi/MemoryStream.h"
#include "project/store/QZXmlDAL.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

// Opening means the project and then every topic read through the store, the
// way a session that visits all topics reads them; the peer is cat over the
// same files. Saving writes 100 changed topics; the peers copy or compress the
// whole folder.

namespace {

// The command runs through sh -c so globs, redirection and && work; any non-zero exit marks the
// benchmark as failed.
void runShell(benchmark::State& state, const QString& ACommand)
{
    for (auto _ : state) {
        const int code = QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), ACommand});
        if (code != 0)
            state.SkipWithError("the command failed");
    }
}

void openAndReadAll(benchmark::State& state, const QString& AProject)
{
    for (auto _ : state) {
        TQZXmlDAL store;
        // A fresh store per iteration, so each one times a full open followed by reading all
        // topics.
        if (store.ProjectOpen(AProject, TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk) {
            state.SkipWithError("the project did not open");
            return;
        }
        qint64 bytes = 0;
        for (int index = 0; index < StoreBenchProject::kTopicCount; ++index) {
            IQZFile* file = nullptr;
            std::unique_ptr<delphi::TStream> data;
            // A topic that cannot be fetched or streamed is left out of the byte sum rather than
            // stopping the run.
            if (store.FileGet(StoreBenchProject::TopicName(index), file) == qzrcOk &&
                file->GetDataStream(data, qzrmVirtualized) == qzrcOk)
                bytes += data->Size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void changeAndSave(benchmark::State& state, const QString& AProject)
{
    int round = 0;
    for (auto _ : state) {
        // Opening is excluded from the time; only the edits and the save are measured.
        state.PauseTiming();
        auto store = std::make_unique<TQZXmlDAL>();
        store->ProjectOpen(AProject, {}, QString());
        state.ResumeTiming();
        // The round number goes into the content, so each save writes text different from what the
        // previous round left on disk.
        ++round;
        for (int index = 0; index < StoreBenchProject::kChangedTopics; ++index) {
            IQZFile* file = nullptr;
            // A stride of 37 picks topics 0, 37, up to 3663: 100 distinct indices, all below
            // 5,000.
            store->FileGet(StoreBenchProject::TopicName(index * 37), file);
            delphi::TMemoryStream data(QByteArray("<topic>round ") + QByteArray::number(round) + "</topic>");
            file->WriteDataStream(data, 0);
        }
        if (store->ProjectSave(false) != qzrcOk)
            state.SkipWithError("the save failed");
        // Destroying the store is also kept out of the time.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_FolderOpenAndReadAll(benchmark::State& state)
{
    openAndReadAll(state, StoreBenchProject::Get().FolderProject);
}

void BM_CatFolder(benchmark::State& state)
{
    runShell(state, QStringLiteral("cat '%1'/folder/project.qzxp '%1'/folder/topics/*.xml > /dev/null")
                        .arg(StoreBenchProject::Get().Root));
}

void BM_CompressedOpenAndReadAll(benchmark::State& state)
{
    openAndReadAll(state, StoreBenchProject::Get().CompressedProject);
}

void BM_Unzip(benchmark::State& state)
{
    runShell(state, QStringLiteral("unzip -p -qq '%1'/compressed/project.qzxz > /dev/null")
                        .arg(StoreBenchProject::Get().Root));
}

void BM_FolderChangeAndSave(benchmark::State& state)
{
    changeAndSave(state, StoreBenchProject::Get().FolderProject);
}

void BM_CopyFolder(benchmark::State& state)
{
    // The previous copy is removed first, so every cp writes a full new tree.
    runShell(
        state,
        QStringLiteral("rm -rf '%1'/copy && cp -r '%1'/folder '%1'/copy").arg(StoreBenchProject::Get().Root));
}

void BM_CompressedChangeAndSave(benchmark::State& state)
{
    changeAndSave(state, StoreBenchProject::Get().CompressedProject);
}

void BM_ZipFolder(benchmark::State& state)
{
    // The previous archive is removed so zip builds a new one instead of updating it.
    runShell(state, QStringLiteral("cd '%1'/folder && rm -f ../peer.zip && zip -qr ../peer.zip .")
                        .arg(StoreBenchProject::Get().Root));
}

} // namespace

BENCHMARK(BM_FolderOpenAndReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressedOpenAndReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderChangeAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressedChangeAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Generation runs here, once, before the timed benchmarks.
    StoreBenchProject::Get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
