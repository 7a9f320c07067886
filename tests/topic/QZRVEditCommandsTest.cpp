/*
 * Tests editing commands that act on the selection in a topic document's rich text editor:
 * replacing text and link captions, pasting part of a table, converting text to a table, splitting
 * tables, cycling letter case, inserting links, deleting lines, finding toggle parts and
 * previewing fonts. The fixture owns one document and builds its items directly. Selection offsets
 * in these tests start at 1 before the first character, so offset 3 lies before the third
 * character.
 */
#include "topic/QZRVEditCommands.h"

#include "TopicTestDocument.h"
#include "core/delphi/MemoryStream.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZTopicDocument.h"

#include <gtest/gtest.h>

using topictest::AddInline;
using topictest::Tag;

namespace {

class QZRVEditCommandsTest : public ::testing::Test
{
protected:
    TQZTopicDocument Document;
    TQZRVEditCommands Commands{Document};
    // Data and Editor are references into Document; members are initialised in declaration order,
    // so Document is built before they bind to it.
    rv::TCustomRVData& Data = Document.RVData();
    rv::TRVEditor& Editor = Document.RVEditor();

    rv::TRVTextItemInfo& AddText(const QString& text, bool newParagraph = true,
                                 const QString& tag = QString())
    {
        auto item = std::make_unique<rv::TRVTextItemInfo>(0, text);
        item->Tag = tag;
        // rvioSameAsPrev makes the item continue the previous paragraph instead of starting a new
        // one.
        if (!newParagraph)
            item->ItemOptions.Include(rv::rvioSameAsPrev);
        rv::TRVTextItemInfo& added = *item;
        Data.AddItem(std::move(item));
        return added;
    }

    void AddTab() { AddInline(Data, std::make_unique<rv::TRVTabItemInfo>()); }

    rv::TRVTableItemInfo& AddTable(int rows, int cols)
    {
        auto table = std::make_unique<rv::TRVTableItemInfo>(rows, cols, &Data);
        rv::TRVTableItemInfo& added = *table;
        Data.AddItem(std::move(table));
        return added;
    }

    QStringList Texts(rv::TCustomRVData& data)
    {
        QStringList texts;
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
            texts.append(data.GetItemText(itemNo));
        return texts;
    }

