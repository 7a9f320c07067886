/*
 * Reads a table element into a rich-text table item and charges every cell it creates against one
 * budget for the whole topic. ReadTable checks the declared size against the budget, creates the
 * table, applies its attributes and style text, adds it to the document and then hands the rows to
 * ReadTableRows. ReadTableRows walks thead, tr and td tags up to the table's end tag, growing the
 * table where rows or spans go past its size and merging spanned cells. TakeTableCells is the only
 * gate for that growth: fTableCells holds the running total, and each call swaps a table's old
 * area for its new one. A scope guard fills every cell left empty once the rows are read.
 */
#include "topic/QZXML.h"

#include "project/styles/QZTableStyleText.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "topic/QZRVUnits.h"
#include "topic/QZXMLFormat.h"
#include "topic/QZXMLReadState.h"

#include <QScopeGuard>

namespace {

// For all tables of a topic together, so that a small file cannot claim much memory.
constexpr qint64 kMaxTableCells = 100000;

// Light border colour: each channel three quarters of the way to white.
rv::TColor LightColor(rv::TColor Color)
{
    // A table without a border colour keeps none, rather than getting a light shade.
    if (Color == rv::clNone)
        return Color;
    // The channels are split from the RGB form of the colour.
    const rv::TColor rgb = rv::ColorToRGB(Color);
    const auto light = [](int c) {
        // Each channel keeps a quarter of its distance from white, in integer steps: 0 gives 255 -
        // 63 = 192, and 200 gives 255 - 13 = 242.
        return 255 - (255 - c) / 4;
    };
    return rv::RGBColor(light(rv::GetRValue(rgb)), light(rv::GetGValue(rgb)), light(rv::GetBValue(rgb)));
}

// p >= 0: p percent (0 automatic); -n: n pixels.
int BestWidthOf(int Value)
{
    // The sign flips meaning: a percentage p is stored as -p, and -n pixels are stored as n pixels
    // in rich-text units. For example, width 50 gives -50, and width -120 gives
    // PixelsToRVUnits(120).
    return Value >= 0 ? -Value : PixelsToRVUnits(-Value);
}

// Fills in the border fields that follow from those the style text set, so it must run after
// StyleTextToTableInfo.
void DeriveBorders(rv::TRVTableItemInfo& Table)
{
    // The light colour is derived only here, so it follows whatever BorderColor the style text
    // left.
    Table.BorderLightColor = LightColor(Table.BorderColor);
    Table.CellBorderColor = Table.BorderColor;
    Table.CellBorderLightColor = Table.BorderLightColor;
    // Cells get the opposite raised or lowered look from the outer border; any other border style
    // gives cells a plain coloured border.
    Table.CellBorderStyle = Table.BorderStyle == rv::rvtbRaisedColor    ? rv::rvtbLoweredColor
                            : Table.BorderStyle == rv::rvtbLoweredColor ? rv::rvtbRaisedColor
                                                                        : rv::rvtbColor;
    // Both outer spacings take the horizontal cell spacing, read before it may be changed below.
    Table.BorderHSpacing = Table.CellHSpacing;
    Table.BorderVSpacing = Table.CellHSpacing;
    // A collapsed border with no spacing, a visible colour and a cell border width turns into a
    // negative spacing of that width: a width of 1 gives -1.
    if (Table.CellHSpacing == 0 && Table.BorderColor != rv::clNone && Table.CellBorderWidth > 0 &&
        TQZRVTableProperties(Table).BorderCollapse() != 0)
        Table.CellHSpacing = -Table.CellBorderWidth;
    // The vertical spacing copies the horizontal one after that adjustment, so the two always
    // match.
    Table.CellVSpacing = Table.CellHSpacing;
}

// Only exact quarter turns rotate; any other value, including 0, 360 or a negative angle, gives no
// rotation.
rv::TRVDocRotation RotationOf(int Degrees)
{
    switch (Degrees) {
    case 90:
        return rv::rvrot90;
    case 180:
        return rv::rvrot180;
    case 270:
        return rv::rvrot270;
    default:
        return rv::rvrotNone;
    }
}

// Cells that no td filled hold the empty paragraph of a new table's cells.
void FillEmptyCells(rv::TRVTableItemInfo& Table)
{
    // Positions covered by a merge have no cell and are skipped.
    for (int row = 0; row < Table.RowCount(); ++row) {
        for (int col = 0; col < Table.ColCount(); ++col) {
            rv::TRVTableCellData* cell = Table.Cells(row, col);
            if (cell && cell->ItemCount() == 0)
                cell->AddNL(QString(), 0, 0);
        }
    }
}

} // namespace

