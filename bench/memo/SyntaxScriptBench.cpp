// The HTML script box's scanner on a 1 MB script beside a QPlainTextEdit document coloured by
// the code editor's HTML highlighter: one character typed in the middle (the replacement, the
// tracked ranges following it and the rescan), and the whole text coloured again.
#include "HtmlScriptText.h"
#include "editor/core/QZCodeHighlighter.h"
#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxLinkDialogColoring.h"
#include "editor/core/QZSyntaxScanner.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The script in a memo text, coloured with the script boxes' rules.
struct ColouredHtmlScript
{
    ColouredHtmlScript()
    {
        ApplyLinkDialogColoring(Coloring);
        Text.SetText(GeneratedHtmlScript());
        Scanner.RecolorAll();
    }

    int RangeCount() const
    {
        int count = 0;
        for (TSyntaxRange* range = Scanner.FirstSyntaxRange(); range; range = range->NextRange())
            ++count;
        return count;
    }

    TQZMemoText Text;
    TSyntaxColoring Coloring;
    TSyntaxScanner Scanner{Text, Coloring};
};

QString HtmlScriptWithLineFeeds()
{
    return QString(GeneratedHtmlScript()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void Type_HTMLScript(benchmark::State& state)
{
    ColouredHtmlScript script;
    TMCRange caret;
    caret.SetEditor(&script.Text);
    const int middle = script.Text.TextLength() / 2;
    const QString typed = QStringLiteral("x");
    int step = 0;
    for (auto _ : state) {
        // As the editor types: the replacement, then the scanner's hooks.
        caret.SetRStart(HtmlScriptTypingPosition(middle, step++));
        caret.SetRLength(0);
        const TQZMemoReplacement done = script.Text.Replace(caret, typed);
        script.Scanner.TextReplaced(done.Index, done.OldLength, done.NewLength);
        benchmark::DoNotOptimize(script.Scanner.ReplaceFinished());
    }
    state.counters["ranges"] = double(script.RangeCount());
}
BENCHMARK(Type_HTMLScript)->Unit(benchmark::kMicrosecond);

void Type_HTMLScriptPeer(benchmark::State& state)
{
    QPlainTextEdit edit;
    TQZCodeHighlighter highlighter(clHTML, edit.document());
    TypeIntoPlainTextEdit(state, edit);
}
BENCHMARK(Type_HTMLScriptPeer)->Unit(benchmark::kMicrosecond);

void RecolorAll_HTMLScript(benchmark::State& state)
{
    ColouredHtmlScript script;
    for (auto _ : state)
        script.Scanner.RecolorAll();
    state.counters["ranges"] = double(script.RangeCount());
}
BENCHMARK(RecolorAll_HTMLScript)->Unit(benchmark::kMillisecond);

void RecolorAll_HTMLScriptPeer(benchmark::State& state)
{
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(HtmlScriptWithLineFeeds());
    TQZCodeHighlighter highlighter(clHTML, &document);
    for (auto _ : state)
        highlighter.rehighlight();
}
BENCHMARK(RecolorAll_HTMLScriptPeer)->Unit(benchmark::kMillisecond);

// The first colouring of a text just set, when no tokens exist to keep.
void ColourNewText_HTMLScript(benchmark::State& state)
{
    TSyntaxColoring coloring;
    ApplyLinkDialogColoring(coloring);
    for (auto _ : state) {
        state.PauseTiming();
        auto text = std::make_unique<TQZMemoText>();
        text->SetText(GeneratedHtmlScript());
        auto scanner = std::make_unique<TSyntaxScanner>(*text, coloring);
        state.ResumeTiming();
        scanner->RecolorAll();
        state.PauseTiming();
        scanner.reset();
        text.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColourNewText_HTMLScript)->Unit(benchmark::kMillisecond);

void ColourNewText_HTMLScriptPeer(benchmark::State& state)
{
    const QString script = HtmlScriptWithLineFeeds();
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        document->setPlainText(script);
        state.ResumeTiming();
        // The document owns its highlighter.
        auto* highlighter = new TQZCodeHighlighter(clHTML, document.get());
        highlighter->rehighlight();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColourNewText_HTMLScriptPeer)->Unit(benchmark::kMillisecond);

} // namespace
