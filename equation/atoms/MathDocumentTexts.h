#pragma once

#include <QString>
#include <QStringList>

// The whole-document pieces both document kinds write.

inline const QString MathDocumentLineBreak = QStringLiteral("\r\n");

// Split at CR LF, CR or LF; a break at the end opens no further line.
QStringList SplitMathLineTexts(const QString& AText);

QString MathDocumentXmlHeader();
// The opening svg element of a picture of AWidth by AHeight pixels.
QString MathDocumentSvgTag(qint64 AWidth, qint64 AHeight);
// A picture with nothing to draw (an empty row, characters the font lacks, or a size beyond the
// bounds, where the bitmap has no picture either): still a whole svg element, of the gaps and
// at least one pixel, that draws nothing.
QString MathDocumentEmptySvg(int AGap);
// The five lines a classic LaTeX document starts with.
QString MathDocumentLatexPreamble();
// The package lines, "\begin{document}" and the definition lines of a classic document.
QString MathDocumentLatexHead(const QStringList& APackages, const QStringList& ADefines);
// In math (inline) or displaymath unless the text opens a display environment itself.
QString MathDocumentMathEnvironment(const QString& ALatex, bool ADisplayInline);
// Sorted without regard to case and without repeats, as the writers may add in any order.
void SortMathDocumentNames(QStringList& ANames);
// "<math xmlns=...>" with display="block" unless inline.
QString MathDocumentMathMLStart(bool ADisplayInline);
// The three namespace declarations of an OMML root, each after a blank.
QString MathDocumentOmmlNamespaces();
