/*
 * Checks how a TQZLink object measures itself in document units for each kind and display:
 * pictures, buttons, videos, QR codes, equations, embedded controls and vector text. The fixture's
 * Add builds an object and lets a case set it up before it joins the document. It then calls
 * UpdateDisplay, so the object is measured under the document's settings, such as its display
 * mode. TellWidth replays the layout's width notice at 96 dpi. QR codes and equations are drawn
 * through hooks set by SetQRCodeRenderer and SetMathEquationFactory, which each test clears again
 * with an empty value. The expected sizes imply 15 document units per pixel, e.g. 100 px gives
 * 1500.
 */
#include "formats/QRCode.h"
#include "gfx/TBitmapGraphic.h"
#include "richtext/model/RVStyle.h"
#include "tests/topic/TestEquation.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZMathEquation.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

// Each test gets a fresh fixture and document; objects added within one test collect in that
// document.
class LinkLayoutTest : public ::testing::Test
{
protected:
    // An object in the document, measured.
    TQZLink& Add(TQZObjectType kind, TQZObjectDisplay look, const QString& lines = QString(),
                 const std::function<void(TQZLink&)>& setUp = {})
    {
        // The setUp callback runs before the object joins the document, so picture files and
        // fields are in place when it is first measured.
        auto object = Object(Document.RVData(), kind, look, lines);
        if (setUp)
            setUp(*object);
        // The reference is taken before the move; moving the unique_ptr does not move the object,
        // so the reference stays valid while the document owns it.
        TQZLink& link = *object;
        Document.RVData().AddItem(std::move(object));
        // Measured only once the object is in the document, so the document's display mode already
        // applies.
        link.UpdateDisplay();
        return link;
    }

    // The graphic is a blank image whose pixel size is all the layout needs.
    static void SetPicture(TQZLink& link, int width, int height, const QString& name = QStringLiteral("PIC"))
    {
        link.SetPictureFile(name, QStringLiteral("picture.png"));
        link.Picture(name)->SetGraphic(
            std::make_unique<TBitmapGraphic>(QImage(width, height, QImage::Format_RGB32)));
    }

    static QString Size(const TQZLink& link)
    {
        return QStringLiteral("%1x%2").arg(link.Width()).arg(link.Height());
    }

    // The layout telling the item its document's width.
    static void TellWidth(TQZLink& link, int docWidth, bool printing = false)
    {
        rv::TRVDocWidthChangeInfo info;
        info.DocWidth = docWidth;
        // A uniform 96 dpi keeps the 15 units per pixel seen in the expected sizes.
        info.ScreenAndDevice = rv::TRVScreenAndDevice::Uniform(96);
        if (printing)
            info.State.Include(rv::rvdwcsPrinting);
        link.OnDocWidthChange(info);
    }

    TQZTopicDocument Document;
};

