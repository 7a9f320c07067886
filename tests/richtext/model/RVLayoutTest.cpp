/*
 * Checks the layout of paragraphs, pictures and tables: line breaking at several widths, paragraph
 * spacing, incremental reformatting, table and cell geometry, hit testing, tab stops, units and
 * resolution. The LayoutTest fixture builds content in one TRVDocument and calls Layout.Format or
 * Layout.Reformat, then reads lines, table layouts and hits back. Reformat is judged by
 * LastShapedParagraphs, the number of paragraphs shaped in the last pass. Cell lines are relative
 * to their cell and are placed through CellContentOrigin.
 */
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/model/RVUnits.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace rv;

namespace {

const QString Sentence = QStringLiteral("The quick brown fox jumps over the lazy dog and keeps on running. ");

// A document of plain paragraphs, laid out on demand.
class LayoutTest : public ::testing::Test
{
protected:
    // Tests may switch the global units to twips. TearDown still runs after a failed assertion, so
    // later tests start from pixels.
    void TearDown() override { SetGlobalUnits(rvuPixels); }

    void AddParagraphs(int count, const QString& text = Sentence)
    {
        for (int index = 0; index < count; ++index)
            Doc.Data().AddNL(text, 0, 0);
    }

    // A paragraph made of one item per word, so that items land on different lines.
    void AddWordParagraph(int words)
    {
        for (int index = 0; index < words; ++index) {
            auto item = std::make_unique<TRVTextItemInfo>(0, QStringLiteral("word%1 ").arg(index));
            if (index > 0)
                item->ItemOptions.Include(rvioSameAsPrev);
            Doc.Data().AddItem(std::move(item));
        }
    }

    TRVTableItemInfo& AddTable(int rows, int cols)
    {
        auto table = std::make_unique<TRVTableItemInfo>(rows, cols, &Doc.Data());
        TRVTableItemInfo& result = *table;
        Doc.Data().AddItem(std::move(table));
        return result;
    }

    // The layout of the first table in the top-level data.
    const TRVTableLayout& FirstTableLayout() { return *Layout.DataLayout(Doc.Data())->Tables().at(0); }

    TRVLineInfo Line(const TCustomRVData& data, int itemNo) const
    {
        TRVLineInfo line;
        EXPECT_TRUE(Layout.GetItemLine(data, itemNo, line)) << "item " << itemNo;
        return line;
    }

