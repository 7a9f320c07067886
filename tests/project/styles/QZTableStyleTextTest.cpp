/*
 * Tests converting CSS-like style text to and from table, cell and row properties. The fixture
 * builds a 1x1 table in a document and binds its single cell. The StyleTextTo functions parse text
 * into these objects and mark which property groups changed; WrittenTable and WrittenCell write
 * them back. Most tests parse, check fields, then check the written text, whose property order is
 * fixed.
 */
#include "project/styles/QZTableStyleText.h"
#include "TwipsUnits.h"
#include "richtext/model/RVDocument.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

class TableStyleText : public ::testing::Test
{
protected:
    TRVDocument Document;
    std::unique_ptr<TQZRVTableItemInfo> Table = TQZRVTableItemInfo::CreateEx(1, 1, &Document.Data());
    // Cell refers into Table, so Table must be declared first for members to be initialised in
    // that order.
    TRVTableCellData& Cell = *Table->Cells(0, 0);

    QByteArray WrittenTable() const
    {
        QByteArray text;
        TableInfoToStyleText(*Table, text);
        return text;
    }
    QByteArray WrittenCell() const
    {
        QByteArray text;
        TableCellToStyleText(*Table, Cell, text);
        return text;
    }
};

} // namespace

TEST_F(TableStyleText, Widths)
{
    struct Case
    {
        const char* Text;
        int BestWidth;
        const char* Written;
    };
    // Percent widths are stored negative (50% becomes -50). Auto and 0 take the default passed in
    // (300), written back in px.
    const Case cases[] = {
        {"width:50%", -50, "width:50%; "},
        {"width:auto", 300, "width:300px; "},
        {"width:400px", 400, "width:400px; "},
        {"width:0", 300, "width:300px; "},
    };
    for (const Case& c : cases) {
        // Resetting to standard properties before each case lets only the width group show as
        // modified.
        Table->ApplyStandardProperties(true);
        StyleTextToTableInfo(QString::fromLatin1(c.Text), *Table, 300);
        EXPECT_EQ(Table->BestWidth, c.BestWidth) << c.Text;
        EXPECT_EQ(Table->GetModifiedProperties(), TQZRVTableInfoProperties{qzrvtiWidth}) << c.Text;
        EXPECT_EQ(WrittenTable(), c.Written) << c.Text;
    }
}

TEST_F(TableStyleText, WidthInTwips)
{
    // With twips on, 400px is stored as 6000 and 3px as 45, at 15 twips per pixel. Written back,
    // 52 twips becomes 3px, since 52/15 is about 3.47 and is rounded. The guard returns to pixels
    // when it leaves scope.
    const TwipsUnits twips;
    StyleTextToTableInfo(QStringLiteral("width:400px; cell-padding:3px"), *Table, 0);
    EXPECT_EQ(Table->BestWidth, 6000);
    EXPECT_EQ(Table->CellPadding, 45);
    Table->CellPadding = 52;
    EXPECT_EQ(WrittenTable(), "width:400px; cell-padding:3px; ");
}

TEST_F(TableStyleText, BordersFollowTheBorderColourAndStyle)
{
    // A border colour with solid style sets the colour border style for table and cells, with grey
    // light colours. The single cell-spacing fills border spacing both ways and the cell's
    // vertical spacing.
    StyleTextToTableInfo(QStringLiteral("border-color:#000000; border-style:solid; border-width:2px; "
                                        "cell-border-width:1px; cell-spacing:4px"),
                         *Table, 0);
    EXPECT_EQ(Table->BorderStyle, rvtbColor);
    EXPECT_EQ(Table->CellBorderStyle, rvtbColor);
    EXPECT_EQ(Table->BorderLightColor, TColor(0xC0C0C0));
    EXPECT_EQ(Table->CellBorderColor, clBlack);
    EXPECT_EQ(Table->CellBorderLightColor, TColor(0xC0C0C0));
    EXPECT_EQ(Table->BorderHSpacing, 4);
    EXPECT_EQ(Table->BorderVSpacing, 4);
    EXPECT_EQ(Table->CellVSpacing, 4);
    EXPECT_EQ(WrittenTable(),
              "cell-spacing:4px; border-width:2px; border-spacing:4px; cell-border-width:1px; "
              "border-color:#000000; border-style:solid; ");

    // For cells, raised-color gives the lowered style and lowered-color the raised one.
    StyleTextToTableInfo(QStringLiteral("border-style:raised-color"), *Table, 0);
    EXPECT_EQ(Table->CellBorderStyle, rvtbLoweredColor);
    StyleTextToTableInfo(QStringLiteral("border-style:lowered-color; border-width:0; cell-border-width:0"),
                         *Table, 0);
    EXPECT_EQ(Table->CellBorderStyle, rvtbRaisedColor);
    // A negative horizontal cell spacing is written as border-collapse:collapse. With zero widths
    // the border style is written as none.
    Table->CellHSpacing = -1;
    EXPECT_EQ(WrittenTable(),
              "cell-spacing:0px; border-width:0px; border-spacing:0px; border-collapse:collapse; "
              "cell-border-width:0px; border-style:none; ");
}