// Rows * Cols is computed in 64 bits, so even huge declared sizes cannot overflow before the limit
// check.
bool TQZXML::TakeTableCells(xml::Tokenizer& Parser, qint64 Rows, qint64 Cols, qint64 NewRows, qint64 NewCols)
{
    // The table's old area is swapped for its new one. For example, a total of 99990 with a 3x3
    // table growing to 4x3 gives 99990 - 9 + 12 = 99993, which is accepted.
    const qint64 cells = fTableCells - Rows * Cols + NewRows * NewCols;
    // Past the limit an error is raised and fTableCells stays as it was.
    if (cells > kMaxTableCells) {
        RaiseReadError(QStringLiteral("Error while parsing tag \"%1\": a topic holds at most %2 table cells.")
                           .arg(QString::fromUtf8(Parser.name()))
                           .arg(kMaxTableCells));
        return false;
    }
    fTableCells = cells;
    return true;
}

void TQZXML::ReadTable(xml::Tokenizer& Parser, rv::TCustomRVData& RVData, TReadState& State)
{
    // An empty table tag adds nothing, not even a table.
    if (Parser.kind() == xml::PieceKind::EmptyTag)
        return;
    // A missing, zero or negative rowcount or colcount gives 1.
    const int rows = std::max(1, XMLIntAttr(Parser, xa::Rowcount, 1));
    const int cols = std::max(1, XMLIntAttr(Parser, xa::Colcount, 1));
    // A new table has no area yet, hence the zeros. When the budget refuses it, the whole element
    // is skipped.
    if (!TakeTableCells(Parser, 0, 0, rows, cols)) {
        ReadIgnore(Parser);
        return;
    }
    if (!EnterNesting(Parser))
        return;
    // Cells are made without the empty paragraph that reading a td would drop again.
    auto created = TQZRVTableItemInfo::CreateEx(rows, cols, &RVData, rv::TRVNewCells::NoItems);
    TQZRVTableItemInfo& table = *created;
    // A state without a paragraph style (-1) puts the table in paragraph style 0.
    table.ParaNo = std::max(State.PStyle, 0);
    if (XMLHasAttr(Parser, xa::Width))
        table.BestWidth = BestWidthOf(XMLIntAttr(Parser, xa::Width, 0));
    // A new table's tag has neither pair, which an absent attribute would only remove.
    if (XMLHasAttr(Parser, xa::Id))
        table.SetID(XMLAttr(Parser, xa::Id));
    if (XMLHasAttr(Parser, xa::Styleclass))
        table.SetStyleclass(XMLAttr(Parser, xa::Styleclass));
    table.SetModifiedProperties({});
    StyleTextToTableInfo(XMLAttr(Parser, xa::Style), table, table.BestWidth);
    // The derived border fields use BorderColor, BorderStyle and CellHSpacing as the style text
    // left them.
    DeriveBorders(table);
    // The table goes into the document before its rows are read. ItemAdded then clears NewLine and
    // PageBreakBefore, so what follows the table continues its paragraph.
    AddRVItem(RVData, std::move(created), State.NewLine, false, State.PageBreakBefore);
    State.ItemAdded();
    {
        // The guard fills cells that no td reached, however ReadTableRows leaves.
        const auto fillEmpty = qScopeGuard([this, &table] { FillEmptyCells(table); });
        ReadTableRows(Parser, table, State);
    }
    // The depth is lowered only on the path that got past EnterNesting.
    --fDepth;
}

