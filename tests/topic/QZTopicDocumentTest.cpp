/*
 * Tests TQZTopicDocument's walks over links, identifiers and items, including those inside table
 * cells, along with its text, link verification, undo, selection and stream insertion services.
 * Every test starts from the same fixture document and keeps raw pointers to the table, the cell
 * object and the anchor, all of which the document owns. Tests drive the document through its
 * editor or its queries, and several compare the whole document saved as RVF bytes before and
 * after an edit.
 */
#include "topic/QZTopicDocument.h"
#include "core/delphi/MemoryStream.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZLinkRef.h"

#include <gtest/gtest.h>

using namespace topictest;

namespace {

// "Intro" and a link paragraph, then a 2 x 2 table whose cell (1, 0) holds a text
// hyperlink and an object with the ID "cell", then an anchor that repeats that ID.
class TopicDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rv::TCustomRVData& data = Data();
        data.AddNL(QStringLiteral("Intro text here"), 0, 0);
        data.AddNL(QStringLiteral("See "), 0, 0);
        auto hyperlink = std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("the web"));
        hyperlink->Tag = Tag("TYPE=1|ID=web|DATA=T=https://example.org/");
        AddInline(data, std::move(hyperlink));
        auto table = std::make_unique<rv::TRVTableItemInfo>(2, 2, &data);
        Table = table.get();
        rv::TRVTableCellData& cell = *table->Cells(1, 0);
        cell.SetItemTextRaw(0, QStringLiteral("In cell "));
        auto cellLink = std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("cell link"));
        cellLink->Tag = Tag("TYPE=0|DATA=T=t2");
        AddInline(cell, std::move(cellLink));
        auto cellObject = Object(cell, otTopicLink, odButton, QStringLiteral("T=t3"));
        cellObject->SetID(QStringLiteral("cell"));
        CellObject = static_cast<TQZLink*>(&AddInline(cell, std::move(cellObject)));
        data.AddItem(std::move(table));
        data.AddNL(QStringLiteral("End"), 0, 0);
        auto anchor = Object(data, otAnchor, odCustomDraw, QStringLiteral("A=later"));
        anchor->SetID(QStringLiteral("CELL"));
        Anchor = static_cast<TQZLink*>(&AddInline(data, std::move(anchor)));
        // Text offsets count from 1, so this puts the caret at the start of the first item.
        Document.RVEditor().SetSelectionBounds(0, 1, 0, 1);
    }

    rv::TCustomRVData& Data() { return Document.RVData(); }
    // Saves the whole document as RVF bytes, so that states before and after an edit can be
    // compared.
    QByteArray Stream() { return rv::SaveRVFToBytes(Data(), Document.RVFOptions); }

    TQZTopicDocument Document;
    rv::TRVTableItemInfo* Table = nullptr;
    TQZLink* CellObject = nullptr;
    TQZLink* Anchor = nullptr;
};

TEST_F(TopicDocumentTest, LinksAndIdentifiersInCellsAreFound)
{
    // Links come in document order: the text hyperlink, the cell link, the cell object and the
    // anchor. Links returns item objects only, so index 0, the text hyperlink, gives null.
    ASSERT_EQ(Document.LinkCount(), 4);
    EXPECT_EQ(Document.Links(2), CellObject);
    EXPECT_EQ(Document.Links(3), Anchor);
    EXPECT_TRUE(Document.QZItems().empty());
    EXPECT_EQ(Document.Links(0), nullptr);

    const auto ids = Document.GetIDList(nullptr, QString());
    // IDs keep their case and each line ends in CRLF; the object stored against each ID is the
    // item that holds it.
    EXPECT_EQ(ids->Text(), "web\r\ncell\r\nCELL\r\n");
    EXPECT_EQ(ids->Objects(1), CellObject);
    // The filter "Cell" matches both cell and CELL.
    EXPECT_EQ(Document.GetIDList(nullptr, QStringLiteral("Cell"))->Count(), 2);
    // The walk stops at the first match, the one in the cell.
    EXPECT_EQ(Document.FindID(nullptr, QStringLiteral("cell")), CellObject);
    // An empty ID finds nothing.
    EXPECT_EQ(Document.FindID(nullptr, QString()), nullptr);
    EXPECT_EQ(Document.FindID(nullptr, QStringLiteral("none")), nullptr);

    int visited = 0;
    // The callback counts each visit and clears go once the count reaches the number in the stop
    // string, here 4, after which QZEnumItems stops and returns false.
    const bool completed = Document.QZEnumItems(
        nullptr,
        [](rv::TCustomRVData*, int, int& count, const QString& stopAt, bool& go) {
            ++count;
            go = count < stopAt.toInt();
        },
        visited, QStringLiteral("4"));
    EXPECT_FALSE(completed);
    EXPECT_EQ(visited, 4);
}

