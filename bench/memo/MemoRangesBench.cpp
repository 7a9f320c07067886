// One character typed into the middle of a 1 MB HTML script whose every token is a tracked
// range (about 200,000), beside QPlainTextEdit's document taking the same character.
#include "HtmlScriptText.h"
#include "editor/core/QZMemoText.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

bool IsTokenWordChar(QChar AChar)
{
    return AChar.isLetterOrNumber() || AChar == u'_' || AChar == u'$';
}

bool IsTokenSymbolChar(QChar AChar)
{
    return !IsTokenWordChar(AChar) && AChar != u' ' && AChar != u'\t' && AChar != u'"' && AChar != u'\r';
}

// The end of the word, run of symbols, quoted string or line break at AIndex.
qsizetype TokenEnd(const QString& AText, qsizetype AIndex)
{
    const QChar first = AText[AIndex++];
    if (first == u'\r')
        return AIndex + 1;
    if (first == u'"') {
        while (AIndex < AText.size() && AText[AIndex++] != u'"') {
        }
        return AIndex;
    }
    const bool word = IsTokenWordChar(first);
    while (AIndex < AText.size() &&
           (word ? IsTokenWordChar(AText[AIndex]) : IsTokenSymbolChar(AText[AIndex])))
        ++AIndex;
    return AIndex;
}

// Tokens as a scanner finds them; blanks go with what follows them.
std::vector<std::pair<int, int>> ScriptTokens(const QString& AText)
{
    std::vector<std::pair<int, int>> tokens;
    qsizetype index = 0;
    while (index < AText.size()) {
        const qsizetype start = index;
        while (index < AText.size() && (AText[index] == u' ' || AText[index] == u'\t'))
            ++index;
        if (index < AText.size())
            index = TokenEnd(AText, index);
        tokens.emplace_back(int(start) + 1, int(index - start));
    }
    return tokens;
}

void Type_MemoTrackedRanges(benchmark::State& state)
{
    TQZMemoText memo;
    memo.SetText(GeneratedHtmlScript());
    const std::vector<std::pair<int, int>> tokens = ScriptTokens(GeneratedHtmlScript());
    for (const auto& [start, length] : tokens)
        memo.TrackedRanges().Add(start, length);
    TMCRange caret;
    caret.SetEditor(&memo);
    const int middle = memo.TextLength() / 2;
    const QString typed = QStringLiteral("x");
    int step = 0;
    for (auto _ : state) {
        caret.SetRStart(HtmlScriptTypingPosition(middle, step++));
        caret.SetRLength(0);
        memo.Replace(caret, typed);
    }
    state.counters["ranges"] = double(memo.TrackedRanges().Count());
}
BENCHMARK(Type_MemoTrackedRanges)->Unit(benchmark::kMicrosecond);

void Type_QPlainTextEdit(benchmark::State& state)
{
    QPlainTextEdit edit;
    TypeIntoPlainTextEdit(state, edit);
}
BENCHMARK(Type_QPlainTextEdit)->Unit(benchmark::kMicrosecond);

} // namespace
