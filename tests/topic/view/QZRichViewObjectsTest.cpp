/*
 * Tests how TQZRichView handles object items: dragging a picture's handle to zoom it and undoing
 * that, scrolling to a picture taller than the view, and re-laying out an embedded topic when the
 * resolution changes. The fixture shows a 400×200 view and waits until it is exposed, so item
 * rectangles and mouse events act on real geometry. AddPicture appends a "picture:" line and puts
 * a picture object inline after it, so in a document built by one call the text is item 0 and the
 * picture is item 1. Each test builds its document and calls Format before it measures anything.
 */
#include "gfx/TBitmapGraphic.h"
#include "richtext/model/RVEditor.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/view/QZRichView.h"
#include "topic/view/QZRichViewLinkControl.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

class RichViewObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.resize(400, 200);
        View.show();
        // Without an exposed window the viewport has no geometry, so rectangles and simulated
        // mouse events would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    }

    // A picture object of that size in its own paragraph after a line of text.
    TQZLink& AddPicture(int width, int height)
    {
        rv::TCustomRVData& data = View.RVData();
        data.AddNL(QStringLiteral("picture:"), 0, 0);
        auto picture = Object(data, otPicture, odPicture);
        picture->SetPictureFile(QStringLiteral("PIC"), QStringLiteral("p.png"));
        // Only the bitmap's size matters here, since it sets the picture's natural size. Its
        // pixels are never looked at.
        picture->CurrentPicture()->SetGraphic(
            std::make_unique<TBitmapGraphic>(QImage(width, height, QImage::Format_RGB32)));
        // Runs after SetGraphic, so the item refreshes from the picture that was just set.
        picture->UpdateDisplay();
        // The cast holds because Object built a TQZLink. The reference stays valid because the
        // document now owns the item.
        return static_cast<TQZLink&>(AddInline(data, std::move(picture)));
    }

    void AddLines(int count)
    {
        for (int line = 0; line < count; ++line)
            View.RVData().AddNL(QStringLiteral("Line %1").arg(line), 0, 0);
    }

    TQZRichView View;
};

TEST_F(RichViewObjectsTest, DraggingAPicturesHandleZoomsItAndUndoRestoresIt)
{
    TQZLink& picture = AddPicture(40, 30);
    View.Format();
    // Selects the single position of the picture item (offsets 0 to 1), so its resize handles are
    // shown.
    View.SetSelectionBounds(1, 0, 1, 1);
    const QRect before = View.GetItemClientRect(View.RVData(), 1);
    ASSERT_EQ(before.size(), QSize(40, 30));
    // The point at top-left plus the full size is the picture's bottom-right corner, where the
    // drag starts.
    const QPoint corner = before.topLeft() + QPoint(before.width(), before.height());

    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, corner);
    // Dragging 20 px right and 10 px down takes the height from 30 to 40, so the zoom is 40/30 ×
    // 100 ≈ 133.33. The width is then 40 × 4/3 ≈ 53.3, laid out as 53.
    QTest::mouseMove(View.viewport(), corner + QPoint(20, 10));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, corner + QPoint(20, 10));

    // The height decides; the width follows the picture's aspect ratio.
    EXPECT_NEAR(picture.PictureZoom, 400.0 / 3, 0.01);
    EXPECT_EQ(View.GetItemClientRect(View.RVData(), 1).size(), QSize(53, 40));
    // The whole drag is recorded as one undo step.
    EXPECT_EQ(View.Model().UndoCount(), 1);
    ASSERT_TRUE(View.Undo());
    EXPECT_EQ(picture.PictureZoom, 100);
    EXPECT_EQ(View.GetItemClientRect(View.RVData(), 1).size(), QSize(40, 30));
}

TEST_F(RichViewObjectsTest, ScrollingToATallPictureShowsMoreOfIt)
{
    // The lines around each picture make the document scrollable and keep both pictures away from
    // its top.
    AddLines(30);
    const TQZLink& small = AddPicture(40, 40);
    AddLines(30);
    const TQZLink& tall = AddPicture(40, 300);
    AddLines(30);
    View.Format();
    // Scrolls to the picture once plainly and once with the second argument true. The change in
    // scroll position, times the small step, gives the extra pixels in the second case.
    const auto adjustment = [this](const TQZLink& picture) {
        View.ScrollToItem(&picture, false);
        const int plain = View.VScrollPos();
        View.ScrollToItem(&picture, true);
        return (View.VScrollPos() - plain) * View.VSmallStep();
    };
    EXPECT_EQ(adjustment(small), 0);
    // The 40 px picture gets no extra scroll. The 300 px one is expected to get 50 px.
    EXPECT_EQ(adjustment(tall), 50);
}

TEST_F(RichViewObjectsTest, EmbeddedTopicsFollowTheResolutionOfTheirControl)
{
    auto snippetView = std::make_unique<TQZRichView>();
    snippetView->RVData().AddNL(QStringLiteral("snippet text"), 0, 0);
    // A plain reference is kept because the unique_ptr is moved into the link control below.
    TQZRichView& snippet = *snippetView;
    rv::TCustomRVData& data = View.RVData();
    data.AddNL(QStringLiteral("before"), 0, 0);
    auto object = Object(data, otEmbeddedTopic, odCustomDraw, QStringLiteral("T=snippet"));
    object->Control = std::make_unique<TQZRichViewLinkControl>(std::move(snippetView));
    TQZLink& embedded = static_cast<TQZLink&>(AddInline(data, std::move(object)));
    View.Format();
    EXPECT_GT(embedded.Height(), 0);
    // The embedded item's picture is as tall as the snippet's whole document.
    EXPECT_EQ(embedded.CurrentPicture()->Height(), snippet.DocumentHeight());

    const int height = embedded.Height();
    // Going from 96 to 192 dpi must reach the snippet control too, so the embedded item is laid
    // out again at a new height.
    View.UpdateDPI(192);
    EXPECT_EQ(View.DocumentPixelsPerInch(), 192);
    EXPECT_EQ(snippet.DocumentPixelsPerInch(), 192);
    EXPECT_GT(embedded.CurrentPicture()->Height(), 0);
    EXPECT_NE(embedded.Height(), height);
}

} // namespace
