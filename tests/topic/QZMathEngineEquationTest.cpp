/*
 * Tests an equation object that parses single-line LaTeX, keeps font properties and renders
 * through a math engine to a painter, to SVG or to a path. Each test fills the equation with
 * FromLatexSingleline before setting properties. The colour test installs its own system colour
 * resolver and restores the default before asserting, so later tests see normal colours.
 */
#include "topic/QZMathEngineEquation.h"
#include "gfx/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Whether some pixel has exactly that colour.
bool HasInkOf(const QImage& image, QRgb colour)
{
    // Scans every pixel row by row; the 0xFFFFFF mask drops the alpha byte, so only the RGB part
    // is compared.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

TEST(QZMathEngineEquationTest, PropertiesGoToTheEngineAndReadBackAsGiven)
{
    TQZMathEngineEquation equation;
    QString error;
    int position = 0;
    equation.FromLatexSingleline(QStringLiteral("x^2"), error, position);
    // A font name that does not exist must still read back unchanged rather than as a fallback
    // font.
    equation.SetProperties({QStringLiteral("No Such Font"), 30, rv::clWindowText});
    const TQZEquationProperties properties = equation.Properties();
    EXPECT_EQ(properties.Fontname, "No Such Font");
    EXPECT_EQ(properties.FontsizeDouble, 30);
    EXPECT_EQ(properties.TextColor, rv::clWindowText);

    TQZMathEngineEquation copy;
    // Assign must carry over both the LaTeX text and the properties.
    copy.Assign(equation);
    EXPECT_EQ(copy.Text(), "x^2");
    EXPECT_EQ(copy.Properties().FontsizeDouble, 30);
    EXPECT_EQ(copy.Properties().TextColor, rv::clWindowText);
}

TEST(QZMathEngineEquationTest, SystemColoursAreDrawnAsTheDesktopHasThem)
{
    // Window text resolves to 0x0000FF and everything else to white; the expectations below show
    // this value is read with red in the low byte, giving red ink and an SVG fill of red.
    gfx::setSystemColorResolver(
        [](int index) { return index == gfx::COLOR_WINDOWTEXT ? 0x0000FF : 0xFFFFFF; });
    TQZMathEngineEquation equation;
    QString error;
    int position = 0;
    equation.FromLatexSingleline(QStringLiteral("\\rule{2em}{1em}"), error, position);
    equation.SetProperties({QStringLiteral("Cambria Math"), 22, rv::clWindowText});
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // \rule draws a solid box, so some pixel must carry the resolved colour.
        equation.Draw(&painter, 5, 30, 96);
    }
    gfx::setSystemColorResolver({});
    EXPECT_TRUE(HasInkOf(canvas, qRgb(255, 0, 0)));
    EXPECT_TRUE(equation.AsSVG(false, true, 1, 96, 0).contains(QStringLiteral("fill=\"red\"")));
}

TEST(QZMathEngineEquationTest, AWrongTextLeavesAnEquationWithoutContentInvalidAndEmpty)
{
    TQZMathEngineEquation equation;
    QString error;
    int position = 0;
    // \frac needs two arguments, so this text fails to parse; the equation must then be invalid,
    // keep no text, and give zero width, empty SVG and an empty path.
    equation.FromLatexSingleline(QStringLiteral("\\frac{a}"), error, position);
    EXPECT_FALSE(equation.IsValid());
    EXPECT_EQ(equation.Text(), QString());
    QImage canvas(10, 10, QImage::Format_RGB32);
    QPainter painter(&canvas);
    equation.PrepareDraw(&painter, 96);
    EXPECT_EQ(equation.Layout().Width, 0);
    EXPECT_EQ(equation.AsSVG(false, true, 1, 96, 0), QString());
    EXPECT_TRUE(equation.AsPath(0, 200, 96).isEmpty());
}

} // namespace
