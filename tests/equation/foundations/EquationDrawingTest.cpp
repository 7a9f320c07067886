/*
 * Checks the drawing primitives of TEquationLayoutInfo by painting into a 40 by 40 transparent
 * ARGB image and reading back pixel alpha. PrimitiveImage wraps a QPainter on a fresh image in a
 * layout, runs one drawing lambda and returns the image. PrimitivePaintedRows and
 * PrimitivePaintedColumns reduce the image to the rows or columns holding any non-transparent
 * pixel, and the tests compare those sets with expected ones. DrawingTestManager loads one shared
 * manager on Latin Modern Math for calls that need font metrics, such as arrow heads. Further
 * tests cover rounded-rectangle paths, restoring the painter, system colour lookup and the
 * resolution a draw context takes.
 */
#include "equation/foundations/EquationDrawing.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Side of each test image in pixels. Every shape drawn here lies within 0 to 39.
constexpr int DrawingImageSize = 40;

QImage BlankDrawingImage()
{
    QImage image(DrawingImageSize, DrawingImageSize, QImage::Format_ARGB32);
    // A transparent start means any alpha above zero marks a pixel the primitive touched. The
    // equality checks against a blank image also rely on it.
    image.fill(Qt::transparent);
    return image;
}

// Draws on a fresh image through a layout whose painter starts with AAntialiased.
QImage PrimitiveImage(const std::function<void(const TEquationLayoutInfo&)>& ADraw, bool AAntialiased = false)
{
    QImage image = BlankDrawingImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, AAntialiased);
    // Passing null properties makes the layout run on its defaults.
    ADraw(TEquationLayoutInfo::Create(TDrawContext(&painter), nullptr));
    return image;
}

// Latin Modern Math: an ex is 0.431 em.
TEquationManager& DrawingTestManager()
{
    // Function-local static, so one manager serves the whole test run. The font is loaded only by
    // the first call that finds the manager uninitialised.
    static TEquationManager manager;
    if (!manager.IsInitialized())
        manager.SetFontFile(QString::fromLatin1(eqfonttest::LatinModernMath));
    return manager;
}

std::set<int> PrimitivePaintedRows(const QImage& AImage)
{
    std::set<int> rows;
    // A row counts as painted if any pixel in it has nonzero alpha, however faint.
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) != 0)
                rows.insert(y);
    return rows;
}

std::set<int> PrimitivePaintedColumns(const QImage& AImage)
{
    std::set<int> columns;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) != 0)
                columns.insert(x);
    return columns;
}

} // namespace

TEST(EqFoundationsDrawing, DashedAndDottedRulesCoverTheirRectangleOnly)
{
    // Every style, with and without antialiasing, must paint exactly rows 10 and 11 for a
    // rectangle whose bottom is 12, and columns 10 to 12 for one whose right edge is 13. The right
    // and bottom coordinates are therefore exclusive.
    for (const TMatrixLineStyle style : {mlsDashLine, mlsDotLine, mlsSolidLine}) {
        for (const bool antialiased : {false, true}) {
            const QImage horizontal = PrimitiveImage(
                [style](const TEquationLayoutInfo& AInfo) {
                    AInfo.DrawHorzLine(TRect(0, 10, 20, 12), 0, style);
                },
                antialiased);
            EXPECT_EQ(PrimitivePaintedRows(horizontal), (std::set<int>{10, 11})) << int(style);
            const QImage vertical = PrimitiveImage(
                [style](const TEquationLayoutInfo& AInfo) {
                    AInfo.DrawVertLine(TRect(10, 0, 13, 20), 0, style);
                },
                antialiased);
            EXPECT_EQ(PrimitivePaintedColumns(vertical), (std::set<int>{10, 11, 12})) << int(style);
            // No smoothing: every painted pixel is fully painted.
            for (int x = 0; x < DrawingImageSize; ++x)
                EXPECT_TRUE(qAlpha(horizontal.pixel(x, 10)) == 0 || qAlpha(horizontal.pixel(x, 10)) == 255);
        }
    }
    // With a pen 2 pixels wide, dots are 2 on and 2 off and dashes 6 on and 2 off; the
    // pixels checked lie inside a dot, dash or gap, away from their ends.
    const struct
    {
        TMatrixLineStyle style;
        std::set<int> painted;
        std::set<int> empty;
    } patterns[] = {
        {mlsDotLine, {1, 5, 9, 13}, {3, 7, 11, 15}},
        {mlsDashLine, {1, 3, 5, 9, 11, 13, 17}, {7, 15}},
    };
    // Row 11 is the lower of the rule's two rows. Traced for dots: on at 0–1, off at 2–3, on at
    // 4–5, and so on, which gives the painted and empty columns listed. Dashes are on at 0–5, off
    // at 6–7, on at 8–13, off at 14–15 and on from 16.
    for (const auto& pattern : patterns) {
        const QImage image = PrimitiveImage([&pattern](const TEquationLayoutInfo& AInfo) {
            AInfo.DrawHorzLine(TRect(0, 10, 20, 12), 0, pattern.style);
        });
        for (const int x : pattern.painted)
            EXPECT_EQ(qAlpha(image.pixel(x, 11)), 255) << int(pattern.style) << " x " << x;
        for (const int x : pattern.empty)
            EXPECT_EQ(qAlpha(image.pixel(x, 11)), 0) << int(pattern.style) << " x " << x;
    }
}

