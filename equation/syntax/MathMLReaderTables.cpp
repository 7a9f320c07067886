/*
 * Reads a MathML mtable into a matrix atom, and recognises the row the matrix writer produces for
 * a fenced table. ReadMathMLTable reads rows and cells first, then the vertical alignment and
 * display style, then column alignment, spacing, row and column rules and the frame, and applies
 * the table's own attributes last. Row spacing with several values is remembered per row entry
 * before any rule is inserted, and applied only after rules and frame have added their entries.
 * Attribute lists follow the rule that the last value repeats. ReadMathMLFencedTable lets the mrow
 * reader turn open fence, table and close fence into one matrix with delimiters.
 */
#include "equation/syntax/MathMLReaderTables.h"

#include "equation/atoms/MatrixAtom.h"
#include "equation/syntax/MathMLAttributeValues.h"
#include "equation/syntax/MathMLElementReaders.h"
#include "equation/syntax/MathMLParser.h"

#include <algorithm>
#include <vector>

namespace {

// Entry k of a table attribute list: the last value repeats, an empty list gives ADefault.
template <typename T> T TableListAt(const std::vector<T>& AValues, int AIndex, T ADefault)
{
    if (AValues.empty())
        return ADefault;
    // For example, {left, right} gives left at index 0 and right at index 3.
    return AValues[std::size_t(std::min(AIndex, int(AValues.size()) - 1))];
}

TAtomAlign TableAlignAt(const std::vector<TAtomAlign>& AAligns, int AIndex)
{
    return TableListAt(AAligns, AIndex, aaCenter);
}

TMatrixLineStyle TableLineStyleAt(const std::vector<TMatrixLineStyle>& AStyles, int AIndex)
{
    return TableListAt(AStyles, AIndex, mlsNoLine);
}

TTeXSize TableSizeAt(const std::vector<TTeXSize>& ASizes, int AIndex)
{
    return TableListAt(ASizes, AIndex, TTeXSize::Default());
}

bool IsTableRow(const QDomNode& ANode)
{
    return IsMathMLElementNamed(ANode, u"mtr") || IsMathMLElementNamed(ANode, u"mlabeledtr");
}

[[noreturn]] void RaiseInvalidTableAttribute(const QString& AName, const QString& AValue)
{
    RaiseMathMLError(meMathMLInvalidAttrValue, {AName, AValue});
}

void ReadMTableRow(TMathMLParser& AParser, TMathMatrixAtom& AMatrix, const QDomElement& ARowNode,
                   TMathMatrixRow* ARow, bool ASkipLabel, const TMStyleProperties& AProperties)
{
    // Anything that is not an mtd, such as text, comments or other elements, is skipped.
    for (QDomNode child = ARowNode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!IsMathMLElementNamed(child, u"mtd"))
            continue;
        const QDomElement cellNode = child.toElement();
        bool builtList = false;
        TMathAtomPtr cell = AParser.ReadChildren(cellNode, AProperties, builtList);
        const QString name = QStringLiteral("columnalign");
        QString value;
        // An invalid value raises an error even on a label cell, because the check comes before
        // the label is skipped.
        if (GetMathMLAttribute(cellNode, name, value)) {
            TAtomAlign align = aaDefault;
            if (!StrToAtomAlign(value, align))
                RaiseInvalidTableAttribute(name, value);
            // An empty mtd yields no cell, so there is nothing to align.
            if (cell) {
                cell->SetParentAlign(false);
                cell->SetAlign(align);
            }
        }
        // The first cell of a labelled row is its label, which the matrix has no place for.
        if (ASkipLabel) {
            ASkipLabel = false;
            continue;
        }
        TMathMLParser::ApplyAtomAttributes(cellNode, cell.get());
        // An empty mtd is still added, as a null cell, in its column position; ReadTableRows
        // checks for such null cells.
        AMatrix.AddColumnToRow(ARow, std::move(cell));
    }
}

