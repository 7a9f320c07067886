/*
 * Text helpers for items and multi-line field texts; both line functions split text with LinesOf
 * and join the result with CR LF.
 */
#include "topic/QZRVTextUtils.h"

#include "core/uQZCommonText.h"
#include "richtext/model/RVData.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

QStringList LinesOf(const QString& Text)
{
    // LF is dropped rather than treated as a break, so "a\r\nb" gives two lines but "a\nb" gives
    // the single line "ab".
    return QString(Text).remove(QLatin1Char('\n')).split(QLatin1Char('\r'));
}

bool IsIndented(const QString& Line)
{
    return Line.startsWith(QLatin1Char('\t')) || Line.startsWith(QLatin1Char(' '));
}

} // namespace

int ItemTextLength(const rv::TCustomRVData& RVData, int Index)
{
    const rv::TCustomRVItemInfo& item = RVData.GetItem(Index);
    return item.IsText() ? int(item.GetText().size()) : 1;
}

QString KeepTextFromLastTab(const QString& Text)
{
    QStringList lines = LinesOf(Text);
    for (QString& line : lines) {
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        // mid(tab) keeps the tab itself, so "a\tb\tc" becomes "\tc".
        if (tab >= 0)
            line = line.mid(tab);
    }
    return lines.join(LineBreak);
}

QString JoinIndentedLines(const QString& Text, const QString& Separator)
{
    QStringList joined;
    QString parent;
    for (const QString& line : LinesOf(Text)) {
        const QString trimmed = TrimWhiteSpace(line, true, true);
        if (trimmed.isEmpty())
            continue;
        // Only unindented lines become parents, so deeper indents also join the last unindented
        // line; an indented line with no parent yet stays alone, trimmed. Example:
        // "Fruit\r\n\tApple\r\n\tPear" gives "Fruit\r\nFruit\tApple\r\nFruit\tPear", with the
        // parent kept as its own line.
        if (IsIndented(line) && !parent.isEmpty()) {
            joined.append(parent + Separator + trimmed);
            continue;
        }
        joined.append(trimmed);
        parent = trimmed;
    }
    return joined.join(LineBreak);
}
