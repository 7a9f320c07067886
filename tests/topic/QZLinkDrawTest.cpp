/*
 * Tests how topic link objects draw, print and export. Each test builds links in the fixture's
 * fresh TQZTopicDocument through Add or AddPicture, then paints them onto a white QImage, onto a
 * TRecordingPaintDevice whose recorded lines are compared as strings, or into a PDF that Poppler
 * renders back. The paint context built by Context points at the last item added, so a test
 * normally paints the link it has just created. Other tests call the link's plain-text, HTML and
 * RTF forms, its link-list description and TQZLinkDrawer's size caption directly.
 */
#include "gfx/RecordingPaintDevice.h"
#include "gfx/SystemColors.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"
#include "richtext/render/RVDocumentPages.h"
#include "richtext/render/RVPaintContext.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZLinkDrawer.h"
#include "topic/QZPDFPictureSink.h"
#include "topic/QZRVHotspot.h"
#include "topic/QZTopicDocument.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

using namespace topictest;

namespace {

// Left half black, right half white.
QImage HalfBlack(int width, int height)
{
    // RGB32 has no alpha, so the image is fully opaque; with an odd width the black half is the
    // narrower one, since width / 2 rounds down.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::black);
    return image;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps JPEG artefacts small; the tests still sample pixels well away from the
    // black/white edge at x = width / 2.
    image.save(&buffer, format, 100);
    return bytes;
}

class LinkDrawTest : public ::testing::Test
{
protected:
    // Builds the object from kind, look and the optional property lines, appends it inline to the
    // document and casts the returned item to TQZLink, so callers must only pass kinds that make a
    // link.
    TQZLink& Add(TQZObjectType kind, TQZObjectDisplay look, const QString& lines = QString())
    {
        TQZLink& link =
            static_cast<TQZLink&>(AddInline(Document.RVData(), Object(Document.RVData(), kind, look, lines)));
        return link;
    }

    TQZLink& AddPicture(const QByteArray& fileBytes, const QString& file)
    {
        // The picture slot is named and given its file before bytes are loaded into it, and
        // UpdateDisplay runs last, once the picture holds data.
        TQZLink& link = Add(otPicture, odPicture);
        link.SetPictureFile(QStringLiteral("PIC"), file);
        link.Picture(QStringLiteral("PIC"))->LoadFromFileData(file, fileBytes);
        link.UpdateDisplay();
        return link;
    }

    rv::TRVPaintContext Context(bool selected = false) const
    {
        rv::TRVPaintContext context;
        context.Data = &Document.RVData();
        // ItemNo is the last item, so the context describes whichever link was added most
        // recently; screen and device both run at 96 dpi unless a test overrides them.
        context.ItemNo = Document.RVData().ItemCount() - 1;
        context.Style = &Document.Style();
        context.Selected = selected;
        context.PixelsPerInch = 96;
        context.ScreenAndDevice = rv::TRVScreenAndDevice::Uniform(96);
        return context;
    }

