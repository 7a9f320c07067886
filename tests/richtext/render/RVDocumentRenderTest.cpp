/*
 * Tests that a formatted document paints without any widget, both onto a QPaintDevice at an offset
 * and onto the pages of a PDF. The fixture builds a paragraph, a 2 x 2 table with a 2-pixel blue
 * border and an empty green first cell, and a 30 x 16 red PNG picture, then formats Layout at
 * Width. Draw paints through RenderDocument with the same Layout that ItemRect and CellRect query,
 * so the expected positions match the drawn ones once moved by Offset.
 */
#include "richtext/model/RVDocument.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVTableLayout.h"
#include "richtext/render/RVDocumentPages.h"
#include "richtext/render/RVDocumentPainter.h"
#include "richtext/render/RVPictureCache.h"
#include "richtext/render/RVViewGeometry.h"
#include "tests/richtext/model/RVEditTestDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rv;

namespace {

constexpr int Width = 300;
// Drawing is shifted by Offset so the test can check that nothing lands above or to the left of
// it.
const QPoint Offset(10, 20);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Red = qRgb(255, 0, 0);

// Encodes a solid red image as PNG bytes in memory, the form TRVGraphicItemInfo::ImageData takes.
QByteArray RedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// "before" / a 2 x 2 table in a blue frame whose first cell is an empty green one /
// a red picture of 30 x 16.
class RVDocumentRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCustomRVData& data = Doc.Data();
        rvtest::AddParagraph(data, QStringLiteral("before"));
        TRVTableItemInfo& table = rvtest::AddTable(data, 2, 2);
        table.BorderWidth = 2;
        table.BorderStyle = rvtbColor;
        table.BorderColor = RGBColor(0, 0, 255);
        table.CellPadding = 8;
        // The first cell is emptied so that its centre pixel shows only the cell colour.
        table.Cells(0, 0)->SetItemTextRaw(0, QString());
        table.Cells(0, 0)->Color = RGBColor(0, 255, 0);
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->ImageData = RedPicture(QSize(30, 16));
        data.AddItem(std::move(picture));
        // Formatting must come after every item is added, because the helpers read positions from
        // this layout.
        Layout.Format(Width);
    }

    // The document drawn through a painter on device, its top left at Offset.
    void Draw(QPaintDevice& device)
    {
        QPainter painter(&device);
        RenderDocument(painter, Doc.Data(), Layout, Doc.Style(), Pictures, Offset);
    }

    // Where an item, or a cell of the table, lies once drawn at Offset.
    QRect ItemRect(int itemNo)
    {
        QRect rect;
        EXPECT_TRUE(Layout.GetItemRect(Doc.Data(), itemNo, rect)) << "item " << itemNo;
        return rect.translated(Offset);
    }
    QRect CellRect(int row, int col)
    {
        QPoint topLeft;
        // TableAt finds item 1's table layout and its top left in document coordinates. The
        // table's own cell rectangles are relative to that point.
        const TRVTableLayout* table = TRVViewGeometry(Layout, Doc.Style()).TableAt(Doc.Data(), 1, topLeft);
        EXPECT_NE(table, nullptr);
        return table ? table->CellRect(row, col).translated(topLeft + Offset) : QRect();
    }

    TRVDocument Doc;
    TRVLayout Layout{Doc.Data(), Doc.Style()};
    TRVPictureCache Pictures;
};

QImage WhiteImage()
{
    // The image is 40 pixels wider than the layout, which leaves room for Offset's x of 10.
    QImage image(Width + 40, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(RVDocumentRenderTest, DrawsTablesAndPicturesIntoImagesAndPictures)
{
    QImage direct = WhiteImage();
    Draw(direct);
    QPicture recorded;
    Draw(recorded);
    QImage replayed = WhiteImage();
    // The recording already includes Offset, so it is replayed at 0, 0.
    QPainter(&replayed).drawPicture(0, 0, recorded);

    const QRect table = ItemRect(1);
    const QRect firstCell = CellRect(0, 0);
    const QRect picture = ItemRect(2);
    ASSERT_EQ(picture.size(), QSize(30, 16));
    for (const QImage* image : {&direct, &replayed}) {
        SCOPED_TRACE(image == &direct ? "image" : "picture");
        // Points on the left edge and the bottom edge of the table's rectangle fall on the blue
        // border.
        EXPECT_EQ(image->pixel(table.left(), table.center().y()), Blue);
        EXPECT_EQ(image->pixel(table.center().x(), table.bottom()), Blue);
        EXPECT_EQ(image->pixel(firstCell.center()), Green);
        // Cell (1, 1) has no colour of its own, so the green fill must stay inside the first cell.
        EXPECT_NE(image->pixel(CellRect(1, 1).center()), Green);
        EXPECT_EQ(image->pixel(picture.topLeft()), Red);
        EXPECT_EQ(image->pixel(picture.bottomRight()), Red);
        EXPECT_EQ(image->pixel(picture.right() + 1, picture.center().y()), qRgb(255, 255, 255));
        EXPECT_EQ(image->pixel(Offset - QPoint(1, 1)), qRgb(255, 255, 255));
    }
}

// The number of pages of a PDF file.
int PdfPageCount(const QString& fileName)
{
    QFile pdf(fileName);
    // Counts "/Type /Page" followed by a newline, one per page object. "/Type /Pages" does not
    // match because its next character is "s". Returns -1 if the file cannot be opened.
    return pdf.open(QIODevice::ReadOnly) ? int(pdf.readAll().count("/Type /Page\n")) : -1;
}

TEST_F(RVDocumentRenderTest, DrawsPagesToAPdfWithoutWidgets)
{
    // 120 paragraphs are far more than one A6 page holds.
    for (int index = 0; index < 120; ++index)
        rvtest::AddParagraph(Doc.Data(),
                             QStringLiteral("Paragraph %1 of a document of several pages").arg(index));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto render = [&](const QString& name, int firstPage, int lastPage) {
        const QString fileName = folder.filePath(name);
        QPdfWriter writer(fileName);
        writer.setPageSize(QPageSize(QPageSize::A6));
        EXPECT_TRUE(RenderDocumentPages(Doc.Data(), Doc.Style(), writer, firstPage, lastPage));
        return fileName;
    };

    // First page 1 with last page 0 prints the whole document, which must reach at least 3 pages.
    const int pages = PdfPageCount(render(QStringLiteral("all.pdf"), 1, 0));
    EXPECT_GE(pages, 3);
    EXPECT_EQ(PdfPageCount(render(QStringLiteral("range.pdf"), 2, 3)), 2);
    // A range running past the end is cut at the last page, so only that one page is written.
    EXPECT_EQ(PdfPageCount(render(QStringLiteral("past.pdf"), pages, pages + 5)), 1);
}

} // namespace