TEST_F(LinkLayoutTest, EachLookAndKindMeasuresInDocumentUnits)
{
    // Builds a setUp for a 200x100 picture at a given zoom and fixed pixel width, where 0 means no
    // fixed width.
    const auto picture = [](int zoom, int fixedWidth) {
        return [zoom, fixedWidth](TQZLink& link) {
            SetPicture(link, 200, 100);
            link.PictureZoom = zoom;
            link.ImageFixedWidth = fixedWidth;
        };
    };
    // At zoom 50 the 200x100 picture becomes 100x50 px, which is 1500x750. A fixed width of 400 px
    // overrides the zoom and keeps the 2:1 ratio, giving 6000x3000. A picture with no graphic is
    // 480 square (32 px). The video's WIDTH=400 gives 6000 wide.
    const struct
    {
        const char* Case;
        TQZObjectType Kind;
        TQZObjectDisplay Look;
        QString Lines;
        std::function<void(TQZLink&)> SetUp;
        QString Size;
    } cases[] = {
        {"picture at zoom 50", otPicture, odPicture, {}, picture(50, 0), "1500x750"},
        {"picture of fixed width", otPicture, odPicture, {}, picture(50, 400), "6000x3000"},
        {"picture without graphic", otPicture, odPicture, {}, {}, "480x480"},
        {"framed picture",
         otPicture,
         odPicture,
         {},
         [](TQZLink& link) {
             // Width 300 is 10 px × 15 = 150, plus padding 15 + 45, two borders of 30 and two
             // spacings of 15. Height 330 is 150 + 30 + 60 + 60 + 30, because QMargins takes left,
             // top, right, bottom.
             SetPicture(link, 10, 10);
             link.SetPadding(QMargins(15, 30, 45, 60));
             link.ImageBorderStyle = ibsSolid;
             link.ImageBorderWidth = 30;
             link.ImageBorderSpacing = 15;
         },
         "300x330"},
        {"button without text", otTopicLink, odButton, {}, {}, "180x180"},
        {"video without preview", otVideo, odCustomDraw, {}, {}, "9600x5850"},
        {"video with preview", otVideo, odCustomDraw, "WIDTH=400",
         [](TQZLink& link) { SetPicture(link, 320, 180, QStringLiteral("PREVIEW")); }, "6000x2700"},
        {"QR code", otBarcode, odCustomDraw, "CODE=x", {}, "1560x1560"},
        {"QR code that does not fit", otBarcode, odCustomDraw, "CODE=" + QString(8000, u'1'), {}, "900x900"},
        {"equation that does not parse", otMathObject, odCustomDraw, "Expression=\\frac{", {}, "1215x750"},
        {"HTML code", otHtmlCode, odCustomDraw, {}, {}, "1500x240"},
        {"page reference", otPageReferrer, odCustomDraw, {}, {}, "20x12"},
        {"OLE object without its control", otOLE, odCustomDraw, {}, {}, "3000x3000"},
        {"command", otCommand, odCustomDraw, {}, {}, "0x0"},
        {"print command", otPrintCommand, odCustomDraw, {}, {}, "0x300"},
    };
    // Each case adds a new object to the same document and reports its name on failure.
    for (const auto& c : cases)
        EXPECT_EQ(Size(Add(c.Kind, c.Look, c.Lines, c.SetUp)), c.Size) << c.Case;

    // With text a button is 420 high, and only a lower bound is checked for its width, since that
    // follows the text.
    TQZLink& button = Add(otTopicLink, odButton, {}, [](TQZLink& link) { link.Text = "Open"; });
    EXPECT_EQ(button.Height(), 420);
    EXPECT_GT(button.Width(), PixelsToRVUnits(16));
    TQZLink& captioned = Add(otPicture, odPicture, {}, [](TQZLink& link) {
        SetPicture(link, 200, 100);
        link.Text = "A caption";
    });
    EXPECT_GT(captioned.CaptionHeight(), 0);
    // The caption adds its own height under the 100-px picture (1500) at the default zoom.
    EXPECT_EQ(captioned.Height(), 1500 + captioned.CaptionHeight());
}

TEST_F(LinkLayoutTest, PrintModesHideWhatOnlyTheEditorShows)
{
    // In print mode HTML code, comments and print commands take no space, and an anchor has no
    // width.
    Document.DisplayMode = dmPrint;
    for (TQZObjectType kind : {otHtmlCode, otComment, otPrintCommand})
        EXPECT_EQ(Size(Add(kind, odCustomDraw)), "0x0") << int(kind);
    EXPECT_EQ(Add(otAnchor, odCustomDraw).Width(), 0);
    // In edit mode anchors and comments show as 240 wide (16 px), and the anchor also has a
    // descent.
    Document.DisplayMode = dmEdit;
    TQZLink& anchor = Add(otAnchor, odCustomDraw);
    EXPECT_EQ(anchor.Width(), 240);
    EXPECT_GT(anchor.Descent(), 0);
    EXPECT_EQ(Add(otComment, odCustomDraw).Width(), 240);
}