    QImage PaintOnWhite(const TQZLink& link, bool selected = false)
    {
        // The 60 × 50 canvas is larger than the 40 × 30 test pictures, so pixels outside the
        // picture stay white.
        QImage canvas(60, 50, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        link.Paint(painter, QRect(0, 0, 60, 50), Context(selected));
        return canvas;
    }

    QStringList Log(const TQZLink& link, bool printing = false,
                    rv::TRVMetafileCommentSink* comments = nullptr)
    {
        // The recording device turns drawing calls into text lines such as RECT, TEXT and IMAGE,
        // so tests can check output as strings.
        TRecordingPaintDevice device(QSize(1000, 1000), 96);
        rv::TRVPaintContext context = Context();
        context.Comments = comments;
        {
            // The painter lives in its own block so it is destroyed, ending painting on the
            // device, before the recorded lines are read.
            QPainter painter(&device);
            if (printing)
                link.Print(painter, QRect(0, 0, 1000, 1000), context);
            else
                link.Paint(painter, QRect(0, 0, 1000, 1000), context);
        }
        return device.Lines();
    }

    TQZTopicDocument Document;
};

// For JPEG a selected picture's white half comes out in the highlight colour and its black half
// white, while for PNG the two halves simply swap; (30,10) lies in the picture's white right half
// and (5,10) in its black left half.
TEST_F(LinkDrawTest, SelectedPicturesTintOrInvertWhatTheyCover)
{
    const QColor highlight = gfx::systemQColor(gfx::COLOR_HIGHLIGHT);
    const QImage jpeg =
        PaintOnWhite(AddPicture(Encoded(HalfBlack(40, 30), "JPEG"), QStringLiteral("a.jpg")), true);
    EXPECT_EQ(jpeg.pixelColor(30, 10), highlight);
    EXPECT_EQ(jpeg.pixelColor(5, 10), QColor(Qt::white));

    const QImage png =
        PaintOnWhite(AddPicture(Encoded(HalfBlack(40, 30), "PNG"), QStringLiteral("a.png")), true);
    EXPECT_EQ(png.pixelColor(30, 10), QColor(Qt::black));
    EXPECT_EQ(png.pixelColor(5, 10), QColor(Qt::white));
}

TEST_F(LinkDrawTest, AnInvalidLinkGetsARedFrameThreePixelsWide)
{
    TQZLink& link = AddPicture(Encoded(HalfBlack(40, 30), "PNG"), QStringLiteral("a.png"));
    link.SetIsValidLink(false);
    const QImage canvas = PaintOnWhite(link);
    // Columns 0 to 2 at mid-height are red and column 3 is not, so the frame is exactly three
    // pixels wide; (39,29) is the bottom-right corner of the 40 × 30 picture.
    for (int x : {0, 1, 2})
        EXPECT_EQ(canvas.pixelColor(x, 15), QColor(Qt::red)) << x;
    EXPECT_NE(canvas.pixelColor(3, 15), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(39, 29), QColor(Qt::red));
}

// The document painter draws one object after another without saving the painter.
TEST_F(LinkDrawTest, PaintingLeavesThePainterAsItFoundIt)
{
    // The dressed link combines a dashed rounded border, 150% zoom, a caption and an invalid
    // hotspot, and the button adds text drawing, so each drawing path gets the same state checks
    // in both selection states.
    const QByteArray png = Encoded(HalfBlack(120, 80), "PNG");
    TQZLink& plain = AddPicture(png, QStringLiteral("a.png"));
    TQZLink& dressed = AddPicture(png, QStringLiteral("b.png"));
    dressed.ImageBorderStyle = ibsDashed;
    dressed.ImageBorderWidth = 2;
    dressed.ImageBorderRadius = 8;
    dressed.PictureZoom = 150;
    dressed.Text = QStringLiteral("A caption below the picture");
    dressed.Hotspots = std::make_unique<TQZRVHotspotList>();
    dressed.Hotspots->push_back(std::make_unique<TQZRVHotspot>());
    dressed.Hotspots->back()->Width = 20;
    dressed.Hotspots->back()->Height = 10;
    dressed.Hotspots->back()->IsValidHotspot = false;
    dressed.UpdateDisplay();
    TQZLink& button = Add(otTopicLink, odButton);
    button.Text = QStringLiteral("Open");
    button.UpdateDisplay();

    const QPen pen(Qt::green, 3);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    const QFont font(QStringLiteral("Serif"), 17);
    // The clip is smaller than the 190-pixel paint rectangle, so a link that replaces or widens
    // the clip without restoring it fails the clipRegion check.
    const QRect clip(5, 5, 180, 150);
    for (const TQZLink* link : {&plain, &dressed, &button})
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << link->ObjectDisplay() << " selected " << selected);
            QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&canvas);
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.setFont(font);
            painter.setClipRect(clip);
            // Render hints are captured rather than hard-coded, so only a change made by Paint is
            // detected.
            const QPainter::RenderHints hints = painter.renderHints();
            link->Paint(painter, QRect(0, 0, 190, 190), Context(selected));
            EXPECT_EQ(painter.pen(), pen);
            EXPECT_EQ(painter.brush(), brush);
            EXPECT_EQ(painter.font(), font);
            EXPECT_EQ(painter.clipRegion(), QRegion(clip));
            EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
            EXPECT_EQ(painter.renderHints(), hints);
            EXPECT_EQ(painter.opacity(), 1.0);
        }
}

