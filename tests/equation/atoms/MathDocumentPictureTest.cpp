/*
 * Tests how TMathDocument draws itself as a bitmap and as SVG under fixed font properties. The
 * fixture's Bitmap and Svg wrappers pass the same properties, 96 dpi and a gap, while the free
 * helpers build documents of letters or rules and test a bitmap's border for ink. The tests tie
 * the bitmap's pixel size to the SVG header. They also check that ink left of the origin only
 * shifts the picture, that an SVG scale acts like a higher dpi, and that pictures past a size
 * bound come back null or as the empty SVG.
 */
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/MathDocument.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/atoms/RuleAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/EquationProperties.h"

#include <gtest/gtest.h>

namespace {

const QString kPictureXmlHeader = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// Latin Modern Math at 14 pt.
class EqAtomsDocumentPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        properties.SetFontname(QStringLiteral("Latin Modern Math"));
        properties.SetFontsizeDouble(28);
    }

    // The gap defaults to 2, the same gap the first test asks of the SVG, so the two picture sizes
    // can be compared.
    QImage Bitmap(const TMathDocument& ADoc, int AGap = 2)
    {
        return ADoc.AsBitmap(&properties, true, TTeXSize(), 96, AGap);
    }
    // Unlike Bitmap, the gap defaults to 0 here; the scale and dpi are given by each caller.
    QString Svg(const TMathDocument& ADoc, float AScale, int ADpi, int AGap = 0)
    {
        return ADoc.AsSVG(true, true, &properties, true, TTeXSize(), AScale, ADpi, AGap);
    }

    TEquationProperties properties;
};

std::unique_ptr<TMathDocument> PictureDoc(std::vector<TMathAtomPtr> AAtoms)
{
    auto doc = std::make_unique<TMathDocument>();
    doc->List().AddAtoms(std::move(AAtoms));
    return doc;
}

std::vector<TMathAtomPtr> PictureLetters(const char* ALetters)
{
    std::vector<TMathAtomPtr> atoms;
    // Each char becomes one alpha atom with no owner, and the walk stops at the terminating zero.
    for (const char* c = ALetters; *c; ++c)
        atoms.push_back(std::make_unique<TMathAlphaAtom>(nullptr, char32_t(*c)));
    return atoms;
}

TMathAtomPtr PictureRule(double AWidth, double AHeight, TSizeDimension AUnit)
{
    auto rule = std::make_unique<TMathRuleAtom>();
    // Both sides are converted with TTeXSize::GetSize in the one given unit.
    rule->SetWidth(TTeXSize::GetSize(AWidth, AUnit));
    rule->SetHeight(TTeXSize::GetSize(AHeight, AUnit));
    return rule;
}

// True only when every pixel of the top and bottom rows and the left and right columns has zero
// alpha, that is, the gap left a transparent frame.
bool PictureEdgesAreClear(const QImage& AImage)
{
    for (int x = 0; x < AImage.width(); ++x) {
        if (qAlpha(AImage.pixel(x, 0)) || qAlpha(AImage.pixel(x, AImage.height() - 1)))
            return false;
    }
    for (int y = 0; y < AImage.height(); ++y) {
        if (qAlpha(AImage.pixel(0, y)) || qAlpha(AImage.pixel(AImage.width() - 1, y)))
            return false;
    }
    return true;
}

} // namespace

TEST_F(EqAtomsDocumentPicture, BitmapIsTransparentAroundItsInkAndSizedLikeTheSvg)
{
    const auto docOwner = PictureDoc(PictureLetters("xy"));
    const TMathDocument& doc = *docOwner;
    const QImage image = Bitmap(doc);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(PictureEdgesAreClear(image));
    // Counts pixels with any alpha, and more than 20 shows that the letters really drew.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(ink, 20);

    // The same scale, dpi and gap as the bitmap, so the svg element's width and height must equal
    // the bitmap's pixel size.
    const QString svg = doc.AsSVG(true, true, &properties, true, TTeXSize(), 1.0f, 96, 2);
    const QString tag =
        QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1\" height=\"%2\" "
                       "viewBox=\"0 0 %1 %2\">")
            .arg(image.width())
            .arg(image.height());
    EXPECT_TRUE(svg.startsWith(kPictureXmlHeader + tag)) << qPrintable(svg.left(300));
    EXPECT_TRUE(svg.endsWith(QStringLiteral("</svg>")));
    // With both leading flags off, only the body comes out, and it must appear unchanged inside
    // the full SVG.
    const QString bare = doc.AsSVG(false, false, &properties, true, TTeXSize(), 1.0f, 96, 2);
    EXPECT_FALSE(bare.isEmpty());
    EXPECT_FALSE(bare.contains(QStringLiteral("<svg")));
    EXPECT_TRUE(svg.contains(bare));

    // An empty document gives a null bitmap, and its SVG is the XML header followed by
    // MathDocumentEmptySvg(0).
    EXPECT_TRUE(Bitmap(TMathDocument()).isNull());
    EXPECT_EQ(Svg(TMathDocument(), 1.0f, 96), kPictureXmlHeader + MathDocumentEmptySvg(0));
}