TEST_F(TableStyleText, BackgroundPageBreakAndRowColours)
{
    // An image with no position tiles, and page-break-inside:avoid clears row splitting. The
    // head-row colour marks the row colours group, so the unset alt-row colour is written as none.
    StyleTextToTableInfo(QStringLiteral("background-color:#ffffff; background-image:url('pic.png'); "
                                        "page-break-inside:avoid; head-row-background-color:#ff0000; "
                                        "border-collapse:collapse"),
                         *Table, 0);
    EXPECT_EQ(Table->BackgroundImageFileName, QStringLiteral("pic.png"));
    EXPECT_EQ(Table->BackgroundStyle, rvbsTiled);
    EXPECT_FALSE(Table->PrintOptions.Contains(rvtoRowsSplit));
    EXPECT_EQ(Table->BorderCollapse(), 1);
    EXPECT_EQ(Table->GetModifiedProperties(),
              (TQZRVTableInfoProperties{qzrvtiBackground, qzrvtiPagebreak, qzrvtiRowColors}));
    EXPECT_EQ(WrittenTable(), "page-break-inside:avoid; background-color:#ffffff; "
                              "background-image:url('pic.png'); head-row-background-color:#ff0000; "
                              "alt-row-background-color:none; ");

    // Only the file name of the image path is written.
    Table->BackgroundImageFileName = QStringLiteral("C:\\pictures\\back.png");
    StyleTextToTableInfo(QStringLiteral("background-position:Center; background-color:none"), *Table, 0);
    EXPECT_EQ(Table->BackgroundStyle, rvbsColor);
    // The centered style, set directly, makes the writer add a centered position and no-repeat.
    Table->BackgroundStyle = rvbsCentered;
    EXPECT_EQ(WrittenTable(), "page-break-inside:avoid; background-color:none; "
                              "background-image:url('back.png'); background-position: center center; "
                              "background-repeat: no-repeat; head-row-background-color:#ff0000; "
                              "alt-row-background-color:none; ");
}

TEST_F(TableStyleText, CellBackgroundKeepsItsHint)
{
    // The hint keeps the colour as given, while the written text uses lower-case hex; 25% is
    // stored as -25.
    StyleTextToTableCell(QStringLiteral("background-color:#FF0000; width:25%; height:10px"), *Table, Cell,
                         50);
    EXPECT_EQ(Cell.Hint, QStringLiteral("background-color: #FF0000"));
    EXPECT_EQ(Cell.BestWidth, -25);
    Table->SetStyleclass(QStringLiteral("Default"));
    EXPECT_EQ(WrittenCell(), "width:25%; height:10px; background-color:#ff0000; ");

    // "none" clears the hint, and an unreadable width falls back to the 50 given. Without a hint,
    // the green Cell.Color does not appear in the written text.
    StyleTextToTableCell(QStringLiteral("background-color:none; width:x"), *Table, Cell, 50);
    EXPECT_TRUE(Cell.Hint.isEmpty());
    EXPECT_EQ(Cell.BestWidth, 50);
    Cell.Color = RGBColor(0, 255, 0);
    EXPECT_EQ(WrittenCell(), "width:50px; height:10px; ");
}

TEST_F(TableStyleText, CellBordersAndAlignment)
{
    StyleTextToTableCell(QStringLiteral("border-top:none; border-left:none; vertical-align:Bottom"), *Table,
                         Cell, 0);
    // Bottom in any case sets bottom alignment, and each side set to none is written back on its
    // own.
    EXPECT_EQ(Cell.VAlign, rvcBottom);
    EXPECT_EQ(WrittenCell(), "vertical-align:bottom; border-top:none; border-left:none; ");
    // Baseline resets to the default alignment, which is not written, and border:none is written
    // as the shorthand.
    StyleTextToTableCell(QStringLiteral("border:none; vertical-align:baseline"), *Table, Cell, 0);
    EXPECT_EQ(Cell.VAlign, rvcVDefault);
    EXPECT_EQ(WrittenCell(), "border:none; ");
}

TEST_F(TableStyleText, RowAlignment)
{
    TRVTableRow& row = Table->Row(0);
    // Only the vertical alignment is written for a row; the height is not, and the old text is
    // replaced.
    StyleTextToTableRow(QStringLiteral("vertical-align:middle; height:5px"), *Table, row);
    EXPECT_EQ(row.VAlign, rvcMiddle);
    QByteArray text = "old";
    TableRowToStyleText(*Table, row, text);
    EXPECT_EQ(text, "vertical-align:middle");

    // With the default alignment, the writer leaves the text as it was.
    StyleTextToTableRow(QStringLiteral("vertical-align:baseline"), *Table, row);
    text = "old";
    TableRowToStyleText(*Table, row, text);
    EXPECT_EQ(text, "old");
}