    QString CellText(rv::TRVTableItemInfo& table, int row, int col)
    {
        // Joins a cell's item texts with '|' so that several items in one cell stay visible when a
        // check fails.
        return Texts(*table.Cells(row, col)).join(QLatin1Char('|'));
    }
};

TEST_F(QZRVEditCommandsTest, ReplacingInsideALinkKeepsItsTagAndStyle)
{
    const QString tag = Tag("VALID=1|TYPE=1|DATA=T=x");
    AddText(QStringLiteral("abcdefg"), true, tag);
    // Offsets 3 to 6 cover 'cde', so the replacement gives 'abXYfg' inside the one linked item,
    // which keeps its tag.
    Editor.SetSelectionBounds(0, 3, 0, 6);

    ASSERT_TRUE(Commands.ReplaceSelection(QStringLiteral("XY")));
    ASSERT_EQ(Data.ItemCount(), 1);
    EXPECT_EQ(Data.GetItemText(0), QStringLiteral("abXYfg"));
    EXPECT_EQ(Data.GetItemTag(0), tag);

    auto object = topictest::Object(Data, otTopicLink, odButton);
    object->Text = QStringLiteral("Old");
    AddInline(Data, std::move(object));
    // A link object counts as one position: offsets 0 to 1 select the whole item, and the
    // replacement becomes its caption while its style stays rvsQZLink.
    Editor.SetSelectionBounds(1, 0, 1, 1);
    ASSERT_TRUE(Commands.ReplaceSelection(QStringLiteral("New")));
    EXPECT_EQ(static_cast<TQZLink&>(Data.GetItem(1)).Text, QStringLiteral("New"));
    EXPECT_EQ(Data.GetItem(1).StyleNo, rvsQZLink);
}

TEST_F(QZRVEditCommandsTest, ASmallerTableFillsTheSelectedCellsFromTheTopLeft)
{
    rv::TRVTableItemInfo& target = AddTable(3, 3);
    TQZTopicDocument source;
    auto copied = std::make_unique<rv::TRVTableItemInfo>(2, 2, &source.RVData());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            static_cast<rv::TRVTextItemInfo&>(copied->Cells(row, col)->GetItem(0)).Text =
                QStringLiteral("%1%2").arg(row).arg(col);
    source.RVData().AddItem(std::move(copied));
    // The 2 by 2 table is saved as RVF into a memory stream, the form that
    // ReplaceTablePartSelection reads.
    delphi::TMemoryStream stream(rv::SaveRVFToBytes(source.RVData(), rv::DefaultRVFOptions()));

    // The selected cells start at row 1, column 1, as the results show, and the copy fills them
    // from there.
    Editor.SelectCells(0, 1, 1, 2, 2);
    ASSERT_TRUE(Commands.ReplaceTablePartSelection(stream));
    EXPECT_EQ(CellText(target, 1, 1), QStringLiteral("00"));
    EXPECT_EQ(CellText(target, 1, 2), QStringLiteral("01"));
    EXPECT_EQ(CellText(target, 2, 1), QStringLiteral("10"));
    EXPECT_EQ(CellText(target, 2, 2), QStringLiteral("11"));
    EXPECT_EQ(CellText(target, 0, 0), QString());
    EXPECT_EQ(Editor.UndoName(), QStringLiteral("ReplaceTablePartSelection"));

    // At the last row the copy needs one row more.
    Editor.SelectCells(0, 2, 0, 2, 0);
    // The stream is rewound so the same RVF can be read again.
    stream.SetPosition(0);
    ASSERT_TRUE(Commands.ReplaceTablePartSelection(stream));
    // Pasting two rows at row 2 of a three-row table adds a fourth row, while the columns stay at
    // three.
    EXPECT_EQ(target.RowCount(), 4);
    EXPECT_EQ(target.ColCount(), 3);
    EXPECT_EQ(CellText(target, 3, 1), QStringLiteral("11"));

    // One undo removes the whole paste, including the added row.
    Editor.Undo();
    EXPECT_EQ(target.RowCount(), 3);
}

TEST_F(QZRVEditCommandsTest, TextToTableCountsRowsAndColumnsAndMergesEmptyCells)
{
    // This builds three paragraphs: 'a' tab 'b'; 'c'; and 'd' tab 'e' tab 'f'. The widest has two
    // tabs, which gives three columns and three rows.
    AddText(QStringLiteral("a"));
    AddTab();
    AddText(QStringLiteral("b"), false);
    AddText(QStringLiteral("c"));
    AddText(QStringLiteral("d"));
    AddTab();
    AddText(QStringLiteral("e"), false);
    AddTab();
    AddText(QStringLiteral("f"), false);
    Editor.SelectAll();

    rv::TRVTableItemInfo* table = nullptr;
    // With false only the counts are returned and no table is made.
    EXPECT_EQ(Commands.TextToTable(false, table), QPoint(3, 3));
    EXPECT_EQ(table, nullptr);

    ASSERT_EQ(Commands.TextToTable(true, table), QPoint(3, 3));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CellText(*table, 0, 0), QStringLiteral("a"));
    EXPECT_EQ(CellText(*table, 0, 1), QStringLiteral("b"));
    // A row with fewer cells lets its last cell span the rest: 'b' spans 2 and 'c' spans 3.
    EXPECT_EQ(table->Cells(0, 1)->ColSpan, 2);
    EXPECT_EQ(table->Cells(1, 0)->ColSpan, 3);
    EXPECT_EQ(CellText(*table, 2, 2), QStringLiteral("f"));
    EXPECT_EQ(Data.ItemCount(), 1);

    AddText(QStringLiteral("g"));
    Editor.SelectAll();
    const int items = Data.ItemCount();
    // Once the selection holds a table the result is -2 and nothing changes; with no selection it
    // is -3.
    EXPECT_EQ(Commands.TextToTable(true, table).x(), -2);
    EXPECT_EQ(Data.ItemCount(), items);

    Editor.Deselect();
    EXPECT_EQ(Commands.TextToTable(true, table).x(), -3);
}

TEST_F(QZRVEditCommandsTest, SplitTableRefusesARowSpanAcrossTheSplit)
{
    rv::TRVTableItemInfo& table = AddTable(4, 2);
    // The merged cell spans rows across the split at row 2, so SplitTable refuses and the document
    // keeps one table.
    ASSERT_TRUE(table.MergeCells(1, 0, 1, 3));
    EXPECT_FALSE(Commands.SplitTable(Editor, table, 2, false));
    EXPECT_EQ(Data.ItemCount(), 1);

    static_cast<rv::TRVTextItemInfo&>(table.Cells(3, 1)->GetItem(0)).Text = QStringLiteral("last");
    // Splitting after row 1 with true moves the remaining three rows into a new table marked
    // rvioPageBreakBefore; the text in row 3 moves to row 2 of that table.
    ASSERT_TRUE(Commands.SplitTable(Editor, table, 1, true));
    ASSERT_EQ(Data.ItemCount(), 2);
    EXPECT_EQ(table.RowCount(), 1);
    auto* second = rv::TableItemAt(Data, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->RowCount(), 3);
    EXPECT_TRUE(second->ItemOptions.Contains(rv::rvioPageBreakBefore));
    EXPECT_EQ(CellText(*second, 2, 1), QStringLiteral("last"));
}

