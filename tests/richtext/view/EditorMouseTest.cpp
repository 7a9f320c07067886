/*
 * Tests mouse handling on the viewport: click and drag selection, shift-click extension,
 * double-click word selection and word-wise dragging after it, the word selection mode, jump links
 * with their cursor and Ctrl+click, a modal window ending a drag, and item hints in the hint
 * popup. EditorMouseTest lays out "one ", "two ", "three" as items 0 to 2, with "two " in an
 * underlined jump style, and "four five" as item 3. Points come from PointIn, so a fraction of
 * 0.01 or 0.99 lands near an item's start or end.
 */
#include "EditorTestFixture.h"

#include "richtext/view/RVHintPopup.h"

#include <QSignalSpy>

using namespace rv;

namespace {

class EditorMouseTest : public EditorTest
{
protected:
    // Adds the jump style after the base SetUp, loads the two paragraphs and gives item 1 that
    // style; Format runs again because the style changes after Load laid the text out.
    void SetUp() override
    {
        EditorTest::SetUp();
        TFontInfo link;
        link.Jump = true;
        link.Style.Include(fsUnderline);
        LinkStyle = View.Style().AddNewTextStyle(link);
        Load({QStringLiteral("one |two |three"), QStringLiteral("four five")});
        View.RVData().GetItem(1).StyleNo = LinkStyle;
        View.Format();
    }

    QWidget* Viewport() { return View.viewport(); }

    int LinkStyle = 0;
};

TEST_F(EditorMouseTest, ClickPlacesTheCaretAndDragSelects)
{
    const TCustomRVData& data = View.RVData();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointIn(data, 0, 0.01));
    // A click near the left edge of item 0 puts the caret at offset 1, its start, with nothing
    // selected.
    EXPECT_EQ(Selection(), (TRVSelection{0, 1, 0, 1}));

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointIn(data, 0, 0.01));
    QTest::mouseMove(Viewport(), PointIn(data, 2, 0.99));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointIn(data, 2, 0.99));
    // Dragging from the start of item 0 to the end of item 2 takes the whole first paragraph
    // across three runs.
    EXPECT_EQ(View.SelectedText(), QStringLiteral("one two three"));

    // Shift extends from where the selection started.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, PointIn(data, 3, 0.99));
    // SelectedText joins paragraphs with CRLF.
    EXPECT_EQ(View.SelectedText(), QStringLiteral("one two three\r\nfour five"));
}

TEST_F(EditorMouseTest, DoubleClickSelectsAWordAndReportsTwoClicks)
{
    QSignalSpy downs(&View, &EditorControl::RVMouseDown);
    // 0.8 of the way through "four five" falls inside "five".
    const QPoint inFive = PointIn(View.RVData(), 3, 0.8);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, inFive);

    EXPECT_EQ(View.SelectedText(), QStringLiteral("five"));
    ASSERT_FALSE(downs.isEmpty());
    const QList<QVariant> last = downs.last();
    // The last RVMouseDown record is the second press: its argument 2 is the click count, 2, and
    // argument 4 is 3, the item clicked.
    EXPECT_EQ(last.at(2).toInt(), 2);
    EXPECT_EQ(last.at(4).toInt(), 3);
}

TEST_F(EditorMouseTest, DraggingAfterADoubleClickSelectsWholeWords)
{
    const TCustomRVData& data = View.RVData();
    const QPoint inTwo = PointIn(data, 1, 0.4);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, inTwo);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, inTwo);
    // Sending the double-click event itself with no release after it leaves the left button down
    // for the moves below.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, inTwo, Viewport()->mapToGlobal(inTwo),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &doubleClick);
    EXPECT_EQ(View.SelectedText(), QStringLiteral("two"));

    // The button is still down from the double click.
    const auto dragTo = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, Viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    };
    // From the word "two", dragging into "three" grows by whole words.
    dragTo(PointIn(data, 2, 0.3));
    EXPECT_EQ(View.SelectedText(), QStringLiteral("two three"));
    // Moving left of the anchor keeps the anchor word "two" whole and adds "one".
    dragTo(PointIn(data, 0, 0.5));
    EXPECT_EQ(View.SelectedText(), QStringLiteral("one two"));
}

TEST_F(EditorMouseTest, SelectingByWordsTakesWholeWordsOnceTheDragLeavesItsWord)
{
    // With rvsmWord, whole words are taken only once the drag leaves the word it began in.
    View.Style().SelectionMode = rvsmWord;
    const TCustomRVData& data = View.RVData();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointIn(data, 3, 0.1));
    const auto dragTo = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, Viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    };
    dragTo(PointIn(data, 3, 0.2));
    // Within "four", 0.1 to 0.2 of the nine-character run spans about one character, selected as a
    // character.
    EXPECT_EQ(View.SelectedText().size(), 1);
    dragTo(PointIn(data, 3, 0.8));
    // At 0.8 the pointer is in "five", so both words are taken whole.
    EXPECT_EQ(View.SelectedText(), QStringLiteral("four five"));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointIn(data, 3, 0.8));
}

TEST_F(EditorMouseTest, JumpItemsShowAHandAndJumpOnCtrlClick)
{
    QSignalSpy jumps(&View, &EditorControl::Jump);
    const QPoint onLink = PointIn(View.RVData(), 1);

    QTest::mouseMove(Viewport(), onLink);
    // Hovering a Jump style item sets a pointing hand on the viewport; plain text gives the
    // I-beam.
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Viewport(), PointIn(View.RVData(), 0));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::IBeamCursor);

    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, onLink);
    // A plain click on a link does not jump; with Ctrl it does, and the Jump signal's argument 1
    // is 1, the link item.
    EXPECT_TRUE(jumps.isEmpty());
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    ASSERT_EQ(jumps.count(), 1);
    EXPECT_EQ(jumps.first().at(1).toInt(), 1);
}

TEST_F(EditorMouseTest, AModalWindowEndsADragSelect)
{
    const TCustomRVData& data = View.RVData();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointIn(data, 0, 0.01));
    // Qt sends WindowBlocked to a window when a modal window opens over it; the editor has to drop
    // its pressed button state here.
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(View.window(), &blocked);

    // The release went to the dialog: moving with the button still down selects nothing.
    QMouseEvent move(QEvent::MouseMove, PointIn(data, 2, 0.99),
                     Viewport()->mapToGlobal(PointIn(data, 2, 0.99)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Viewport(), &move);
    // If the press were still in effect, this move would select from item 0 to item 2.
    EXPECT_FALSE(View.SelectionExists());
}

TEST_F(EditorMouseTest, ItemHintsComeFromTheSignalIntoThePopup)
{
    // Only item 1 gets a hint; the popup shows whatever string the handler leaves.
    QObject::connect(&View, &EditorControl::ItemHint, [](const TCustomRVData*, int itemNo, QString& hint) {
        if (itemNo == 1)
            hint = QStringLiteral("Link to two");
    });
    const QPoint onLink = PointIn(View.RVData(), 1);
    // A ToolTip help event over the link is what asks for a hint.
    QHelpEvent help(QEvent::ToolTip, onLink, Viewport()->mapToGlobal(onLink));
    QCoreApplication::sendEvent(Viewport(), &help);

    EXPECT_TRUE(View.HintPopup().isVisible());
    EXPECT_EQ(View.HintPopup().HintText(), QStringLiteral("Link to two"));
    // Moving onto item 3 hides the popup.
    QTest::mouseMove(Viewport(), PointIn(View.RVData(), 3));
    EXPECT_FALSE(View.HintPopup().isVisible());
}

} // namespace
