/*
 * Tests TQZRichView as the editor control of a topic. It covers key handling, nested update
 * blocks, link verification by display mode, HTML paste, scrolling to IDs and anchors, object
 * jumps, the drag-into marker, copying and pasting table cells, and XML output. The fixture marks
 * the view loaded, shows it and gives it focus, so simulated keys reach it. Load appends
 * paragraphs and formats them. Item offsets count from 1, so offset n+1 is after the n-th
 * character. AddTable fills each cell with its row and column, for example "12" for row 1, column
 * 2.
 */
#include "topic/view/QZRichView.h"
#include "core/delphi/MemoryStream.h"
#include "project/styles/QZStyleClassCollection.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "richtext/model/RVTable.h"
#include "richtext/view/RVClipboard.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZLinkRef.h"
#include "topic/QZXML.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

class RichViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.resize(360, 160);
        // Loaded is called before the view is shown.
        View.Loaded();
        View.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
        View.setFocus();
    }

    void Load(const QStringList& paragraphs)
    {
        for (const QString& paragraph : paragraphs)
            View.RVData().AddNL(paragraph, 0, 0);
        View.Format();
    }

    QString Text(int itemNo) { return View.RVData().GetItemText(itemNo); }

    // A table whose cells hold their row and column, as "rc".
    rv::TRVTableItemInfo& AddTable(int rows, int cols)
    {
        auto table = std::make_unique<rv::TRVTableItemInfo>(rows, cols, &View.RVData());
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                static_cast<rv::TRVTextItemInfo&>(table->Cells(row, col)->GetItem(0)).Text =
                    QStringLiteral("%1%2").arg(row).arg(col);
        rv::TRVTableItemInfo& added = *table;
        View.RVData().AddItem(std::move(table));
        View.Format();
        return added;
    }

    static QString CellText(rv::TRVTableItemInfo& table, int row, int col)
    {
        return table.Cells(row, col)->GetItemText(0);
    }

    TQZRichView View;
};

TEST_F(RichViewTest, AnswersAsARichTextControl)
{
    EXPECT_EQ(View.GetControlKind(), ckRichView);
    EXPECT_EQ(View.GetPixelsPerInch(), 96);
    EXPECT_EQ(&View.ActiveEditor(), &View);
    EXPECT_EQ(View.RVData().GetEditor(), &View.Document());
}

TEST_F(RichViewTest, CtrlDeleteDeletesToTheEndOfTheWord)
{
    Load({QStringLiteral("alpha beta gamma")});
    // Offset 8 in "alpha beta gamma" falls after "alpha b", so Ctrl+Delete removes "eta" and
    // leaves "alpha b gamma".
    View.SetSelectionBounds(0, 8, 0, 8);
    QTest::keyClick(&View, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Text(0), "alpha b gamma");
}