TEST(EqFoundationsDrawing, NothingForNoLineOrAnEmptyRectangle)
{
    // Each draw must leave the image untouched. The cases are the no-line style, a rectangle of
    // zero height, one whose bottom is above its top, one of zero width, and DrawLine with
    // mlsNoLine even though its final flag is set, the flag the arrow test uses for a head.
    const std::function<void(const TEquationLayoutInfo&)> draws[] = {
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawHorzLine(TRect(0, 10, 20, 12), 0, mlsNoLine); },
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawHorzLine(TRect(0, 10, 20, 10), 0, mlsDashLine); },
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawHorzLine(TRect(0, 10, 20, 8), 0, mlsSolidLine); },
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawVertLine(TRect(5, 0, 5, 20), 0, mlsDotLine); },
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawVertLine(TRect(5, 0, 8, 20), 0, mlsNoLine); },
        [](const TEquationLayoutInfo& AInfo) {
            AInfo.DrawLine(TFloatPoint::Create(0, 5), TFloatPoint::Create(30, 5), 2, 0, mlsNoLine,
                           MathSizeEx(1, sdEm), DrawingTestManager(), msTextStyle, msNormal, true);
        },
    };
    // Comparing with a whole blank image checks every channel of every pixel, not just alpha.
    for (const auto& draw : draws)
        EXPECT_EQ(PrimitiveImage(draw), BlankDrawingImage());

    // Without a painter nothing is drawn and nothing raises.
    const TEquationLayoutInfo unpainted;
    unpainted.DrawEllipse(TFloatPoint::Create(0, 0), TFloatPoint::Create(9, 9), 1, 0);
    unpainted.FillRectByColor(TRect(0, 0, 9, 9), 0);
}

TEST(EqFoundationsDrawing, ALineOfThicknessZeroIsOnePixelWide)
{
    // Thickness 0 still paints one pixel wide: exactly row 5, the line's y, with antialiasing off.
    const QImage image = PrimitiveImage([](const TEquationLayoutInfo& AInfo) {
        AInfo.DrawLine(TFloatPoint::Create(2, 5), TFloatPoint::Create(30, 5), 0, 0, mlsSolidLine,
                       MathSizeEx(1, sdEm), DrawingTestManager(), msTextStyle, msNormal, false);
    });
    EXPECT_EQ(PrimitivePaintedRows(image), (std::set<int>{5}));
}

