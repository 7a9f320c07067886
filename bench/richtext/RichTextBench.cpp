// Lays out a 5,000-paragraph document with our engine and with QTextDocument at the
// same width, re-lays it after typing at its end, and streams it both ways.
#include "RichTextBenchDocument.h"

#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

using namespace RichTextBenchDocument;

rv::TRVDocument& Document()
{
    // Allocated once and never deleted, so the shared document stays valid for every benchmark
    // through to exit.
    static rv::TRVDocument* document = [] {
        auto* built = new rv::TRVDocument;
        Build(*built);
        return built;
    }();
    return *document;
}

void BM_LayoutFull(benchmark::State& state)
{
    // The layout is built once; each Format lays out the whole document again at LayoutWidth.
    rv::TRVLayout layout(Document().Data(), Document().Style());
    for (auto _ : state) {
        layout.Format(LayoutWidth);
        benchmark::DoNotOptimize(layout.DocumentHeight());
    }
    // The final height is recorded so the two engines' results can be compared.
    state.counters["height"] = layout.DocumentHeight();
}
BENCHMARK(BM_LayoutFull)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentLayout(benchmark::State& state)
{
    QTextDocument document;
    Build(document);
    document.setTextWidth(LayoutWidth);
    for (auto _ : state) {
        // Marking the whole range dirty forces a full relayout on each iteration.
        document.markContentsDirty(0, document.characterCount());
        // Asking for the last block's rectangle finishes the whole layout.
        benchmark::DoNotOptimize(document.documentLayout()->blockBoundingRect(document.lastBlock()));
    }
    state.counters["height"] = document.documentLayout()->documentSize().height();
}
BENCHMARK(BM_QTextDocumentLayout)->Unit(benchmark::kMillisecond);

void BM_ReformatAfterTypingAtEnd(benchmark::State& state)
{
    // A private document, since the loop changes its last item.
    rv::TRVDocument document;
    Build(document);
    rv::TRVLayout layout(document.Data(), document.Style());
    // The first full layout happens before the loop, so timed iterations measure only Reformat
    // after one appended character.
    layout.Format(LayoutWidth);
    rv::TCustomRVData& data = document.Data();
    const int last = data.ItemCount() - 1;
    for (auto _ : state) {
        // The last item grows by one 'x' per iteration, so its text gets longer as the run goes
        // on.
        data.SetItemTextRaw(last, data.GetItemText(last) + QLatin1Char('x'));
        layout.Reformat(LayoutWidth);
        benchmark::DoNotOptimize(layout.DocumentHeight());
    }
}
BENCHMARK(BM_ReformatAfterTypingAtEnd)->Unit(benchmark::kMillisecond);

void BM_StreamWrite(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rv::SaveRVFToBytes(Document().Data(), rv::DefaultRVFOptions()));
}
BENCHMARK(BM_StreamWrite)->Unit(benchmark::kMillisecond);

void BM_StreamRead(benchmark::State& state)
{
    // Serialized once outside the loop; the "bytes" counter reports the stream size.
    const QByteArray bytes = rv::SaveRVFToBytes(Document().Data(), rv::DefaultRVFOptions());
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        // A fresh document each iteration, so every load starts empty.
        rv::TRVDocument document;
        rv::LoadRVFFromBytes(document.Data(), bytes);
        benchmark::DoNotOptimize(document.Data().ItemCount());
    }
}
BENCHMARK(BM_StreamRead)->Unit(benchmark::kMillisecond);

} // namespace
