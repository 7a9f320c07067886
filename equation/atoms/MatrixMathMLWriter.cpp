/*
 * Writes a matrix atom as MathML. BodyToMathML builds the mtable attributes from the column
 * definitions and the row entries, then writes the rows and cells, then wraps the table in a
 * menclose for partial borders and in fences for the delimiters. Two TMatrixRuleWalk passes, one
 * over column definitions and one over row entries, turn rules into the columnlines and rowlines
 * lists and the four border flags. When all four borders are present they become a frame attribute
 * instead. Spacing lists come from the row gap, each entry's extra space and the horizontal gaps,
 * and office style switches cells and fences to the mfenced form.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/MatrixWriterSupport.h"
#include "equation/foundations/AtomMathMLWriter.h"
#include "equation/foundations/MathMLSize.h"
#include "equation/foundations/MathMLTexts.h"
#include "equation/foundations/MathTextEscaping.h"

#include <algorithm>
#include <utility>

namespace {

QString MatrixMathMLAttr(const char* AName, const QString& AValue)
{
    // Builds ' name="value"' with a leading space, so results join straight after a tag name; the
    // value goes in as given, so callers escape it first.
    return QLatin1Char(' ') + QLatin1String(AName) + QStringLiteral("=\"") + AValue + QLatin1Char('"');
}

QString MatrixMathMLAlign(TAtomAlign AAlign)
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

QString MatrixMathMLChar(char32_t ACode)
{
    // A zero code stands for no delimiter and yields an empty string; any other code becomes one
    // XML-escaped character.
    return ACode ? EscapeXmlText(QString::fromUcs4(&ACode, 1)) : QString();
}

// Walks columns or rows in order: a rule at either end is a border, an inner rule one value of
// the lines attribute, which holds "none" between the columns or rows without a rule.
class TMatrixRuleWalk
{
public:
    // Counts content columns or rows since the last inner rule, or since the start.
    void Content() { ++FSinceRule; }
    void Rule(TMatrixLineStyle AStyle, bool AFirst, bool ALast)
    {
        // Only the first and last entries are borders: they set flags and never enter the lines
        // list.
        if (AFirst || ALast) {
            // A missing rule draws no border.
            if (AStyle == mlsNoLine)
                return;
            (AFirst ? FStartBorder : FEndBorder) = true;
            // Any solid border makes the whole frame solid in BodyToMathML.
            FSolidBorder = FSolidBorder || AStyle == mlsSolidLine;
            return;
        }
        // A rule with no content since the previous rule, such as a second rule in a row, adds no
        // value.
        if (FSinceRule == 0)
            return;
        // Each content entry before the one next to this rule gets a "none" gap. Example: for
        // columns a b | c, FSinceRule is 2 here, so one "none" is added, then "solid".
        AddNone(FSinceRule - 1);
        FLines << (AStyle == mlsSolidLine ? QStringLiteral("solid")
                   : AStyle == mlsNoLine  ? QStringLiteral("none")
                                          : QStringLiteral("dashed"));
        FSinceRule = 0;
    }
    QString Lines()
    {
        // Pads the gaps after the last inner rule; with FSinceRule 0 the count is -1 and nothing
        // is added. For a b | c the trailing c adds nothing, giving "none solid", one value per
        // gap between three columns; a second call returns the same list.
        AddNone(FSinceRule - 1);
        FSinceRule = 0;
        return FLines.join(QLatin1Char(' '));
    }
    bool StartBorder() const { return FStartBorder; }
    bool EndBorder() const { return FEndBorder; }
    bool SolidBorder() const { return FSolidBorder; }

private:
    void AddNone(int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            FLines << QStringLiteral("none");
    }

    QStringList FLines;
    // Content entries since the last inner rule; reset by each inner rule and by Lines.
    int FSinceRule = 0;
    bool FStartBorder = false;
    bool FEndBorder = false;
    bool FSolidBorder = false;
};

QString MatrixSizeList(const std::vector<TMathMLSize>& ASizes)
{
    QStringList values;
    for (const TMathMLSize& size : ASizes)
        values << size.ToMathML(false);
    return values.join(QLatin1Char(' '));
}

// One value per row of cells that another entry follows when any entry has an extra space,
// else the row gap alone.
QString MatrixMathMLRowSpacing(const TMathMatrixAtom& AMatrix)
{
    // An unset row gap is written as 0.2em; a set one is converted with mcMatrixVerticalGapMin
    // passed to the conversion.
    const TMathMLSize rowGap = AMatrix.RowGap().IsDefault()
                                   ? TMathMLSize::GetSize(0.2, mmuEm)
                                   : TMathMLSize::FromTeXSize(AMatrix.RowGap(), true, mcMatrixVerticalGapMin);
    const std::vector<TMathMatrixBaseRowPtr>& entries = AMatrix.Rows();
    const bool extraSpaces =
        std::any_of(entries.begin(), entries.end(),
                    [](const TMathMatrixBaseRowPtr& AEntry) { return !AEntry->ExtraSpace().IsDefault(); });
    // Always written: a renderer takes MathML's own default for an absent gap, not the matrix's.
    if (!extraSpaces || entries.size() < 2)
        return MatrixSizeList({rowGap});
    std::vector<TMathMLSize> values;
    // Only row entries that another entry follows produce a value; line entries are skipped as gap
    // owners, but the entry after a row, line or not, supplies the extra space.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (!entries[i]->IsRow())
            continue;
        const TTeXSize& extra = entries[i + 1]->ExtraSpace();
        if (extra.IsDefault() || extra.IsZero()) {
            values.push_back(rowGap);
            continue;
        }
        const TMathMLSize converted = TMathMLSize::FromTeXSize(extra, false, mcAxisHeight);
        // With a zero row gap the extra space replaces the gap, otherwise the two are summed; a
        // negative result is clamped to zero on the next line.
        TMathMLSize value = AMatrix.RowGap().IsZero() ? converted : TMathMLSize::SumSizes(rowGap, converted);
        value.Value = std::max(value.Value, 0.0);
        values.push_back(value);
    }
    return MatrixSizeList(values);
}

QString MatrixMathMLColumnSpacing(const TMathMatrixAtom& AMatrix, int AColumnCount)
{
    const auto gap = [](const TTeXSize& AGap) {
        return AGap.IsDefault() ? TMathMLSize::GetSize(1, mmuEm)
                                : TMathMLSize::FromTeXSize(AGap, true, mcMatrixHorzGapMin);
    };
    // Without odd-even spacing one gap value covers all columns; an unset gap becomes 1em.
    if (!AMatrix.OddEvenColsSpacing())
        return MatrixSizeList({gap(AMatrix.HorzGap())});
    std::vector<TMathMLSize> values;
    // Index 0 is the first, odd, column, so three columns give odd, even, odd gaps.
    for (int i = 0; i < AColumnCount; ++i)
        values.push_back(gap(i % 2 == 0 ? AMatrix.OddHorzGap() : AMatrix.EvenHorzGap()));
    return MatrixSizeList(values);
}

QString MatrixMathMLRows(const TMathMatrixAtom& AMatrix, bool AOfficeStyle)
{
    QString text;
    for (const TMathMatrixBaseRowPtr& entry : AMatrix.Rows()) {
        // Line entries write no mtr; their rules reach the table through the rowlines attribute
        // instead.
        const auto* row = dynamic_cast<const TMathMatrixRow*>(entry.get());
        if (!row)
            continue;
        text += QStringLiteral("<mtr");
        // A row's alignment overrides the table's columnalign for its cells, and a cell's own
        // alignment overrides both.
        if (row->RowAlign() != aaDefault)
            text += MatrixMathMLAttr("columnalign", MatrixMathMLAlign(row->RowAlign()));
        text += QLatin1Char('>');
        for (const TMathAtomPtr& cell : row->Columns()) {
            // A null cell still takes up its column as an empty mtd, which keeps the later cells
            // in their columns.
            if (!cell) {
                text += QStringLiteral("<mtd></mtd>");
                continue;
            }
            text += QStringLiteral("<mtd");
            if (cell->Align() != aaDefault)
                text += MatrixMathMLAttr("columnalign", MatrixMathMLAlign(cell->Align()));
            // A cell that writes nothing is still there, unlike a missing one: an empty mtd.
            QString content = AtomToMathMLStyled(cell.get(), false, AOfficeStyle);
            if (content.isEmpty())
                content = QStringLiteral("<mrow></mrow>");
            text += QLatin1Char('>') + content + QStringLiteral("</mtd>");
        }
        text += QStringLiteral("</mtr>");
    }
    return text;
}

// Office programs read fences as mfenced; elsewhere two stretching operators enclose the table.
QString MatrixMathMLFenced(const TMathMatrixAtom& AMatrix, const QString& AContent, bool AOfficeStyle)
{
    const char32_t left = AMatrix.LeftDelimiter();
    const char32_t right = AMatrix.RightDelimiter();
    // With neither delimiter set, the table is returned unwrapped.
    if (!left && !right)
        return AContent;
    if (AOfficeStyle)
        return QStringLiteral("<mfenced") + MatrixMathMLAttr("open", MatrixMathMLChar(left)) +
               MatrixMathMLAttr("close", MatrixMathMLChar(right)) + QLatin1Char('>') + AContent +
               QStringLiteral("</mfenced>");
    // Each fence is a stretchy mo with an open or close class; a missing delimiter writes an empty
    // mo marked symmetric.
    const auto fence = [](TMathAtomClass AClass, char32_t ACode) {
        return QStringLiteral("<mo ") + AtomClassToMathMLAttr(AClass) +
               MatrixMathMLAttr("fence", QStringLiteral("true")) +
               MatrixMathMLAttr("stretchy", QStringLiteral("true")) +
               (ACode ? QString() : MatrixMathMLAttr("symmetric", QStringLiteral("true"))) +
               QLatin1Char('>') + MatrixMathMLChar(ACode) + QStringLiteral("</mo>");
    };
    // The row takes the matrix's class, which tells cases from other matrices.
    return QStringLiteral("<mrow ") + AtomClassToMathMLAttr(AMatrix.GetSideClass(0)) + QLatin1Char('>') +
           fence(macOpen, left) + AContent + fence(macClose, right) + QStringLiteral("</mrow>");
}

} // namespace

QString TMathMatrixAtom::BodyToMathML(bool /*ANeedGroupInRow*/, bool AOfficeStyle, bool AHref)
{
    const TMatrixCorrectionSpacesHidden hidden(*this);
    // Top-row alignment puts the baseline on row 1 and bottom-row alignment on the last row, which
    // MathML counts as -1 from the end; any other value centres the table.
    QString attrs = MatrixMathMLAttr("align", FVAlign == maTopRow      ? QStringLiteral("baseline 1")
                                              : FVAlign == maBottomRow ? QStringLiteral("baseline -1")
                                                                       : QStringLiteral("center"));
    attrs += MatrixMathMLAttr("displaystyle", FStyleConversion == mscDisplay ? QStringLiteral("true")
                                                                             : QStringLiteral("false"));

    // A column without an alignment of its own takes the matrix's default one, as drawn.
    const TAtomAlign ownAlign = FDefAlign != aaDefault ? FDefAlign : Align();
    const std::vector<const TColumnDef*> columns = MatrixDefinedColumns(*this);
    // Cells beyond the defined columns stand in columns of the default alignment; a rule
    // after the last definition then stands between columns, not on the right edge.
    const int surplus = columns.empty() ? 0 : GetColCount() - MatrixContentColumnCount(columns);
    TMatrixRuleWalk columnWalk;
    QStringList aligns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumnDef& column = *columns[i];
        if (column.IsLine()) {
            // The last definition counts as the right edge only when no surplus columns follow it.
            columnWalk.Rule(column.LineStyle(), i == 0, i + 1 == columns.size() && surplus <= 0);
            continue;
        }
        aligns << MatrixMathMLAlign(column.Align() != aaDefault ? column.Align() : ownAlign);
        columnWalk.Content();
    }
    for (int i = 0; i < surplus; ++i) {
        aligns << MatrixMathMLAlign(ownAlign);
        columnWalk.Content();
    }
    // With no definitions a single value is written, which MathML repeats for every column.
    if (columns.empty())
        aligns << MatrixMathMLAlign(ownAlign);
    if (!aligns.isEmpty())
        attrs += MatrixMathMLAttr("columnalign", aligns.join(QLatin1Char(' ')));
    if (const QString lines = columnWalk.Lines(); !lines.isEmpty())
        attrs += MatrixMathMLAttr("columnlines", lines);

    TMatrixRuleWalk rowWalk;
    // Row entries include lines, so the rules between rows reach rowWalk in order with the rows
    // they separate.
    const int entryCount = RowEntryCount();
    for (int i = 0; i < entryCount; ++i) {
        const TMathMatrixBaseRow& entry = *FRows[std::size_t(i)];
        if (entry.IsLine())
            rowWalk.Rule(static_cast<const TMathMatrixLine&>(entry).LineType(), i == 0, i + 1 == entryCount);
        else
            rowWalk.Content();
    }
    if (const QString lines = rowWalk.Lines(); !lines.isEmpty())
        attrs += MatrixMathMLAttr("rowlines", lines);

    bool left = columnWalk.StartBorder();
    bool right = columnWalk.EndBorder();
    bool top = rowWalk.StartBorder();
    bool bottom = rowWalk.EndBorder();
    // Only a full set of four borders becomes frame; the flags are then cleared so no menclose is
    // added as well.
    if (left && right && top && bottom) {
        const bool solid = columnWalk.SolidBorder() || rowWalk.SolidBorder();
        attrs += MatrixMathMLAttr("frame", solid ? QStringLiteral("solid") : QStringLiteral("dashed"));
        left = right = top = bottom = false;
    }
    if (const QString spacing = MatrixMathMLRowSpacing(*this); !spacing.isEmpty())
        attrs += MatrixMathMLAttr("rowspacing", spacing);
    // Defined columns only, like every other list here.
    const int columnCount = std::max(int(columns.size()), GetColCount());
    if (const QString spacing = MatrixMathMLColumnSpacing(*this, columnCount); !spacing.isEmpty())
        attrs += MatrixMathMLAttr("columnspacing", spacing);
    // The link attributes join the mtable's attribute list.
    if (AHref)
        attrs += GetMathMLHref();

    QString table = QStringLiteral("<mtable") + attrs + QLatin1Char('>') +
                    MatrixMathMLRows(*this, AOfficeStyle) + QStringLiteral("</mtable>");
    QStringList borders;
    for (const auto& [present, name] : {std::pair{left, "left"}, std::pair{right, "right"},
                                        std::pair{top, "top"}, std::pair{bottom, "bottom"}}) {
        if (present)
            borders << QLatin1String(name);
    }
    // A partial set of borders wraps the table in a menclose that lists only the sides present,
    // for example "left right" when only the outer columns have rules.
    if (!borders.isEmpty())
        table = QStringLiteral("<menclose") + MatrixMathMLAttr("notation", borders.join(QLatin1Char(' '))) +
                QLatin1Char('>') + table + QStringLiteral("</menclose>");
    // Fencing goes outside the menclose, so the delimiters enclose the borders.
    return MatrixMathMLFenced(*this, table, AOfficeStyle);
}
