/*
 * Tests the item list that holds a document's or a cell's items. It covers adding and inserting
 * with placement callbacks, raw changes that clear the undo stack, settings a cell reads from its
 * root, joining text runs, paragraph bounds, and the item factory. It also covers marking and
 * renumbering used styles, per-kind item properties, style conversion, and memory that outlives
 * its thread or its items. TextRun builds a run that continues the current paragraph, and
 * TPlacedTab records each place it is told of.
 */
#include "RVSampleDocument.h"

#include "richtext/model/RVDocument.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVTable.h"

#include <gtest/gtest.h>
#include <thread>

using namespace rv;

namespace {

// The run gets rvioSameAsPrev, so it continues the paragraph of the item before it instead of
// starting a new one.
std::unique_ptr<TRVTextItemInfo> TextRun(int styleNo, const QString& text, const QString& tag = QString())
{
    auto item = std::make_unique<TRVTextItemInfo>(styleNo, text);
    item->ItemOptions.Include(rvioSameAsPrev);
    item->Tag = tag;
    return item;
}

// A tab that notes the document and number it was told it went to.
class TPlacedTab : public TRVTabItemInfo
{
public:
    explicit TPlacedTab(std::vector<std::pair<TCustomRVData*, int>>& places) : FPlaces(places) {}
    void Inserted(TCustomRVData* data, int itemNo) override { FPlaces.emplace_back(data, itemNo); }

private:
    // Held by reference, so the vector must stay alive as long as Inserted may be called on the
    // tab.
    std::vector<std::pair<TCustomRVData*, int>>& FPlaces;
};

} // namespace

// Adding at the end and inserting before an item both tell the item its place, keep the
// marker list current and dirty the root's layout; a bad place or no item is refused.
TEST(RVDataTest, AddedAndInsertedItemsAreToldTheirPlace)
{
    TRVDocument document;
    TCustomRVData& root = document.Data();
    std::vector<std::pair<TCustomRVData*, int>> places;
    root.AddNL(QStringLiteral("a"), 0, 0);
    // After the paragraph "a" at 0 the tab lands at 1. Inserting at 0 then makes three items, and
    // 3, equal to the count, is accepted as the end.
    EXPECT_EQ(root.AddItem(std::make_unique<TPlacedTab>(places)), 1);
    root.InsertItem(0, std::make_unique<TPlacedTab>(places));
    root.InsertItem(3, std::make_unique<TPlacedTab>(places));
    EXPECT_EQ(places, (std::vector<std::pair<TCustomRVData*, int>>{{&root, 1}, {&root, 0}, {&root, 3}}));

    EXPECT_TRUE(root.Markers().empty());
    root.AddItem(std::make_unique<TRVMarkerItemInfo>());
    EXPECT_EQ(root.Markers().size(), 1u);
    root.InsertItem(0, std::make_unique<TRVMarkerItemInfo>());
    ASSERT_EQ(root.Markers().size(), 2u);
    // The marker list keeps document order: the marker inserted at item 0 comes first, though it
    // was added second.
    EXPECT_EQ(root.Markers()[0], &root.GetItem(0));

    root.AddItem(std::make_unique<TRVTableItemInfo>(1, 1, &root));
    TCustomRVData& cell = *dynamic_cast<TRVTableItemInfo&>(root.GetItem(root.ItemCount() - 1)).Cells(0, 0);
    root.SetLayoutDirty(false);
    // A new cell already holds one item, so the tab goes to 1. A change inside the cell dirties
    // the root's layout, not only the cell's.
    cell.AddItem(std::make_unique<TPlacedTab>(places));
    EXPECT_TRUE(root.LayoutDirty());
    EXPECT_EQ(places.back(), std::make_pair(&cell, 1));

    const int count = root.ItemCount();
    // count + 1 is past the end and -1 is before the start. Each refusal throws and leaves the
    // item count as it was.
    EXPECT_THROW(root.InsertItem(count + 1, std::make_unique<TRVTabItemInfo>()), EQZAssertion);
    EXPECT_THROW(root.InsertItem(-1, std::make_unique<TRVTabItemInfo>()), EQZAssertion);
    EXPECT_THROW(root.InsertItem(0, nullptr), EQZAssertion);
    EXPECT_THROW(root.AddItem(nullptr), EQZAssertion);
    EXPECT_EQ(root.ItemCount(), count);
}

