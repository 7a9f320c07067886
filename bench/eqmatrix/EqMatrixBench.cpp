// Parses, lays out and writes as SVG the matrix environment of 50 x 50 and of 100 x 100 cells
// a_{i j}, beside MathJax's tex2svg of the same text in node, in the same run. Each cell is
// visited once, so the larger matrix should take about four times as long.
#include "bench/support/NodePeer.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathParserErrors.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int MatrixDpi = 96;
constexpr int MatrixGap = 2;

// \begin{matrix}a_{1 1} & a_{1 2} & ... \\ ... \end{matrix} with ASide rows and columns.
QString MatrixTex(int ASide)
{
    QStringList rows;
    for (int i = 1; i <= ASide; ++i) {
        QStringList cells;
        for (int j = 1; j <= ASide; ++j)
            cells << QStringLiteral("a_{%1 %2}").arg(i).arg(j);
        rows << cells.join(QStringLiteral(" & "));
    }
    return QStringLiteral("\\begin{matrix}") + rows.join(QStringLiteral(" \\\\ ")) +
           QStringLiteral("\\end{matrix}");
}

// Null with the benchmark skipped when the text does not parse.
std::unique_ptr<TMathAtomList> ParseOrSkip(benchmark::State& AState, const QString& AText)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    try {
        return TMathEquation::ParseLatexLine(AText);
    } catch (const EMathParserException& e) {
        const QString message = QStringLiteral("the matrix does not parse: error %1 at %2: %3")
                                    .arg(e.Code())
                                    .arg(e.Position())
                                    .arg(e.Message());
        AState.SkipWithError(message.toUtf8().constData());
        return nullptr;
    }
}

// An equation of the matrix in Latin Modern Math; null with the benchmark skipped when the
// text does not parse.
std::unique_ptr<TMathEquation> MatrixEquation(benchmark::State& AState)
{
    const QString text = MatrixTex(int(AState.range(0)));
    if (!ParseOrSkip(AState, text))
        return nullptr;
    auto equation = std::make_unique<TMathEquation>();
    equation->Properties().SetFontname(QStringLiteral("Latin Modern Math"));
    QString error;
    int position = 0;
    equation->FromLatexSingleline(text, error, position);
    return equation;
}

void BM_EqMatrixParse(benchmark::State& state)
{
    const QString text = MatrixTex(int(state.range(0)));
    if (!ParseOrSkip(state, text))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(TMathEquation::ParseLatexLine(text));
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// The layout pass a picture of the equation starts with.
void BM_EqMatrixLayout(benchmark::State& state)
{
    const auto equation = MatrixEquation(state);
    if (!equation)
        return;
    for (auto _ : state) {
        equation->PrepareDraw(nullptr, MatrixDpi);
        benchmark::DoNotOptimize(equation->Layout());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

// The whole SVG: laid out, then written.
void BM_EqMatrixSvg(benchmark::State& state)
{
    const auto equation = MatrixEquation(state);
    if (!equation)
        return;
    qsizetype length = 0;
    for (auto _ : state) {
        length = equation->AsSVG(true, true, 1.0f, MatrixDpi, MatrixGap).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["chars"] = double(length);
}

// One node run per repetition; its own median of five timed conversions is the iteration's time.
void BM_MathJaxTex2SvgMatrix(benchmark::State& state)
{
    RunNodePeer(state, EQMATRIX_MATHJAX_SCRIPT, MatrixTex(int(state.range(0))).toUtf8());
}

} // namespace

BENCHMARK(BM_EqMatrixParse)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EqMatrixLayout)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EqMatrixSvg)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MathJaxTex2SvgMatrix)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