TEST_F(LinkLayoutTest, QRCodesAreMeasuredByTheirPicture)
{
    TQRCode asked;
    // The fake renderer records the request and returns a square of two margins plus 21 modules,
    // so the measured size shows what the object asked for.
    SetQRCodeRenderer([&asked](const TQRCode& code) {
        asked = code;
        return QImage(2 * code.marginPixels + 21 * code.moduleWidth,
                      2 * code.marginPixels + 21 * code.moduleWidth, QImage::Format_RGB32);
    });
    TQZLink& code = Add(otBarcode, odCustomDraw, "CODE=a\tb\r\nSIZE=2\r\nCOLOR=255");
    // Cleared so later tests use the default renderer.
    SetQRCodeRenderer({});
    // The tab in CODE reaches the renderer as CRLF.
    EXPECT_EQ(asked.code, "a\r\nb");
    EXPECT_EQ(asked.marginPixels, 10);
    EXPECT_EQ(asked.barColor, 255);
    // Margin 10 and SIZE=2 give 2×10 + 21×2 = 62 px, which is 930 units.
    EXPECT_EQ(Size(code), "930x930");
    ASSERT_NE(code.CurrentPicture(), nullptr);
    EXPECT_EQ(code.CurrentPicture()->Width(), 62);
}

TEST_F(LinkLayoutTest, FlexiblePicturesFollowTheDocumentWidth)
{
    TQZLink& half = Add(otPicture, odPicture, {}, [](TQZLink& link) {
        SetPicture(link, 200, 100);
        link.FlexWidth = 50;
    });
    // At width 1000 the zoom stays 100, although half the width would be 500 px.
    TellWidth(half, 1000);
    EXPECT_EQ(half.PictureZoom, 100);
    // At width 300, half is 150 px of a 200-px picture, so zoom 75 and width 150 × 15 = 2250.
    TellWidth(half, 300);
    EXPECT_EQ(half.PictureZoom, 75);
    EXPECT_EQ(half.Width(), 2250);

    TQZLink& full = Add(otPicture, odPicture, {}, [](TQZLink& link) {
        SetPicture(link, 200, 100);
        link.FlexWidth = 100;
    });
    // A flex width of 100 enlarges: 400 px over 200 px is zoom 200.
    TellWidth(full, 400);
    EXPECT_EQ(full.PictureZoom, 200);

    // Printed pictures shrink to the width of the page.
    TQZLink& wide = Add(otPicture, odPicture, {}, [](TQZLink& link) { SetPicture(link, 800, 100); });
    // Printing an 800-px picture on a 400-px page gives zoom 50 and width 400 px = 6000.
    TellWidth(wide, 400, true);
    EXPECT_EQ(wide.PictureZoom, 50);
    EXPECT_EQ(wide.Width(), 6000);
}

TEST_F(LinkLayoutTest, BlockObjectsTakeTheWidthOnceAndKeepItWhenMeasuredAgain)
{
    // As a block (INLINE=0) the list takes the document width, 500 px = 7500, and keeps it through
    // repeated UpdateDisplay calls.
    TQZLink& list = Add(otLinklist, odCustomDraw, "INLINE=0");
    TellWidth(list, 500);
    EXPECT_EQ(list.Width(), 7500);
    list.UpdateDisplay();
    list.UpdateDisplay();
    EXPECT_EQ(list.Width(), 7500);
    // Inline, the list keeps its own 200-px (3000) width.
    EXPECT_EQ(Add(otLinklist, odCustomDraw, "INLINE=1").Width(), 3000);
}

