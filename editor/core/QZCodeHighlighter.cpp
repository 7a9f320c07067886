/*
 * Maps a file extension to a language and colours a QTextDocument block by block for that
 * language. The constructor fills an ordered list of regex rules and, for languages with block
 * comments, a start and an end pattern. highlightBlock applies every rule in list order, so a
 * later rule's format overwrites an earlier one where they overlap, then paints block comments
 * over everything. A block that ends inside an unclosed block comment is left in state 1, which
 * tells the next block to start its comment at column 0.
 */
#include "editor/core/QZCodeHighlighter.h"

namespace {

// Matches a double- or single-quoted string in which a backslash escapes the next character, so an
// escaped quote inside does not end the match.
const QString kStrings = QStringLiteral(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')");
const QString kNumbers = QStringLiteral(R"(\b\d+(?:\.\d+)?\b)");

// Builds one alternation bounded by word breaks from space-separated words: "if else" becomes
// \b(?:if|else)\b, so "iffy" does not match.
QString Keywords(const char* AWords)
{
    return QStringLiteral("\\b(?:") + QString::fromLatin1(AWords).replace(u' ', u'|') +
           QStringLiteral(")\\b");
}

} // namespace

TQZCodeLanguage CodeLanguageForExtension(const QString& AExtension)
{
    if (AExtension.isEmpty())
        return clNone;
    if (QStringLiteral(".html.xhtml").contains(AExtension))
        return clHTML;
    if (QStringLiteral(".css").contains(AExtension))
        return clCSS;
    if (QStringLiteral(".js").contains(AExtension))
        return clJavaScript;
    if (QStringLiteral(".xml").contains(AExtension))
        return clXML;
    return AExtension.contains(QStringLiteral(".php")) ? clPHP : clNone;
}

TQZCodeHighlighter::TQZCodeHighlighter(TQZCodeLanguage ALanguage, QTextDocument* ADocument)
    : QSyntaxHighlighter(ADocument), FLanguage(ALanguage)
{
    // JavaScript and PHP line comments reuse only this colour through AddRule, without the italic.
    FCommentFormat.setForeground(QColor(0, 128, 0));
    FCommentFormat.setFontItalic(true);
    switch (ALanguage) {
    case clHTML:
    case clXML:
        AddRule(QStringLiteral(R"(</?[\w:.-]+|/?>|<\?[\w-]*|\?>)"), QColor(0, 0, 160), true);
        AddRule(QStringLiteral(R"([\w:.-]+(?=\s*=))"), QColor(160, 0, 0));
        AddRule(kStrings, QColor(0, 0, 255));
        AddRule(QStringLiteral(R"(&(?:#\d+|#x[0-9a-fA-F]+|\w+);)"), QColor(128, 0, 128));
        FCommentStart.setPattern(QStringLiteral("<!--"));
        FCommentEnd.setPattern(QStringLiteral("-->"));
        break;
    case clCSS:
        AddRule(QStringLiteral(R"(@[\w-]+)"), QColor(128, 0, 128), true);
        AddRule(QStringLiteral(R"([\w-]+(?=\s*:))"), QColor(0, 0, 160), true);
        AddRule(kNumbers + QStringLiteral(R"((?:px|pt|em|rem|ex|%)?)"), QColor(160, 0, 0));
        AddRule(kStrings, QColor(0, 0, 255));
        FCommentStart.setPattern(QStringLiteral(R"(/\*)"));
        FCommentEnd.setPattern(QStringLiteral(R"(\*/)"));
        break;
    case clJavaScript:
    case clPHP:
        AddRule(
            ALanguage == clPHP
                ? Keywords("abstract and array as break case catch class const continue default do echo "
                           "else elseif empty extends false finally for foreach function global if "
                           "implements include instanceof isset namespace new null or private protected "
                           "public require return static switch this throw true try use var while")
                : Keywords("break case catch class const continue debugger default delete do else export "
                           "extends false finally for function if import in instanceof let new null return "
                           "super switch this throw true try typeof undefined var void while with yield"),
            QColor(0, 0, 160), true);
        AddRule(kNumbers, QColor(160, 0, 0));
        if (ALanguage == clPHP) {
            AddRule(QStringLiteral(R"(\$\w+)"), QColor(128, 0, 128));
            AddRule(QStringLiteral(R"(<\?(?:php)?|\?>)"), QColor(160, 0, 0), true);
        }
        // Strings come after keywords, numbers and variables, so a keyword or number inside quotes
        // ends up in string colour; the line-comment rule comes later still and wins where both
        // match.
        AddRule(kStrings, QColor(0, 0, 255));
        AddRule(ALanguage == clPHP ? QStringLiteral(R"((?://|#).*$)") : QStringLiteral(R"(//.*$)"),
                FCommentFormat.foreground().color());
        FCommentStart.setPattern(QStringLiteral(R"(/\*)"));
        FCommentEnd.setPattern(QStringLiteral(R"(\*/)"));
        break;
    // No rules and no comment pattern, so highlightBlock only resets the block state.
    case clNone:
        break;
    }
}

void TQZCodeHighlighter::AddRule(const QString& APattern, const QColor& AColor, bool ABold)
{
    Rule rule{QRegularExpression(APattern), {}};
    rule.Format.setForeground(AColor);
    if (ABold)
        rule.Format.setFontWeight(QFont::Bold);
    FRules.push_back(std::move(rule));
}

void TQZCodeHighlighter::highlightBlock(const QString& AText)
{
    for (const Rule& rule : FRules) {
        for (QRegularExpressionMatchIterator matches = rule.Pattern.globalMatch(AText); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.Format);
        }
    }
    // The reset comes before the early return so that a block which no longer ends inside a
    // comment stops passing state 1 to the next block.
    setCurrentBlockState(0);
    if (FCommentStart.pattern().isEmpty())
        return;
    // State 1: the block ends inside a block comment.
    qsizetype start = previousBlockState() == 1 ? 0 : AText.indexOf(FCommentStart);
    while (start >= 0) {
        const QRegularExpressionMatch end = FCommentEnd.match(AText, start);
        qsizetype length = 0;
        if (end.hasMatch()) {
            length = end.capturedEnd() - start;
        } else {
            setCurrentBlockState(1);
            length = AText.size() - start;
        }
        setFormat(int(start), int(length), FCommentFormat);
        // Searching on from the end of the painted span finds each of several comments on one
        // line.
        start = AText.indexOf(FCommentStart, start + length);
    }
}