TEST(EqFoundationsDrawing, ArrowHeadsAreOpenBarbs)
{
    // 0.7 ex at 25 pt and 96 dpi is 0.7 x 0.431 x 33.3 = 10 pixels: a head 10 pixels long
    // and 7 wide at (30, 20), whose barbs pass near rows 18 and 22 at x = 24 and leave the
    // inside between them and the line empty.
    auto arrowAtSize = [](int AFontsizeDouble) {
        QImage image = BlankDrawingImage();
        QPainter painter(&image);
        TEquationProperties properties;
        // The size is in half points, so 50 is 25 pt and 20 is 10 pt. The arrow head scales with
        // this size, taken from the properties.
        properties.SetFontsizeDouble(AFontsizeDouble);
        TEquationLayoutInfo::Create(TDrawContext(&painter), &properties)
            .DrawLine(TFloatPoint::Create(2, 20), TFloatPoint::Create(30, 20), 1, 0, mlsSolidLine,
                      MathSizeEx(1, sdEm), DrawingTestManager(), msTextStyle, msNormal, true);
        return image;
    };
    const QImage image = arrowAtSize(50);
    // Rows 18 and 22 cross the two barbs. Rows 19 and 21 lie between a barb and the 1-pixel shaft
    // on row 20 and must stay empty, which shows the head is open. At x = 10 the line is still
    // shaft, so row 18 is empty there.
    EXPECT_GT(qAlpha(image.pixel(24, 18)), 0);
    EXPECT_GT(qAlpha(image.pixel(24, 22)), 0);
    EXPECT_EQ(qAlpha(image.pixel(24, 19)), 0);
    EXPECT_EQ(qAlpha(image.pixel(24, 21)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 18)), 0);
    // At 10 pt the head is 4 pixels long and ends before x = 24.
    EXPECT_EQ(qAlpha(arrowAtSize(20).pixel(24, 18)), 0);

    // The space arrow's head is two pen widths long at thickness 2.
    const QImage space = PrimitiveImage(
        [](const TEquationLayoutInfo& AInfo) { AInfo.DrawSpaceArrow(QPoint(2, 20), QPoint(30, 20), 2, 0); });
    // With thickness 2 the head is 4 pixels long and runs from x = 26 to the tip at 30, so x = 29
    // is inside it. x = 20 is back on the shaft, where row 18 is empty.
    EXPECT_GT(qAlpha(space.pixel(29, 18)), 0);
    EXPECT_EQ(qAlpha(space.pixel(20, 18)), 0);
}

TEST(EqFoundationsDrawing, RoundedCornersFitTheBox)
{
    // The expected corner diameter shrinks with the box: 4 for a box 5 wide, 6 for a 30 by 30 box,
    // and 2 when the box is only 3 tall. The second case swaps the points to show that either
    // corner may come first.
    const struct
    {
        TFloatPoint from;
        TFloatPoint to;
        int thickness;
        qreal diameter;
    } cases[] = {
        {{10, 5}, {15, 25}, 2, 4},
        {{15, 25}, {10, 5}, 2, 4},
        {{0, 0}, {30, 30}, 2, 6},
        {{0, 0}, {20, 3}, 2, 2},
    };
    for (const auto& c : cases) {
        // elementAt(0) is the move to the start of the top-left arc, and elementAt(3) is the end
        // of that arc's first cubic segment. The current position back at the start shows the path
        // is closed.
        const QPainterPath path = MathRoundedRectPath(c.from, c.to, c.thickness);
        const qreal left = std::min(c.from.X, c.to.X);
        const qreal top = std::min(c.from.Y, c.to.Y);
        ASSERT_GT(path.elementCount(), 0);
        // The top-left arc runs from the middle of its left side to the middle of its top.
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(left, top + c.diameter / 2)) << c.diameter;
        EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(left + c.diameter / 2, top)) << c.diameter;
        EXPECT_EQ(path.currentPosition(), QPointF(left, top + c.diameter / 2));
    }
    const QImage image = PrimitiveImage([](const TEquationLayoutInfo& AInfo) {
        AInfo.DrawRoundedRect(TFloatPoint::Create(10, 5), TFloatPoint::Create(15, 25), 2, 0);
    });
    // A 2-pixel stroke centred on y = 5 and y = 25, smoothed.
    EXPECT_EQ(*PrimitivePaintedRows(image).begin(), 4);
    EXPECT_EQ(*PrimitivePaintedRows(image).rbegin(), 26);
}

