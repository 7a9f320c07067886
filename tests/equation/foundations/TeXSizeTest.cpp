/*
 * Tests a TeX size value, which is one of four kinds: a number with a unit, a multiple of a font
 * constant, a multiple of a content measure, or the default. The tests cover storing and loading,
 * equality, conversion to em, simplification, operator steps, conversion for each LaTeX flavour,
 * LaTeX text and pixel sizes. Each table-driven test runs one method over a list of cases. The
 * pixel test is the only one that needs a loaded math font, because font constants and the em come
 * from the equation manager.
 */
#include "equation/foundations/TeXSize.h"

#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"
#include "equation/foundations/EquationProperties.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <gtest/gtest.h>

namespace {

// Writes the size through its own StoreData into a fresh memory stream and returns every byte
// written, so the tests can compare bytes and lengths exactly.
QByteArray StoredTeXSize(const TTeXSize& ASize)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    ASize.StoreData(writer);
    return stream.Memory();
}

// The value type is set before LoadData so the tests can check that loading leaves it as it was. A
// short stream makes LoadData throw, and that exception passes straight out of this helper.
TTeXSize LoadedTeXSize(const QByteArray& ABytes, TMathValueType AValueType)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    TTeXSize size;
    size.ValueType = AValueType;
    size.LoadData(reader);
    return size;
}

// Gives a plain size marked as an increment, which ToLatex writes with a sign and which
// SizeRelative adds to its base.
TTeXSize IncrementTeXSize(double AValue, TSizeDimension ADimension)
{
    TTeXSize size = TTeXSize::GetSize(AValue, ADimension);
    size.ValueType = mvtIncrement;
    return size;
}

} // namespace

// For each kind the stored bytes must match, SizeOfData must equal the written length, and the
// bytes must load back to an equal size. The default kind stores a single byte.
TEST(EqFoundationsTeXSize, StoresTheKindTheValueAndOneByte)
{
    const struct
    {
        TTeXSize size;
        QByteArray bytes;
    } cases[] = {
        {TTeXSize::GetSize(2.5, sdPoint), QByteArray::fromHex("0115000000000000044000")},
        {TTeXSize::Default(), QByteArray::fromHex("00")},
        {TTeXSize::GetEntity(2, mcAxisHeight), QByteArray::fromHex("021500000000000000400f")},
        {TTeXSize::GetRelative(0.5, rsHeight), QByteArray::fromHex("0315000000000000e03f02")},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = StoredTeXSize(c.size);
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex());
        EXPECT_EQ(c.size.SizeOfData(), bytes.size());
        // The value type is not stored: a loaded size keeps its own.
        const TTeXSize loaded = LoadedTeXSize(bytes, mvtIncrement);
        EXPECT_TRUE(loaded.IsEqual(c.size)) << c.bytes.toHex().constData();
        EXPECT_EQ(loaded.ValueType, mvtIncrement);
    }
    // A record cut off partway through its value must fail with EReadError and not return a partly
    // filled size.
    EXPECT_THROW(LoadedTeXSize(QByteArray::fromHex("01150000"), mvtExact), EReadError);
}

// Equality compares the kind and only the field that the kind uses. Units and numbers count for
// plain sizes, and the constant or the measure counts for the other kinds.
TEST(EqFoundationsTeXSize, EqualityLooksAtTheSelectedFieldOnly)
{
    TTeXSize entityWithOtherDimension = TTeXSize::GetEntity(1, mcAxisHeight);
    entityWithOtherDimension.Dimension = sdPoint;
    EXPECT_TRUE(TTeXSize::Default().IsEqual(TTeXSize::Default()));
    EXPECT_FALSE(TTeXSize::Default().IsEqual(TTeXSize::Empty()));
    // Numbers count as equal within a small relative tolerance. 1000 against 1000·(1+1e-13) passes
    // and 1000·(1+1e-11) fails, so the bound lies between those two ratios.
    EXPECT_TRUE(TTeXSize::GetSize(1000, sdPoint).IsEqual(TTeXSize::GetSize(1000 * (1 + 1e-13), sdPoint)));
    EXPECT_FALSE(TTeXSize::GetSize(1000, sdPoint).IsEqual(TTeXSize::GetSize(1000 * (1 + 1e-11), sdPoint)));
    EXPECT_FALSE(TTeXSize::GetSize(1, sdPoint).IsEqual(TTeXSize::GetSize(1, sdEm)));
    // Changing the Dimension of an entity size does not affect equality, because only the constant
    // and the factor count for that kind.
    EXPECT_TRUE(entityWithOtherDimension.IsEqual(TTeXSize::GetEntity(1, mcAxisHeight)));
    EXPECT_FALSE(TTeXSize::GetEntity(1, mcAxisHeight).IsEqual(TTeXSize::GetEntity(1, mcBaseLineHeight)));
    EXPECT_FALSE(TTeXSize::GetRelative(1, rsWidth).IsEqual(TTeXSize::GetRelative(1, rsDepth)));
    EXPECT_TRUE(TTeXSize::Empty().IsZero());
    EXPECT_FALSE(TTeXSize::Default().IsZero());
}

