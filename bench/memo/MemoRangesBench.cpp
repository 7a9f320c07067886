// One character typed into the middle of a 1 MB HTML script whose every token is a tracked
// range (about 200,000), beside QPlainTextEdit's document taking the same character.
#include "editor/core/QZMemoText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

// An HTML page with a script, CR LF line breaks, just over 1 MB.
QString GeneratedScript()
{
    QString text;
    for (int item = 0; text.size() < 1000000; ++item) {
        text += QStringLiteral("<div class=\"note\" id=\"n%1\"><a href=\"topic_%1.htm\">Link %1</a> and some "
                               "text, (a + b) * 12.5;</div>\r\n")
                    .arg(item);
        text += QStringLiteral("<script>if (x%1 > 3) { y = \"value %1\"; z = f(x%1, [1, 2]); }</script>\r\n")
                    .arg(item);
        text += QStringLiteral("\t<!-- item %1 -->\r\n").arg(item);
        text += QStringLiteral("<p>Translators keep every translated paragraph beside its master paragraph, "
                               "compare changed sentences and publish another version of topic %1. Machine "
                               "translation proposes wording that translators review afterwards.</p>\r\n")
                    .arg(item);
    }
    return text;
}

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

// Where the next character is typed: around the middle, never twice on one row in a row, so
// no row grows long over the iterations.
int TypingPosition(int AMiddle, int AStep)
{
    return AMiddle + (AStep * 997) % 100000;
}

const QString& Script()
{
    static const QString script = GeneratedScript();
    return script;
}

void Type_MemoTrackedRanges(benchmark::State& state)
{
    TQZMemoText memo;
    memo.SetText(Script());
    const std::vector<std::pair<int, int>> tokens = ScriptTokens(Script());
    for (const auto& [start, length] : tokens)
        memo.TrackedRanges().Add(start, length);
    TMCRange caret;
    caret.SetEditor(&memo);
    const int middle = memo.TextLength() / 2;
    const QString typed = QStringLiteral("x");
    int step = 0;
    for (auto _ : state) {
        caret.SetRStart(TypingPosition(middle, step++));
        caret.SetRLength(0);
        memo.Replace(caret, typed);
    }
    state.counters["ranges"] = double(memo.TrackedRanges().Count());
}
BENCHMARK(Type_MemoTrackedRanges)->Unit(benchmark::kMicrosecond);

void Type_QPlainTextEdit(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.resize(800, 600);
    edit.setPlainText(QString(Script()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edit.show();
    QTextCursor cursor(edit.document());
    const int middle = edit.document()->characterCount() / 2;
    const QString typed = QStringLiteral("x");
    int step = 0;
    for (auto _ : state) {
        cursor.setPosition(TypingPosition(middle, step++));
        cursor.insertText(typed);
    }
}
BENCHMARK(Type_QPlainTextEdit)->Unit(benchmark::kMicrosecond);

} // namespace