    TRVDocument Doc;
    TRVLayout Layout{Doc.Data(), Doc.Style()};
};

TEST_F(LayoutTest, NarrowerWidthBreaksIntoMoreLines)
{
    AddWordParagraph(40);
    AddParagraphs(1);
    const int lastWord = 39;
    const int nextPara = 40;

    // The width is large enough for all 40 words to share one line.
    Layout.Format(100000);
    EXPECT_EQ(Line(Doc.Data(), 0).Top, Line(Doc.Data(), lastWord).Top);
    const int wideHeight = Layout.DocumentHeight();

    Layout.Format(200);
    const TRVLineInfo first = Line(Doc.Data(), 0);
    const TRVLineInfo last = Line(Doc.Data(), lastWord);
    EXPECT_GT(last.Top, first.Top);
    EXPECT_EQ(first.FirstItemNo, 0);
    EXPECT_GT(last.FirstItemNo, 0);
    EXPECT_LE(last.FirstItemNo, lastWord);
    // The next paragraph starts under the last line of the word paragraph.
    EXPECT_GE(Line(Doc.Data(), nextPara).Top, last.Bottom());
    EXPECT_GT(Layout.DocumentHeight(), wideHeight);

    Layout.Format(100);
    EXPECT_GT(Line(Doc.Data(), lastWord).Top, last.Top);
}

TEST_F(LayoutTest, FirstItemLinesAndLastLineBottomAtTopLevel)
{
    AddParagraphs(3);
    // With no space after, the document's height ends at the last line's bottom, which the final
    // check relies on.
    Doc.Style().ParaStyles()[0].SpaceAfter = 0;
    Layout.Format(300);

    int previousBottom = 0;
    for (int itemNo = 0; itemNo < 3; ++itemNo) {
        const TRVLineInfo line = Line(Doc.Data(), itemNo);
        EXPECT_GE(line.Top, previousBottom);
        EXPECT_GT(line.Height, 0);
        EXPECT_EQ(line.FirstItemNo, itemNo);
        previousBottom = line.Bottom();
    }
    EXPECT_EQ(Layout.GetLastLineBottom(Doc.Data()), Layout.DocumentHeight());
    TRVLineInfo none;
    // Item numbers past the end, or negative ones, give false.
    EXPECT_FALSE(Layout.GetItemLine(Doc.Data(), 3, none));
    EXPECT_FALSE(Layout.GetItemLine(Doc.Data(), -1, none));
}

TEST_F(LayoutTest, EmptyDocumentHasNoLines)
{
    Layout.Format(300);
    EXPECT_EQ(Layout.DocumentHeight(), 0);
    EXPECT_EQ(Layout.GetLastLineBottom(Doc.Data()), 0);
}

TEST_F(LayoutTest, SpacingAndLineHeightFollowTheParagraphStyle)
{
    AddParagraphs(2);
    Layout.Format(300);
    const TRVLineInfo plain = Line(Doc.Data(), 1);

    TParaInfo& para = Doc.Style().ParaStyles()[0];
    para.SpaceBefore = 10;
    para.SpaceAfter = 5;
    para.LineSpacing = 200;
    Layout.Format(300);
    const TRVLineInfo spaced = Line(Doc.Data(), 1);
    // SpaceBefore of 10 moves the first line down to 10. LineSpacing of 200 doubles the line
    // height, with 1 pixel allowed for rounding. The second paragraph moves down by more than the
    // 10 + 5 of space before and after.
    EXPECT_EQ(Line(Doc.Data(), 0).Top, 10);
    EXPECT_GE(spaced.Height, 2 * plain.Height - 1);
    EXPECT_GT(spaced.Top, plain.Top + 15);
}

TEST_F(LayoutTest, PicturesRaiseTheirLines)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A 10 × 90 picture encoded in memory, for the case where the size comes from the image data.
    QImage(10, 90, QImage::Format_RGB32).save(&buffer, "PNG");
    struct Case
    {
        int Width;
        int Height;
        QByteArray Data;
        int MinLineHeight;
    };
    // The first picture has a set size of 40 × 120 and no data. The second has size 0 and takes
    // its 90-pixel height from the data. Each raises its line to at least that height.
    const Case cases[] = {{40, 120, {}, 120}, {0, 0, png, 90}};
    for (const Case& c : cases) {
        Doc.Data().Clear();
        Doc.Data().AddNL(QStringLiteral("Before "), 0, 0);
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->ImageWidth = c.Width;
        picture->ImageHeight = c.Height;
        picture->ImageData = c.Data;
        picture->ItemOptions.Include(rvioSameAsPrev);
        Doc.Data().AddItem(std::move(picture));
        Layout.Format(300);

        const TRVLineInfo line = Line(Doc.Data(), 1);
        EXPECT_GE(line.Height, c.MinLineHeight);
        EXPECT_EQ(line.Top, Line(Doc.Data(), 0).Top);
    }
}

TEST_F(LayoutTest, ReformatShapesOnlyChangedParagraphs)
{
    AddParagraphs(50);
    Layout.Format(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 50);

    // Nothing has changed, so nothing is shaped again.
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 0);

    const int topBefore = Line(Doc.Data(), 11).Top;
    // Changing paragraph 10's text reshapes only that paragraph; paragraph 11 moves down without
    // being shaped.
    Doc.Data().SetItemTextRaw(10, Sentence.repeated(5));
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 1);
    EXPECT_GT(Line(Doc.Data(), 11).Top, topBefore);

    // MarkItemDirty forces one paragraph to be shaped even though its text is unchanged.
    Layout.MarkItemDirty(Doc.Data(), 20);
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 1);

    const int lastTop = Line(Doc.Data(), 49).Top;
    // Deleting a whole paragraph shapes nothing. The later paragraphs only move up, so the old
    // item 49, now 48, rises.
    Doc.Data().DeleteItems(5, 1);
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 0);
    EXPECT_LT(Line(Doc.Data(), 48).Top, lastTop);

    // A new first paragraph is shaped alone. Because all paragraphs are equal, the old last
    // paragraph, back at index 49, returns to its top from before the deletion.
    Doc.Data().InsertItem(0, std::make_unique<TRVTextItemInfo>(0, Sentence));
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 1);
    EXPECT_EQ(Line(Doc.Data(), 49).Top, lastTop);

    // A new width reshapes all 50 paragraphs.
    Layout.Reformat(250);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 50);
}