TEST_F(TopicDocumentTest, ItemListsCoverCellsAndAreRebuiltWithoutLeftovers)
{
    // The class-name filter is comma separated: TQZLink matches the two objects, and adding
    // TRVTableItemInfo adds the table. An empty filter returns all 12 items, cells included.
    EXPECT_EQ(Document.GetFullItemList(QStringLiteral("TQZLink")).size(), 2u);
    EXPECT_EQ(Document.GetFullItemList(QStringLiteral("TQZLink,TRVTableItemInfo")).size(), 3u);
    const std::size_t all = Document.GetFullItemList(QString()).size();
    EXPECT_EQ(all, 12u);

    TQZRVDataItemList list = Document.GetFullItemListWithRVData();
    ASSERT_EQ(list.Count(), int(all));
    // Each entry records the data that holds the item and its index there; the cell object is item
    // 2 of cell (1, 0).
    EXPECT_EQ(list[list.IndexOfItem(CellObject)].fRVData, Table->Cells(1, 0));
    EXPECT_EQ(list[list.IndexOfItem(CellObject)].fItemNo, 2);
    // After the first item is deleted, updating from index 0 drops its entry and the anchor stays
    // last.
    Data().DeleteItems(0, 1);
    Document.UpdateItemListWithRVData(Data(), list, 0);
    EXPECT_EQ(list.Count(), int(all) - 1);
    EXPECT_EQ(list.IndexOfItem(Anchor), list.Count() - 1);
}

TEST_F(TopicDocumentTest, TextServices)
{
    // A limit of 10 cuts the text at ten characters; with 0 the full text comes back, paragraphs
    // joined by CRLF.
    EXPECT_EQ(Document.AsText(10, false), "Intro text");
    EXPECT_TRUE(Document.AsText(0, false).startsWith("Intro text here\r\nSee the web"));
    // Link text comes only from text links the document holds, so both an object and a foreign
    // item give empty text.
    EXPECT_EQ(Document.GetLinkText(CellObject), "");
    EXPECT_EQ(Document.GetLinkText(&Data().GetItem(2)), "the web");
    rv::TRVTextItemInfo stranger(0, QStringLiteral("elsewhere"));
    EXPECT_EQ(Document.GetLinkText(&stranger), "");

    // AddLine starts a new paragraph, and a document loaded from this one must save to the same
    // bytes.
    Document.AddLine(QStringLiteral("Last"), 0, 0);
    EXPECT_TRUE(Data().IsParaStart(Data().ItemCount() - 1));
    TQZTopicDocument copy;
    EXPECT_TRUE(copy.LoadFromRichView(Document));
    EXPECT_EQ(rv::SaveRVFToBytes(copy.RVData(), copy.RVFOptions), Stream());
}

TEST_F(TopicDocumentTest, VerifyingMarksLinksAndNamesEmptyOnes)
{
    // Emptying the hyperlink's text makes VerifyLinks fill it with a placeholder.
    Data().SetItemTextRaw(2, QString());
    // The handler throws for the cell object and rejects the anchor. VerifyLinks must not pass the
    // exception on, and the cell object ends up marked invalid.
    Document.OnVerifyLink = [&](QObject* sender, rv::TCustomRVItemInfo* item, bool& valid) {
        EXPECT_EQ(sender, &Document);
        if (item == CellObject)
            throw EQZException(QStringLiteral("lookup failed"));
        valid = item != Anchor;
    };
    Document.VerifyLinks();
    EXPECT_EQ(Data().GetItemText(2), "[****]");
    // The hyperlink, accepted by the handler, gets VALID=1 in its packed tag.
    EXPECT_EQ(GetPackedTagValue(Data().GetItem(2), QStringLiteral("VALID")), "1");
    EXPECT_FALSE(CellObject->IsValidLink());
    EXPECT_FALSE(Anchor->IsValidLink());
}