TEST(RVDataTest, RawDeleteAndClearEmptyTheUndoStackAndDirtyTheLayout)
{
    TRVDocument document;
    TCustomRVData& data = document.Data();
    int undoClears = 0;
    data.SetUndoClearHook([&] { ++undoClears; });
    data.AddNL(QStringLiteral("a"), 0, 0);
    data.AddNL(QStringLiteral("b"), 0, 0);
    data.AddItem(std::make_unique<TRVTableItemInfo>(1, 1, &data));
    TRVTableCellData& cell = *dynamic_cast<TRVTableItemInfo&>(data.GetItem(2)).Cells(0, 0);
    data.SetLayoutDirty(false);

    // Extracting hands the item out without clearing undo but still dirties the layout; afterwards
    // the table sits at 1 instead of 2.
    data.ExtractItem(0);
    EXPECT_EQ(undoClears, 0);
    EXPECT_TRUE(data.LayoutDirty());

    data.SetLayoutDirty(false);
    // Deleting inside a cell clears the undo stack once and dirties the root's layout.
    cell.DeleteItems(0, 1);
    EXPECT_EQ(undoClears, 1);
    EXPECT_TRUE(data.LayoutDirty());

    // Undo steps find cells by row and column: a raw change of rows clears them too.
    auto& table = dynamic_cast<TRVTableItemInfo&>(data.GetItem(1));
    table.InsertRows(1, 2);
    EXPECT_EQ(undoClears, 2);
    table.DeleteRows(0, 1);
    EXPECT_EQ(undoClears, 3);

    data.Clear();
    EXPECT_EQ(undoClears, 4);
    EXPECT_EQ(data.ItemCount(), 0);
}

// Document-wide settings live with the root: a cell reads the root's, and a document that
// never set one reads its default.
TEST(RVDataTest, CellsReadTheRootsSettingsAndUnsetOnesReadTheirDefaults)
{
    TRVDocument document;
    TCustomRVData& root = document.Data();
    root.AddItem(std::make_unique<TRVTableItemInfo>(1, 1, &root));
    const TCustomRVData& cell = *dynamic_cast<TRVTableItemInfo&>(root.GetItem(0)).Cells(0, 0);
    // A standalone root with no parent and nothing set, read alongside a cell whose root is also
    // still unset.
    const TCustomRVData unsetRoot;
    for (const TCustomRVData* data : {&cell, &unsetRoot}) {
        EXPECT_EQ(data->GetEditor(), nullptr);
        EXPECT_EQ(data->GetRVEditor(), nullptr);
        EXPECT_EQ(data->DocumentPixelsPerInch(), 96);
        EXPECT_FALSE(data->UseCustomPPI());
        EXPECT_TRUE(data->DocObjects().empty());
        EXPECT_TRUE(data->DocProperties().isEmpty());
    }

    QObject editor;
    root.SetEditor(&editor);
    root.SetDocumentPixelsPerInch(144);
    root.SetUseCustomPPI(true);
    root.DocObjects().push_back({QStringLiteral("TObject"), "state"});
    root.DocProperties().append(QStringLiteral("Author=A"));
    EXPECT_EQ(cell.GetEditor(), &editor);
    EXPECT_EQ(cell.DocumentPixelsPerInch(), 144);
    EXPECT_TRUE(cell.UseCustomPPI());
    EXPECT_EQ(cell.DocObjects(), root.DocObjects());
    EXPECT_EQ(cell.DocProperties(), QStringList{QStringLiteral("Author=A")});
    // Settings made on one root leave another root's defaults as they were.
    EXPECT_EQ(unsetRoot.DocumentPixelsPerInch(), 96);
}

