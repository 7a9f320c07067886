/*
 * Runs the tokens command, which reads a UTF-8 file into a TQZMemoText and scans it with a
 * TSyntaxScanner. The scanner works over a TSyntaxColoring set up by ApplyLinkDialogColoring.
 * RunTokens builds the text, the colouring and then the scanner over both, sets the text,
 * recolours everything, and walks the ranges from FirstSyntaxRange through NextRange. TokenLine
 * formats each range, and QuotedTokenText keeps each range's text on one output line.
 */
#include "tools/memodrv/Command.h"

#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxLinkDialogColoring.h"
#include "editor/core/QZSyntaxScanner.h"

#include <QFile>

namespace {

// The text in double quotes with backslash, quote, tab, line feed and carriage return
// escaped, so that every range stays on one line.
QString QuotedTokenText(const QString& AText)
{
    // For example, say "hi" followed by a line feed comes out as "say \"hi\"\n".
    QString quoted = QStringLiteral("\"");
    for (const QChar c : AText) {
        switch (c.unicode()) {
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        default:
            quoted += c;
        }
    }
    return quoted + u'"';
}

QString TokenLine(const TSyntaxRange& ARange)
{
    // Each line reads start, end and class name, then a caption for word-list or styled ranges,
    // then the parenthesis level and the quoted text.
    QString line = QStringLiteral("%1 %2 %3").arg(ARange.RStart()).arg(ARange.REnd()).arg(ARange.ClassName());
    // The word-list cast is tried first, so a range that matched both casts would show its word
    // list's caption.
    if (const auto* word = dynamic_cast<const TWordListRange*>(&ARange))
        line += u' ' + QuotedTokenText(word->WordList()->Caption());
    else if (const auto* styled = dynamic_cast<const TCustomStyleRange*>(&ARange))
        line += u' ' + QuotedTokenText(styled->Style()->Caption());
    return line + QStringLiteral(" %1 ").arg(ARange.ParenthesisLevel()) + QuotedTokenText(ARange.Text());
}

// tokens [--split-on-fly] FILE: the syntax ranges of a UTF-8 file under the script boxes'
// rules, one line each.
int RunTokens(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    // removeOne drops only the first copy, so a repeated flag stays in rest and fails the one-file
    // check with exit code 2.
    const bool splitOnFly = rest.removeOne(QStringLiteral("--split-on-fly"));
    // A leading dash is refused, so a mistyped option is not read as the file name.
    if (rest.size() != 1 || rest[0].startsWith(u'-')) {
        err << "memodrv: tokens takes [--split-on-fly] and one file\n";
        return 2;
    }
    QFile file(rest[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "memodrv: cannot read " << rest[0] << '\n';
        return 1;
    }
    TQZMemoText text;
    TSyntaxColoring coloring;
    ApplyLinkDialogColoring(coloring);
    TSyntaxScanner scanner(text, coloring);
    scanner.SetSplitOnFly(splitOnFly);
    text.SetText(QString::fromUtf8(file.readAll()));
    scanner.RecolorAll();
    for (const TSyntaxRange* range = scanner.FirstSyntaxRange(); range; range = range->NextRange())
        out << TokenLine(*range) << '\n';
    return 0;
}

const Command tokenCommands[] = {
    {"tokens", "[--split-on-fly] FILE", 1, 2, RunTokens},
};

} // namespace

std::span<const Command> TokenCommands()
{
    return tokenCommands;
}