TEST(EqFoundationsTeXSize, EmValueOfEveryKind)
{
    const struct
    {
        TTeXSize size;
        double em;
    } cases[] = {
        {TTeXSize::GetSize(12, sdPoint), 1.2},
        {TTeXSize::GetSize(1, sdInch), 7.227},
        {TTeXSize::GetSize(1, sdCicero), 12 * 1.0700086430423509076 / 10},
        {TTeXSize::GetSize(655360, sdScaledPoint), 1},
        {TTeXSize::GetSize(96, sdPixel), 7.227},
        {TTeXSize::GetSize(2, sdEx), 1},
        {TTeXSize::GetSize(9, sdMu), 0.5},
        {TTeXSize::GetSize(3, sdEm), 3},
        {TTeXSize::GetEntity(2, mcAxisHeight), 2 * 585.0 / 2048},
        {TTeXSize::GetEntity(1, mcMatrixHorzLineGapMin), 1200.5 / 2048},
        {TTeXSize::GetEntity(1, mcRadicalKernAfterDegree), -640.0 / 2048},
        {TTeXSize::GetEntity(1, mcFractionRuleThickness), 133.0 / 2048},
        {TTeXSize::GetRelative(2, rsWidth), 0},
        {TTeXSize::Default(), 0},
    };
    // The arguments 96, 10 and 0.5 fix the conversions, as the table shows. 12pt gives 1.2, so
    // points are divided by 10. 96px gives the same 7.227 as 1in, so 96 pixels make an inch. 2ex
    // gives 1, so ex is scaled by 0.5. Relative and default sizes give 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.size.GetAsEm(96, 10, 0.5), c.em) << c.size.ToLatex().toStdString();
}

// Simplify turns pica and centimetres into points and turns ex and mu into em. Pixels and entity
// sizes stay as they are. For example, 2ex becomes 0.86em, and 9mu becomes 0.5em, which is 18mu to
// the em.
TEST(EqFoundationsTeXSize, SimplifiesToPointsAndEm)
{
    const struct
    {
        TTeXSize size;
        TTeXSize simple;
    } cases[] = {
        {TTeXSize::GetSize(1, sdPica), TTeXSize::GetSize(12, sdPoint)},
        {TTeXSize::GetSize(1, sdCentimeter), TTeXSize::GetSize(28.452755905511811, sdPoint)},
        {TTeXSize::GetSize(2, sdEx), TTeXSize::GetSize(0.86, sdEm)},
        {TTeXSize::GetSize(9, sdMu), TTeXSize::GetSize(0.5, sdEm)},
        {TTeXSize::GetSize(3, sdPixel), TTeXSize::GetSize(3, sdPixel)},
        {TTeXSize::GetEntity(9, mcAxisHeight), TTeXSize::GetEntity(9, mcAxisHeight)},
    };
    for (const auto& c : cases) {
        TTeXSize size = c.size;
        size.Simplify();
        EXPECT_TRUE(size.IsEqual(c.simple))
            << c.size.ToLatex().toStdString() << " -> " << size.ToLatex().toStdString();
    }
}

