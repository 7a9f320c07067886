#include "bench/support/NodePeer.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLParser.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Reading MathML: a document of 5,000 formulas in one mrow (about 1 MB) read into an
// equation, beside xmllint checking the same file and MathJax's MathML input in node; and
// the replacement of 50,000 named entity references beside Python's html.unescape.

namespace {

constexpr int kFormulas = 5000;
constexpr int kReferences = 50000;

// One formula of tokens, scripts, a fraction and a radical, about 200 bytes.
QString Formula(int AIndex)
{
    return QStringLiteral(
               "<mrow><msub><mi>x</mi><mn>%1</mn></msub><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi>"
               "<mo>&#x00B1;</mo><msqrt><msup><mi>b</mi><mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi>"
               "<mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi></mrow></mfrac><mo>,</mo></mrow>\n")
        .arg(AIndex);
}

// Formulas of token elements alone, read by the token readers whatever else is present.
QString TokenFormula(int AIndex)
{
    return QStringLiteral("<mi>x</mi><mo>=</mo><mn>%1</mn><mo>+</mo><mi>sin</mi><mo>(</mo><mi>&#x03B1;</mi>"
                          "<mo>)</mo><mo>&#x2211;</mo><mspace width=\"1em\"/><mtext>text</mtext><mo>,</mo>"
                          "<mstyle mathcolor=\"red\"><mi mathvariant=\"bold\">y</mi></mstyle><mo>;</mo>\n")
        .arg(AIndex);
}

QString Document(QString (*AFormula)(int), const QString& ARowStart, const QString& ARowEnd)
{
    QString text =
        QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">") + ARowStart;
    for (int i = 0; i < kFormulas; ++i)
        text += AFormula(i);
    return text + ARowEnd + QStringLiteral("</math>\n");
}

const QString& FormulasDocument()
{
    static const QString text = Document(Formula, QStringLiteral("<mrow>\n"), QStringLiteral("</mrow>"));
    return text;
}

// The math element is the row itself.
const QString& TokensDocument()
{
    static const QString text = Document(TokenFormula, QStringLiteral("\n"), QString());
    return text;
}

const QString& EntityText()
{
    static const QString text = [] {
        const QString pieces[] = {QStringLiteral("&alpha; "), QStringLiteral("x &le; y "),
                                  QStringLiteral("&NotEqualTilde;"), QStringLiteral("&rightarrow;&amp;")};
        QString result;
        for (int i = 0; i < kReferences; ++i)
            result += pieces[i % 4];
        return result;
    }();
    return text;
}

void ReadDocument(benchmark::State& AState, const QString& AText)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
    (void)registered;
    for (auto _ : AState) {
        TMathEquation equation;
        QString error;
        if (!equation.FromMathML(AText, error)) {
            AState.SkipWithError(error.toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(equation.HasContent());
    }
    AState.counters["bytes"] = double(AText.toUtf8().size());
}

void BM_FromMathMLFormulas(benchmark::State& state)
{
    ReadDocument(state, FormulasDocument());
}

void BM_FromMathMLTokens(benchmark::State& state)
{
    ReadDocument(state, TokensDocument());
}

// One process a run, as a caller would check a file.
void BM_XmllintNoout(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulas.mml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FormulasDocument().toUtf8()) < 0) {
        state.SkipWithError("cannot write the document");
        return;
    }
    file.close();
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}) != 0) {
            state.SkipWithError("xmllint failed");
            return;
        }
    }
}

// MathJax's time grows with the square of the children of one row (about two minutes for this
// document), so each repetition times a single conversion after the warm-up one.
void BM_MathJaxMathMLInput(benchmark::State& state)
{
    RunNodePeer(state, EQMATHML_MATHJAX_SCRIPT, FormulasDocument().toUtf8(), 1);
}

void BM_ReplaceEntities(benchmark::State& state)
{
    for (auto _ : state) {
        QString text = EntityText();
        TMathMLParser::ReplaceEntities(text);
        benchmark::DoNotOptimize(text.size());
    }
}

// Python times itself; one process per repetition, its median of five runs the time.
void BM_PythonHtmlUnescape(benchmark::State& state)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        state.SkipWithError("python3 is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(python, {QStringLiteral(EQMATHML_UNESCAPE_SCRIPT), QStringLiteral("5")});
        process.write(EntityText().toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(-1);
        bool ok = false;
        const double milliseconds =
            process.readAllStandardOutput().trimmed().split(' ').value(0).toDouble(&ok);
        if (process.exitCode() != 0 || !ok) {
            state.SkipWithError(process.readAllStandardError().constData());
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
}

} // namespace

BENCHMARK(BM_FromMathMLFormulas)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FromMathMLTokens)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MathJaxMathMLInput)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplaceEntities)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PythonHtmlUnescape)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