void ReadTableRowAlign(const QDomElement& ARowNode, TMathMatrixRow& ARow)
{
    const QString name = QStringLiteral("columnalign");
    QString value;
    if (!GetMathMLAttribute(ARowNode, name, value))
        return;
    std::vector<TAtomAlign> aligns;
    if (!StrToAtomAligns(value, aligns))
        RaiseInvalidTableAttribute(name, value);
    // A single value becomes the row's alignment. Two or more values go to the cells, one per
    // column.
    if (aligns.size() == 1) {
        ARow.SetRowAlign(aligns.front());
        return;
    }
    // An empty list leaves the row unchanged.
    if (aligns.size() < 2)
        return;
    // For example, "left right" on a row of three cells gives left, right, right.
    for (int k = 0; k < ARow.CellCount(); ++k) {
        TMathAtom* cell = ARow.Cell(k);
        // A cell whose mtd gave its own alignment keeps it.
        if (!cell || !cell->ParentAlign())
            continue;
        cell->SetParentAlign(false);
        cell->SetAlign(TableAlignAt(aligns, k));
    }
}

void ReadTableRows(TMathMLParser& AParser, TMathMatrixAtom& AMatrix, const QDomElement& ATable,
                   const TMStyleProperties& AProperties)
{
    for (QDomNode child = ATable.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!IsTableRow(child))
            continue;
        const QDomElement rowNode = child.toElement();
        // The row exists before its cells are read, because the cells are added to it.
        TMathMatrixRow* row = AMatrix.AddRow(TTeXSize::Default());
        ReadMTableRow(AParser, AMatrix, rowNode, row, IsMathMLElementNamed(rowNode, u"mlabeledtr"),
                      AProperties);
        // Row alignment comes after the cells are read, since it sets existing cells; the
        // inherited attributes follow those each mtd applied for itself.
        ReadTableRowAlign(rowNode, *row);
        for (const TMathAtomPtr& cell : row->Columns()) {
            if (cell)
                TMathMLParser::ApplyInheritedAtomAttributes(rowNode, cell.get());
        }
    }
}

TMatrixAlign ReadTableVAlign(const QDomElement& ATable, int ARowCount)
{
    const QString name = QStringLiteral("align");
    QString value;
    if (!GetMathMLAttribute(ATable, name, value))
        return maCenter;
    TMathMLTableAlign align = mtaCenter;
    int row = 0;
    if (!StrToTableAlign(value, align, row))
        RaiseInvalidTableAttribute(name, value);
    // Positive row numbers count from the top and negative ones from the bottom. With 3 rows, 1 or
    // -3 gives the top row, 3 or -1 gives the bottom row, and 2 gives centre.
    if (row != 0) {
        if (row == 1 || row == -ARowCount)
            return maTopRow;
        if (row == ARowCount || row == -1)
            return maBottomRow;
        return maCenter;
    }
    // Without a row number, top and bottom anchor to the first and last row; any other keyword
    // centres.
    if (align == mtaTop)
        return maTopRow;
    if (align == mtaBottom)
        return maBottomRow;
    return maCenter;
}

void ReadTableColumnAlign(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties)
{
    if (!AProperties.SetColumnAlign) {
        AMatrix.SetDefAlign(aaCenter);
        return;
    }
    // A single value is the default for every column; otherwise each column gets its own
    // definition, the last value repeating.
    if (AProperties.ColumnAlign.size() == 1) {
        AMatrix.SetDefAlign(AProperties.ColumnAlign.front());
        return;
    }
    // The column count comes from the rows, which are already read.
    const int colCount = AMatrix.GetColCount();
    for (int k = 0; k < colCount; ++k)
        AMatrix.Columns().AddColumnDef(TableAlignAt(AProperties.ColumnAlign, k), true);
}