// Only em sizes that exactly match one of the listed step values get a named step. Every other em
// value, and a value in any other unit, gives osCustom.
TEST(EqFoundationsTeXSize, DetectsOperatorSteps)
{
    EXPECT_EQ(TTeXSize::GetSize(1, sdEm).DetectOperatorSize(), osNormal);
    EXPECT_EQ(TTeXSize::GetSize(1.2, sdEm).DetectOperatorSize(), osLarge1);
    EXPECT_EQ(TTeXSize::GetSize(138.0 / 85, sdEm).DetectOperatorSize(), osLarge2);
    EXPECT_EQ(TTeXSize::GetSize(42.0 / 17, sdEm).DetectOperatorSize(), osLarge4);
    EXPECT_EQ(TTeXSize::GetSize(1.3, sdEm).DetectOperatorSize(), osCustom);
    EXPECT_EQ(TTeXSize::GetSize(1.2, sdPoint).DetectOperatorSize(), osCustom);
}

// lcmNative leaves everything as it is. lcmClassic turns default and relative sizes into Empty,
// keeps the number but turns pixels into big points, and resolves the axis height into em while
// keeping the baseline height. lcmMathJax rescales didot and cicero by the didot factor, rewrites
// big points as points with the same number, turns 131072sp into 2pt (65536sp per point), and
// resolves the baseline height into em.
TEST(EqFoundationsTeXSize, ConvertsToWhatEachLatexFlavourWrites)
{
    const double didot = 1.0700086430423509076;
    const struct
    {
        TTeXSize size;
        TLatexCompartibleMode mode;
        TTeXSize converted;
    } cases[] = {
        {TTeXSize::GetSize(3, sdPixel), lcmNative, TTeXSize::GetSize(3, sdPixel)},
        {TTeXSize::GetRelative(2, rsWidth), lcmNative, TTeXSize::GetRelative(2, rsWidth)},
        {TTeXSize::Default(), lcmClassic, TTeXSize::Empty()},
        {TTeXSize::GetRelative(2, rsWidth), lcmClassic, TTeXSize::Empty()},
        {TTeXSize::GetSize(3, sdPixel), lcmClassic, TTeXSize::GetSize(3, sdBigPoint)},
        {TTeXSize::GetSize(3, sdDidotPoint), lcmClassic, TTeXSize::GetSize(3, sdDidotPoint)},
        {TTeXSize::GetEntity(2, mcAxisHeight), lcmClassic, TTeXSize::GetSize(2 * 585.0 / 2048, sdEm)},
        {TTeXSize::GetEntity(2, mcBaseLineHeight), lcmClassic, TTeXSize::GetEntity(2, mcBaseLineHeight)},
        {TTeXSize::Default(), lcmMathJax, TTeXSize::Empty()},
        {TTeXSize::GetSize(3, sdBigPoint), lcmMathJax, TTeXSize::GetSize(3, sdPoint)},
        {TTeXSize::GetSize(3, sdDidotPoint), lcmMathJax, TTeXSize::GetSize(3 * didot, sdPoint)},
        {TTeXSize::GetSize(3, sdCicero), lcmMathJax, TTeXSize::GetSize(3 * didot, sdPica)},
        {TTeXSize::GetSize(131072, sdScaledPoint), lcmMathJax, TTeXSize::GetSize(2, sdPoint)},
        {TTeXSize::GetSize(3, sdPixel), lcmMathJax, TTeXSize::GetSize(3, sdPixel)},
        {TTeXSize::GetEntity(2, mcBaseLineHeight), lcmMathJax, TTeXSize::GetSize(2 * 2401.0 / 2048, sdEm)},
    };
    for (const auto& c : cases) {
        TTeXSize size = c.size;
        size.ConvertTo(c.mode);
        EXPECT_TRUE(size.IsEqual(c.converted)) << c.size.ToLatex().toStdString() << " mode " << int(c.mode)
                                               << " -> " << size.ToLatex().toStdString();
    }
}

