/*
 * Builds the generated HTML script once and keeps it for the whole run, picks where each typed
 * character goes, and runs the QPlainTextEdit peer's typing loop. The text, the typing positions
 * and the step counter are shared in form with the memo benchmarks, so both sides type the same
 * character at the same offsets from their middle.
 */
#include "HtmlScriptText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

QString BuildHtmlScript()
{
    QString text;
    // The size is checked only before each item, so the text ends a little past 1,000,000 UTF-16
    // units, never short of it; each item adds four blocks numbered with the same item number.
    for (int item = 0; text.size() < 1000000; ++item) {
        text += QStringLiteral("<div class=\"note\" id=\"n%1\"><a href=\"topic_%1.htm\">Link %1</a> and some "
                               "text, (a + b) * 12.5;</div>\r\n")
                    .arg(item);
        text += QStringLiteral("<script>if (x%1 > 3) { y = \"value %1\"; z = f(x%1, [1, 2]); }\r\n"
                               "function g%1(a, b) { return ((a * 0.5) + (b - $1F)) / 'two'; }</script>\r\n")
                    .arg(item);
        text += QStringLiteral("\t<!-- item %1 -->\r\n").arg(item);
        text += QStringLiteral(
                    "<p>Translators keep every <b>translated</b> paragraph beside its master "
                    "paragraph, compare changed sentences and publish version %1.2 of topic %1. "
                    "Machine translation proposes wording that translators review afterwards, "
                    "and the reviewed wording goes back into the translation memory, where the next "
                    "project of the same customer finds it again when its topics are translated.</p>\r\n")
                    .arg(item);
    }
    return text;
}

} // namespace

const QString& GeneratedHtmlScript()
{
    static const QString script = BuildHtmlScript();
    return script;
}

int HtmlScriptTypingPosition(int AMiddle, int AStep)
{
    // The offset from the middle stays in 0..99,999 and moves 997 characters a step, wrapping:
    // step 1 gives middle+997, step 100 gives middle+99,700, step 101 gives 100,697 % 100,000 =
    // middle+697.
    return AMiddle + (AStep * 997) % 100000;
}

void TypeIntoPlainTextEdit(benchmark::State& AState, QPlainTextEdit& AEdit)
{
    AEdit.resize(800, 600);
    // Each CR LF pair becomes a single line feed before the text is set, so every break is one
    // character in the editor's text.
    AEdit.setPlainText(QString(GeneratedHtmlScript()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The editor is sized and shown before the timing starts, so the timed inserts run against a
    // visible widget.
    AEdit.show();
    QTextCursor cursor(AEdit.document());
    // With about 1,000,000 characters the middle is near 500,000, so middle plus the largest
    // offset of 99,999 stays inside the text, which grows by one character every iteration.
    const int middle = AEdit.document()->characterCount() / 2;
    const QString typed = QStringLiteral("x");
    int step = 0;
    for (auto _ : AState) {
        cursor.setPosition(HtmlScriptTypingPosition(middle, step++));
        cursor.insertText(typed);
    }
}
