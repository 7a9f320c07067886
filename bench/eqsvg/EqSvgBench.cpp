// Writes 500 composite formulas nested 8 deep as SVG at 8 x 96 dpi, as a topic asks for an
// equation shown as a picture, beside MathJax's tex2svg of the same TeX in node, with
// rsvg-convert drawing our SVG to pixels as a floor for what showing the picture costs.
#include "bench/eqsvg/CompositeFormula.h"
#include "bench/support/NodePeer.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathParserErrors.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int PictureDpi = 8 * 96;
constexpr int PictureGap = 2;

const QStringList& Formulas()
{
    static const QStringList formulas = CompositeFormulas();
    return formulas;
}

// The equations parsed once; empty with AError set when a formula does not parse.
struct TParsedFormulas
{
    std::vector<std::unique_ptr<TMathEquation>> Equations;
    QString Error;
};

QString ParseError(int AFormula, const QString& AText)
{
    try {
        TMathEquation::ParseLatexLine(AText);
    } catch (const EMathParserException& e) {
        return QStringLiteral("formula %1 does not parse: error %2 at %3: %4")
            .arg(AFormula + 1)
            .arg(e.Code())
            .arg(e.Position())
            .arg(e.Message());
    }
    return QStringLiteral("formula %1 does not parse").arg(AFormula + 1);
}

const TParsedFormulas& Parsed()
{
    static const TParsedFormulas parsed = [] {
        RegisterMathAtomKinds();
        TParsedFormulas result;
        for (int i = 0; i < Formulas().size(); ++i) {
            auto equation = std::make_unique<TMathEquation>();
            equation->Properties().SetFontname(QStringLiteral("Latin Modern Math"));
            QString error;
            int position = 0;
            if (!equation->FromLatexSingleline(Formulas()[i], error, position)) {
                result.Equations.clear();
                result.Error = ParseError(i, Formulas()[i]);
                return result;
            }
            result.Equations.push_back(std::move(equation));
        }
        return result;
    }();
    return parsed;
}

// False with the benchmark skipped when the formulas do not parse.
bool FormulasParse(benchmark::State& AState)
{
    if (Parsed().Error.isEmpty())
        return true;
    AState.SkipWithError(Parsed().Error.toUtf8().constData());
    return false;
}

QString PictureSvg(TMathEquation& AEquation)
{
    return AEquation.AsSVG(true, true, 1.0f, PictureDpi, PictureGap);
}

void BM_EqSvgComposites(benchmark::State& state)
{
    if (!FormulasParse(state))
        return;
    qsizetype length = 0;
    for (auto _ : state) {
        length = 0;
        for (const auto& equation : Parsed().Equations)
            length += PictureSvg(*equation).size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["chars"] = double(length);
    state.SetItemsProcessed(state.iterations() * qsizetype(Parsed().Equations.size()));
}

// One node run per repetition; its own median of five timed passes is the iteration's time.
void BM_MathJaxTex2SvgComposites(benchmark::State& state)
{
    RunNodePeer(state, EQSVG_MATHJAX_SCRIPT, Formulas().join(u'\n').toUtf8());
}

// Our pictures drawn to PNG by rsvg-convert, one process a picture as a viewer opens them.
void BM_RsvgConvertComposites(benchmark::State& state)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (converter.isEmpty()) {
        state.SkipWithError("rsvg-convert is not installed (scripts/install-deps)");
        return;
    }
    if (!FormulasParse(state))
        return;
    QTemporaryDir work;
    QStringList pictures;
    for (const auto& equation : Parsed().Equations) {
        QFile file(work.filePath(QStringLiteral("%1.svg").arg(pictures.size())));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the SVG files");
            return;
        }
        file.write(PictureSvg(*equation).toUtf8());
        pictures << file.fileName();
    }
    const QString png = work.filePath(QStringLiteral("picture.png"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& picture : std::as_const(pictures)) {
            QProcess process;
            process.start(converter, {QStringLiteral("-o"), png, picture});
            process.waitForFinished(-1);
            if (process.exitCode() != 0) {
                state.SkipWithError(process.readAllStandardError().constData());
                return;
            }
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(BM_EqSvgComposites)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MathJaxTex2SvgComposites)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RsvgConvertComposites)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