TEST_F(LayoutTest, ItemJoiningAParagraphShapesItAgain)
{
    AddParagraphs(3);
    Layout.Format(300);
    const int lastTop = Line(Doc.Data(), 2).Top;
    auto item = std::make_unique<TRVTextItemInfo>(0, Sentence);
    item->ItemOptions.Include(rvioSameAsPrev);
    // The item joins paragraph 1 through rvioSameAsPrev. Only that paragraph is shaped, and the
    // old item 2, now 3, moves down.
    Doc.Data().InsertItem(2, std::move(item));
    Layout.Reformat(300);
    EXPECT_EQ(Layout.LastShapedParagraphs(), 1);
    EXPECT_EQ(Line(Doc.Data(), 1).FirstItemNo, 1);
    EXPECT_GT(Line(Doc.Data(), 3).Top, lastTop);
}

TEST_F(LayoutTest, CellGeometryIsRelativeToTheCellAndInsideTheTable)
{
    AddParagraphs(1);
    TRVTableItemInfo& table = AddTable(2, 2);
    AddParagraphs(1);
    table.BorderWidth = 1;
    table.CellBorderWidth = 1;
    table.CellPadding = 3;
    table.CellHSpacing = 2;
    table.CellVSpacing = 2;
    TRVTableCellData& cell = *table.Cells(0, 1);
    // The cell already holds one item, so it ends with four.
    for (int index = 0; index < 3; ++index)
        cell.AddNL(Sentence, 0, 0);
    Layout.Format(400);

    int previousTop = -1;
    for (int itemNo = 0; itemNo < cell.ItemCount(); ++itemNo) {
        const TRVLineInfo line = Line(cell, itemNo);
        EXPECT_GT(line.Top, previousTop);
        previousTop = line.Top;
    }
    const TRVLineInfo tableLine = Line(Doc.Data(), 1);
    const TRVTableLayout* tableLayout = &FirstTableLayout();
    EXPECT_EQ(tableLine.Height, tableLayout->Height());
    EXPECT_GE(tableLine.Top, Line(Doc.Data(), 0).Bottom());
    EXPECT_GE(Line(Doc.Data(), 2).Top, tableLine.Bottom());

    const QRect cellRect = tableLayout->CellRect(0, 1);
    const int contentTop = tableLayout->CellContentOrigin(0, 1).y();
    // QRect::bottom() is inclusive, hence the + 1; the cell's content must end inside its
    // rectangle.
    EXPECT_LE(contentTop + Layout.GetLastLineBottom(cell), cellRect.bottom() + 1);
    EXPECT_LT(cellRect.bottom(), tableLayout->Height());
    EXPECT_EQ(tableLayout->CellRect(0, 0).height(), cellRect.height());
    EXPECT_GT(tableLayout->CellRect(1, 0).top(), cellRect.bottom());
    EXPECT_GT(Layout.GetLastLineBottom(cell), Layout.GetLastLineBottom(*table.Cells(0, 0)));
}

TEST_F(LayoutTest, TableWidths)
{
    struct Case
    {
        int TableBestWidth;
        int FirstCellBestWidth;
        int SecondCellBestWidth;
        int ExpectedTableWidth;
        int ExpectedFirstColumn;
    };
    // Widths are pixels when positive, a percent of the available 400 when negative, and automatic
    // at 0. For example, -50 gives a 200 table, and a first cell of -25 gets 100. Fixed cells of
    // 100 and 50 shrink the table to 150. A 200 table with cells of 50 and 50 spreads the rest to
    // 100 each. Cells of 300 and 300 are scaled to 200 each, and a table of 1000 is held to 400.
    const Case cases[] = {
        {0, 0, 0, 400, 200},     {-50, 0, 0, 200, 100},   {0, 100, 0, 400, 100},
        {0, -25, 0, 400, 100},   {300, 0, 0, 300, 150},   {0, 100, 50, 150, 100},
        {200, 50, 50, 200, 100}, {0, 300, 300, 400, 200}, {1000, 0, 0, 400, 200},
    };
    TRVTableItemInfo& table = AddTable(1, 2);
    for (const Case& c : cases) {
        table.BestWidth = c.TableBestWidth;
        table.Cells(0, 0)->BestWidth = c.FirstCellBestWidth;
        table.Cells(0, 1)->BestWidth = c.SecondCellBestWidth;
        Layout.Format(400);
        const TRVTableLayout& tableLayout = FirstTableLayout();
        SCOPED_TRACE(testing::Message()
                     << c.TableBestWidth << " " << c.FirstCellBestWidth << " " << c.SecondCellBestWidth);
        EXPECT_EQ(tableLayout.Width(), c.ExpectedTableWidth);
        EXPECT_EQ(tableLayout.CellRect(0, 0).width(), c.ExpectedFirstColumn);
        // right() is inclusive, so + 1 is where the last column ends, and that must equal the
        // table width.
        EXPECT_EQ(tableLayout.CellRect(0, 1).right() + 1, c.ExpectedTableWidth);
    }
}

