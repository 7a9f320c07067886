/*
 * Builds the fixed text pieces that whole output documents start and end with: the XML
 * declaration, SVG root tags, a LaTeX preamble and head, math environment wrappers, and MathML and
 * OMML root parts. It also sorts name lists and splits text into lines. Each function stands alone
 * and returns a new string, and LaTeX lines end with MathDocumentLineBreak (CR LF).
 * MathDocumentLatexHead composes the preamble, the package lines, "\begin{document}" and the
 * definition lines, in that order.
 */
#include "equation/atoms/MathDocumentTexts.h"

#include "equation/foundations/MathTextEscaping.h"

#include <QRegularExpression>
#include <algorithm>

QString MathDocumentXmlHeader()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
}

QString MathDocumentSvgTag(qint64 AWidth, qint64 AHeight)
{
    return QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\">")
        .arg(AWidth)
        .arg(AHeight);
}

QString MathDocumentEmptySvg(int AGap)
{
    // The gap is widened to 64 bits before doubling, so a large int cannot overflow. The side is
    // twice the gap with a floor of one pixel: a gap of 3 gives a 6 by 6 picture, and a gap of 0
    // or less gives 1 by 1.
    const qint64 side = std::max<qint64>(1, 2 * qint64(AGap));
    return MathDocumentSvgTag(side, side) + QStringLiteral("</svg>");
}

QString MathDocumentLatexPreamble()
{
    QString text;
    for (const char* line : {"\\documentclass{article}", "\\usepackage{amsmath}", "\\usepackage{amssymb}",
                             "\\usepackage{unicode-math}", "\\usepackage[dvipsnames]{xcolor}"})
        text += QLatin1String(line) + MathDocumentLineBreak;
    return text;
}

QString MathDocumentLatexHead(const QStringList& APackages, const QStringList& ADefines)
{
    QString text = MathDocumentLatexPreamble();
    for (const QString& package : APackages)
        text += QStringLiteral("\\usepackage{") + package + u'}' + MathDocumentLineBreak;
    text += QStringLiteral("\\begin{document}") + MathDocumentLineBreak;
    for (const QString& define : ADefines)
        text += define + MathDocumentLineBreak;
    return text;
}

QString MathDocumentMathEnvironment(const QString& ALatex, bool ADisplayInline)
{
    // Text for which NeedsMathEnvironment answers false comes back unchanged, with no wrapper
    // lines.
    if (!NeedsMathEnvironment(ALatex))
        return ALatex;
    const QString name = ADisplayInline ? QStringLiteral("math") : QStringLiteral("displaymath");
    return QStringLiteral("\\begin{") + name + u'}' + MathDocumentLineBreak + ALatex + MathDocumentLineBreak +
           QStringLiteral("\\end{") + name + u'}';
}

void SortMathDocumentNames(QStringList& ANames)
{
    ANames.sort(Qt::CaseInsensitive);
    // The loop walks backwards so that removing an entry never shifts an index still to be
    // visited. Once sorted, case-insensitive equals sit next to each other, and only the first of
    // each run stays: "b", "A", "a" keeps one spelling of "a", then "b".
    for (qsizetype i = ANames.size() - 1; i > 0; --i) {
        if (ANames[i].compare(ANames[i - 1], Qt::CaseInsensitive) == 0)
            ANames.removeAt(i);
    }
}

QString MathDocumentMathMLStart(bool ADisplayInline)
{
    return QStringLiteral("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"") +
           (ADisplayInline ? QString() : QStringLiteral(" display=\"block\"")) + u'>';
}

QString MathDocumentOmmlNamespaces()
{
    return QStringLiteral(" xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
                          " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
                          " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
}

QStringList SplitMathLineTexts(const QString& AText)
{
    // CR LF is listed before the lone CR, so a Windows break counts as one break and not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList texts = AText.split(breaks);
    // "a\nb\n" splits into "a", "b", "" and the last empty entry is dropped. Empty input splits
    // into a single empty string, which is removed, so the result is an empty list.
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}