// The row gap, and with several values the space each row puts before the entry after it;
// the pairs are applied once every rule is in place.
std::vector<std::pair<TMathMatrixBaseRow*, TTeXSize>>
ReadTableRowSpacing(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties)
{
    std::vector<std::pair<TMathMatrixBaseRow*, TTeXSize>> rowSpaces;
    // An absent spacing means MathML's own default, which foreign MathML is drawn with.
    if (!AProperties.SetRowSpacing || AProperties.RowSpacing.empty()) {
        AMatrix.SetRowGap(TTeXSize::GetSize(1.0, sdEx));
        return rowSpaces;
    }
    if (AProperties.RowSpacing.size() == 1) {
        AMatrix.SetRowGap(AProperties.RowSpacing.front());
        return rowSpaces;
    }
    // With several values the shared gap is zero. At this point the row entries are the rows only,
    // since no rules have been inserted yet.
    AMatrix.SetRowGap(TTeXSize::GetSize(0, sdEm));
    for (int k = 0; k < AMatrix.RowEntryCount(); ++k)
        rowSpaces.emplace_back(AMatrix.RowEntry(k), TableSizeAt(AProperties.RowSpacing, k));
    return rowSpaces;
}

void ReadTableColumnSpacing(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties)
{
    const std::vector<TTeXSize>& spacing = AProperties.ColumnSpacing;
    if (!AProperties.SetColumnSpacing || spacing.empty()) {
        AMatrix.SetHorzGap(TTeXSize::GetSize(0.8, sdEm));
        return;
    }
    if (spacing.size() == 1) {
        AMatrix.SetHorzGap(spacing.front());
        return;
    }
    // The first value sets the odd gaps and the second the even gaps; any further values are
    // ignored. For example, "1em 2em 3em" gives 1em and 2em.
    AMatrix.SetOddHorzGap(spacing[0]);
    AMatrix.SetEvenHorzGap(spacing[1]);
}

// Columns that rules stand between are part of the table's definition, so that a writer that
// lists only defined columns keeps the rules in their places.
void GenerateDefinedColumns(TMathMatrixAtom& AMatrix)
{
    AMatrix.GenerateColumns();
    for (const std::unique_ptr<TColumnDef>& column : AMatrix.Columns().List())
        column->SetDefined(true);
}

// Inserted from the bottom up, so the positions below stay valid.
void ReadTableRowLines(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties)
{
    if (!AProperties.SetRowLines || AMatrix.RowEntryCount() < 2)
        return;
    // Example: 3 rows with rowlines "solid none" give k=1 none (last value repeating) and k=0
    // solid, so there is one rule, after the first row.
    for (int k = AMatrix.RowEntryCount() - 2; k >= 0; --k) {
        const TMatrixLineStyle style = TableLineStyleAt(AProperties.RowLines, k);
        if (style != mlsNoLine)
            AMatrix.AddLineAfter(k, style, TTeXSize::Default());
    }
}

void ReadTableColumnLines(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties)
{
    // Nothing is done when there is at most one column, both in the definitions and in the rows.
    if (!AProperties.SetColumnLines || (AMatrix.Columns().Count() <= 1 && AMatrix.GetColCount() <= 1))
        return;
    GenerateDefinedColumns(AMatrix);
    // Column rules go in from the right, in the same way as row rules, over the generated
    // definitions.
    for (int k = AMatrix.Columns().Count() - 2; k >= 0; --k) {
        const TMatrixLineStyle style = TableLineStyleAt(AProperties.ColumnLines, k);
        if (style != mlsNoLine)
            AMatrix.Columns().AddColumnLineAfter(k, style);
    }
}

