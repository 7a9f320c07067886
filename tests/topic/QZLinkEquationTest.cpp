/*
 * Tests for math-equation link objects. Each test creates one through Object in a fresh
 * TQZTopicDocument, then checks how its string setters feed the equation engine, how it sizes
 * itself in twips and hangs a descent below the baseline, how it converts to outline paths, and
 * whether its SVG renders alike in Qt and rsvg-convert. Malformed expressions are checked
 * alongside valid ones: they keep the previous formula, size to a fixed box, have no descent and
 * produce no path. Tests that need an external tool or particular fonts skip themselves when those
 * are absent.
 */
#include "equation/foundations/MathFontLookup.h"
#include "gfx/TPicture.h"
#include "gfx/TQZSVGImageFile.h"
#include "richtext/model/RVStyle.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/QZMathEquation.h"
#include "topic/QZTopicDocument.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace topictest;

namespace {

// The box of the pixels that are at least half covered.
QRect InkBox(const QImage& image)
{
    // A default QRect is empty, so an image with no pixel at alpha 128 or more yields an empty
    // box; converting to ARGB32 first makes qAlpha meaningful for any input format.
    QRect box;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) >= 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(QZLinkEquationTest, TheEngineIsSetUpFromTheData)
{
    TQZTopicDocument document;
    document.Style().TextStyles()[0].Size = 12;
    auto equation = Object(document.RVData(), otMathObject, odCustomDraw, QStringLiteral("Expression=x^2"));
    IQZMathEquation* math = equation->mathEquation();
    EXPECT_EQ(math->Text(), "x^2");
    EXPECT_TRUE(math->IsValid());
    EXPECT_EQ(math->Properties().FontsizeDouble, 24);
    EXPECT_FALSE(math->DisplayInline());
    EXPECT_TRUE(math->AsSVG(false, true, 1, 768, 0).startsWith(QStringLiteral("<svg")));

    // Setters take strings as property lines would carry them; the unknown font name is stored as
    // given, and the width stays positive after a forced update.
    equation->SetMathFontSize(QStringLiteral("30"));
    equation->SetMathDisplayInline(QStringLiteral("1"));
    equation->SetMathExpression(QStringLiteral("y"));
    equation->SetMathFontName(QStringLiteral("No Such Font"));
    EXPECT_EQ(equation->mathEquation()->Properties().FontsizeDouble, 30);
    EXPECT_TRUE(math->DisplayInline());
    EXPECT_EQ(math->Text(), "y");
    equation->mathForceUpdate();
    EXPECT_GT(equation->Width(), 0);
    EXPECT_EQ(equation->mathFontName(), "No Such Font");

    // A malformed fraction does not replace the formula: after the forced update the engine still
    // holds y.
    equation->SetMathExpression(QStringLiteral("\\frac{a}"));
    equation->mathForceUpdate();
    EXPECT_EQ(equation->mathEquation()->Text(), "y") << "a wrong text keeps the formula before it";
}

TEST(QZLinkEquationTest, AnEquationHangsItsDepthBelowTheTextBaselineAtAnyResolution)
{
    TQZTopicDocument document;
    auto equation = Object(document.RVData(), otMathObject, odCustomDraw, QStringLiteral("Expression=y_1"));
    equation->UpdateDisplay();
    const int twipsHigh = equation->Height();
    EXPECT_GT(equation->GetDescent(&document.Style(), 96), 0);
    EXPECT_LT(equation->GetDescent(&document.Style(), 96), equation->GetHeight(&document.Style(), 96));

    auto wrong =
        Object(document.RVData(), otMathObject, odCustomDraw, QStringLiteral("Expression=\\frac{a}"));
    // Raising the document resolution to 144 dpi must leave the valid equation's height, kept in
    // twips, within 30 twips of its 96 dpi value.
    document.OnDocumentPixelsPerInch = [] {
        return 144;
    };
    equation->UpdateDisplay();
    wrong->UpdateDisplay();
    EXPECT_NEAR(equation->Height(), twipsHigh, 30);
    // Twips are 1/1440 inch, so 122 pixels at 144 dpi is 122 × 10 = 1220 twips and 75 pixels is
    // 750.
    EXPECT_EQ(QSize(wrong->Width(), wrong->Height()), QSize(1220, 750)) << "122 x 75 pixels at 144 dpi";
    EXPECT_EQ(wrong->GetDescent(&document.Style(), 144), 0);
}

TEST(QZLinkEquationTest, ConvertToPathRecordsTheOutlinesAboveAndBelowTheBaseline)
{
    TQZTopicDocument document;
    auto equation = Object(document.RVData(), otMathObject, odCustomDraw,
                           QStringLiteral("Expression=\\frac{x^2}{\\sqrt{y}}"));
    QPainterPath path;
    // The outline text must use move, line, cubic and close commands, and the path must start at
    // or right of 0 and straddle y = 200, the baseline in path coordinates.
    const QString text = equation->ConvertToPath(96, path);
    for (const char* command : {"M ", "L ", "C ", "Z"})
        EXPECT_TRUE(text.contains(QLatin1String(command))) << command;
    const QRectF bounds = path.boundingRect();
    EXPECT_GE(bounds.left(), 0);
    EXPECT_LT(bounds.top(), 200);
    EXPECT_GT(bounds.bottom(), 200);

    QPainterPath large;
    equation->ConvertToPath(192, large);
    // Doubling the resolution should double the width, within 4 units for rounding.
    EXPECT_NEAR(large.boundingRect().width(), 2 * bounds.width(), 4);

    auto wrong =
        Object(document.RVData(), otMathObject, odCustomDraw, QStringLiteral("Expression=\\frac{a}"));
    // path still holds the first outline here, so this also checks that a failed conversion clears
    // the path it is given.
    EXPECT_EQ(wrong->ConvertToPath(96, path), QString());
    EXPECT_TRUE(path.isEmpty());
}

TEST(QZLinkEquationTest, ThePictureOfAnEquationDrawsAlikeInQtAndLibrsvg)
{
    // The comparison needs the external rsvg-convert tool; without it the test is skipped rather
    // than failed.
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed";
    TQZTopicDocument document;
    auto equation = Object(document.RVData(), otMathObject, odCustomDraw,
                           QStringLiteral("Expression=\\boxed[lrtba]{x+1} \\frac{a}{b}"));
    equation->SetMathNeedPicture(true);
    equation->UpdateDisplay();
    // With a picture requested, UpdateDisplay leaves an SVG graphic in the *TMP picture slot,
    // which Qt rasterises at the SVG's own size.
    TPicture* picture = equation->Picture(QStringLiteral("*TMP"));
    ASSERT_NE(picture, nullptr);
    const auto* svg = dynamic_cast<const TQZSVGImageFile*>(picture->Graphic());
    ASSERT_TRUE(svg && !svg->Empty());
    QImage drawnByQt;
    svg->PaintToBitmap(drawnByQt, svg->Size().width(), svg->Size().height());

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("equation.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(equation->mathEquation()->AsSVG(false, true, 1, 8 * 96, 0).toUtf8());
    file.close();
    QProcess process;
    process.start(rsvg,
                  {QStringLiteral("-o"), folder.filePath(QStringLiteral("equation.png")), file.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QImage drawnByLibrsvg(folder.filePath(QStringLiteral("equation.png")));

    // The sizes must match first; then only the boxes of pixels at least half covered are
    // compared, each edge within one pixel, so antialiasing differences between the renderers do
    // not matter.
    ASSERT_EQ(drawnByLibrsvg.size(), drawnByQt.size());
    const QRect qt = InkBox(drawnByQt);
    const QRect librsvg = InkBox(drawnByLibrsvg);
    ASSERT_FALSE(qt.isEmpty());
    EXPECT_LE(std::abs(qt.left() - librsvg.left()), 1);
    EXPECT_LE(std::abs(qt.top() - librsvg.top()), 1);
    EXPECT_LE(std::abs(qt.right() - librsvg.right()), 1);
    EXPECT_LE(std::abs(qt.bottom() - librsvg.bottom()), 1);
}

TEST(QZLinkEquationTest, AnEquationWithoutFontDrawsInTheStandInOfTheDefaultFont)
{
    // The test runs only where the default math font is missing and Latin Modern Math is present,
    // so the fallback can be observed.
    if (FindFontFile(DefaultMathFontName()) || !FindFontFile(QStringLiteral("Latin Modern Math")))
        GTEST_SKIP() << "needs Latin Modern Math and no Cambria Math";
    TQZTopicDocument document;
    auto svgOf = [&document](const QString& fontLine) {
        auto equation = Object(document.RVData(), otMathObject, odCustomDraw,
                               QStringLiteral("Expression=\\int_0^1 f(x)\\,dx\r\n") + fontLine);
        return equation->mathEquation()->AsSVG(false, true, 1, 96, 0);
    };
    // No font line, an explicit Latin Modern Math and an unknown name must all give the same SVG,
    // so the fallback is Latin Modern Math; STIX Math, when installed, must change the output.
    const QString withoutFont = svgOf(QString());
    EXPECT_EQ(withoutFont, svgOf(QStringLiteral("FontName=Latin Modern Math")));
    EXPECT_EQ(withoutFont, svgOf(QStringLiteral("FontName=No Such Font")));
    if (FindFontFile(QStringLiteral("STIX Math"))) {
        EXPECT_NE(withoutFont, svgOf(QStringLiteral("FontName=STIX Math")));
    }
}

} // namespace
