/*
 * Tests vertical scrolling on a 200-paragraph document: the scroll range in small steps, mapping
 * points between client and document, scrolling to an item, the caret and a named checkpoint,
 * auto-scroll while dragging below the viewport, layout at another resolution, and a preview mode
 * with no scroll bars and a fixed width. Scroll positions count in VSmallStep units, so a pixel
 * offset is position times step.
 */
#include "EditorTestFixture.h"

#include "richtext/model/RVLayout.h"

#include <QScrollBar>
#include <QSignalSpy>

using namespace rv;

namespace {

class EditorScrollTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QStringList paragraphs;
        // Two hundred paragraphs make the document far taller than the 300-pixel-high view,
        // leaving room to scroll.
        for (int index = 0; index < 200; ++index)
            paragraphs << QStringLiteral("Paragraph %1").arg(index);
        Load(paragraphs);
    }
};

TEST_F(EditorScrollTest, ScrollsInSmallStepsAndTellsIt)
{
    QSignalSpy scrolled(&View, &EditorControl::VScrolled);
    ASSERT_GT(View.VScrollMax(), 0);
    const int step = View.VSmallStep();
    const int bottom = View.Margins().top() + View.DocumentHeight() + View.Margins().bottom();
    // The range counts whole steps past the viewport, rounding up: with 5000 pixels of margins and
    // text, a 290-pixel viewport and a step of 10, (5000 - 290 + 9) / 10 gives 471, so the last
    // step reaches the bottom.
    EXPECT_EQ(View.VScrollMax(), (bottom - View.viewport()->height() + step - 1) / step);

    View.SetVScrollPos(7);
    EXPECT_EQ(View.VScrollPos(), 7);
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled.first().at(0).toInt(), 7);
    const QPoint client(20, 30);
    EXPECT_EQ(View.ClientToDocument(client),
              client + QPoint(-View.Margins().left(), 7 * step - View.Margins().top()));
    EXPECT_EQ(View.DocumentToClient(View.ClientToDocument(client)), client);

    // Positions beyond the maximum are clamped to it.
    View.SetVScrollPos(View.VScrollMax() + 50);
    EXPECT_EQ(View.VScrollPos(), View.VScrollMax());
}

TEST_F(EditorScrollTest, ScrollsToItemsAndFollowsTheCaret)
{
    ASSERT_TRUE(View.ScrollToItem(View.RVData(), 100));
    int top = 0;
    int height = 0;
    ASSERT_TRUE(View.GetItemLine(View.RVData(), 100, top, height));
    // ScrollToItem moves to the step holding the top of the item's line, rounding down.
    EXPECT_EQ(View.VScrollPos(), top / View.VSmallStep());

    View.SetVScrollPos(0);
    QTest::keyClick(&View, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End moves the caret to the document end and scrolls until the caret rectangle is in
    // view.
    EXPECT_TRUE(View.viewport()->rect().contains(View.CaretClientRect()));
    const int atEnd = View.VScrollPos();
    EXPECT_GT(atEnd, View.VScrollMax() / 2);
    QTest::keyClick(&View, Qt::Key_PageUp);
    EXPECT_LT(View.VScrollPos(), atEnd);
    EXPECT_TRUE(View.viewport()->rect().contains(View.CaretClientRect()));
}

TEST_F(EditorScrollTest, ScrollsToACheckpointByName)
{
    // The checkpoint goes on item 150; its name is what ScrollToCheckpoint looks for.
    View.RVData().GetItem(150).Checkpoint =
        std::make_unique<TRVCheckpoint>(TRVCheckpoint{QStringLiteral("target"), QString(), false});
    ASSERT_TRUE(View.ScrollToCheckpoint(QStringLiteral("target")));
    int top = 0;
    int height = 0;
    ASSERT_TRUE(View.GetItemLine(View.RVData(), 150, top, height));
    EXPECT_EQ(View.VScrollPos(), top / View.VSmallStep());
    // An unknown name returns false.
    EXPECT_FALSE(View.ScrollToCheckpoint(QStringLiteral("missing")));
}

TEST_F(EditorScrollTest, DraggingBelowTheControlScrollsAndSelectsOn)
{
    QWidget* viewport = View.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, PointIn(View.RVData(), 0, 0.01));
    // Moving 40 pixels below the viewport with the left button held starts auto-scroll.
    QMouseEvent below(QEvent::MouseMove, QPointF(20, viewport->height() + 40),
                      viewport->mapToGlobal(QPointF(20, viewport->height() + 40)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &below);
    // The selection end right after the first move, so later growth can be told apart from it.
    const int firstSelected = Selection().EndItemNo;

    // The auto-scroll timer may be slow on a loaded machine, and its first steps may scroll
    // less than a line; wait until the selection has followed.
    QTRY_VERIFY_WITH_TIMEOUT(View.VScrollPos() > 0 && Selection().EndItemNo > firstSelected, 10000);
    // The anchor stays on item 0 while the other end follows the scrolling.
    EXPECT_EQ(Selection().StartItemNo, 0);
    QTest::mouseRelease(viewport, Qt::LeftButton);
}

TEST_F(EditorScrollTest, ZoomLaysOutAtTheDocumentResolution)
{
    const int height = View.DocumentHeight();
    View.SetDocumentPixelsPerInch(192);
    EXPECT_EQ(View.DocumentPixelsPerInch(), 192);
    // Fonts at twice the size are not always exactly twice as high.
    EXPECT_NEAR(View.DocumentHeight(), 2 * height, height / 5);
}

TEST_F(EditorScrollTest, PreviewsHaveNoScrollBarsAndAWidthOfTheirOwn)
{
    View.SetNoScrollBars(true);
    View.SetFixedClientWidth(1000);
    EXPECT_EQ(View.verticalScrollBar()->isVisible(), false);
    // The layout width is the fixed client width less both margins; with margins of 5 that is 990.
    EXPECT_EQ(View.Layout().Width(), 1000 - View.Margins().left() - View.Margins().right());
    // Scrolling from code still works.
    View.SetVScrollPos(3);
    EXPECT_EQ(View.VScrollPos(), 3);
}

} // namespace