TEST(RVDataTest, JoinsNeighbouringTextOfOneStyleAndTagInAParagraph)
{
    TRVDocument document;
    TCustomRVData& data = document.Data();
    int undoClears = 0;
    data.SetUndoClearHook([&] { ++undoClears; });
    data.AddNL(QStringLiteral("a"), 0, 0);
    data.AddItem(TextRun(0, QStringLiteral("b")));
    data.AddItem(TextRun(0, QStringLiteral("c"), QStringLiteral("link")));
    data.AddItem(TextRun(0, QStringLiteral("d"), QStringLiteral("link")));
    auto afterBreak = TextRun(0, QStringLiteral("e"), QStringLiteral("link"));
    afterBreak->ItemOptions.Include(rvioBR);
    data.AddItem(std::move(afterBreak));
    data.AddNL(QStringLiteral("f"), 0, 0);
    auto marked = TextRun(0, QStringLiteral("g"));
    marked->Checkpoint = std::make_unique<TRVCheckpoint>();
    data.AddItem(std::move(marked));

    // Of the seven items, "a" and "b" share style, tag and paragraph, so they join. "c" has a tag
    // "b" lacks, so it starts a new run that "d" joins. "e" follows a line break, "f" starts a
    // paragraph and "g" carries a checkpoint, so none of these join. That gives 2 joins and 5
    // items, with one undo clear for the whole pass.
    EXPECT_EQ(data.JoinAdjacentTextItems(), 2);

    ASSERT_EQ(data.ItemCount(), 5);
    EXPECT_EQ(data.GetItemText(0), QStringLiteral("ab"));
    EXPECT_EQ(data.GetItemText(1), QStringLiteral("cd"));
    EXPECT_EQ(data.GetItemText(2), QStringLiteral("e"));
    EXPECT_EQ(data.GetItemText(3), QStringLiteral("f"));
    EXPECT_EQ(undoClears, 1);
}

TEST(RVDataTest, ParagraphBoundsFollowTheSameAsPrevOption)
{
    TRVDocument document;
    TCustomRVData& data = document.Data();
    data.AddNL(QStringLiteral("a"), 0, 0);
    data.AddItem(TextRun(0, QStringLiteral("b")));
    data.AddNL(QStringLiteral("c"), 0, 0);

    // Item 1 continues item 0's paragraph, so the paragraph runs from 0 to 1. Item 2 starts its
    // own paragraph and also ends it.
    EXPECT_EQ(data.GetParaStartItem(1), 0);
    EXPECT_EQ(data.GetParaEndItem(0), 1);
    EXPECT_EQ(data.GetParaEndItem(2), 2);
}

TEST(RVDataTest, FactoryMakesRegisteredKindsAndRefusesUnknownOnes)
{
    RegisterTestObjectItem();
    TRVDocument document;

    EXPECT_EQ(CreateItemOfStyle(TTestObjectItem::StyleNumber, &document.Data())->ClassName(),
              QStringLiteral("TTestObjectItem"));
    EXPECT_EQ(CreateItemOfStyle(rvsTable, &document.Data())->ClassName(), QStringLiteral("TRVTableItemInfo"));
    // A style number with no registered class still gets an item of that style. An unknown
    // negative number gives null, and registering an empty creator throws.
    EXPECT_EQ(CreateItemOfStyle(3, &document.Data())->StyleNo, 3);
    EXPECT_EQ(CreateItemOfStyle(-4242, &document.Data()), nullptr);
    EXPECT_THROW(RegisterItemClass(5, {}), EQZAssertion);
}

TEST(RVDataTest, StyleUseIsMarkedInCellsAndRenumbered)
{
    TRVDocument document;
    BuildSampleDocument(document);
    TRVDeleteUnusedStylesData used;
    // Marking reaches items inside table cells as well as top-level items, setting one flag per
    // style index in use.
    document.Data().MarkStylesInUse(used);

    EXPECT_EQ(used.UsedTextStyles, (std::vector<bool>{true, true}));
    EXPECT_EQ(used.UsedParaStyles, (std::vector<bool>{true, true}));
    EXPECT_EQ(used.UsedListStyles, (std::vector<bool>{true}));

    // Both text styles map to 0 and the two paragraph styles swap. The cell's paragraph 0
    // therefore reads 1 afterwards, and the tab's text style is renumbered along with text items.
    used.NewTextStyleNo = {0, 0};
    used.NewParaStyleNo = {1, 0};
    document.Data().UpdateStyles(used);
    EXPECT_EQ(document.Data().GetItemStyle(1), 0);
    EXPECT_EQ(document.Data().GetItemPara(2), 0);
    EXPECT_EQ(dynamic_cast<TRVTabItemInfo&>(document.Data().GetItem(3)).TextStyleNo, 0);
    const auto& table = dynamic_cast<const TRVTableItemInfo&>(document.Data().GetItem(8));
    EXPECT_EQ(table.Cells(0, 0)->GetItemPara(0), 1);
}

