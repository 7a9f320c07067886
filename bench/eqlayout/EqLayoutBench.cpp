// Lays out and writes as SVG the sum a_{1}+a_{2}+... of 500 and 2,000 terms, broken at a
// width of 600 px, beside MathJax's tex2svg of the same sum in node, in the same run.
#include "bench/support/NodePeer.h"
#include "equation/atoms/AtomFactory.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/atoms/MathDocument.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int EqLayoutMaxWidth = 600;

// a_{i} for i from 1 to ATerms, joined by "+", every atom from the factory.
std::unique_ptr<TMathDocument> SumDocument(int ATerms)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    auto document = std::make_unique<TMathDocument>();
    TMathAtomList& list = document->List();
    for (int i = 1; i <= ATerms; ++i) {
        if (i > 1)
            list.AddAtom(CreateCharAtom(U'+'));
        TMathAtomPtr term = CreateCharAtom(U'a');
        term->AddSubscript(CreateTextAtomList(QString::number(i)));
        list.AddAtom(std::move(term));
    }
    return document;
}

QString SumTex(int ATerms)
{
    QStringList terms;
    for (int i = 1; i <= ATerms; ++i)
        terms << QStringLiteral("a_{%1}").arg(i);
    return terms.join(u'+');
}

TEquationProperties& BenchProperties()
{
    static TEquationProperties properties;
    static const bool set = [] {
        properties.SetFontname(QStringLiteral("Latin Modern Math"));
        properties.SetFontsizeDouble(24);
        return true;
    }();
    (void)set;
    return properties;
}

// The row's layout pass with automatic breaking, as a picture of the document starts.
void BM_EqLayoutSum(benchmark::State& state)
{
    const auto document = SumDocument(int(state.range(0)));
    TMathAtomList& list = document->List();
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &BenchProperties());
    list.InitViewInfo(layout, TDrawInfoParams());
    auto& view = static_cast<TMathListViewInfo&>(*list.ViewInfo());
    const TTeXSize maxWidth = TTeXSize::GetSize(EqLayoutMaxWidth, sdPixel);
    int lines = 0;
    for (auto _ : state) {
        TRect ink;
        benchmark::DoNotOptimize(view.PrepareList(layout, false, maxWidth, ink));
        lines = view.LinesCount();
    }
    state.counters["lines"] = lines;
}

// The whole SVG of the document: a copy laid out with breaking, then written.
void BM_EqLayoutSumSVG(benchmark::State& state)
{
    const auto document = SumDocument(int(state.range(0)));
    const TTeXSize maxWidth = TTeXSize::GetSize(EqLayoutMaxWidth, sdPixel);
    qsizetype length = 0;
    for (auto _ : state) {
        length = document->AsSVG(true, true, &BenchProperties(), false, maxWidth, 1.0f, 96, 2).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["chars"] = double(length);
}

// One node run per repetition; its own median of five timed conversions is the iteration's time.
void BM_MathJaxTex2Svg(benchmark::State& state)
{
    RunNodePeer(state, EQLAYOUT_MATHJAX_SCRIPT, SumTex(int(state.range(0))).toUtf8());
}

} // namespace

BENCHMARK(BM_EqLayoutSum)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EqLayoutSumSVG)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MathJaxTex2Svg)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
