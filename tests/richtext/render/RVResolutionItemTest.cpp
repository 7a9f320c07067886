/*
 * Tests that layout, screen painting and PDF printing hand an item the resolution and context they
 * use. TResolutionItem scales its 30 x 20 size, with a descent of 5, by MulDiv(value, ppi, 96). It
 * records each width change, paint, print and bitmap print it gets, and draws a different colour
 * on each path. TComments collects what the print path sends to a comment sink. The fixture places
 * the item right after "text " in the same paragraph, so it is item 1.
 */
#include "core/delphi/Rounding.h"
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/render/RVDocumentPages.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVPaintContext.h"
#include "richtext/render/RVPictureCache.h"
#include "tests/richtext/model/RVEditTestDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// 30 x 20 pixels at 96 dpi, 5 of them below the baseline, at any resolution; it
// keeps what it was told and draws red on the screen, blue in print.
class TResolutionItem : public TRVRectItemInfo
{
public:
    TResolutionItem() : TRVRectItemInfo(-779) {}
    QString ClassName() const override { return QStringLiteral("TResolutionItem"); }

    // MulDiv rounds the scaled value. At 144 dpi the item is 45 x 30, and at 300 dpi it is 93.75 →
    // 94 wide by 62.5 → 63 high.
    int GetWidth(const TRVStyle*, int pixelsPerInch) const override
    {
        return delphi::MulDiv(30, pixelsPerInch, 96);
    }
    int GetHeight(const TRVStyle*, int pixelsPerInch) const override
    {
        return delphi::MulDiv(20, pixelsPerInch, 96);
    }
    int GetDescent(const TRVStyle*, int pixelsPerInch) const override
    {
        return delphi::MulDiv(5, pixelsPerInch, 96);
    }
    bool OnDocWidthChange(const TRVDocWidthChangeInfo& info) override
    {
        Widths.push_back(info);
        return false;
    }
    bool Paint(QPainter& painter, const QRect& rect, const TRVPaintContext& context) const override
    {
        Painted.push_back(context);
        painter.fillRect(rect, Qt::red);
        return true;
    }
    bool GetBoolValueEx(TRVItemBoolPropertyEx prop) const override
    {
        // Only rvbpPrintToBMP can be true, and only while ToBitmap is set. This switches printing
        // to PrintToBitmap.
        return prop == rvbpPrintToBMP && ToBitmap;
    }
    bool PrintToBitmap(QImage& image, const TRVPaintContext& context) const override
    {
        Printed.push_back(context);
        BitmapSizes.push_back(image.size());
        image.fill(Qt::green);
        return true;
    }
    // Adds a comment with identifier 3021 when the context carries a sink, so the test can see the
    // sink reach the item.
    bool Print(QPainter& painter, const QRect& rect, const TRVPaintContext& context) const override
    {
        Printed.push_back(context);
        PrintedRects.push_back(rect);
        if (context.Comments)
            context.Comments->AddComment(3021, QByteArrayLiteral("picture"), rect);
        painter.fillRect(rect, Qt::blue);
        return true;
    }

    bool ToBitmap = false;
    std::vector<TRVDocWidthChangeInfo> Widths;
    // The recording vectors are mutable because Paint, Print and PrintToBitmap are const
    // overrides.
    mutable std::vector<QSize> BitmapSizes;
    mutable std::vector<TRVPaintContext> Painted;
    mutable std::vector<TRVPaintContext> Printed;
    mutable std::vector<QRect> PrintedRects;
};

struct TComments : TRVMetafileCommentSink
{
    void AddComment(int identifier, const QByteArray& data, const QRect& rect) override
    {
        Records.push_back({identifier, data, rect});
    }
    struct TRecord
    {
        int Identifier;
        QByteArray Data;
        QRect Rect;
    };
    std::vector<TRecord> Records;
};

class RVResolutionItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rvtest::AddParagraph(Doc.Data(), QStringLiteral("text "));
        auto item = std::make_unique<TResolutionItem>();
        // rvioSameAsPrev keeps the item in the paragraph of "text ".
        item->ItemOptions.Include(rvioSameAsPrev);
        Item = item.get();
        Doc.Data().AddItem(std::move(item));
    }

    TRVDocument Doc;
    TResolutionItem* Item = nullptr;
};