TEST_F(TopicDocumentTest, InsertedHyperlinksAreVerifiedOutsideBulkChanges)
{
    // After Loaded, an inserted link is expected to be checked through OnVerifyLink at once.
    Document.Loaded();
    int asked = 0;
    Document.OnVerifyLink = [&](QObject*, rv::TCustomRVItemInfo*, bool& valid) {
        ++asked;
        valid = false;
    };
    rv::TRVEditor& editor = Document.RVEditor();
    rv::TRVTextItemInfo* link = editor.InsertTextLink(QStringLiteral("x"), Tag("TYPE=0|DATA=T=a"), 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(TQZLinkRef(*link).IsValidLink());

    // Between BeginUpdate and EndUpdate no check runs, not even at EndUpdate, and the tag stays
    // exactly as inserted.
    Document.BeginUpdate();
    link = editor.InsertTextLink(QStringLiteral("y"), Tag("TYPE=0"), 0);
    Document.EndUpdate();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(link->Tag, Tag("TYPE=0"));
}

TEST_F(TopicDocumentTest, DeletingAnObjectAndUndoingItRestoresTheStream)
{
    // The picture carries an ID, a title, a class, a border, a picture file and a hotspot, so the
    // stream comparison covers each of them through undo and redo.
    auto picture = Object(Data(), otPicture, odPicture, QStringLiteral("T=topic"));
    picture->SetID(QStringLiteral("shot"));
    picture->SetTitle(QStringLiteral("A shot"));
    picture->SetHtmlClass(QStringLiteral("framed"));
    picture->ImageStyleClass = QStringLiteral("Framed");
    picture->ImageBorderWidth = 30;
    picture->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("shot.png"));
    picture->AddHotspot()->Data.Add(QStringLiteral("T=x"));
    const int itemNo = Data().ItemCount();
    Data().AddItem(std::move(picture));
    rv::TRVEditor& editor = Document.RVEditor();
    // Clearing undo first means the first Undo below reverses only the deletion.
    editor.ClearUndo();
    const QByteArray before = Stream();

    editor.SelectItem(itemNo);
    ASSERT_TRUE(editor.DeleteSelection());
    const QByteArray after = Stream();
    ASSERT_NE(after, before);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Stream(), before);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Stream(), after);
    ASSERT_TRUE(editor.Undo());
    // A changed copy keeps everything the stream carries, too.
    ASSERT_TRUE(editor.ModifyItem(itemNo, [](rv::TCustomRVItemInfo& item) { item.ParaNo = 0; }));
    EXPECT_EQ(Stream(), before);
}

TEST_F(TopicDocumentTest, RawDeletesClearUndo)
{
    rv::TRVEditor& editor = Document.RVEditor();
    ASSERT_TRUE(editor.InsertText(QStringLiteral("typed")));
    ASSERT_EQ(editor.UndoCount(), 1);
    // A raw delete bypasses undo, so the history is cleared and the layout is marked dirty.
    Document.DeleteRVDataItem(Data(), 1);
    EXPECT_EQ(editor.UndoCount(), 0);
    EXPECT_TRUE(Data().LayoutDirty());
}

TEST_F(TopicDocumentTest, SelectionKindsAtTables)
{
    rv::TRVEditor& editor = Document.RVEditor();
    // The caret at the start of item 0 gives a normal selection with no table, shown by a
    // TableItemNo of -1.
    EXPECT_EQ(Document.GetSelectionKind(), skeNormal);
    const TQZRVSelectionBounds plain = Document.GetQZSelection();
    EXPECT_EQ(plain.SelKind, skNormal);
    EXPECT_EQ(plain.TableItemNo, -1);
    EXPECT_FALSE(Document.GetQZSelectionInTable(false));

    // Selecting the table item whole, offsets 0 to 1, counts as a whole-table selection with the
    // table at item 3.
    editor.SetSelectionBounds(3, 0, 3, 1);
    EXPECT_EQ(Document.GetSelectionKind(), skeWholeTable);
    const TQZRVSelectionBounds whole = Document.GetQZSelection();
    EXPECT_EQ(whole.SelKind, skTable);
    EXPECT_EQ(whole.TableItemNo, 3);

    ASSERT_TRUE(editor.SelectAllCells(3));
    EXPECT_EQ(Document.GetSelectionKind(), skeAllTableCells);
    EXPECT_TRUE(Document.GetQZSelectionInTable(true));
    // Selecting row 1, columns 0 to 1, gives start row 1 and column 0, while OffsRow and OffsCol
    // hold the row and column counts, 1 and 2.
    ASSERT_TRUE(editor.SelectCells(3, 1, 0, 1, 1));
    EXPECT_EQ(Document.GetSelectionKind(), skeTableCells);
    const TQZRVSelectionBounds cells = Document.GetQZSelection();
    EXPECT_EQ(cells.SelKind, skTable);
    EXPECT_EQ(cells.StartRow, 1);
    EXPECT_EQ(cells.StartCol, 0);
    EXPECT_EQ(cells.OffsRow, 1);
    EXPECT_EQ(cells.OffsCol, 2);

    // While a cell is being edited, the current table is found through the outer editor, and the
    // in-table check with true fails.
    editor.EditCell(3, 1, 0);
    rv::TRVEditor* holder = nullptr;
    rv::TRVTableItemInfo* table = nullptr;
    ASSERT_TRUE(Document.GetCurrentTableEx(holder, table));
    EXPECT_EQ(holder, &editor);
    EXPECT_EQ(table, Table);
    EXPECT_FALSE(Document.GetQZSelectionInTable(true));
}