TEST_F(RichViewTest, DeleteAndArrowKeysTellTheSelection)
{
    Load({QStringLiteral("alpha beta")});
    View.SetSelectionBounds(0, 3, 0, 3);
    QSignalSpy selection(&View, &rv::EditorControl::SelectionChanged);
    QTest::keyClick(&View, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(selection.count(), 1);
    QTest::keyClick(&View, Qt::Key_Right);
    // Shift+Delete reports exactly one selection change. Right arrow reports at least one more,
    // and Home at most one more.
    EXPECT_GE(selection.count(), 2);
    const int before = selection.count();
    QTest::keyClick(&View, Qt::Key_Home);
    EXPECT_LE(selection.count(), before + 1);
}

TEST_F(RichViewTest, NestedBulkChangesKeepRedrawingOffUntilTheLastEnds)
{
    View.BeginUpdate();
    View.BeginUpdate();
    EXPECT_FALSE(View.updatesEnabled());
    // Updates stay disabled until the count of BeginUpdate calls falls back to zero.
    View.EndUpdate();
    EXPECT_FALSE(View.updatesEnabled());
    EXPECT_TRUE(View.IsUpdating());
    View.EndUpdate();
    EXPECT_TRUE(View.updatesEnabled());
    // An extra EndUpdate at zero leaves the view not updating. The next Begin and End pair still
    // disables and then re-enables drawing.
    View.EndUpdate();
    EXPECT_FALSE(View.IsUpdating());
    View.BeginUpdate();
    EXPECT_FALSE(View.updatesEnabled());
    View.EndUpdate();
    EXPECT_TRUE(View.updatesEnabled());
}

TEST_F(RichViewTest, InsertedHyperlinksAreVerifiedOnlyWhileEditing)
{
    Load({QStringLiteral("text")});
    View.SetSelectionBounds(0, 5, 0, 5);
    int asked = 0;
    // The handler counts its calls and rejects every link, so VALID shows whether verification
    // ran.
    View.Document().OnVerifyLink = [&](QObject*, rv::TCustomRVItemInfo*, bool& valid) {
        ++asked;
        valid = false;
    };
    rv::TRVTextItemInfo* edited = View.Model().InsertTextLink(QStringLiteral("a"), Tag("TYPE=0|DATA=T=t"), 0);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(GetPackedTagValue(*edited, QStringLiteral("VALID")), "0");

    // In print display mode the link is stored as valid without asking the handler, so the count
    // stays 1.
    View.Document().DisplayMode = dmPrint;
    rv::TRVTextItemInfo* printed =
        View.Model().InsertTextLink(QStringLiteral("b"), Tag("TYPE=0|DATA=T=t"), 0);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(GetPackedTagValue(*printed, QStringLiteral("VALID")), "1");
    EXPECT_EQ(asked, 1);
}

TEST_F(RichViewTest, PastedHTMLLinksGetTopicLinkTags)
{
    Load({QStringLiteral("text")});
    View.SetSelectionBounds(0, 5, 0, 5);
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<a href=\"https://example.org/\">site</a>"));
    QApplication::clipboard()->setMimeData(mime);
    ASSERT_TRUE(View.Paste());
    rv::TCustomRVItemInfo* link = nullptr;
    // The last item with a non-empty tag is taken as the pasted link.
    for (int itemNo = 0; itemNo < View.RVData().ItemCount(); ++itemNo)
        if (!View.RVData().GetItem(itemNo).Tag.isEmpty())
            link = &View.RVData().GetItem(itemNo);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(TQZLinkRef(*link).ObjectType(), otInternetLink);
    EXPECT_EQ(TQZLinkRef(*link).DataValue(QStringLiteral("W")), "_blank");
    EXPECT_EQ(TQZLinkRef(*link).DataValue(QStringLiteral("T")), "https://example.org/");
}