TEST_F(RVResolutionItemTest, LayoutPlacesTheItemAtTheSizeItGivesForTheResolution)
{
    for (const int ppi : {96, 144}) {
        SCOPED_TRACE(ppi);
        Item->Widths.clear();
        TRVLayout layout(Doc.Data(), Doc.Style());
        layout.SetPixelsPerInch(ppi);
        layout.Format(400);

        QRect rect;
        ASSERT_TRUE(layout.GetItemRect(Doc.Data(), 1, rect));
        EXPECT_EQ(rect.size(), QSize(30, 20) * ppi / 96);
        TRVLineInfo line;
        ASSERT_TRUE(layout.GetItemLine(Doc.Data(), 1, line));
        // The descent hangs below the baseline.
        EXPECT_EQ(rect.top() + rect.height(), line.Top + line.Baseline + delphi::MulDiv(5, ppi, 96));
        // Each Format sends the item one width change, carrying the layout width, the resolution
        // and the item's number, with no printing state.
        ASSERT_EQ(Item->Widths.size(), 1u);
        EXPECT_EQ(Item->Widths[0].DocWidth, 400);
        EXPECT_EQ(Item->Widths[0].PixelsPerInch, ppi);
        EXPECT_EQ(Item->Widths[0].ItemNo, 1);
        EXPECT_FALSE(Item->Widths[0].State.Contains(rvdwcsPrinting));
    }
}

TEST_F(RVResolutionItemTest, PaintingHandsTheItemItsContext)
{
    TRVLayout layout(Doc.Data(), Doc.Style());
    layout.SetPixelsPerInch(144);
    layout.Format(400);
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRVPictureCache pictures;
    TRVPaintOptions options;
    options.SelectionData = &Doc.Data();
    // The selection runs from offset 0 to 1 of item 1, the whole item, so its paint context
    // reports it selected.
    options.Selection = {1, 0, 1, 1};
    options.Focused = true;
    TRVDocumentPainter(painter, layout, Doc.Style(), pictures, options)
        .Paint(Doc.Data(), QPoint(), image.rect());
    painter.end();

    ASSERT_EQ(Item->Painted.size(), 1u);
    const TRVPaintContext& context = Item->Painted.front();
    EXPECT_EQ(context.Data, &Doc.Data());
    EXPECT_EQ(context.ItemNo, 1);
    EXPECT_TRUE(context.Selected);
    EXPECT_TRUE(context.Focused);
    EXPECT_FALSE(context.Printing);
    EXPECT_EQ(context.PixelsPerInch, 144);
    EXPECT_EQ(context.Style, &Doc.Style());
    QRect rect;
    ASSERT_TRUE(layout.GetItemRect(Doc.Data(), 1, rect));
    // Red at the item's centre shows that Paint, not a print path, drew it on screen.
    EXPECT_EQ(image.pixel(rect.center()), qRgb(255, 0, 0));
}

TEST_F(RVResolutionItemTest, PrintingToPdfGoesThroughThePrintPathAtTheDevicesResolution)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    TComments comments;

    ASSERT_TRUE(RenderDocumentPages(Doc.Data(), Doc.Style(), writer, 1, 0, &comments));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Printing never calls Paint. The printed rectangle of 94 x 63 is the item's size at the
    // writer's 300 dpi, while the context still reports 96 for the screen.
    EXPECT_TRUE(Item->Painted.empty());
    ASSERT_EQ(Item->Printed.size(), 1u);
    const TRVPaintContext& context = Item->Printed.front();
    EXPECT_TRUE(context.Printing);
    EXPECT_EQ(context.PixelsPerInch, 300);
    EXPECT_EQ(context.ScreenAndDevice.DevicePixelsPerInchX, 300);
    EXPECT_EQ(context.ScreenAndDevice.ScreenPixelsPerInchX, 96);
    EXPECT_EQ(Item->PrintedRects.front().size(), QSize(94, 63));
    ASSERT_EQ(comments.Records.size(), 1u);
    EXPECT_EQ(comments.Records.front().Identifier, 3021);
    // The width change made during printing carries rvdwcsPrinting.
    EXPECT_TRUE(Item->Widths.back().State.Contains(rvdwcsPrinting));

    // An item asking for it prints into a picture of its size instead.
    Item->ToBitmap = true;
    QPdfWriter again(&buffer);
    again.setResolution(300);
    // PrintedRects stays at one entry, so Print was not called again. PrintToBitmap gets an image
    // of the same 94 x 63 size instead.
    ASSERT_TRUE(RenderDocumentPages(Doc.Data(), Doc.Style(), again));
    EXPECT_EQ(Item->PrintedRects.size(), 1u);
    ASSERT_EQ(Item->BitmapSizes.size(), 1u);
    EXPECT_EQ(Item->BitmapSizes.front(), QSize(94, 63));
}

} // namespace
