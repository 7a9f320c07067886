/*
 * Writes a matrix atom as Office Math (OMML). BodyToOMML chooses the matrix form (m:m) when the
 * columns are ruled, or when there is more than one column and no zero column spacing. Otherwise
 * it writes an equation array (m:eqArr), and it wraps either form in an m:d when a delimiter is
 * set. Both forms take their properties from the matrix's vertical alignment and row shift, and
 * get each cell's text from a callback that renders the cell atom. Sizes pass through
 * TMatrixOmmlSpacing, a rule number with an optional value, which the rule and value helpers turn
 * into elements or into nothing.
 */
#include "equation/atoms/MatrixAtom.h"

#include "core/delphi/Rounding.h"
#include "equation/atoms/MatrixWriterSupport.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathTextEscaping.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QString MatrixOmmlValue(const char* ATag, const QString& AValue)
{
    // An empty property element with its value in m:val; the value is written unescaped.
    return QStringLiteral("<m:") + QLatin1String(ATag) + QStringLiteral(" m:val=\"") + AValue +
           QStringLiteral("\"/>");
}

QString MatrixOmmlValue(const char* ATag, qint64 AValue)
{
    return MatrixOmmlValue(ATag, QString::number(AValue));
}

QString MatrixOmmlChar(char32_t ACode)
{
    // Zero means no delimiter and gives an empty m:val.
    return ACode ? EscapeXmlText(QString::fromUcs4(&ACode, 1)) : QString();
}

// Nearest integer, ties to even, kept to the unsigned counts of the schema.
qint64 MatrixOmmlCount(double AValue)
{
    // Non-finite input counts as 0, and values are clamped to 0..1e9 before rounding, so negative
    // sizes write 0.
    if (!std::isfinite(AValue))
        return 0;
    return delphi::Round(std::clamp(AValue, 0.0, 1e9));
}

// A spacing rule with its value: rule -1 writes nothing, value -1 no value element.
struct TMatrixOmmlSpacing
{
    int Rule = -1;
    qint64 Value = -1;
};

// Single, one and a half and double spacing have rules of their own; other multiples count
// half lines.
TMatrixOmmlSpacing MatrixOmmlHalves(double AMultiple)
{
    // Twice the multiple counts half lines. Example: 1 gives rule 0; 1.5 gives 3 halves, rule 1
    // and no value; 2.5 gives 5 halves, rule 4 and value 5; 0.25 rounds 0.5 to 0 and gives rule 4
    // with value 0.
    const qint64 halves = MatrixOmmlCount(2 * AMultiple);
    if (halves >= 2 && halves <= 4)
        return {int(halves - 2), -1};
    return {4, halves};
}

TMathMLSize MatrixOmmlBaseSize(const TTeXSize& ASize)
{
    TMathMLSize size = TMathMLSize::FromTeXSize(ASize, false, mcAxisHeight);
    size.ConvertToBaseType();
    return size;
}

// Points are written in twentieths, the unit of both exact rules.
TMatrixOmmlSpacing MatrixOmmlSpacing(const TTeXSize& ASize)
{
    // An unset size is rule 0, single spacing, with no value.
    if (ASize.IsDefault())
        return {0, -1};
    const TMathMLSize size = MatrixOmmlBaseSize(ASize);
    if (size.SizeUnit == mmuPoint)
        return {3, MatrixOmmlCount(20 * size.Value)};
    if (size.SizeUnit == mmuEm)
        return MatrixOmmlHalves(size.Value);
    // Any other unit leaves rule -1, so neither element is written.
    return {};
}

TMatrixOmmlSpacing MatrixOmmlRowSpacing(const TTeXSize& ARowShift)
{
    // A row shift given in the base line height or matrix vertical shift entities is already a
    // multiple of lines, so its value goes straight to the half-line count.
    if (ARowShift.SizeType == sztEntity &&
        (ARowShift.SizeEntity == mcBaseLineHeight || ARowShift.SizeEntity == mcMatrixVerticalShift))
        return MatrixOmmlHalves(ARowShift.Value);
    return MatrixOmmlSpacing(ARowShift);
}

QString MatrixOmmlRule(const char* ATag, const TMatrixOmmlSpacing& ASpacing)
{
    return ASpacing.Rule < 0 ? QString() : MatrixOmmlValue(ATag, ASpacing.Rule);
}

QString MatrixOmmlRuleValue(const char* ATag, const TMatrixOmmlSpacing& ASpacing)
{
    // A value element needs both a rule and a value of at least 0.
    return ASpacing.Rule < 0 || ASpacing.Value < 0 ? QString() : MatrixOmmlValue(ATag, ASpacing.Value);
}

QString MatrixOmmlJustification(TMatrixAlign AAlign)
{
    switch (AAlign) {
    case maTopRow:
        return MatrixOmmlValue("baseJc", QStringLiteral("top"));
    case maBottomRow:
        return MatrixOmmlValue("baseJc", QStringLiteral("bot"));
    default:
        return MatrixOmmlValue("baseJc", QStringLiteral("center"));
    }
}

