/*
 * Writes a QPainterPath as SVG path data. Each element becomes an absolute M, L or C command whose
 * coordinates are formatted by Number, and a cubic curve consumes its two following data elements.
 * Every contour is closed with Z, before each new move and at the end.
 */
#include "topic/QZSVGPathText.h"

#include <QPainterPath>
#include <QStringList>

namespace {

QString Number(qreal value)
{
    // Two fixed decimals, then trailing zeros and a bare point are cut: 1.50 gives "1.5", 3.00
    // gives "3", and -0.001 gives "-0.00", then "-0", then "0".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Point(const QPainterPath::Element& element)
{
    return Number(element.x) + QLatin1Char(' ') + Number(element.y);
}

} // namespace

QString SVGPathText(const QPainterPath& Path)
{
    QStringList parts;
    for (int index = 0; index < Path.elementCount(); ++index) {
        const QPainterPath::Element element = Path.elementAt(index);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            // Qt's text outlines close each contour by returning to its start.
            if (!parts.isEmpty())
                parts.append(QStringLiteral("Z"));
            parts.append(QStringLiteral("M ") + Point(element));
            break;
        case QPainterPath::LineToElement:
            parts.append(QStringLiteral("L ") + Point(element));
            break;
        case QPainterPath::CurveToElement:
            // A curve element holds the first control point; the next two data elements hold the
            // second control point and the end point.
            parts.append(QStringLiteral("C ") + Point(element) + QLatin1Char(' ') +
                         Point(Path.elementAt(index + 1)) + QLatin1Char(' ') +
                         Point(Path.elementAt(index + 2)));
            // Since the data elements are skipped here, the data case below is reached only by a
            // data element that follows no curve.
            index += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // An empty path gives an empty string; otherwise the last contour is closed too, so open paths
    // also end in Z.
    if (!parts.isEmpty())
        parts.append(QStringLiteral("Z"));
    return parts.join(QLatin1Char(' '));
}