TEST_F(RichViewTest, ScrollsToObjectsByIdAndAnchorsByName)
{
    QStringList lines;
    for (int line = 0; line < 40; ++line)
        lines.append(QStringLiteral("Line %1").arg(line));
    Load(lines);
    rv::TCustomRVData& data = View.RVData();
    TQZLink& anchor = static_cast<TQZLink&>(
        AddInline(data, Object(data, otAnchor, odCustomDraw, QStringLiteral("A=Target"))));
    anchor.SetID(QStringLiteral("anchor-id"));
    for (int line = 0; line < 20; ++line)
        data.AddNL(QStringLiteral("After %1").arg(line), 0, 0);
    TQZLink& button =
        static_cast<TQZLink&>(AddInline(data, Object(data, otTopicLink, odButton, QStringLiteral("T=x"))));
    button.SetID(QStringLiteral("button"));
    View.Format();

    // Lowercase "target" finds the anchor by its name, and the uppercase "TARGET" below gives the
    // same position as the item itself, so names match regardless of case.
    EXPECT_TRUE(View.ScrollToID(QStringLiteral("target")));
    const int anchorPos = View.VScrollPos();
    EXPECT_GT(anchorPos, 0);
    EXPECT_EQ(View.GetItemYPos(&anchor, QString()), View.GetItemYPos(nullptr, QStringLiteral("TARGET")));
    // An empty ID succeeds and scrolls to the top.
    EXPECT_TRUE(View.ScrollToID(QString()));
    EXPECT_EQ(View.VScrollPos(), 0);
    EXPECT_TRUE(View.ScrollToID(QStringLiteral("button")));
    EXPECT_GT(View.VScrollPos(), anchorPos);
    // The anchor's own ID is not matched: the call fails and the view ends at the top.
    EXPECT_FALSE(View.ScrollToID(QStringLiteral("anchor-id")));
    EXPECT_EQ(View.VScrollPos(), 0);
    EXPECT_FALSE(View.ScrollToID(QStringLiteral("unknown")));
    EXPECT_EQ(View.GetItemYPos(nullptr, QString()), 0);
    EXPECT_TRUE(View.ScrollToItem(&button, true));
    EXPECT_GT(View.VScrollPos(), anchorPos);
    // A null item also succeeds and returns the view to the top.
    EXPECT_TRUE(View.ScrollToItem(nullptr, false));
    EXPECT_EQ(View.VScrollPos(), 0);
}

TEST_F(RichViewTest, ObjectJumpsReachTheControl)
{
    Load({QStringLiteral("text")});
    rv::TCustomRVData& data = View.RVData();
    TQZLink& link =
        static_cast<TQZLink&>(AddInline(data, Object(data, otTopicLink, odButton, QStringLiteral("T=x"))));
    QSignalSpy jumps(&View, &rv::EditorControl::Jump);
    EXPECT_TRUE(link.Execute(&data));
    ASSERT_EQ(jumps.count(), 1);
    // The test expects 1 as the signal's second argument. The link is item 1, after the single
    // text line.
    EXPECT_EQ(jumps.front().at(1).toInt(), 1);
}

TEST_F(RichViewTest, ADragIntoShowsTheDropPositionUntilItEnds)
{
    Load({QStringLiteral("alpha beta gamma")});
    // The check counts pixels of exactly the highlight colour, which is the colour expected for
    // the drop mark.
    View.clearFocus();
    const QColor mark = View.palette().color(QPalette::Highlight);
    const auto marked = [&] {
        const QImage image = View.viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == mark;
        return count;
    };
    const QRect word = View.GetItemClientRect(View.RVData(), 0);
    // Dragging over before StartDragInto must draw no mark.
    View.DragOverInto(word.center().x(), word.center().y());
    EXPECT_EQ(marked(), 0);
    View.StartDragInto();
    View.DragOverInto(word.center().x(), word.center().y());
    EXPECT_GT(marked(), 0);
    View.EndDragInto();
    EXPECT_EQ(marked(), 0);
}