QString MatrixOmmlAlignName(TAtomAlign AAlign)
{
    switch (AAlign) {
    case aaLeft:
        return QStringLiteral("left");
    case aaRight:
        return QStringLiteral("right");
    default:
        return QStringLiteral("center");
    }
}

// The columns of the matrix form: one per cell column, and, as the layout shows them, the
// defined columns beyond the cells of a strict or ruled matrix. Every row holds that many
// elements, as readers of the format expect.
int MatrixOmmlColumnCount(const TMathMatrixAtom& AMatrix)
{
    int count = AMatrix.GetColCount();
    // A strict or ruled definition can add columns beyond the cells; the count is never below 1,
    // so even an empty matrix writes one element per row.
    if (AMatrix.StrickColsDefinition() || AMatrix.Columns().IsLines())
        count = std::max(count, MatrixContentColumnCount(MatrixDefinedColumns(AMatrix)));
    return std::max(count, 1);
}

// Consecutive columns of one alignment form one group; columns without a definition take
// the default alignment.
QString MatrixOmmlColumnGroups(const TMathMatrixAtom& AMatrix, int AColumnCount)
{
    std::vector<TAtomAlign> aligns;
    for (const TColumnDef* column : MatrixDefinedColumns(AMatrix)) {
        if (!column->IsLine())
            aligns.push_back(MatrixColumnAlign(AMatrix, *column));
    }
    // Pads missing definitions with the default alignment, or drops definitions beyond the column
    // count.
    aligns.resize(std::size_t(AColumnCount), AMatrix.DefAlign());
    QString groups;
    for (std::size_t start = 0; start < aligns.size();) {
        std::size_t end = start;
        // Example: left, left, center gives two groups, count 2 left and count 1 center.
        while (end < aligns.size() && aligns[end] == aligns[start])
            ++end;
        groups += QStringLiteral("<m:mc><m:mcPr>") + MatrixOmmlValue("count", qint64(end - start)) +
                  MatrixOmmlValue("mcJc", MatrixOmmlAlignName(aligns[start])) +
                  QStringLiteral("</m:mcPr></m:mc>");
        start = end;
    }
    return QStringLiteral("<m:mcs>") + groups + QStringLiteral("</m:mcs>");
}

// The column spacing beyond the gap, written only above six points.
QString MatrixOmmlColumnSpacing(const TTeXSize& AShift, const TTeXSize& AGap)
{
    if (AShift.IsDefault())
        return {};
    TMathMLSize gap = MatrixOmmlBaseSize(AGap);
    // Negating the gap makes SumSizes return shift minus gap.
    gap.Value = -gap.Value;
    const TMathMLSize difference = TMathMLSize::SumSizes(MatrixOmmlBaseSize(AShift), gap);
    // Only a difference that comes out in points is written.
    if (difference.SizeUnit != mmuPoint)
        return {};
    const qint64 twips = MatrixOmmlCount(20 * difference.Value);
    // 120 twentieths are 6pt. Example: shift 10pt and gap 2pt give 160, written as cSp 160.
    return twips > 120 ? MatrixOmmlValue("cSp", twips) : QString();
}

// A cell after the first of an equation-array row starts at an alignment mark.
QString MatrixOmmlAligned(const QString& ACell)
{
    static const QString runStart = QStringLiteral("<m:r><m:rPr>");
    static const QString mark = MatrixOmmlValue("aln", QStringLiteral("1"));
    // A cell that starts with run properties gets the mark inside them; any other cell is preceded
    // by an empty run that holds the mark.
    if (ACell.startsWith(runStart)) {
        // The mark closes the run's math properties, as their sequence wants it.
        const qsizetype end = ACell.indexOf(QStringLiteral("</m:rPr>"));
        // Without a closing tag, or with a mark already before it, the cell is returned unchanged,
        // so no run gets two marks.
        if (end < 0 || ACell.left(end).contains(QStringLiteral("<m:aln")))
            return ACell;
        return ACell.left(end) + mark + ACell.mid(end);
    }
    return runStart + mark + QStringLiteral("</m:rPr><m:t></m:t></m:r>") + ACell;
}

using TMatrixOmmlCell = std::function<QString(TMathAtom*)>;

std::vector<const TMathMatrixRow*> MatrixOmmlRows(const TMathMatrixAtom& AMatrix)
{
    std::vector<const TMathMatrixRow*> rows;
    for (const TMathMatrixBaseRowPtr& entry : AMatrix.Rows()) {
        if (entry->IsRow())
            rows.push_back(static_cast<const TMathMatrixRow*>(entry.get()));
    }
    return rows;
}