// The frame rules every side; the sides of an enclosing border wrapper add solid rules where
// the frame gave none.
void ReadTableFrame(TMathMatrixAtom& AMatrix, const TMStyleProperties& AProperties, TBoxedSides ABorders)
{
    // A frame style applies to all four sides. Without one, only the sides of the border wrapper
    // get solid rules.
    const bool framed = AProperties.SetFrame && AProperties.Frame != mlsNoLine;
    const auto sideStyle = [&](TBoxedSide ASide) {
        if (framed)
            return AProperties.Frame;
        return ABorders.Contains(ASide) ? mlsSolidLine : mlsNoLine;
    };
    const TMatrixLineStyle left = sideStyle(bsLeft);
    const TMatrixLineStyle right = sideStyle(bsRight);
    const TMatrixLineStyle top = sideStyle(bsTop);
    const TMatrixLineStyle bottom = sideStyle(bsBottom);
    // Column definitions are generated only when a side rule needs columns to sit beside.
    if (left != mlsNoLine || right != mlsNoLine)
        GenerateDefinedColumns(AMatrix);
    // Position -1 puts a rule before the first column; the top rule uses it to sit above the first
    // entry.
    if (left != mlsNoLine)
        AMatrix.Columns().AddColumnLineAfter(-1, left);
    if (right != mlsNoLine)
        AMatrix.Columns().AddColumnLineAfter(AMatrix.Columns().Count() - 1, right);
    if (top != mlsNoLine)
        AMatrix.AddLineAfter(-1, top, TTeXSize::Default());
    // The count already includes inserted row rules, so the bottom rule lands after the last
    // entry.
    if (bottom != mlsNoLine)
        AMatrix.AddLineAfter(AMatrix.RowEntryCount() - 1, bottom, TTeXSize::Default());
}

// A row's space goes above the entry that follows it; the last row's only when a rule follows.
void ApplyTableRowSpaces(TMathMatrixAtom& AMatrix,
                         const std::vector<std::pair<TMathMatrixBaseRow*, TTeXSize>>& ARowSpaces)
{
    if (ARowSpaces.empty())
        return;
    // Entries are matched by pointer because inserted rules shifted the indices. Example: rows r0
    // and r1 with a solid row rule give r0, rule, r1; r0's space goes above the rule, and r1,
    // being last, gets none.
    for (int k = 0; k + 1 < AMatrix.RowEntryCount(); ++k) {
        const TMathMatrixBaseRow* entry = AMatrix.RowEntry(k);
        const auto remembered = std::find_if(ARowSpaces.begin(), ARowSpaces.end(),
                                             [entry](const auto& APair) { return APair.first == entry; });
        if (remembered != ARowSpaces.end())
            AMatrix.RowEntry(k + 1)->SetExtraSpace(remembered->second);
    }
}

bool HasMathMLAttribute(const QDomElement& ANode, const char* AName, QStringView AValue)
{
    QString value;
    // The comparison is exact and case-sensitive.
    return GetMathMLAttribute(ANode, QLatin1String(AName), value) && value == AValue;
}

// A stretching fence as the matrix writer writes it: no form, one character or none.
bool ReadTableFence(const QDomElement& ANode, char32_t& ADelimiter)
{
    QString form;
    // The element must be an mo with fence="true" and stretchy="true", no form attribute and no
    // element children.
    if (!IsMathMLElementNamed(ANode, u"mo") || !HasMathMLAttribute(ANode, "fence", u"true") ||
        !HasMathMLAttribute(ANode, "stretchy", u"true") ||
        GetMathMLAttribute(ANode, QStringLiteral("form"), form) || !MathMLChildElements(ANode).isEmpty())
        return false;
    const QList<uint> codePoints = ANode.text().trimmed().toUcs4();
    // More than one code point is not a fence; empty text gives 0, meaning no delimiter.
    if (codePoints.size() > 1)
        return false;
    ADelimiter = codePoints.isEmpty() ? 0 : char32_t(codePoints.front());
    return true;
}

// A table, or the border wrapper around one, so that the content surely reads as a matrix:
// a content read in vain would be read again as a row, at every level of a nesting.
bool IsFencedTableContent(const QDomElement& ANode, const TMStyleProperties& AProperties)
{
    if (IsMathMLElementNamed(ANode, u"mtable"))
        return true;
    const QList<QDomElement> children = MathMLChildElements(ANode);
    if (!IsMathMLElementNamed(ANode, u"menclose") || children.size() != 1 ||
        !IsMathMLElementNamed(children.front(), u"mtable"))
        return false;
    TMStyleProperties properties = AProperties;
    TMathMLParser::ReadNotation(ANode, properties);
    bool radical = false;
    const TBoxedSides sides =
        properties.SetNotation ? StrToNotation(properties.NotationText, radical) : TBoxedSides{};
    // The notation must name at least one side, include no radical and name nothing beyond the
    // four sides.
    return !radical && !sides.IsEmpty() && (sides - TBoxedSides{bsLeft, bsRight, bsTop, bsBottom}).IsEmpty();
}

