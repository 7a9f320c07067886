// Reads linear syntax into an equation: the 1,000 formulas of corpus_basic.txt and one
// 20 KB formula, beside KaTeX's __parse of the same texts in node, in the same run; then
// lays out and draws the long formula on a 96 dpi picture.
#include "bench/eqparse/DeepFormula.h"
#include "bench/support/NodePeer.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QStringList CorpusFormulas()
{
    QFile file(QStringLiteral(EQPARSE_CORPUS));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

const QStringList& Corpus()
{
    static const QStringList formulas = CorpusFormulas();
    return formulas;
}

const QString& Deep()
{
    static const QString formula = DeepFormula();
    return formula;
}

void SkipWithParseError(benchmark::State& AState, const QString& AError, int APosition)
{
    AState.SkipWithError(QStringLiteral("error at %1: %2").arg(APosition).arg(AError).toUtf8().constData());
}

// An equation as the editor keeps one: the program's atom kinds and its math font.
std::unique_ptr<TMathEquation> BenchEquation()
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    auto equation = std::make_unique<TMathEquation>();
    equation->Properties().SetFontname(QStringLiteral("Latin Modern Math"));
    return equation;
}

// One equation reads every formula in turn; "parsed" counts those read without an error.
void BM_EqParseCorpus(benchmark::State& state)
{
    if (Corpus().isEmpty()) {
        state.SkipWithError("corpus_basic.txt is missing");
        return;
    }
    const auto equation = BenchEquation();
    QString error;
    int position = 0;
    int parsed = 0;
    for (auto _ : state) {
        parsed = 0;
        for (const QString& formula : Corpus())
            parsed += equation->FromLatexSingleline(formula, error, position) ? 1 : 0;
    }
    state.counters["parsed"] = parsed;
    state.SetItemsProcessed(state.iterations() * Corpus().size());
}

void BM_EqParseDeep(benchmark::State& state)
{
    const auto equation = BenchEquation();
    QString error;
    int position = 0;
    for (auto _ : state) {
        if (!equation->FromLatexSingleline(Deep(), error, position)) {
            SkipWithParseError(state, error, position);
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * Deep().size());
}

// The layout and the drawing a topic does for the equation; resolution 0 takes the picture's.
void BM_EqDrawDeep(benchmark::State& state)
{
    const auto equation = BenchEquation();
    QString error;
    int position = 0;
    if (!equation->FromLatexSingleline(Deep(), error, position)) {
        SkipWithParseError(state, error, position);
        return;
    }
    QImage sizing(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(96 / 0.0254);
    sizing.setDotsPerMeterX(dotsPerMeter);
    sizing.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&sizing);
        equation->PrepareDraw(&painter, 0);
    }
    const TLayoutData box = equation->Layout();
    QImage canvas(qMax(1, box.Width), qMax(1, box.Height + box.Depth), QImage::Format_ARGB32_Premultiplied);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (auto _ : state) {
        equation->PrepareDraw(&painter, 0);
        equation->Draw(&painter, 0, box.Height, 0);
    }
    state.counters["width"] = box.Width;
    state.counters["height"] = box.Height + box.Depth;
}

// One node run per repetition; its own median of five timed passes is the iteration's time.
void BM_KatexParseCorpus(benchmark::State& state)
{
    RunNodePeer(state, EQPARSE_KATEX_SCRIPT, Corpus().join(u'\n').toUtf8());
}

void BM_KatexParseDeep(benchmark::State& state)
{
    RunNodePeer(state, EQPARSE_KATEX_SCRIPT, Deep().toUtf8());
}

} // namespace

BENCHMARK(BM_EqParseCorpus)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_KatexParseCorpus)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EqParseDeep)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_KatexParseDeep)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EqDrawDeep)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
