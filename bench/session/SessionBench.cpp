#include "bench/session/SessionBenchProjects.h"

#include "project/store/QZXmlDAL.h"
#include "session/SessionModel.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

// A session opens master and translation, builds the compare tree of both sides, compares
// and sorts it; the peer is diff -rq over the same two folders, which reads every pair of
// files. Sizes are topic counts.

namespace {

void BM_SessionOpenAndCompare(benchmark::State& state)
{
    const SessionBenchProjects& projects = SessionBenchProjects::Get(int(state.range(0)));
    for (auto _ : state) {
        TSessionModel session;
        session.SetColumnCount(2);
        session.SetIsUpdating(true);
        if (!session.OpenProject(0, projects.Master, true) ||
            !session.OpenProject(1, projects.Translation, true)) {
            state.SkipWithError("a project did not open");
            return;
        }
        session.SetIsUpdating(false);
        session.DoCompareTree(nullptr);
        benchmark::DoNotOptimize(session.Tree().Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The part of the above that the project store spends opening both projects.
void BM_StoresOpen(benchmark::State& state)
{
    const SessionBenchProjects& projects = SessionBenchProjects::Get(int(state.range(0)));
    for (auto _ : state) {
        TSessionModel session;
        const bool opened = session.InternalOpenProject(projects.Master, true) &&
                            session.InternalOpenProject(projects.Translation, true);
        if (!opened)
            state.SkipWithError("a project did not open");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DiffRq(benchmark::State& state)
{
    const SessionBenchProjects& projects = SessionBenchProjects::Get(int(state.range(0)));
    for (auto _ : state) {
        // 1 only says that the folders differ.
        const int code = QProcess::execute(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("diff -rq '%1/master' '%1/translation' > /dev/null").arg(projects.Root)});
        if (code != 0 && code != 1)
            state.SkipWithError("diff failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_SessionOpenAndCompare)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoresOpen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffRq)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TQZXmlDAL::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