TEST(RVDataTest, ItemPropertiesAnswerByKind)
{
    TRVGraphicItemInfo picture;
    picture.ImageWidth = 40;
    int value = 0;
    EXPECT_TRUE(picture.GetExtraIntProperty(rvepImageWidth, value));
    EXPECT_EQ(value, 40);
    EXPECT_TRUE(picture.SetExtraStrProperty(rvespImageFileName, QStringLiteral("a.png")));
    EXPECT_EQ(picture.ImageFileName, QStringLiteral("a.png"));
    EXPECT_TRUE(picture.GetBoolValue(rvbpResizable));
    // A picture aligned left counts as floating.
    picture.VAlign = rvvaLeft;
    EXPECT_TRUE(picture.GetBoolValue(rvbpFloating));

    TTestObjectItem object;
    object.Number = 7;
    EXPECT_TRUE(object.GetExtraIntProperty(rvepCustom1, value));
    EXPECT_EQ(value, 7);
    // A text item answers no image property, while a table reports that it holds sub data.
    EXPECT_FALSE(TRVTextItemInfo(0).GetExtraIntProperty(rvepImageWidth, value));
    EXPECT_TRUE(TRVTableItemInfo(1, 1, nullptr).GetBoolValue(rvbpHasSubRVData));
}

TEST(RVDataTest, StyleConversionReachesTextAndObjectCaptions)
{
    // Adds the value userData points to when applied to text, and ten times that otherwise. The
    // text item goes from 1 to 4, the tab's text style from 2 to 32, and the break keeps rvsBreak.
    const TRVStyleConversion addUserData = [](int styleNo, void* userData, bool appliedToText) {
        const int add = *static_cast<int*>(userData);
        return styleNo + (appliedToText ? add : 10 * add);
    };
    int three = 3;
    TRVTextItemInfo text(1);
    TRVTabItemInfo tab;
    tab.TextStyleNo = 2;
    TRVBreakItemInfo line;

    text.ApplyStyleConversion(addUserData, &three);
    tab.ApplyStyleConversion(addUserData, &three);
    line.ApplyStyleConversion(addUserData, &three);

    EXPECT_EQ(text.StyleNo, 4);
    EXPECT_EQ(tab.TextStyleNo, 32);
    EXPECT_EQ(line.StyleNo, rvsBreak);
}

// Items, cells and item lists take their memory from per-thread pools: a document filled on
// one thread may be dropped on another once the first has ended, as reading ahead does.
TEST(RVDataTest, ADocumentFilledOnOneThreadIsFreedOnAnother)
{
    auto data = std::make_unique<TCustomRVData>();
    std::thread maker([&data] {
        for (int run = 0; run < 2000; ++run)
            data->AddNL(QStringLiteral("run"), 0, 0);
        data->AddItem(std::make_unique<TRVTableItemInfo>(3, 3, data.get()));
    });
    maker.join();
    // 2000 runs plus the table make 2001 items, with the table at 2000 and its last cell holding
    // one item.
    ASSERT_EQ(data->ItemCount(), 2001);
    EXPECT_EQ(data->GetItemText(1999), QStringLiteral("run"));
    EXPECT_EQ(dynamic_cast<TRVTableItemInfo&>(data->GetItem(2000)).Cells(2, 2)->ItemCount(), 1);
    // The document is freed on a second thread, after the thread that filled it has ended.
    std::thread releaser([&data] { data.reset(); });
    releaser.join();
    EXPECT_EQ(data, nullptr);
}

// Dropping items frees the texts they hold alone; a text or tag still held elsewhere stays.
TEST(RVDataTest, TextsAndTagsHeldElsewhereOutliveTheirItems)
{
    // Built at run time, so the text owns heap data rather than literal data; it is used as both
    // text and tag.
    const QString shared = QString::number(12345) + QStringLiteral(" shared");
    QString kept;
    {
        TCustomRVData data;
        data.AddNL(QString::number(678), 0, 0);
        data.AddItem(TextRun(0, shared, shared));
        // kept shares the item's text. The items are then cleared, and a new run takes shared
        // again before the block closes.
        kept = data.GetItemText(0);
        data.Clear();
        data.AddItem(TextRun(0, shared, shared));
    }
    // Blocks freed by mistake would be handed out again here.
    const QString reused = QString::number(99999) + QStringLiteral(" others");
    EXPECT_EQ(shared, QStringLiteral("12345 shared"));
    EXPECT_EQ(kept, QStringLiteral("678"));
    EXPECT_EQ(reused, QStringLiteral("99999 others"));
}