TEST_F(LayoutTest, AutomaticColumnsKeepRoomForTheMinimumWidthOfTheirObjects)
{
    TRVTableItemInfo& table = AddTable(1, 3);
    auto control = std::make_unique<TRVControlItemInfo>();
    control->Width = 240;
    control->Height = 10;
    table.Cells(0, 1)->AddItem(std::move(control));
    Layout.Format(300);
    const TRVTableLayout& tableLayout = FirstTableLayout();
    // The middle column keeps the control's 240 while the first still gets 100, a third of 300.
    // Together the columns exceed the width.
    EXPECT_EQ(tableLayout.CellRect(0, 1).width(), 240);
    EXPECT_EQ(tableLayout.CellRect(0, 0).width(), 100);
}

TEST_F(LayoutTest, MergedCellSpansColumnsAndRows)
{
    TRVTableItemInfo& table = AddTable(2, 2);
    ASSERT_TRUE(table.MergeCells(0, 0, 1, 2));
    TRVTableCellData& merged = *table.Cells(0, 0);
    for (int index = 0; index < 6; ++index)
        merged.AddNL(Sentence, 0, 0);
    Layout.Format(400);

    const TRVTableLayout* tableLayout = &FirstTableLayout();
    const QRect mergedRect = tableLayout->CellRect(0, 0);
    // The merged cell reaches the bottom of row 1, and cell (1,1), outside the merge, keeps a
    // layout of its own.
    EXPECT_EQ(mergedRect.bottom(), tableLayout->CellRect(1, 1).bottom());
    EXPECT_GE(mergedRect.height(), Layout.GetLastLineBottom(merged));
    EXPECT_NE(Layout.DataLayout(*table.Cells(1, 1)), nullptr);
}

TEST_F(LayoutTest, NestedTableCellsHaveGeometry)
{
    TRVTableItemInfo& outer = AddTable(1, 1);
    TRVTableCellData& outerCell = *outer.Cells(0, 0);
    auto inner = std::make_unique<TRVTableItemInfo>(1, 2, &outerCell);
    TRVTableCellData& innerCell = *inner->Cells(0, 1);
    outerCell.AddItem(std::move(inner));
    innerCell.AddNL(Sentence, 0, 0);
    Layout.Format(300);

    // Each new cell already holds one item. So the sentence is item 1 of the inner cell, and the
    // inner table is item 1 of the outer cell.
    EXPECT_GT(Line(innerCell, 1).Top, Line(innerCell, 0).Top);
    EXPECT_GE(Line(outerCell, 1).Height, Layout.GetLastLineBottom(innerCell));
    EXPECT_GE(Layout.DocumentHeight(), Line(outerCell, 1).Bottom());
}

TEST_F(LayoutTest, DirtyCellParagraphIsShapedAlone)
{
    AddParagraphs(5);
    TRVTableItemInfo& table = AddTable(2, 2);
    Layout.Format(400);
    // Nine: the five paragraphs plus one in each of the four cells.
    EXPECT_EQ(Layout.LastShapedParagraphs(), 9);

    TRVTableCellData& cell = *table.Cells(1, 1);
    cell.SetItemTextRaw(0, Sentence.repeated(4));
    Layout.Reformat(400);
    // A change inside a cell reshapes that cell's paragraph only.
    EXPECT_EQ(Layout.LastShapedParagraphs(), 1);
    EXPECT_GT(Layout.GetLastLineBottom(cell), Layout.GetLastLineBottom(*table.Cells(1, 0)));
}