QString MatrixOmmlEquationArray(const TMathMatrixAtom& AMatrix, const TMatrixOmmlCell& ACell,
                                const QString& ACtrlPr)
{
    const TMatrixOmmlSpacing rowSpacing = MatrixOmmlRowSpacing(AMatrix.RowShift());
    QString text = QStringLiteral("<m:eqArr><m:eqArrPr>") + MatrixOmmlJustification(AMatrix.VAlign()) +
                   MatrixOmmlRule("rSpRule", rowSpacing) + MatrixOmmlRuleValue("rSp", rowSpacing) + ACtrlPr +
                   QStringLiteral("</m:eqArrPr>");
    const std::vector<const TMathMatrixRow*> rows = MatrixOmmlRows(AMatrix);
    for (const TMathMatrixRow* row : rows) {
        text += QStringLiteral("<m:e>");
        for (int i = 0; i < row->CellCount(); ++i) {
            const QString cell = ACell(row->Cell(i));
            // All cells of a row go into one m:e, and each cell after the first begins at an
            // alignment mark.
            text += i == 0 ? cell : MatrixOmmlAligned(cell);
        }
        text += QStringLiteral("</m:e>");
    }
    // An equation array holds at least one line.
    if (rows.empty())
        text += QStringLiteral("<m:e></m:e>");
    return text + QStringLiteral("</m:eqArr>");
}

// The properties in the order of their schema sequence.
QString MatrixOmmlMatrix(const TMathMatrixAtom& AMatrix, const TMatrixOmmlCell& ACell, const QString& ACtrlPr)
{
    const bool oddEven = AMatrix.OddEvenColsSpacing();
    // With odd-even spacing the odd-column values stand for every column, since this form holds
    // one gap and one spacing.
    const TTeXSize& gap = oddEven ? AMatrix.OddHorzGap() : AMatrix.HorzGap();
    const TTeXSize& shift = oddEven ? AMatrix.OddHorzShift() : AMatrix.HorzShift();
    const TMatrixOmmlSpacing rowSpacing = MatrixOmmlRowSpacing(AMatrix.RowShift());
    const TMatrixOmmlSpacing columnGap = MatrixOmmlSpacing(gap);
    const int columnCount = MatrixOmmlColumnCount(AMatrix);
    QString text = QStringLiteral("<m:m><m:mPr>") + MatrixOmmlJustification(AMatrix.VAlign());
    // plcHide is written only to hide placeholders; showing them is the default when the element
    // is absent.
    if (!AMatrix.ShowPlaceholders())
        text += MatrixOmmlValue("plcHide", QStringLiteral("1"));
    text += MatrixOmmlRule("rSpRule", rowSpacing) + MatrixOmmlRule("cGpRule", columnGap) +
            MatrixOmmlRuleValue("rSp", rowSpacing) + MatrixOmmlColumnSpacing(shift, gap) +
            MatrixOmmlRuleValue("cGp", columnGap) + MatrixOmmlColumnGroups(AMatrix, columnCount) + ACtrlPr +
            QStringLiteral("</m:mPr>");
    const std::vector<const TMathMatrixRow*> rows = MatrixOmmlRows(AMatrix);
    for (const TMathMatrixRow* row : rows) {
        text += QStringLiteral("<m:mr>");
        // Every row writes exactly columnCount elements, so all rows have the same width; a null
        // cell writes an empty m:e.
        for (int i = 0; i < columnCount; ++i)
            text += QStringLiteral("<m:e>") + ACell(row->Cell(i)) + QStringLiteral("</m:e>");
        text += QStringLiteral("</m:mr>");
    }
    // A matrix holds at least one row.
    if (rows.empty())
        text += QStringLiteral("<m:mr>") + QStringLiteral("<m:e></m:e>").repeated(columnCount) +
                QStringLiteral("</m:mr>");
    return text + QStringLiteral("</m:m>");
}

} // namespace

QString TMathMatrixAtom::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                                    int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                    bool AInScript)
{
    const TMatrixCorrectionSpacesHidden hidden(*this);
    // Inside a script the control properties are left out.
    const QString ctrlPr =
        AInScript ? QString() : OMMLCtrlPr(ARun, ATopAtom, ADefaultFontname, AFontsizeDouble);
    // Renders a cell, or nothing for a null one; it captures the arguments by reference and is
    // used only during this call.
    const TMatrixOmmlCell cell = [&](TMathAtom* ACell) {
        return ACell ? ACell->ToOMML(AHelper, true, false, ADefaultFontname, AFontsizeDouble) : QString();
    };
    // Example: two columns with zero column spacing and no rules are written as an equation array,
    // where each later cell starts at an alignment mark.
    const bool matrixForm = FColumns.IsLines() || (GetColCount() > 1 && !HasZeroColumnSpacing());
    const QString text =
        matrixForm ? MatrixOmmlMatrix(*this, cell, ctrlPr) : MatrixOmmlEquationArray(*this, cell, ctrlPr);
    if (!FLeftDelimiter && !FRightDelimiter)
        return text;
    // The delimiters grow with the content and match its shape; a missing one is written as an
    // empty begChr or endChr value.
    return QStringLiteral("<m:d><m:dPr>") + MatrixOmmlValue("begChr", MatrixOmmlChar(FLeftDelimiter)) +
           MatrixOmmlValue("endChr", MatrixOmmlChar(FRightDelimiter)) +
           MatrixOmmlValue("grow", QStringLiteral("1")) + MatrixOmmlValue("shp", QStringLiteral("match")) +
           QStringLiteral("</m:dPr><m:e>") + text + QStringLiteral("</m:e></m:d>");
}
