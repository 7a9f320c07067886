/*
 * Renders the editor's document into images and a PDF printer, then checks where ink lands and how
 * many pages come out. A custom item kind paints a pure red square so its place can be found pixel
 * by pixel, and InkBounds finds the extent of dark pixels. Hooks on the style watch text drawing
 * and hover handling. Pagination is checked against the height of one line, and printing by
 * counting page objects in the written file.
 */
#include "EditorTestFixture.h"

#include "richtext/model/RVLayout.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/render/RVDocumentPages.h"
#include "richtext/view/RVPrint.h"

#include "richtext/render/RVPaintContext.h"
#include <QImage>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

using namespace rv;

namespace {

// An item kind of the test's own that draws itself as a red square.
class TRedSquareItem : public TRVRectItemInfo
{
public:
    static constexpr int Side = 20;

    TRedSquareItem() : TRVRectItemInfo(-901) {}
    QString ClassName() const override { return QStringLiteral("TRedSquareItem"); }
    // Reports Side for both the image width and height properties and passes every other property
    // to the base class, so the layout reserves a Side-by-Side box.
    bool GetExtraIntProperty(int prop, int& value) const override
    {
        if (prop != rvepImageWidth && prop != rvepImageHeight)
            return TRVRectItemInfo::GetExtraIntProperty(prop, value);
        value = Side;
        return true;
    }
    bool Paint(QPainter& painter, const QRect& rect, const TRVPaintContext&) const override
    {
        // Fills exactly the rectangle it is handed, so the red pixels show the box the layout gave
        // the item.
        painter.fillRect(rect, Qt::red);
        return true;
    }
};

// The rectangle that holds every pixel darker than light grey.
QRect InkBounds(const QImage& image)
{
    // Each dark pixel is united in as a 1x1 rectangle. An image with no dark pixels yields a null
    // rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(EditorTest, RendersTheDocumentAtAnOffsetInsideTheClip)
{
    Load({QStringLiteral("first line of text"), QStringLiteral("second line of text")});
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The offset of 50,60 moves the document origin, so no ink may lie left of 50, above 60 or
    // below 60 plus the document height.
    View.RenderDocument(painter, QPoint(50, 60));
    painter.end();
    const QRect all = InkBounds(image);
    EXPECT_GE(all.left(), 50);
    EXPECT_GE(all.top(), 60);
    EXPECT_LE(all.bottom(), 60 + View.DocumentHeight());

    int top = 0;
    int height = 0;
    // The clip is given in document coordinates and covers just the band of item 1's line, so only
    // the second paragraph may draw.
    ASSERT_TRUE(View.GetItemLine(View.RVData(), 1, top, height));
    image.fill(Qt::white);
    painter.begin(&image);
    View.RenderDocument(painter, QPoint(50, 60), QRect(0, top, 400, height));
    painter.end();
    const QRect second = InkBounds(image);
    EXPECT_GE(second.top(), 60 + top);
    // QRect::bottom is top + height - 1, so the strict comparison keeps the ink inside the band.
    EXPECT_LT(second.bottom(), 60 + top + height);
}

TEST_F(EditorTest, CustomItemsDrawThemselvesInTheirPlace)
{
    Load({QStringLiteral("before ")});
    auto square = std::make_unique<TRedSquareItem>();
    // rvioSameAsPrev keeps the square in the paragraph of "before " rather than starting a new
    // one.
    square->ItemOptions.Include(rvioSameAsPrev);
    View.RVData().AddItem(std::move(square));
    View.Format();
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    View.RenderDocument(painter, QPoint());
    painter.end();

    QRect red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    // Only exact pure red is counted, so antialiased text edges cannot be mistaken for the square.
    EXPECT_EQ(red.size(), QSize(TRedSquareItem::Side, TRedSquareItem::Side));
    // Shifting the item's client rectangle back by the client position of the document origin
    // turns it into document coordinates, which are image pixels for a render at the origin.
    EXPECT_EQ(red, View.GetItemClientRect(View.RVData(), 1).translated(-View.DocumentToClient(QPoint())));
}

TEST_F(EditorTest, TextDrawingHookHearsOfTheDocumentOfEveryTextItem)
{
    Load({QStringLiteral("before")});
    TRVTableItemInfo& table = rvtest::AddTable(View.RVData(), 1, 1);
    auto tab = std::make_unique<TRVTabItemInfo>();
    View.RVData().AddItem(std::move(tab));
    View.Format();
    std::vector<std::pair<const TCustomRVData*, int>> drawn;
    // The hook records which data object and item number each text draw belongs to.
    View.Style().OnDrawStyleText = [&](TRVStyle&, const TCustomRVData& data, int, int itemNo, QPainter&,
                                       const QRect&, bool) {
        drawn.emplace_back(&data, itemNo);
    };
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    View.RenderDocument(painter, QPoint());
    painter.end();
    // The hook captures the local vector by reference, so it is removed before that vector goes
    // out of scope.
    View.Style().OnDrawStyleText = {};

    // The table is item 1 and the tab item 2. Text inside the cell is reported against the cell's
    // own data, with that data's own item numbering.
    const std::vector<std::pair<const TCustomRVData*, int>> expected{
        {&View.RVData(), 0}, {table.Cells(0, 0), 0}, {&View.RVData(), 2}};
    EXPECT_EQ(drawn, expected);
}

TEST_F(EditorTest, JumpTextUnderTheMouseTakesTheHoverColour)
{
    TFontInfo link;
    link.Jump = true;
    const int linkStyle = View.Style().AddNewTextStyle(link);
    View.Style().HoverColor = RGBColor(255, 0, 0);
    Load({QStringLiteral("MMMMMMMM")});
    View.RVData().GetItem(0).StyleNo = linkStyle;
    View.Format();
    // Counts strongly red, weakly green pixels in a grab of the viewport, which is how text in the
    // hover colour shows up.
    const auto reds = [&] {
        const QImage image = View.viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 80;
        return count;
    };
    EXPECT_EQ(reds(), 0);
    // Moving the mouse over the jump item turns it to the hover colour.
    QTest::mouseMove(View.viewport(), PointIn(View.RVData(), 0));
    EXPECT_GT(reds(), 0);
    View.Style().OnStyleHoverSensitive = [](TRVStyle&, int, bool& sensitive) {
        sensitive = false;
    };
    // Once the hook declares the style insensitive, another move over the item must leave no hover
    // colour.
    QTest::mouseMove(View.viewport(), PointIn(View.RVData(), 0, 0.4));
    EXPECT_EQ(reds(), 0);
}

TEST_F(EditorTest, SpecialCharactersShowOnlyWhenSwitchedOn)
{
    Load({QStringLiteral("a b")});
    const auto render = [&] {
        QImage image(200, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // QWidget::render paints the viewport area, so the comparison covers what is shown on
        // screen.
        View.render(&painter, QPoint(), QRegion(View.viewport()->geometry()));
        return image;
    };
    const QImage plain = render();
    View.SetShowSpecialCharacters(true);
    EXPECT_NE(render(), plain);
    View.SetShowSpecialCharacters(false);
    // Turning the option off must restore exactly the pixels of the first render.
    EXPECT_EQ(render(), plain);
}

TEST_F(EditorTest, PagesEndAtLinesAndAtPageBreaks)
{
    QStringList paragraphs;
    for (int index = 0; index < 30; ++index)
        paragraphs << QStringLiteral("line %1").arg(index);
    Load(paragraphs);
    View.RVData().GetItem(20).ItemOptions.Include(rvioPageBreakBefore);
    const TRVLayout& layout = View.Layout();
    int lineTop = 0;
    int lineHeight = 0;
    ASSERT_TRUE(View.GetItemLine(View.RVData(), 1, lineTop, lineHeight));

    const std::vector<int> tops = PaginateDocument(layout, View.RVData(), lineHeight * 8 + lineHeight / 2);
    EXPECT_EQ(tops, (std::vector<int>{0, 8 * lineHeight, 16 * lineHeight, 20 * lineHeight, 28 * lineHeight}));
}

// A document of several pages and a printer that writes a PDF file.
class PrintTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QStringList paragraphs;
        for (int index = 0; index < 150; ++index)
            paragraphs << QStringLiteral("Printed paragraph %1").arg(index);
        Load(paragraphs);
        ASSERT_TRUE(Folder.isValid());
        Printer.setOutputFormat(QPrinter::PdfFormat);
        // The PDF goes into the test's own temporary folder.
        Printer.setOutputFileName(Folder.filePath(QStringLiteral("out.pdf")));
    }

    // Prints the document; the number of page objects in the file.
    int PrintedPages()
    {
        EXPECT_TRUE(PrintDocument(View.RVData(), View.Style(), Printer));
        QFile pdf(Printer.outputFileName());
        // Matching "/Type /Page" together with its line feed counts page objects and skips the
        // "/Type /Pages" tree node. The result is -1 when the file cannot be opened.
        return pdf.open(QIODevice::ReadOnly) ? int(pdf.readAll().count("/Type /Page\n")) : -1;
    }

    QTemporaryDir Folder;
    QPrinter Printer{QPrinter::HighResolution};
};

TEST_F(PrintTest, PrintsEveryPageToAPrinter)
{
    // One page object per page the document needs at the printer's resolution.
    EXPECT_GE(PrintedPages(), 2);
}

TEST_F(PrintTest, PrintsOnlyThePagesAPrintDialogAskedFor)
{
    Printer.setPrintRange(QPrinter::PageRange);
    Printer.setFromTo(2, 2);
    // With the range set to 2 through 2, only one page object is written, although the document
    // needs at least two.
    EXPECT_EQ(PrintedPages(), 1);
}

} // namespace
