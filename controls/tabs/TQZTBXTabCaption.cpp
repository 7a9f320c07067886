/*
 * Splits tab captions into lines at CR LF and reads their "&" accelerator markers. There are three
 * readings: text to measure, text to draw with one underlined character, and the marked character
 * itself.
 */
#include "controls/tabs/TQZTBXTabCaption.h"

QStringList TabCaptionLines(const QString& Caption)
{
    if (Caption.isEmpty())
        return {};
    QStringList lines = Caption.split(QStringLiteral("\r\n"));
    // A caption ending in CR LF splits into a final empty piece, which is dropped. For example
    // "a\r\nb\r\n" gives "a" and "b".
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString StripTabAccelerator(const QString& Line)
{
    const qsizetype marker = Line.indexOf(QLatin1Char('&'));
    if (marker < 0 || marker == Line.size() - 1)
        return Line;
    return Line.left(marker) + Line.mid(marker + 1);
}

TQZTBXTabCaptionParts SplitTabCaptionLine(const QString& Line)
{
    const qsizetype marker = Line.indexOf(QLatin1Char('&'));
    if (marker < 0)
        return {Line, {}, {}};
    // For "a&&b" the marker is at 1, so this gives Before "a&", no underline and After "b".
    if (marker + 1 < Line.size() && Line[marker + 1] == QLatin1Char('&'))
        return {Line.left(marker + 1), {}, Line.mid(marker + 2)};
    return {Line.left(marker), Line.mid(marker + 1, 1), Line.mid(marker + 2)};
}

QChar TabAccelerator(const QString& Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&'))
            continue;
        if (Caption[i + 1] != QLatin1Char('&'))
            return Caption[i + 1];
        // Steps over the second "&" of a pair, so "&&x" does not mark x and the search goes on
        // after it.
        ++i;
    }
    return {};
}