TEST_F(QZRVEditCommandsTest, CaseToggleCyclesBySelectionAndKeepsOffsets)
{
    // Each call moves lower case to sentence case, sentence case to upper case and upper case to
    // lower case; a single word skips sentence case. 'ß' stays as it is in upper case, so the text
    // length and offsets do not change.
    const struct
    {
        const char* before;
        const char* after;
    } cases[] = {
        {"hello world", "Hello world"}, {"Hello world", "HELLO WORLD"},
        {"HELLO WORLD", "hello world"}, {"hello", "HELLO"},
        {"stra\u00DFe", "STRA\u00DFE"},
    };
    rv::TRVTextItemInfo& item = AddText(QString());
    for (const auto& c : cases) {
        item.Text = QString::fromUtf8(c.before);
        Editor.SelectAll();
        Commands.TextUpperLowercase();
        EXPECT_EQ(item.Text, QString::fromUtf8(c.after)) << c.before;
        // The selection still ends after the last character, at length + 1.
        EXPECT_EQ(Editor.GetSelectionBounds().EndOffs, item.Text.size() + 1);
    }

    // Only the selected characters change, variables never.
    item.Text = QStringLiteral("xab cd");
    AddInline(Data, std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("<%v%>"))).Tag =
        Tag("DISPLAY=0|VALID=1|TYPE=8");
    // From offset 5 of 'xab cd', before 'c', into the variable item: only 'cd' changes, and the
    // tagged variable keeps its text.
    Editor.SetSelectionBounds(0, 5, 1, 6);
    Commands.TextUpperLowercase();
    EXPECT_EQ(Texts(Data), QStringList({QStringLiteral("xab CD"), QStringLiteral("<%v%>")}));

    // Starting inside a word, sentence case falls back to lower case.
    item.Text = QStringLiteral("xab cd");
    Editor.SetSelectionBounds(0, 2, 0, 7);
    Commands.TextUpperLowercase();
    EXPECT_EQ(item.Text, QStringLiteral("xab cd"));
}

TEST_F(QZRVEditCommandsTest, InsertTextLinkExPutsBlanksAroundTheLink)
{
    AddText(QStringLiteral("ab"));
    // The caret sits between 'a' and 'b'. With both blank flags set, the link gets a blank on each
    // side, and the caret ends after the blank behind it, at item 2, offset 2.
    Editor.SetSelectionBounds(0, 2, 0, 2);
    rv::TRVTextItemInfo* link =
        Commands.InsertTextLinkEx(QStringLiteral("L"), Tag("VALID=1|TYPE=0|DATA=T=x"), 0, true, true);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Texts(Data), QStringList({QStringLiteral("a "), QStringLiteral("L"), QStringLiteral(" b")}));
    EXPECT_EQ(Editor.GetSelectionBounds().EndItemNo, 2);
    EXPECT_EQ(Editor.GetSelectionBounds().EndOffs, 2);

    rv::TRVTableItemInfo& table = AddTable(1, 1);
    static_cast<rv::TRVTextItemInfo&>(table.Cells(0, 0)->GetItem(0)).Text = QStringLiteral("cd");
    // After EditCell the same command inserts into the cell rather than into the main text.
    rv::TRVEditor& cell = Editor.EditCell(Data.GetItemNo(&table), 0, 0);
    cell.SetSelectionBounds(0, 2, 0, 2);
    ASSERT_NE(Commands.InsertTextLinkEx(QStringLiteral("M"), Tag("VALID=1"), 0, true, true), nullptr);
    EXPECT_EQ(Texts(*table.Cells(0, 0)),
              QStringList({QStringLiteral("c "), QStringLiteral("M"), QStringLiteral(" d")}));
}