TEST(EqFoundationsTeXSize, LatexTextOfEveryKind)
{
    // An entity size can be an increment too, and it then gets the same leading sign in its text
    // as a plain size.
    TTeXSize incrementalEntity = TTeXSize::GetEntity(0.5, mcAxisHeight);
    incrementalEntity.ValueType = mvtIncrement;
    const struct
    {
        TTeXSize size;
        const char* text;
    } cases[] = {
        {TTeXSize::Default(), "default"},
        {TTeXSize::GetSize(2.5, sdPoint), "2.5pt"},
        {TTeXSize::GetSize(3, sdMu), "3mu"},
        {IncrementTeXSize(3, sdMu), "+3mu"},
        {IncrementTeXSize(-3, sdMu), "-3mu"},
        {IncrementTeXSize(0, sdMu), "0mu"},
        // Fifteen digits would read back as another value.
        {TTeXSize::GetSize(1.0 / 3, sdCentimeter), "0.3333333333333333cm"},
        {TTeXSize::GetSize(2.0 / 15, sdEm), "0.13333333333333333em"},
        {incrementalEntity, "+0.5\\axisheight"},
        {TTeXSize::GetRelative(0.5, rsTotalHeight), "0.5\\totalheight"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.size.ToLatex(), QLatin1String(c.text));
}

TEST(EqFoundationsTeXSize, PixelsOfEveryKindAndOfRelativeSizes)
{
    // The manager must load a real math font, because entity sizes and the em are measured from
    // that font's constants at 96 pixels per inch and 28 points.
    TEquationManager manager;
    manager.SetFontFile(QString::fromLatin1(eqfonttest::LatinModernMath));
    ASSERT_TRUE(manager.IsInitialized());
    TEquationProperties properties;
    properties.SetFontsizeDouble(28);
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    const TMathSizeEx em = MathSizeEx(1, sdEm);
    auto increment = [](TTeXSize ASize) {
        ASize.ValueType = mvtIncrement;
        return ASize;
    };
    TLayoutData content;
    content.Height = 10;
    content.Depth = 4;
    content.Width = 6;
    // The axis height is read with the same style and em arguments that the cases pass, so 2·axis
    // is the expected result for the entity case.
    const int axis = manager.GetMathConst(mcAxisHeight, 96, 28, msTextStyle, msNormal, em);
    ASSERT_GT(axis, 0);

    // Size gives 0 for default and relative kinds. SizeRelative uses base 20 and content with
    // height 10, depth 4 and width 6. For example, rsTotalHeight 0.5 gives 0.5·(10+4)=7, rsWidth 2
    // gives 12, and rsBase 0.5 gives 10. An increment adds the base, so 1in gives 96+20=116. The
    // default gives the base itself.
    const struct
    {
        TTeXSize size;
        int pixels;   // Size
        int relative; // SizeRelative with base 20
    } cases[] = {
        {TTeXSize::GetSize(1, sdInch), 96, 96},
        {TTeXSize::GetSize(72.27, sdPoint), 96, 96},
        {TTeXSize::GetEntity(2, mcAxisHeight), 2 * axis, 2 * axis},
        {TTeXSize::Default(), 0, 20},
        {increment(TTeXSize::Default()), 0, 20},
        {TTeXSize::GetRelative(0.5, rsHeight), 0, 5},
        {TTeXSize::GetRelative(0.5, rsTotalHeight), 0, 7},
        {TTeXSize::GetRelative(0.5, rsDepth), 0, 2},
        {TTeXSize::GetRelative(2, rsWidth), 0, 12},
        {TTeXSize::GetRelative(0.5, rsBase), 0, 10},
        {increment(TTeXSize::GetRelative(0.5, rsHeight)), 0, 25},
        {increment(TTeXSize::GetRelative(0.5, rsTotalHeight)), 0, 27},
        {increment(TTeXSize::GetSize(1, sdInch)), 96, 116},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.size.Size(layout, manager, msTextStyle, msNormal, em), c.pixels)
            << qPrintable(c.size.ToLatex());
        EXPECT_EQ(c.size.SizeRelative(layout, manager, 20, content, msTextStyle, msNormal, em), c.relative)
            << qPrintable(c.size.ToLatex());
    }
    // The default size needs only the properties' font.
    EXPECT_EQ(TTeXSize::GetSize(1, sdInch).DefaultSize(layout), 96);
}