void ReadMTable(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    // A plain mtable has no border wrapper, so no border sides are passed.
    AppendAtom(AAtoms, ReadMathMLTable(AParser, ANode, AProperties, {}));
}

} // namespace

TMathAtomPtr ReadMathMLTable(TMathMLParser& AParser, const QDomElement& ATable,
                             const TMStyleProperties& AProperties, TBoxedSides ABorders)
{
    TMStyleProperties properties = AProperties;
    // Table attributes go into a copy. The rows get AProperties, so the table's own lists do not
    // pass into nested content.
    TMathMLParser::ReadTableAttributes(ATable, properties);
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, 0, 0, false, mpMathMLMTable);
    ReadTableRows(AParser, *matrix, ATable, AProperties);
    // The vertical alignment needs the row count, so it follows the rows.
    matrix->SetVAlign(ReadTableVAlign(ATable, matrix->GetRowCount()));
    QString displayStyle;
    const bool display = GetMathMLAttribute(ATable, QStringLiteral("displaystyle"), displayStyle) &&
                         StrToMathMLBoolean(displayStyle);
    matrix->SetStyleConversion(display ? mscDisplay : mscText);
    ReadTableColumnAlign(*matrix, properties);
    // Spacing is read before any rules are added, and applied after the rules and frame are in
    // place.
    const auto rowSpaces = ReadTableRowSpacing(*matrix, properties);
    ReadTableColumnSpacing(*matrix, properties);
    ReadTableRowLines(*matrix, properties);
    ReadTableColumnLines(*matrix, properties);
    ReadTableFrame(*matrix, properties, ABorders);
    ApplyTableRowSpaces(*matrix, rowSpaces);
    // The table's own attributes and token style come last, once the structure is complete.
    TMathMLParser::ApplyAtomAttributes(ATable, matrix.get());
    TMathMLParser::ApplyTokenStyle(matrix.get(), properties);
    return matrix;
}

TMathAtomPtr ReadMathMLFencedTable(TMathMLParser& AParser, const QDomElement& ARow,
                                   const TMStyleProperties& AProperties)
{
    const bool inner = HasMathMLAttribute(ARow, "mme-texclass", u"inner");
    // Only rows marked inner or open are candidates; any other row returns null and is read as
    // usual.
    if (!inner && !HasMathMLAttribute(ARow, "mme-texclass", u"open"))
        return nullptr;
    const QList<QDomElement> children = MathMLChildElements(ARow);
    char32_t left = 0;
    char32_t right = 0;
    // Example: an open row holding a brace fence, a table and an empty fence qualifies; a row with
    // both fences empty does not.
    if (children.size() != 3 || !ReadTableFence(children[0], left) || !ReadTableFence(children[2], right) ||
        (!left && !right) || !IsFencedTableContent(children[1], AProperties))
        return nullptr;
    // If the parsed element is not a matrix, the atom is released, null is returned, and the mrow
    // reader reads the children again as a row.
    TMathAtomPtr atom = AParser.ParseElement(children[1], AProperties, false);
    auto* matrix = dynamic_cast<TMathMatrixAtom*>(atom.get());
    if (!matrix)
        return nullptr;
    matrix->SetLeftDelimiter(left);
    matrix->SetRightDelimiter(right);
    // The class of a cases construct is open, that of any other matrix inner.
    matrix->SetIsCases(!inner);
    return atom;
}

void AddTableElementReaders(TMathMLElementReaders& AReaders)
{
    AReaders.insert(QStringLiteral("mtable"), &ReadMTable);
}