void TQZXML::ReadTableRows(xml::Tokenizer& Parser, TQZRVTableItemInfo& table, TReadState& State)
{
    // row stays -1 until the first thead or tr, so a td before any row is an error.
    int row = -1;
    int col = 0;
    while (Parser.next() && !(Parser.kind() == xml::PieceKind::EndTag && Parser.elementID() == xe::Table)) {
        if (Parser.kind() != xml::PieceKind::StartTag && Parser.kind() != xml::PieceKind::EmptyTag)
            continue;
        const quint32 element = Parser.elementID();
        // A thead opens a row just as tr does, and also counts as a heading row.
        if (element == xe::Thead || element == xe::Tr) {
            ++row;
            col = 0;
            // Rows beyond the current count are added one at a time, each charged first. For
            // example, with rowcount 2 the third tr has row 2, and the budget moves from 2 x cols
            // to 3 x cols.
            if (row >= table.RowCount()) {
                if (!TakeTableCells(Parser, table.RowCount(), table.ColCount(), row + 1, table.ColCount())) {
                    // The row goes with its cells.
                    ReadIgnore(Parser);
                    // Taking the row back lets the next row tag reuse the same index.
                    --row;
                    continue;
                }
                table.InsertRows(row, 1);
            }
            if (element == xe::Thead)
                ++table.HeadingRowCount;
            // Style text of none changes nothing, and most rows and cells have none.
            if (XMLHasAttr(Parser, xa::Style))
                StyleTextToTableRow(XMLAttr(Parser, xa::Style), table, table.Row(row));
            continue;
        }
        if (element != xe::Td)
            continue;
        if (row < 0) {
            RaiseReadError(Parser);
            continue;
        }
        // Cells covered by a merge from an earlier row or column have no td.
        while (col < table.ColCount() && !table.Cells(row, col))
            ++col;
        // Most cells have no attributes, and none of them need looking for.
        const bool plain = Parser.attributes().empty();
        // Without attributes a td spans one cell, and its rotation is reset below.
        const int colSpan = plain ? 1 : std::max(1, XMLIntAttr(Parser, xa::Colspan, 1));
        const int rowSpan = plain ? 1 : std::max(1, XMLIntAttr(Parser, xa::Rowspan, 1));
        // The sums are taken in 64 bits, so a huge span cannot wrap. For example, 3 columns, col 2
        // and colspan 3 need 5 columns.
        const qint64 neededCols = std::max<qint64>(table.ColCount(), qint64(col) + colSpan);
        const qint64 neededRows = std::max<qint64>(table.RowCount(), qint64(row) + rowSpan);
        if (!TakeTableCells(Parser, table.RowCount(), table.ColCount(), neededRows, neededCols)) {
            ReadIgnore(Parser);
            continue;
        }
        // Missing columns and rows are appended after the existing ones.
        if (neededCols > table.ColCount())
            table.InsertCols(table.ColCount(), int(neededCols) - table.ColCount());
        if (neededRows > table.RowCount())
            table.InsertRows(table.RowCount(), int(neededRows) - table.RowCount());
        rv::TRVTableCellData* cell = table.Cells(row, col);
        // A position that still has no cell is an error, and the td's content is skipped.
        if (!cell) {
            RaiseReadError(Parser);
            ReadIgnore(Parser);
            continue;
        }
        // A td after one whose merge failed reads into the same cell, whose rotation it sets anew.
        cell->Rotation = plain ? rv::rvrotNone : RotationOf(XMLIntAttr(Parser, xa::Rotation, 0));
        if (!plain) {
            if (XMLHasAttr(Parser, xa::Width))
                cell->BestWidth = BestWidthOf(XMLIntAttr(Parser, xa::Width, 0));
            if (XMLHasAttr(Parser, xa::Style))
                StyleTextToTableCell(XMLAttr(Parser, xa::Style), table, *cell, cell->BestWidth);
            // A merge is tried only for a span above 1; when it fails col is not advanced.
            if ((colSpan > 1 || rowSpan > 1) && !table.MergeCells(row, col, colSpan, rowSpan)) {
                RaiseReadError(Parser);
                ReadIgnore(Parser);
                continue;
            }
        }
        ReadRVData(Parser, *cell, State.LIds);
        // A td with no content gets the same empty paragraph as an unfilled cell.
        if (cell->ItemCount() == 0)
            cell->AddNL(QString(), 0, 0);
        // col moves past every column the cell spans.
        col += colSpan;
    }
}