TEST_F(LinkDrawTest, DrawingForPrintLeavesTheItemsTransparentBitmapAsItIs)
{
    QImage transparent(20, 20, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    TQZLink& link = Add(otPicture, odPicture);
    link.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("t.bmp"));
    link.Picture(QStringLiteral("PIC"))->SetGraphic(std::make_unique<TBitmapGraphic>(transparent));
    link.UpdateDisplay();
    Document.DisplayMode = dmPrint;
    // The recorded lines are ignored; what matters is that the item's own bitmap still has its
    // alpha channel and fully transparent pixels after printing.
    Log(link, true);
    const auto* graphic = static_cast<const TBitmapGraphic*>(link.CurrentPicture()->Graphic());
    EXPECT_TRUE(graphic->Image().hasAlphaChannel());
    EXPECT_EQ(graphic->Image().pixelColor(5, 5).alpha(), 0);
}

TEST_F(LinkDrawTest, PrintedHeightsFollowTheVerticalResolution)
{
    TQZLink& link = AddPicture(Encoded(HalfBlack(40, 30), "PNG"), QStringLiteral("a.png"));
    Document.DisplayMode = dmPrint;
    TRecordingPaintDevice device(QSize(1000, 1000), 600);
    rv::TRVPaintContext context = Context();
    context.PixelsPerInch = 600;
    // The last two values differ, so width and height scale differently: 40 pixels × 600 / 96 is
    // 250 across and 30 pixels × 300 / 96 is about 94 down, which the expected line reflects; a
    // height scaled by 600 / 96 would be near 188.
    context.ScreenAndDevice = {96, 96, 600, 300};
    {
        QPainter painter(&device);
        link.Print(painter, QRect(0, 0, 1000, 1000), context);
    }
    EXPECT_EQ(device.Lines(), QStringList{QStringLiteral("IMAGE 1 1 249 93 source=40x30")});
}

TEST_F(LinkDrawTest, AMissingVideoShowsItsTextUnlessThePlayButtonIsOff)
{
    TQZLink& shown = Add(otVideo, odCustomDraw, QStringLiteral("MOVIE=x.mp4\r\nPLAYBUTTON=1"));
    shown.SetIsValidLink(false);
    shown.UpdateDisplay();
    // With the play button on, the missing file is reported as exactly one text line naming the
    // file.
    EXPECT_TRUE(Log(shown).filter(QStringLiteral("Video file \"x.mp4\" not found!")).size() == 1);

    TQZLink& quiet = Add(otVideo, odCustomDraw, QStringLiteral("MOVIE=x.mp4\r\nPLAYBUTTON=0"));
    quiet.SetIsValidLink(false);
    quiet.UpdateDisplay();
    const QStringList lines = Log(quiet);
    // With the play button off, the log starts with a rectangle at the origin and contains neither
    // text nor image lines.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("RECT 0 0"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("TEXT")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("IMAGE")).isEmpty());
}

TEST_F(LinkDrawTest, ZoomedPicturesShowTheirSizeUnlessTheyHaveNone)
{
    TRecordingPaintDevice device(QSize(1000, 1000), 96);
    {
        QPainter painter(&device);
        // 800 × 400 shown in 400 × 200 is 50%, which the caption states; the zero-width source and
        // the 20 × 20 source in a 30 × 30 box must draw no text, since only one TEXT line is
        // expected.
        TQZLinkDrawer::DrawPictureSizeInfo(painter, 800, 400, 96, 0, QRect(0, 0, 400, 200));
        TQZLinkDrawer::DrawPictureSizeInfo(painter, 0, 400, 96, 0, QRect(0, 0, 400, 200));
        TQZLinkDrawer::DrawPictureSizeInfo(painter, 20, 20, 96, 0, QRect(0, 0, 30, 30));
    }
    const QStringList texts = device.Lines().filter(QStringLiteral("TEXT"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"800 x 400 px (displayed at 400 x 200 = 50%)\"")));
}