TEST_F(QZRVEditCommandsTest, DeleteSelectedLine)
{
    AddText(QStringLiteral("first"));
    // 'a', 'b' and 'c' form one paragraph, the line that DeleteSelectedLine removes when the caret
    // is in 'b'.
    AddText(QStringLiteral("a"));
    AddText(QStringLiteral("b"), false, Tag("VALID=1"));
    AddText(QStringLiteral("c"), false);
    AddText(QStringLiteral("last"));
    AddText(QStringLiteral("x"));
    Editor.SetSelectionBounds(5, 2, 5, 2);
    // Typing first fills the undo list, so the later check shows that DeleteSelectedLine(true)
    // leaves it empty.
    Editor.InsertText(QStringLiteral("!"));
    ASSERT_GT(Editor.UndoCount(), 0);

    Editor.SetSelectionBounds(2, 1, 2, 1);
    Commands.DeleteSelectedLine(true);
    EXPECT_EQ(Texts(Data),
              QStringList({QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("x!")}));
    EXPECT_EQ(Editor.UndoCount(), 0);

    // This selection covers only the break between 'first' and 'last'; with false the texts stay
    // the same and 'last' joins the first paragraph.
    Editor.SetSelectionBounds(0, 6, 1, 1);
    Commands.DeleteSelectedLine(false);
    EXPECT_EQ(Texts(Data),
              QStringList({QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("x!")}));
    EXPECT_TRUE(Data.GetItem(1).SameAsPrev());
}

TEST_F(QZRVEditCommandsTest, TogglePartsAreFoundAroundTheIcon)
{
    AddText(QStringLiteral("before"));
    auto icon = topictest::Object(Data, otPicture, odPicture);
    icon->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("Toggle.PNG"));
    AddInline(Data, std::move(icon));
    AddText(QStringLiteral("title"), false);
    AddText(QStringLiteral("between"));
    rv::TRVTableItemInfo& table = AddTable(1, 1);
    AddText(QStringLiteral("x"));
    AddText(QStringLiteral("y"));
    AddTable(1, 1);

    // From the title item the icon in the same paragraph is found, with the file name compared
    // without case; from the next paragraph, or with no name, nothing is found.
    EXPECT_EQ(TQZRVEditCommands::FindToggleIcon(&Data, 2, QStringLiteral("toggle.png")), &Data.GetItem(1));
    EXPECT_EQ(TQZRVEditCommands::FindToggleIcon(&Data, 3, QStringLiteral("toggle.png")), nullptr);
    EXPECT_EQ(TQZRVEditCommands::FindToggleIcon(&Data, 2, QString()), nullptr);
    // From the icon, the table at item 4 is found past one text paragraph; from item 4 none is
    // found, though another table follows two paragraphs later.
    EXPECT_EQ(TQZRVEditCommands::FindToggleTable(&Data, 1), &table);
    EXPECT_EQ(TQZRVEditCommands::FindToggleTable(&Data, 4), nullptr);
}

TEST_F(QZRVEditCommandsTest, EndPreviewUndoesOnlyThePreviewStep)
{
    // The editor decides what a conversion makes; here a copy with the new name or size.
    Editor.OnStyleConversion = [this](int styleNo, void* userData, bool, int& newStyleNo) {
        // userData carries the attributes to change; only the flagged ones are applied to a copy
        // of the current style, which is added as a new style.
        const auto& record = *static_cast<TRVConsistentAttributes*>(userData);
        rv::TFontInfo font = Document.Style().TextStyles()[styleNo];
        if (record.ConsistentFontAttributes.Contains(rvfimFontName))
            font.FontName = record.FontName;
        if (record.ConsistentFontAttributes.Contains(rvfimSize))
            font.Size = record.FontSize;
        newStyleNo = Document.Style().AddNewTextStyle(font);
    };
    AddText(QStringLiteral("text"));
    Editor.SelectAll();
    const QString before = Document.Style().TextStyles()[0].FontName;

    // The preview applies the font to the selection and keeps the 4 selected characters selected.
    Commands.StartPreviewFontName(QStringLiteral("Courier New"));
    EXPECT_TRUE(Commands.InPreview());
    EXPECT_EQ(Document.Style().TextStyles()[Data.GetItemStyle(0)].FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(Editor.GetLinearSelection().SelLength, 4);
    // EndPreview undoes the preview step, restoring the font and leaving no undo entry.
    Commands.EndPreview();
    EXPECT_EQ(Document.Style().TextStyles()[Data.GetItemStyle(0)].FontName, before);
    EXPECT_EQ(Editor.UndoCount(), 0);

    Commands.StartPreviewFontSize(20);
    Editor.SetSelectionBounds(0, 5, 0, 5);
    // Typing after the preview means the last step is no longer the preview, so EndPreview keeps
    // both the typing and the size of 20.
    Editor.InsertText(QStringLiteral("!"));
    Commands.EndPreview();
    EXPECT_EQ(Data.GetItemText(0), QStringLiteral("text!"));
    EXPECT_EQ(Document.Style().TextStyles()[Data.GetItemStyle(0)].Size, 20);
    EXPECT_FALSE(Commands.InPreview());
}

} // namespace