TEST_F(LayoutTest, ItemAtPointFindsWordsAndCellItems)
{
    AddWordParagraph(30);
    TRVTableItemInfo& table = AddTable(1, 2);
    AddParagraphs(1);
    TRVTableCellData& cell = *table.Cells(0, 1);
    cell.AddNL(QStringLiteral("second"), 0, 0);
    Layout.Format(200);

    TRVItemHit hit;
    const TRVLineInfo lastWordLine = Line(Doc.Data(), 29);
    // A point at the left end of the last word's line hits the first item of that line, which need
    // not be word 29.
    ASSERT_TRUE(Layout.GetItemAt(QPoint(lastWordLine.Left + 1, lastWordLine.Top + 1), hit));
    EXPECT_EQ(hit.Data, &Doc.Data());
    EXPECT_EQ(hit.ItemNo, lastWordLine.FirstItemNo);
    // Beyond the end of a line, the hit falls on that line's last item.
    ASSERT_TRUE(Layout.GetItemAt(QPoint(1000, lastWordLine.Top + 1), hit));
    EXPECT_EQ(hit.ItemNo, 29);

    const TRVTableLayout& tableLayout = FirstTableLayout();
    const TRVLineInfo tableLine = Line(Doc.Data(), 30);
    // CellContentOrigin is relative to the table, so adding the table line's Left and Top gives
    // document coordinates.
    const QPoint inCell = tableLayout.CellContentOrigin(0, 1) + QPoint(tableLine.Left + 1, tableLine.Top + 1);
    const int secondLineTop = Line(cell, 1).Top;
    ASSERT_TRUE(Layout.GetItemAt(inCell + QPoint(0, secondLineTop), hit));
    EXPECT_EQ(hit.Data, &cell);
    EXPECT_EQ(hit.ItemNo, 1);

    // Below the document, the hit falls on the last item, 31.
    ASSERT_TRUE(Layout.GetItemAt(QPoint(1, Layout.DocumentHeight() + 50), hit));
    EXPECT_EQ(hit.Data, &Doc.Data());
    EXPECT_EQ(hit.ItemNo, 31);
}

TEST_F(LayoutTest, TabStopPlacesTheItemAfterTheTab)
{
    Doc.Style().ParaStyles()[0].Tabs.Add(200, rvtaLeft);
    Doc.Data().AddNL(QStringLiteral("A"), 0, 0);
    auto tab = std::make_unique<TRVTabItemInfo>();
    tab->ItemOptions.Include(rvioSameAsPrev);
    Doc.Data().AddItem(std::move(tab));
    auto after = std::make_unique<TRVTextItemInfo>(0, QStringLiteral("B"));
    after->ItemOptions.Include(rvioSameAsPrev);
    Doc.Data().AddItem(std::move(after));
    Layout.Format(400);

    const int y = Line(Doc.Data(), 0).Top + 1;
    TRVItemHit hit;
    // The tab reaches to the stop at 200, so x 150 lands on the tab item and x 205 on "B" after
    // it.
    ASSERT_TRUE(Layout.GetItemAt(QPoint(150, y), hit));
    EXPECT_EQ(hit.ItemNo, 1);
    ASSERT_TRUE(Layout.GetItemAt(QPoint(205, y), hit));
    EXPECT_EQ(hit.ItemNo, 2);
}

TEST_F(LayoutTest, TwipsGiveTheSameGeometryAsPixels)
{
    TParaInfo& para = Doc.Style().ParaStyles()[0];
    para.SpaceBefore = 10;
    para.LeftIndent = 20;
    AddWordParagraph(30);
    Layout.Format(300);
    const TRVLineInfo pixelLine = Line(Doc.Data(), 29);
    const int pixelHeight = Layout.DocumentHeight();

    SetGlobalUnits(rvuTwips);
    // In twips the same lengths are 10 and 20 pixels times TwipsPerPixel, and every position must
    // come out as it did with pixels.
    para.SpaceBefore = 10 * TwipsPerPixel;
    para.LeftIndent = 20 * TwipsPerPixel;
    Layout.Format(300);
    EXPECT_EQ(Line(Doc.Data(), 0).Top, 10);
    EXPECT_EQ(Line(Doc.Data(), 0).Left, 20);
    EXPECT_EQ(Line(Doc.Data(), 29).Top, pixelLine.Top);
    EXPECT_EQ(Layout.DocumentHeight(), pixelHeight);
}

TEST_F(LayoutTest, HigherResolutionGivesTallerLines)
{
    AddParagraphs(10);
    Layout.Format(600);
    const int normal = Layout.DocumentHeight();

    Layout.SetPixelsPerInch(192);
    // Twice the pixels per inch with twice the width; the document height must grow by more than
    // half.
    Layout.Format(1200);
    EXPECT_GT(Layout.DocumentHeight(), normal * 3 / 2);
}

} // namespace
