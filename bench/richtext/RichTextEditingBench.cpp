// Editing the 5,000-paragraph document: a style conversion over all of it, and 100
// keystrokes at its end inside one bulk update (a new paragraph, then 99 letters),
// side by side with QTextCursor on QTextDocument doing the same.
#include "RichTextBenchDocument.h"

#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "richtext/view/EditorControl.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

using namespace RichTextBenchDocument;

// One new paragraph plus 99 letters per iteration.
constexpr int Keystrokes = 100;

// Every text style has a bold twin and back, so each pass changes every run.
void ToggleBold(rv::TRVStyle& style, std::vector<int>& twins)
{
    // For each existing style, a twin that differs only in bold is found or appended. If style 0
    // has no twin, AddNewTextStyle might return 4, so twins[0] = 4; the loop at the end then sets
    // twins[4] = 0.
    const int count = style.TextStyles().Count();
    twins.assign(std::size_t(count), 0);
    for (int styleNo = 0; styleNo < count; ++styleNo) {
        rv::TFontInfo twin = style.TextStyles()[styleNo];
        if (twin.Style.Contains(rv::fsBold))
            twin.Style.Exclude(rv::fsBold);
        else
            twin.Style.Include(rv::fsBold);
        const int found = style.TextStyles().IndexOf(twin);
        twins[std::size_t(styleNo)] = found >= 0 ? found : style.AddNewTextStyle(twin);
    }
    // The map grows to cover any appended styles, which start out mapped to 0 until the loop below
    // fills them.
    twins.resize(std::size_t(style.TextStyles().Count()));
    // Each appended style maps back to the original that created it, so converting twice restores
    // every run.
    for (int styleNo = count; styleNo < style.TextStyles().Count(); ++styleNo)
        for (int original = 0; original < count; ++original)
            if (twins[std::size_t(original)] == styleNo)
                twins[std::size_t(styleNo)] = original;
}

void BM_StyleConversionOfTheWholeDocument(benchmark::State& state)
{
    rv::TRVDocument document;
    Build(document);
    std::vector<int> twins;
    ToggleBold(document.Style(), twins);
    rv::TRVEditor editor(document.Data());
    // Each run's style is swapped for its twin, so every pass changes every run.
    editor.OnStyleConversion = [&twins](int styleNo, void*, bool, int& newStyleNo) {
        newStyleNo = twins[std::size_t(styleNo)];
    };
    for (auto _ : state) {
        // The selection is renewed each iteration before converting the whole document.
        editor.SelectAll();
        editor.ApplyStyleConversion(nullptr);
    }
}
BENCHMARK(BM_StyleConversionOfTheWholeDocument)->Unit(benchmark::kMillisecond);

void BM_QTextCursorMergeCharFormat(benchmark::State& state)
{
    QTextDocument document;
    Build(document);
    // The weight alternates so each pass actually changes the formatting.
    bool bold = false;
    for (auto _ : state) {
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        bold = !bold;
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
    }
}
BENCHMARK(BM_QTextCursorMergeCharFormat)->Unit(benchmark::kMillisecond);

void BM_KeystrokesAtTheEndInOneBulkUpdate(benchmark::State& state)
{
    rv::EditorControl editor;
    Build(editor);
    rv::TCustomRVData& data = editor.RVData();
    for (auto _ : state) {
        // Recomputed each time because every iteration leaves one more paragraph in the document.
        const int last = data.ItemCount() - 1;
        // Start and end are the same point, offset length + 1 of the last item, so text goes in at
        // the end with nothing selected.
        editor.SetSelectionBounds(last, data.GetItemText(last).size() + 1, last,
                                  data.GetItemText(last).size() + 1);
        // The keystrokes are bracketed in one update, so the editor refreshes once, at EndUpdate.
        editor.BeginUpdate();
        editor.InsertText(QStringLiteral("\n"));
        for (int key = 1; key < Keystrokes; ++key)
            editor.InsertText(QStringLiteral("x"));
        editor.EndUpdate();
    }
    // Each iteration counts as 100 keystrokes: the new paragraph and 99 letters.
    state.SetItemsProcessed(state.iterations() * Keystrokes);
}
BENCHMARK(BM_KeystrokesAtTheEndInOneBulkUpdate)->Unit(benchmark::kMillisecond);

void BM_QTextCursorKeystrokesInOneEditBlock(benchmark::State& state)
{
    QTextDocument document;
    Build(document);
    // The same width as the editor's text area, so both layouts wrap alike.
    document.setTextWidth(LayoutWidth);
    for (auto _ : state) {
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        // A new paragraph first, then 99 letters, matching the editor benchmark.
        cursor.insertBlock();
        for (int key = 1; key < Keystrokes; ++key)
            cursor.insertText(QStringLiteral("x"));
        cursor.endEditBlock();
        // Laid out again, as the editor does when the update ends.
        benchmark::DoNotOptimize(document.documentLayout()->blockBoundingRect(document.lastBlock()));
    }
    state.SetItemsProcessed(state.iterations() * Keystrokes);
}
BENCHMARK(BM_QTextCursorKeystrokesInOneEditBlock)->Unit(benchmark::kMillisecond);

} // namespace
