// The console runner reading a child's output, beside wc -l reading the same child through a
// pipe: 100 MB of 80-byte lines, and 10 MB without a line break.
#include "platform/process/ChildProcess.h"
#include "vcs/GUI2Console.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// Each line is 79 zero digits plus a newline, 80 bytes, and head stops at 100,000,000 bytes:
// exactly 1,250,000 lines.
const char* const kRunnerLines = "yes \"$(printf '%079d' 0)\" | head -c 100000000";
// 10,000,000 bytes of x with no newline at all.
const char* const kRunnerLongLine = "head -c 10000000 /dev/zero | tr '\\0' x";

// Events reach the main thread through the application object, which the benchmark main lacks.
void ensureRunnerApplication()
{
    // argc and argv are static because QCoreApplication keeps references to them for its whole
    // lifetime. The application is made once and never deleted.
    static int argc = 1;
    static char name[] = "lingrove_vcstools_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Each iteration starts a fresh console running the generator through sh. It spins a local event
// loop until OnDone quits it. OnLine counts lines and characters, reset every iteration, so the
// counters report the last run.
void RunnerOverChild(benchmark::State& AState, const char* AGenerator)
{
    ensureRunnerApplication();
    qint64 lines = 0;
    qint64 characters = 0;
    for (auto _ : AState) {
        TGUI2Console console;
        console.Properties.Application = QStringLiteral("sh");
        console.Properties.Arguments = {QStringLiteral("-c"), QString::fromLatin1(AGenerator)};
        console.Properties.BufferSize = bs8k;
        console.Properties.TimeOutDelay = 10000;
        QEventLoop loop;
        lines = 0;
        characters = 0;
        console.Events.OnLine = [&](TGUI2Console*, const QString& ALine) {
            ++lines;
            characters += ALine.size();
        };
        console.Events.OnDone = [&](TGUI2Console*, int) {
            loop.quit();
        };
        console.Start();
        loop.exec();
    }
    AState.counters["lines"] = static_cast<double>(lines);
    AState.counters["chars"] = static_cast<double>(characters);
}

// The generator is piped into wc -l inside the same shell. The child's few output bytes are
// drained to end of file before waiting for exit, so the time covers the whole pipeline.
void WcOverChild(benchmark::State& AState, const char* AGenerator)
{
    for (auto _ : AState) {
        platform::process::ChildProcess child;
        child.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QString::fromLatin1(AGenerator) + QStringLiteral(" | wc -l")});
        // Closing input leaves no child waiting on stdin.
        child.closeInput();
        char buffer[64];
        while (::read(child.outputFd(), buffer, sizeof buffer) > 0) {
        }
        benchmark::DoNotOptimize(child.waitForExit(-1));
    }
}

void BM_RunnerLines(benchmark::State& AState)
{
    RunnerOverChild(AState, kRunnerLines);
}
void BM_WcLines(benchmark::State& AState)
{
    WcOverChild(AState, kRunnerLines);
}
void BM_RunnerLongLine(benchmark::State& AState)
{
    RunnerOverChild(AState, kRunnerLongLine);
}
void BM_WcLongLine(benchmark::State& AState)
{
    WcOverChild(AState, kRunnerLongLine);
}

} // namespace

// Real time with one iteration per repetition, since the work runs in child processes and the
// event loop rather than on this thread's CPU time.
BENCHMARK(BM_RunnerLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RunnerLongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WcLongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
