/*
 * Checks how a place in a master document is mapped and found again in a target document.
 * TQZStructureMap records the path from the top of the master down to a start place: the
 * paragraphs before it and, inside tables, rows and cells up to the start cell.
 * LocateMappedParagraph follows that path through the target and yields the matching data and
 * item, or null data when the target has no such place. ParagraphCount and LastItemOfParagraphs
 * are checked on a plain list of items.
 */
#include "editor/core/QZParagraphCopy.h"

#include "richtext/model/RVTable.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

namespace {

// A document of text paragraphs and, where a paragraph reads "#RxC", a table of that size
// whose cells hold "rc" (row and column).
class SampleDocument
{
public:
    explicit SampleDocument(const QStringList& AParagraphs)
    {
        rv::TCustomRVData& data = FDocument.RVData();
        for (const QString& text : AParagraphs) {
            if (!text.startsWith(u'#')) {
                data.AddNL(text, 0, 0);
                continue;
            }
            // Only single digits at offsets 1 and 3 are read, so "#2x2" gives 2 rows and 2 columns
            // and sizes stop at 9.
            const int rows = text.mid(1, 1).toInt();
            const int cols = text.mid(3, 1).toInt();
            auto table = std::make_unique<rv::TRVTableItemInfo>(rows, cols, &data);
            for (int row = 0; row < rows; ++row) {
                for (int col = 0; col < cols; ++col) {
                    rv::TRVTableCellData* cell = table->Cells(row, col);
                    // New cells are cleared first so each holds only its "rc" text, for example
                    // "10" for row 1, column 0.
                    cell->Clear();
                    cell->AddNL(QStringLiteral("%1%2").arg(row).arg(col), 0, 0);
                }
            }
            data.AddItem(std::move(table));
        }
    }
    rv::TCustomRVData& Data() { return FDocument.RVData(); }
    rv::TRVTableItemInfo& Table(int AItemNo) { return *rv::TableItemAt(Data(), AItemNo); }

private:
    TQZTopicDocument FDocument;
};

TEST(TQZStructureMap, MapsParagraphsUpToTheStartAndTablesByRowAndColumn)
{
    SampleDocument master({"One", "#2x2", "Two"});
    // The start is item 0 of cell (1, 0) in the table at item 1.
    const TQZStructureMap map(master.Data(), *master.Table(1).Cells(1, 0), 0);
    ASSERT_NE(map.Found(), nullptr);
    // Only "One" and the table precede the start; "Two" comes after it and is not mapped.
    ASSERT_EQ(map.Root().Children.size(), 2u);
    const TQZStructureNode& table = *map.Root().Children[1];
    EXPECT_EQ(map.Root().Children[0]->Value, QStringLiteral("One"));
    EXPECT_EQ(table.Name, QStringLiteral("TRVTableItemInfo"));
    ASSERT_EQ(table.Children.size(), 2u);
    // The first row lies wholly before the start cell, so both of its columns are mapped.
    EXPECT_EQ(table.Children[0]->Children.size(), 2u);
    EXPECT_EQ(table.Children[0]->Children[0]->Name, QStringLiteral("col"));
    // Mapping stops at the start: the second row holds only its first cell.
    ASSERT_EQ(table.Children[1]->Children.size(), 1u);
    // Found is the node of the start paragraph inside cell (1, 0).
    EXPECT_EQ(map.Found(), table.Children[1]->Children[0]->Children[0].get());
}

TEST(TQZStructureMap, FindsTheSameParagraphInTheTargetOrNothing)
{
    struct Case
    {
        const char* Name;
        QStringList Target;
        bool InCell;
        bool MultiCell;
        // Item and, inside the table at item 1, the cell; -1 when nothing matches.
        int ItemNo;
    };
    // A 3x3 target table has a cell (1, 0) and a 1x1 table has not; a multi-cell selection is not
    // taken into a cell; "Zwei" is found at item 2 whatever the table's size; a one-item target
    // has no item 2.
    const Case cases[] = {
        {"a larger table takes the cell", {"Eins", "#3x3", "Zwei"}, true, false, 0},
        {"a smaller table matches nothing", {"Eins", "#1x1", "Zwei"}, true, false, -1},
        {"a selection of cells stays at the table", {"Eins", "#3x3", "Zwei"}, true, true, -1},
        {"a paragraph after the table", {"Eins", "#1x1", "Zwei"}, false, false, 2},
        {"a shorter target has no such paragraph", {"Eins"}, false, false, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        SampleDocument master({"One", "#2x2", "Two"});
        SampleDocument target(test.Target);
        const rv::TCustomRVData& startData = test.InCell ? *master.Table(1).Cells(1, 0) : master.Data();
        // Inside the cell the start is item 0, at the top level it is item 2, "Two".
        const TQZStructureMap map(master.Data(), startData, test.InCell ? 0 : 2);
        const TQZTargetPlace place = LocateMappedParagraph(map, target.Data(), test.MultiCell);
        if (test.ItemNo < 0) {
            EXPECT_EQ(place.Data, nullptr);
            continue;
        }
        ASSERT_NE(place.Data, nullptr);
        EXPECT_EQ(place.ItemNo, test.ItemNo);
        const rv::TCustomRVData* expected = test.InCell ? target.Table(1).Cells(1, 0) : &target.Data();
        EXPECT_EQ(place.Data, expected);
    }
}

TEST(TQZStructureMap, ASelectionOfCellsFindsTheTargetTable)
{
    SampleDocument master({"One", "#2x2", "Two"});
    SampleDocument target({"Eins", "#2x2"});
    // The start is the table item itself at the top level, as for a selection of several cells.
    const TQZStructureMap map(master.Data(), master.Data(), 1);
    const TQZTargetPlace place = LocateMappedParagraph(map, target.Data(), true);
    EXPECT_EQ(place.Data, &target.Data());
    EXPECT_EQ(place.ItemNo, 1);
}

TEST(TQZStructureMap, CountsParagraphsAndFindsTheirLastItem)
{
    SampleDocument document({"One", "Two", "Three"});
    rv::TCustomRVData& data = document.Data();
    // The items are now "One", "Two", "Three" and a table at item 3.
    data.AddItem(std::make_unique<rv::TRVTableItemInfo>(1, 1, &data));
    EXPECT_EQ(ParagraphCount(data, 0, 0), 1);
    EXPECT_EQ(ParagraphCount(data, 1, 3), 3);
    // Two paragraphs from item 0 end at item 1.
    EXPECT_EQ(LastItemOfParagraphs(data, 0, 2), 1);
    // Five paragraphs are asked for from item 2, but only items 2 and 3 remain, so the last item,
    // 3, is returned.
    EXPECT_EQ(LastItemOfParagraphs(data, 2, 5), 3);
}

} // namespace