TEST_F(LinkDrawTest, LinkListTexts)
{
    const struct
    {
        const char* data;
        const char* text;
    } cases[] = {
        {"TYPE=1", "Link list to\r\nchild topics in this chapter, 1 levels"},
        {"TYPE=0\r\nINLINE=1\r\nEXCLUDESELF=1",
         "Link list to sibling topics in this chapter, excluding this topic"},
        {"TYPE=3\r\nDATEFORMAT=2", "Link list to (changed date added)\r\ntopics changed within last 14 days"},
        {"TYPE=2\r\nINLINE=1", "Link list to anchors in this topic"},
        {"TYPE=9\r\nINLINE=1", "Link list to "},
    };
    // Among these cases the ones without INLINE=1 expect a line break after "Link list to", the
    // inline ones a single line, and the last case expects only that prefix.
    for (const auto& entry : cases) {
        TQZLink& link = Add(otLinklist, odCustomDraw, QString::fromUtf8(entry.data));
        EXPECT_EQ(link.GetLinklistText(), QString::fromUtf8(entry.text)) << entry.data;
    }
}

TEST_F(LinkDrawTest, TextFormsNameObjectsAndKeepEveryCharacter)
{
    TQZLink& picture = AddPicture(Encoded(HalfBlack(4, 4), "PNG"), QStringLiteral("a.png"));
    // The plain-text form names the object kind and file in brackets; with the second flag set a
    // picture yields nothing, and an anchor yields nothing even when it has text.
    EXPECT_EQ(picture.AsText(80, false), QStringLiteral("[PICTURE a.png]"));
    EXPECT_EQ(picture.AsText(80, true), QString());
    EXPECT_EQ(Add(otVideo, odCustomDraw, QStringLiteral("MOVIE=x.mp4")).AsText(80, false),
              QStringLiteral("[VIDEO x.mp4]"));
    EXPECT_EQ(Add(otBarcode, odCustomDraw).AsText(80, false), QStringLiteral("[OBJECT]"));
    TQZLink& anchor = Add(otAnchor, odCustomDraw);
    anchor.Text = QStringLiteral("a");
    EXPECT_EQ(anchor.AsText(80, false), QString());

    TQZLink& button = Add(otTopicLink, odButton);
    button.Text = QStringLiteral("Grüße <€> 日本");
    rv::TRVHTMLSaveContext html;
    rv::TRVRTFSaveContext rtf;
    EXPECT_EQ(button.AsHTML(html), QStringLiteral("Grüße &lt;€&gt; 日本"));
    EXPECT_EQ(button.AsRTF(rtf), QByteArray("Gr\\u252?\\u223?e <\\u8364?> \\u26085?\\u26412?"));
}

TEST_F(LinkDrawTest, PDFOutputKeepsThePNGThatTheItemLeftToTheWriter)
{
    // The sink is passed to the page renderer so pictures can reach the PDF writer through it; the
    // test then checks that the picture's black area shows up in the rendered page.
    Document.DisplayMode = dmPrintPDF;
    AddPicture(Encoded(HalfBlack(40, 30), "PNG"), QStringLiteral("a.png"));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("out.pdf"));
    {
        QPdfWriter writer(file);
        writer.setResolution(96);
        TQZPDFPictureSink sink(writer);
        ASSERT_TRUE(rv::RenderDocumentPages(Document.RVData(), Document.Style(), writer, 1, 0, &sink));
    }
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
    ASSERT_TRUE(pdf);
    std::unique_ptr<Poppler::Page> page = pdf->page(0);
    const QImage rendered = page->renderToImage(96, 96);
    // A pixel counts as dark below gray level 64; rendering at the writer's 96 dpi keeps the black
    // area near its size in pixels, and the bound of 300 is half of that area.
    int dark = 0;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            dark += qGray(rendered.pixel(x, y)) < 64;
    // The picture's black half is 20 × 30 pixels.
    EXPECT_GT(dark, 300);
}

} // namespace