TEST_F(LinkLayoutTest, ResizingSetsTheZoomAndKeepsTheAspectRatio)
{
    // 150x100 px with 15 units of padding left and right, 30 in total.
    TQZLink& picture = Add(otPicture, odPicture, {}, [](TQZLink& link) {
        SetPicture(link, 150, 100);
        link.SetPadding(QMargins(15, 0, 15, 0));
    });
    ASSERT_TRUE(picture.IsResizable());
    // The width set includes the 30 padding units; 300 px over 150 px is zoom 200.
    EXPECT_TRUE(picture.SetExtraIntProperty(rv::rvepImageWidth, PixelsToRVUnits(300) + 30));
    EXPECT_EQ(picture.PictureZoom, 200);
    int width = 0;
    EXPECT_TRUE(picture.GetExtraIntProperty(rv::rvepImageWidth, width));
    EXPECT_EQ(width, PixelsToRVUnits(300) + 30);

    // Height has no padding here; 50 px over 100 px is zoom 50.
    EXPECT_TRUE(picture.SetExtraIntProperty(rv::rvepImageHeight, PixelsToRVUnits(50)));
    EXPECT_EQ(picture.PictureZoom, 50);
    // 600 px without the padding leaves zoom at 50; with the padding added, 600 over 150 gives
    // 400.
    picture.SetExtraIntProperty(rv::rvepImageWidth, PixelsToRVUnits(600));
    EXPECT_EQ(picture.PictureZoom, 50);
    picture.SetExtraIntProperty(rv::rvepImageWidth, PixelsToRVUnits(600) + 30);
    EXPECT_EQ(picture.PictureZoom, 400);

    TQZLink& anchor = Add(otAnchor, odCustomDraw);
    // Anchors are not resizable, so the width is refused.
    EXPECT_FALSE(anchor.SetExtraIntProperty(rv::rvepImageWidth, 600));
}

TEST_F(LinkLayoutTest, ResizedQRCodesTakeTheModuleSizeOfTheWidth)
{
    // Pixel widths are built as two margins plus 39 modules. The first two rows give SIZE 7 with
    // the default margin of 10 or MARGIN=5. In the last two, 30 px gives SIZE 1 and 5000 px gives
    // 50.
    const struct
    {
        QString Lines;
        int Pixels;
        QString Size;
    } cases[] = {
        {"CODE=x", 2 * 10 + 39 * 7, "7"},
        {"CODE=x\r\nMARGIN=5", 2 * 5 + 39 * 7, "7"},
        {"CODE=x", 30, "1"},
        {"CODE=x", 5000, "50"},
    };
    for (const auto& c : cases) {
        TQZLink& code = Add(otBarcode, odCustomDraw, c.Lines);
        EXPECT_TRUE(code.SetExtraIntProperty(rv::rvepImageWidth, PixelsToRVUnits(c.Pixels)));
        EXPECT_EQ(code.DataValue(QStringLiteral("SIZE")), c.Size) << c.Pixels;
    }
}

TEST_F(LinkLayoutTest, EquationLayoutsAreKeptUntilASettingChanges)
{
    int layouts = 0;
    // 40 × (30 + 10) pixels at 96 dpi.
    SetMathEquationFactory([&layouts] {
        return std::make_unique<TFixedEquation>(TQZMathLayout{30, 10, 40, 0}, &layouts);
    });
    // 40 px wide and 30 + 10 px high, which is 600x600 units.
    TQZLink& equation = Add(otMathObject, odCustomDraw, "Expression=x");
    EXPECT_EQ(Size(equation), "600x600");
    // At the 96 dpi already used by Add, the layout is reused, so the count stays 1.
    EXPECT_EQ(equation.GetWidth(&Document.Style(), 96), 40);
    EXPECT_EQ(layouts, 1);
    // At 192 dpi a new layout is made, and the 40-px height doubles to 80.
    EXPECT_EQ(equation.GetHeight(&Document.Style(), 192), 80);
    EXPECT_EQ(layouts, 2);
    // A font change forces a new layout even at the same 192 dpi.
    equation.SetMathFontName(QStringLiteral("Latin Modern Math"));
    equation.GetWidth(&Document.Style(), 192);
    EXPECT_EQ(layouts, 3);
    // mathForceUpdate lays out again unconditionally.
    equation.mathForceUpdate();
    EXPECT_EQ(layouts, 4);
    // Cleared so later tests use the default equation factory.
    SetMathEquationFactory({});
}