TEST_F(TopicDocumentTest, SelectionServicesWorkOnTheInnermostEditor)
{
    rv::TRVEditor& editor = Document.RVEditor();
    // Offset 8 lies before the "e" of "text", so selecting the word to the right gives "ext";
    // SelectWordEx from offset 9 takes the whole word.
    editor.SetSelectionBounds(0, 8, 0, 8);
    Document.SelectCurrentWordRight();
    EXPECT_EQ(editor.GetSelectedText(), "ext");
    editor.SetSelectionBounds(0, 9, 0, 9);
    Document.SelectWordEx();
    EXPECT_EQ(editor.GetSelectedText(), "text");
    // Inside the hyperlink, the whole item, space included, counts as one word.
    editor.SetSelectionBounds(2, 3, 2, 3);
    Document.SelectWordEx();
    EXPECT_EQ(editor.GetSelectedText(), "the web");

    // An empty edge at the start moves to the next item.
    editor.SetSelectionBounds(1, 5, 2, 4);
    int startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
    // Offset 5 is the end of "See ", which is four characters long, so GetSelBounds moves the
    // start to offset 1 of item 2.
    Document.GetSelBounds(editor, startNo, startOffs, endNo, endOffs);
    EXPECT_EQ(startNo, 2);
    EXPECT_EQ(startOffs, 1);
    EXPECT_EQ(Document.GetSelectedItem(), &Data().GetItem(2));
    EXPECT_EQ(Document.GetCurrentTextStyle(), 0);

    // From inside "See ", selecting to the paragraph end takes the hyperlink as well.
    editor.SetSelectionBounds(1, 2, 1, 2);
    Document.SelectCurrentItemUntilParaEnd(true, true, false);
    EXPECT_EQ(editor.GetSelectedText(), "See the web");

    // SelectItem enters the cell's editor and selects the object, item 2, from offset 0 to 1; an
    // item number past the end returns false.
    ASSERT_TRUE(Document.SelectItem(CellObject));
    rv::TRVEditor& cellEditor = editor.GetTopLevelEditor();
    EXPECT_EQ(&cellEditor.RVData(), Table->Cells(1, 0));
    EXPECT_EQ(cellEditor.GetSelectionBounds(), (rv::TRVSelection{2, 0, 2, 1}));
    EXPECT_FALSE(Document.SelectItem(Data(), 99, true));
}

TEST_F(TopicDocumentTest, InsertedStreamsMergeStylesStrictlyAndRestoreTheSwitches)
{
    rv::TRVEditor& editor = Document.RVEditor();
    // The switch is turned off here and must still be off after the insert, while style names are
    // compared during it, so the differently named style is added rather than merged, giving two
    // text styles.
    rv::SetCompareModifiedProperties(false);
    TQZTopicDocument source;
    source.RVData().AddNL(QStringLiteral("pasted"), 0, 0);
    source.Style().TextStyles()[0].StyleName = QStringLiteral("Other");
    delphi::TMemoryStream stream;
    stream.WriteBuffer(rv::SaveRVFToBytes(source.RVData(), source.RVFOptions));
    stream.SetPosition(0);
    ASSERT_TRUE(Document.QZInsertRVFFromStreamEd(stream));
    EXPECT_EQ(Document.Style().TextStyles().Count(), 2);
    EXPECT_FALSE(rv::CompareModifiedProperties());
    EXPECT_TRUE(rv::CompareStyleNames());

    // A read-only editor refuses the insert.
    editor.SetReadOnly(true);
    stream.SetPosition(0);
    EXPECT_FALSE(Document.QZInsertRVFFromStreamEd(stream));
}

} // namespace
