// Stores, loads and writes as MathML the 20,000-item row of BenchRow.h, beside KaTeX's
// renderToString(..., {output: "mathml"}) of the same row's TeX in node, in the same run.
#include "bench/eqatoms/BenchRow.h"
#include "bench/support/NodePeer.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <benchmark/benchmark.h>

namespace {

// The row, built once; loading needs the kinds registered.
const TMathAtom& BenchRow()
{
    static const TMathAtomPtr row = [] {
        RegisterMathAtomKinds();
        return BuildBenchRow();
    }();
    return *row;
}

QByteArray StoredRow(const TMathAtom& ARow)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, &ARow);
    return stream.Memory();
}

TMathAtomPtr LoadedRow(const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return LoadAtom(reader);
}

void BM_EqAtomsStore(benchmark::State& state)
{
    const TMathAtom& row = BenchRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(StoredRow(row).size());
}

void BM_EqAtomsLoad(benchmark::State& state)
{
    const TMathAtom& row = BenchRow();
    const QByteArray bytes = StoredRow(row);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadedRow(bytes).get());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_EqAtomsMathML(benchmark::State& state)
{
    const TMathAtom& row = BenchRow();
    const TMathAtomPtr copy = LoadedRow(StoredRow(row));
    for (auto _ : state)
        benchmark::DoNotOptimize(copy->ToMathML(false, false).size());
}

// The three steps together: what the target compares with KaTeX.
void BM_EqAtomsStoreLoadMathML(benchmark::State& state)
{
    const TMathAtom& row = BenchRow();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadedRow(StoredRow(row))->ToMathML(false, false).size());
}

// One node run per repetition; its own median of five timed renders is the iteration's time.
void BM_KatexMathML(benchmark::State& state)
{
    RunNodePeer(state, EQATOMS_KATEX_SCRIPT, BenchRowTex().toUtf8());
}

} // namespace

BENCHMARK(BM_EqAtomsStore)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EqAtomsLoad)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EqAtomsMathML)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EqAtomsStoreLoadMathML)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KatexMathML)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