TEST(EqFoundationsDrawing, ThePainterIsGivenBackAsItWasFound)
{
    // The painter gets a 3-pixel red pen, a blue brush and each antialias setting. After four
    // different primitives all of these must be as set, with no transform left behind.
    for (const bool antialiased : {false, true}) {
        QImage image = BlankDrawingImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::blue);
        const TEquationLayoutInfo info = TEquationLayoutInfo::Create(TDrawContext(&painter), nullptr);
        info.DrawEllipse(TFloatPoint::Create(2, 2), TFloatPoint::Create(20, 12), 1, 0);
        info.DrawHorzLine(TRect(0, 20, 30, 22), 0, mlsDotLine);
        info.DrawOpenBox(QPoint(2, 25), QPoint(20, 35), 0, 1, true);
        info.FillRectAlphaByColor(TRect(25, 0, 35, 10), 0x0000FF, 128);
        EXPECT_EQ(painter.testRenderHint(QPainter::Antialiasing), antialiased);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
        EXPECT_EQ(painter.pen().widthF(), 3);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
        EXPECT_TRUE(painter.transform().isIdentity());
        painter.end();
        // end() finishes painting before the pixels are read. The alpha fill passed 0x0000FF and
        // the pixel reads red at alpha 128, because the low byte of a TMathColor is red; the next
        // test shows the same order.
        EXPECT_EQ(image.pixel(30, 5), qRgba(255, 0, 0, 128));
        // The ellipse is not filled.
        EXPECT_EQ(qAlpha(image.pixel(11, 7)), 0);
    }
}

TEST(EqFoundationsDrawing, OnlySystemColoursAreLookedUp)
{
    std::set<int> lookedUp;
    // The resolver records each index it is asked for and answers green, so only a colour that
    // reached it paints green.
    gfx::setSystemColorResolver([&lookedUp](int AIndex) {
        lookedUp.insert(AIndex);
        return qint32(0x00FF00);
    });
    // 0xFF000005 paints the resolver's green and is looked up as index 5. 0x0000FF paints red,
    // since its low byte is red. clMathDefault paints black and clMathNone white, and neither goes
    // through the resolver.
    const struct
    {
        TMathColor color;
        QRgb pixel;
    } cases[] = {
        {qint32(0xFF000005), qRgb(0, 255, 0)},
        {0x0000FF, qRgb(255, 0, 0)},
        {clMathDefault, qRgb(0, 0, 0)},
        {clMathNone, qRgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        const QImage image = PrimitiveImage(
            [&c](const TEquationLayoutInfo& AInfo) { AInfo.FillRectByColor(TRect(0, 0, 4, 4), c.color); });
        EXPECT_EQ(image.pixel(1, 1), c.pixel) << std::hex << c.color;
    }
    // Cleared before the check, so the resolver, which holds a reference to a local set, is not
    // called after this test.
    gfx::setSystemColorResolver({});
    EXPECT_EQ(lookedUp, (std::set<int>{5}));
}

TEST(EqFoundationsDrawing, TheDrawContextTakesTheScreenResolution)
{
    // The context reads the screen resolution when it is built. Setting 144, building, then
    // restoring 96 shows the value is kept from construction and copied into a layout made from
    // the context, while a context built later sees 96 again.
    SetScreenPixelsPerInch(144);
    const TDrawContext context;
    SetScreenPixelsPerInch(96);
    EXPECT_EQ(context.PixelsPerInch, 144);
    EXPECT_EQ(TEquationLayoutInfo::Create(context, nullptr).PixelsPerInch, 144);
    EXPECT_EQ(TDrawContext().PixelsPerInch, 96);
}