// A control with a fixed 100x60 face painted blue and a 300-px document drawn red; it records the
// client width it is given.
class TFakeSnippet : public IQZLinkControl
{
public:
    QSize Size() const override { return {100, 60}; }
    void PaintTo(QPainter& Painter) override { Painter.fillRect(QRect(0, 0, 100, 60), Qt::blue); }
    void SetClientWidth(int Width) override { ClientWidth = Width; }
    int DocumentHeight() override { return 300; }
    void DrawDocument(QPainter& Painter, const QRect& Rect) override { Painter.fillRect(Rect, Qt::red); }
    void UpdateDPI(int) override {}
    int ClientWidth = 0;
};

TEST_F(LinkLayoutTest, EmbeddedTopicsAndOLEObjectsMeasureTheirControls)
{
    // As a block, the embedded topic takes the 400-px width and the control's 300-px document
    // height, giving 6000x4500, with a 400-px picture.
    TQZLink& snippet = Add(otEmbeddedTopic, odCustomDraw, "T=s",
                           [](TQZLink& link) { link.Control = std::make_unique<TFakeSnippet>(); });
    TellWidth(snippet, 400);
    EXPECT_EQ(static_cast<TFakeSnippet&>(*snippet.Control).ClientWidth, 400);
    EXPECT_EQ(Size(snippet), "6000x4500");
    ASSERT_NE(snippet.CurrentPicture(), nullptr);
    EXPECT_EQ(snippet.CurrentPicture()->Width(), 400);

    // Inline, the embedded topic measures 200x20 px rather than the control's document.
    TQZLink& inlined = Add(otEmbeddedTopic, odCustomDraw, "INLINE=1",
                           [](TQZLink& link) { link.Control = std::make_unique<TFakeSnippet>(); });
    EXPECT_EQ(Size(inlined), "3000x300");

    // An OLE object takes the control's Size, 100x60 px = 1500x900, and its picture is the blue
    // face from PaintTo.
    TQZLink& ole =
        Add(otOLE, odCustomDraw, {}, [](TQZLink& link) { link.Control = std::make_unique<TFakeSnippet>(); });
    EXPECT_EQ(Size(ole), "1500x900");
    const auto* shown = dynamic_cast<const TBitmapGraphic*>(ole.CurrentPicture()->Graphic());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Image().pixelColor(50, 30), QColor(Qt::blue));
}

TEST_F(LinkLayoutTest, VectorTextKeepsItsPathAndDrawingSettings)
{
    // Makes text style 0 bold before the vector text is built from it.
    Document.Style().TextStyles()[0].Style.Include(rv::fsBold);
    // STROKE=1 gives an outline without fill, two thick, and the path and source dpi are stored as
    // data values.
    TQZLink& text = Add(otSVGPath, odCustomDraw, "STROKE=1", [](TQZLink& link) { link.Text = "Path"; });
    EXPECT_GT(text.Width(), 0);
    EXPECT_GT(text.Descent(), 0);
    EXPECT_TRUE(text.DataValue(QStringLiteral("PATH")).startsWith(QLatin1String("M ")));
    EXPECT_EQ(text.DataValue(QStringLiteral("SOURCEDPI")), "386");
    ASSERT_NE(text.SVGPath(), nullptr);
    EXPECT_TRUE(text.SVGPath()->Outline);
    EXPECT_FALSE(text.SVGPath()->Fill);
    EXPECT_EQ(text.SVGPath()->OutlineThickness, 2);
    EXPECT_FALSE(text.SVGPath()->Path.isEmpty());

    // Without text the object is square.
    TQZLink& empty = Add(otSVGPath, odCustomDraw);
    EXPECT_EQ(empty.Width(), empty.Height());
}

} // namespace