// A negative kern puts "x" left of the row's origin: the bitmap grows to the left and draws
// the letter exactly as it draws it alone.
TEST_F(EqAtomsDocumentPicture, InkLeftOfTheBoxWidensTheBitmapAndShiftsTheDrawing)
{
    std::vector<TMathAtomPtr> atoms;
    atoms.push_back(std::make_unique<TMathKernAtom>(nullptr, TTeXSize::GetSize(-10, sdPixel)));
    atoms.push_back(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    const QImage shifted = Bitmap(*PictureDoc(std::move(atoms)));
    const QImage alone = Bitmap(*PictureDoc(PictureLetters("x")));
    ASSERT_FALSE(alone.isNull());
    EXPECT_TRUE(PictureEdgesAreClear(shifted));
    // Image equality compares size and every pixel, so the kern only widened the canvas to the
    // left and drew nothing else differently.
    EXPECT_EQ(shifted, alone);
}

TEST_F(EqAtomsDocumentPicture, SvgScaleMultipliesTheResolution)
{
    const auto docOwner = PictureDoc(PictureLetters("x"));
    const TMathDocument& doc = *docOwner;
    // Scale multiplies the dpi: 2 at 96 dpi must match 192 dpi exactly, and 1.5 at 96 must match
    // 144.
    EXPECT_EQ(Svg(doc, 2.0f, 96), Svg(doc, 1.0f, 192));
    EXPECT_EQ(Svg(doc, 1.5f, 96), Svg(doc, 1.0f, 144));
    // Guards against the SVG ignoring the dpi, in which case the two equalities above would hold
    // trivially.
    EXPECT_NE(Svg(doc, 1.0f, 96), Svg(doc, 1.0f, 192));
}

TEST_F(EqAtomsDocumentPicture, PicturesBeyondTheBoundsAreLeftOut)
{
    // Each case is a rule size in pixels and whether it must be drawn. 16384 on one side passes
    // and 16385 fails, while 8192 by 8192 passes and 8192 by 8193 fails, so the test expects a
    // bound on the area as well as on each side.
    const struct
    {
        int width;
        int height;
        bool drawn;
    } cases[] = {
        {16384, 4, true}, {16385, 4, false}, {4, 16385, false}, {8192, 8192, true}, {8192, 8193, false},
    };
    for (const auto& c : cases) {
        // Builds a new document on each call, so the SVG check and the bitmap check each get their
        // own.
        auto rule = [&c] {
            std::vector<TMathAtomPtr> atoms;
            atoms.push_back(PictureRule(c.width, c.height, sdPixel));
            return PictureDoc(std::move(atoms));
        };
        const QString svg = Svg(*rule(), 1.0f, 96);
        // A drawn rule shows up as an element with its own pixel width and height; a refused one
        // must not.
        EXPECT_EQ(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(c.width).arg(c.height)),
                  c.drawn)
            << c.width << 'x' << c.height;
        if (!c.drawn) {
            EXPECT_EQ(svg, kPictureXmlHeader + MathDocumentEmptySvg(0)) << c.width << 'x' << c.height;
            // These would still fit in memory: the bound, not a failed allocation, refuses them.
            EXPECT_TRUE(Bitmap(*rule(), 0).isNull()) << c.width << 'x' << c.height;
        }
    }
    std::vector<TMathAtomPtr> atoms;
    // A rule given in points is refused by the bitmap as well.
    atoms.push_back(PictureRule(100000, 100000, sdPoint));
    EXPECT_TRUE(Bitmap(*PictureDoc(std::move(atoms))).isNull());
}