TEST_F(RichViewTest, CopiedCellsGoUnderTheTableFormatAndFillATableFromTheFirstSelectedCell)
{
    Load({QStringLiteral("before")});
    rv::TRVTableItemInfo& table = AddTable(3, 3);
    // Selects the 2×2 block at the top-left of the table, which is item 1 after "before".
    ASSERT_TRUE(View.SelectCells(View.RVData(), 1, 0, 0, 1, 1));
    QApplication::clipboard()->clear();
    // The Ctrl key pressed first keeps the cells selected.
    QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("RichView Table Format")));
    EXPECT_FALSE(mime->hasFormat(rv::RVClipboardMimeType));
    // Cells are separated by tabs and rows by CRLF in the plain text.
    EXPECT_EQ(mime->text(), QStringLiteral("00\t01\r\n10\t11"));

    // From the last row on, the copy needs one row more, inserted at that row.
    ASSERT_TRUE(View.SelectCells(View.RVData(), 1, 2, 1, 2, 1));
    QTest::keyClick(&View, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.ColCount(), 3);
    EXPECT_EQ(CellText(table, 2, 1), QStringLiteral("00"));
    EXPECT_EQ(CellText(table, 2, 2), QStringLiteral("01"));
    EXPECT_EQ(CellText(table, 3, 1), QStringLiteral("10"));
    EXPECT_EQ(CellText(table, 3, 2), QStringLiteral("11"));
    EXPECT_EQ(CellText(table, 2, 0), QString());
    EXPECT_EQ(CellText(table, 3, 0), QStringLiteral("20"));
    EXPECT_EQ(View.Model().UndoName(), QStringLiteral("PasteTableIntoTable"));

    // Outside a table the copy comes in as a table of its own.
    View.SetSelectionBounds(0, 7, 0, 7);
    ASSERT_TRUE(View.Paste());
    ASSERT_EQ(View.RVData().ItemCount(), 3);
    auto* pasted = dynamic_cast<rv::TRVTableItemInfo*>(&View.RVData().GetItem(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->RowCount(), 2);
    EXPECT_EQ(CellText(*pasted, 1, 1), QStringLiteral("11"));
}

TEST_F(RichViewTest, AWholeDocumentIsCopiedUnderTheEnginesOwnFormat)
{
    Load({QStringLiteral("before")});
    AddTable(2, 2);
    View.SelectAll();
    View.Copy();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat(rv::RVClipboardMimeType));
    // A full-document selection goes under the engine's own format rather than the table format.
    EXPECT_FALSE(mime->hasFormat(RVTableClipboardFormat));
}

TEST_F(RichViewTest, AsXMLIsTheBodyOfTheTopicFile)
{
    TQZStyleClassCollection classes;
    // The default classes provide the named style list that both the reader and AsXML use to write
    // styleclass attributes.
    classes.CreateDefaultStyles(nullptr, nullptr);
    classes.RebuildStyleTemplates();
    delphi::TStringList styles;
    classes.FillStyleListW(styles, false);
    TQZXML reader;
    reader.NamedStyles.AddStrings(styles);
    delphi::TMemoryStream topic(QByteArrayLiteral("<topic><body><para styleclass=\"Heading1\">Title</para>"
                                                  "<para>K\xC3\xA4se &amp; bread</para></body></topic>"));
    TQZXmlTopicRecord record;
    // Reading the topic into the view's own document makes the view hold exactly the record the
    // writer saves below.
    record.TEXT = &View.Document();
    ASSERT_TRUE(reader.ReadTopic(&topic, QString(), record));

    const QString xml = View.AsXML(&styles);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<para styleclass=\"Heading1\"><text styleclass=\"Heading1\" "
                                              "translate=\"true\">Title</text></para>\r\n")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("K\u00E4se &amp; bread")));
    // The same as the body of the topic file, each line without its indent.
    TQZXML writer;
    writer.NamedStyles.AddStrings(styles);
    delphi::TMemoryStream file;
    writer.OpenUTF8(file);
    ASSERT_TRUE(writer.WriteTopic(record, QString()));
    ASSERT_TRUE(writer.CloseUTF8());
    const QString whole = QString::fromUtf8(file.Memory());
    // Eight is the length of "<body>\r\n", so the body starts on the line after that tag.
    const qsizetype start = whole.indexOf(QStringLiteral("<body>\r\n")) + 8;
    QStringList body =
        whole.mid(start, whole.indexOf(QStringLiteral("</body>")) - start).split(QStringLiteral("\r\n"));
    for (QString& line : body)
        line = line.trimmed();
    EXPECT_EQ(xml, body.join(QStringLiteral("\r\n")));
    // Without the project's classes the styles are written out.
    EXPECT_TRUE(
        View.AsXML().startsWith(QStringLiteral("<para styleclass=\"Heading1\" style=\"text-align:left;")));
}

} // namespace
