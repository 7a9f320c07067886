/*
 * Tests the editor's clipboard paths through the shared system clipboard. Copy puts the editor's
 * own MIME type and plain text on it. A copied table-cell rectangle becomes RTF, HTML,
 * tab-separated text and an RVF table. Paste takes styled runs, plain text with line breaks, or
 * HTML whose links go through the ReadHyperlink signal. Key shortcuts go through the virtual Paste
 * and Undo. Each test reads or writes QGuiApplication::clipboard(), so a test that pastes sets the
 * clipboard first.
 */
#include "EditorTestFixture.h"

#include "richtext/model/RVFDocument.h"
#include "richtext/view/RVClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

using namespace rv;

namespace {

TEST_F(EditorTest, CopyAndPasteCarryStylesThroughOurClipboardType)
{
    TFontInfo bold;
    bold.Style.Include(fsBold);
    // Load gives the runs no bold, so the index of this new style is kept to set on item 1 by hand
    // afterwards.
    const int boldStyle = View.Style().AddNewTextStyle(bold);
    Load({QStringLiteral("plain |strong| tail")});
    View.RVData().GetItem(1).StyleNo = boldStyle;
    // Offsets are 1-based positions before a character: offset 3 in "plain " sits before the "a",
    // and offset 7 in the six-letter "strong" sits after its end, giving "ain strong".
    View.SetSelectionBounds(0, 3, 1, 7);

    QTest::keyClick(&View, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // This type carries the styles; plain text alone would lose the bold run.
    EXPECT_TRUE(mime->hasFormat(RVClipboardMimeType));
    EXPECT_EQ(mime->text(), QStringLiteral("ain strong"));

    // Another editor with styles of its own takes the bold run with a bold style.
    EditorControl other;
    other.resize(300, 200);
    other.RVData().AddNL(QStringLiteral("x"), 0, 0);
    other.Format();
    // The caret sits after "x", at offset 2 of a one-character item, so the pasted runs follow it.
    other.SetSelectionBounds(0, 2, 0, 2);
    QSignalSpy inserted(&other, &EditorControl::ItemAction);
    ASSERT_TRUE(other.Paste());
    EXPECT_EQ(rvtest::Describe(other.RVData()), QStringLiteral("x|ain |strong"));
    // Item 2's style index is looked up in the other editor's own style table, so it has to name a
    // bold style there rather than reuse View's index.
    EXPECT_TRUE(other.Style().TextStyles()[other.RVData().GetItemStyle(2)].Style.Contains(fsBold));
    // Two ItemAction signals, matching the two runs the paste added.
    EXPECT_EQ(inserted.count(), 2);
}

TEST_F(EditorTest, CutAndPlainTextPaste)
{
    Load({QStringLiteral("cut me out")});
    View.SetSelectionBounds(0, 5, 0, 7);
    QTest::keyClick(&View, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("cut  out"));

    // "\r\n" becomes a paragraph break, which Describe writes as "/", so the result reads "cut
    // one/two out".
    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo"));
    QTest::keyClick(&View, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("cut one/two out"));
}

TEST_F(EditorTest, CopyingSelectedCellsCopiesJustThoseCellsAsATable)
{
    Load({QStringLiteral("before")});
    rvtest::AddTable(View.RVData(), 3, 3);
    View.Format();
    // The arguments after item 1 read as start row 2, column 1 and end row 1, column 2, as the
    // copied text shows; the corners need not be in order and give rows 1-2 by columns 1-2.
    ASSERT_TRUE(View.SelectCells(View.RVData(), 1, 2, 1, 1, 2));
    EXPECT_EQ(View.SelectionKind(), rvskTableCells);

    View.Copy();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat(RTFMimeType));
    EXPECT_TRUE(mime->hasHtml());
    // Columns are joined by a tab and rows by CRLF.
    EXPECT_EQ(mime->text(), QStringLiteral("r1c1\tr1c2\r\nr2c1\tr2c2"));
    rv::TRVDocument pasted;
    // The editor's own type holds RVF bytes, read back here into a fresh document to check the
    // table shape.
    LoadRVFFromBytes(pasted.Data(), mime->data(RVClipboardMimeType));
    ASSERT_EQ(pasted.Data().ItemCount(), 1);
    const auto& table = static_cast<const TRVTableItemInfo&>(pasted.Data().GetItem(0));
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColCount(), 2);
    EXPECT_EQ(rvtest::Describe(*table.Cells(0, 0)), QStringLiteral("r1c1"));
    // SaveRVF(true) has to give the same bytes as the one-table document read from the clipboard
    // saved with DefaultRVFOptions.
    EXPECT_EQ(View.SaveRVF(true), SaveRVFToBytes(pasted.Data(), DefaultRVFOptions()));
}

TEST_F(EditorTest, PastedHtmlLinksPassThroughReadHyperlink)
{
    Load({QStringLiteral("ab")});
    View.SetSelectionBounds(0, 2, 0, 2);
    // The handler sees the link target and a style of 0, and may rewrite the tag and the text the
    // pasted link item gets.
    QObject::connect(&View, &EditorControl::ReadHyperlink,
                     [](const QString& target, int& styleNo, QString& tag, QString& text) {
                         EXPECT_EQ(target, QStringLiteral("https://example.org/"));
                         EXPECT_EQ(styleNo, 0);
                         tag = QStringLiteral("TYPE=1|") + target;
                         text = text.toUpper();
                     });
    // setMimeData takes ownership of the QMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p>see <a href=\"https://example.org/\">here</a></p>"));
    QGuiApplication::clipboard()->setMimeData(mime);

    ASSERT_TRUE(View.Paste());
    // The paste splits "ab" at the caret; the link run "here" comes out upper-cased by the
    // handler.
    EXPECT_EQ(Text(), QStringLiteral("a|see |HERE|b"));
    EXPECT_EQ(View.RVData().GetItemTag(2), QStringLiteral("TYPE=1|https://example.org/"));
}

TEST_F(EditorTest, AControlOfACallerGuardsPasteAndUndoOfTheKeys)
{
    // Ctrl+V and Ctrl+Z must reach the virtual Paste and Undo so a subclass can refuse them;
    // returning false here leaves the document as "x".
    struct GuardedControl : EditorControl
    {
        bool Paste() override
        {
            ++Pastes;
            return false;
        }
        bool Undo() override
        {
            ++Undos;
            return false;
        }
        int Pastes = 0;
        int Undos = 0;
    };
    GuardedControl guarded;
    guarded.resize(200, 100);
    guarded.RVData().AddNL(QStringLiteral("x"), 0, 0);
    guarded.Format();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTest::keyClick(&guarded, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&guarded, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(guarded.Pastes, 1);
    EXPECT_EQ(guarded.Undos, 1);
    EXPECT_EQ(rvtest::Describe(guarded.RVData()), QStringLiteral("x"));
}

} // namespace
