/*
 * Runs the eq command-line tool through RunEqTool and compares its printed text with expected
 * strings. The tests cover table census counts, lookups of commands, characters, entities and
 * colours, error messages, font listing, MATH table dumps, face resolution, length measuring,
 * glyph stretching and the stored bytes of demo atoms. Most tests keep a table of argument lists
 * and expected outputs and loop over it, adding the joined arguments to each failure so the
 * failing case is named. The glyph test also builds the same assembly on a TEquationManager
 * directly, so the tool and the library must agree.
 */
#include "equation/foundations/EquationManager.h"
#include "tests/equation/EqToolRunner.h"
#include "tests/equation/foundations/MathFontTestFonts.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(EqFoundationsTool, CensusPrintsTheTableCounts)
{
    // The counts pin the sizes of the built-in tables, so adding or removing an entry in any of
    // them changes this text. The class line gives one count per class name, in a set order.
    EXPECT_EQ(RunEqTool({QStringLiteral("--census")}),
              QStringLiteral("commands 2280\n"
                             "macros 51\n"
                             "ignored 8\n"
                             "classes macOp=60 macBin=189 macRel=593 macOpen=37 macFence=3 macClose=34 "
                             "macPunct=2 macSpace=14\n"
                             "operators 1137\n"
                             "entities 1669\n"
                             "accents 106\n"
                             "arrows 37\n"
                             "colours latex=24 dvips=68 html=16\n"));
}

TEST(EqFoundationsTool, LooksUpCommandsCharactersEntitiesAndColours)
{
    // The expected colours show that "Red" and "red" give different values while "RED" gives the
    // same as "red". Hex input comes back upper-cased, a five-digit code prints invalid, and
    // default and transparent pass through as words.
    const struct
    {
        QStringList arguments;
        const char* output;
    } cases[] = {
        {{"--lookup", "Biggr", "big", "Big", "usermacro", ",", "!", "xcancel", "Rule", "rule", "text"},
         "Biggr mftLargeDelimiter 403\nbig mftLargeDelimiter 100\nBig mftLargeDelimiter 200\n"
         "usermacro mftUnknown -1\n, mftSpace 3\n! mftSpace -3\nxcancel mftCancel 192\n"
         "Rule mftAdvRule 1\nrule mftRule 0\ntext mftWriteStyle -1\n"},
        {{"--char", "U+03B1", "--mode", "native"}, "\\alpha\n"},
        {{"--char", "U+2212", "--mode", "mathjax"}, "-\n"},
        {{"--char", "U+002B", "--class", "macOrd"}, "\\mathord{+}\n"},
        {{"--entity", "U+0021", "--mode", "native"}, "exclam\n"},
        {{"--entity", "U+0021", "--mode", "classic"}, "mathexclam\n"},
        {{"--color", "Red", "red", "RED", "Cyan", "#1a2b3c", "#12345", "default", "transparent"},
         "#ED1B23\n#FF0000\n#FF0000\n#00AEEF\n#1A2B3C\ninvalid\ndefault\ntransparent\n"},
    };
    // Each case is a separate run of the tool, so no state carries from one case to the next.
    for (const auto& c : cases)
        EXPECT_EQ(RunEqTool(c.arguments), QString::fromUtf8(c.output)) << qPrintable(c.arguments.join(u' '));
}

TEST(EqFoundationsTool, PrintsErrorTexts)
{
    // After --error come the message number and then the values for its placeholders, in order. A
    // number with no text, 100 here, prints an empty line.
    const struct
    {
        QStringList arguments;
        const char* output;
    } cases[] = {
        {{"--error", "10", "1", "2", "frac"},
         "Invalid parameters count (1 found, 2 required) in function \"frac\"\n"},
        {{"--error", "41", "x"}, "Invalid color \"x\"\n"},
        {{"--error", "16"}, "Invalid dimension format (<value><unit> or <value><\\const> required)\n"},
        {{"--error", "100"}, "\n"},
        // A name where a count belongs leaves the text unformatted.
        {{"--error", "10", "one", "2", "frac"},
         "Invalid parameters count (%d found, %d required) in function \"%s\"\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunEqTool(c.arguments), QString::fromUtf8(c.output)) << qPrintable(c.arguments.join(u' '));
}

TEST(EqFonts, EqtoolListsMathFontsOnce)
{
    // SkipEmptyParts drops the empty piece after the final newline, so count() sees only face
    // names. Each math face must appear once, and a face without a MATH table not at all.
    const QStringList fonts = RunEqTool({QStringLiteral("--fonts")}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(fonts.count(QStringLiteral("Latin Modern Math")), 1);
    EXPECT_EQ(fonts.count(QStringLiteral("DejaVu Math TeX Gyre")), 1);
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu Sans Mono")));
}

TEST(EqFonts, EqtoolWritesTheMathTable)
{
    const QString table =
        RunEqTool({QStringLiteral("--font"), QString::fromLatin1(eqfonttest::LatinModernMath),
                   QStringLiteral("--mathtable")});
    // The newlines on both sides make this match a whole line, so a longer name or number cannot
    // match.
    EXPECT_TRUE(table.contains(QStringLiteral("\nmcAxisHeight 250\n"))) << qPrintable(table);
    // The $ anchors the six count lines at the end of the output, in this order. Extended shapes
    // and kerns may be zero; the other tables need at least one entry.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\nitalics [1-9][0-9]*\naccents [1-9][0-9]*\nextended [0-9]+\n"
                                          "kerns [0-9]+\nvariants [1-9][0-9]*\nassemblies [1-9][0-9]*\n$"))
            .match(table)
            .hasMatch())
        << qPrintable(table);
}

TEST(EqFonts, EqtoolResolvesFacesAndMeasuresSizes)
{
    const QString lm = QString::fromLatin1(eqfonttest::LatinModernMath);
    // The default manager's face depends on which fonts are installed, so the tool's own answer is
    // used as the expected text for the face without a MATH table.
    const QString standard = RunEqTool({QStringLiteral("--resolve"), QStringLiteral("Cambria Math")});
    // Sizes are in half points. --size 28 is 14 pt, which at 96 dpi is 14 × 96 / 72 = 18.67 pixels
    // per em, printed as 19, and 18mu, one em, measures the same. With no --size the lengths use
    // 20 half points, so 18mu is 10 × 96 / 72 = 13.3, giving 13, and at --dpi 144 it is 20. 2.5px
    // gives 2, since halves go to even. An unknown unit makes the whole run print <failed>.
    const struct
    {
        QStringList arguments;
        QString output;
    } cases[] = {
        {{"--resolve", "cambria math"}, "Latin Modern Math\n"},
        // A face without a MATH table answers with the default manager's face.
        {{"--resolve", "DejaVu Sans Mono"}, standard},
        {{"--resolve", "stix math"}, "STIX Math\n"},
        {{"--font", lm, "--size", "28", "--metrics"}, "em=19 large1=22 script=13\n"},
        {{"--font", lm, "--size", "28", "--length", "1in", "72.27pt", "18mu"}, "96 96 19\n"},
        {{"--length", "1in", "18mu", "2.5px"}, "96 13 2\n"},
        {{"--dpi", "144", "--font", "Latin Modern Math", "--length", "1in", "18mu"}, "144 20\n"},
        {{"--length", "1in", "2furlong"}, "<failed>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunEqTool(c.arguments), c.output) << qPrintable(c.arguments.join(u' '));
}

TEST(EqFoundationsTool, GlyphKindsBoxesAndOutlines)
{
    const QString lm = QString::fromLatin1(eqfonttest::LatinModernMath);
    // Puts the Latin Modern Math file, size 28 and --glyph before each case's code points and
    // options.
    auto glyph = [&](QStringList AArguments) {
        return RunEqTool(QStringList{QStringLiteral("--font"), lm, QStringLiteral("--size"),
                                     QStringLiteral("28"), QStringLiteral("--glyph")} +
                         AArguments);
    };
    // A parenthesis stretched to 30 pixels fits a single glyph, but 400 needs an assembly. A
    // letter with a combining accent comes back as one shaped string, and two separate letters as
    // items. Stretching both ways at once, --out size on a plain letter, and a code point past
    // U+10FFFF each print <failed>.
    const struct
    {
        QStringList arguments;
        const char* output;
    } cases[] = {
        {{"U+0028", "--stretch-v", "30", "--out", "kind"}, "glyph\n"},
        {{"U+0028", "--stretch-v", "400", "--out", "kind"}, "assembly\n"},
        {{"U+2190", "--stretch-h", "300", "--out", "kind"}, "assembly\n"},
        {{"U+0061,U+0301", "--out", "kind"}, "string\n"},
        {{"U+0061,U+03B1", "--out", "kind"}, "items\n"},
        {{"U+0061", "--stretch-v", "30", "--stretch-h", "30", "--out", "kind"}, "<failed>"},
        {{"U+0061", "--out", "size"}, "<failed>"},
        {{"U+110000", "--out", "kind"}, "<failed>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glyph(c.arguments), QString::fromUtf8(c.output)) << qPrintable(c.arguments.join(u' '));

    // The stretched parenthesis is as tall as the real assembly.
    TEquationManager manager;
    manager.SetFontFile(lm);
    int realSize = 0;
    int italic = 0;
    std::vector<TGlyphAssemblyPosition> parts;
    // The character is mapped to its glyph id first, because GetAssembly takes an id. The true
    // asks for a vertical assembly 400 pixels tall.
    const quint16 parenthesis =
        manager.GetGlyphInfoByUCS4(96, 28, msTextStyle, msNormal, MathSizeEx(1, sdEm), false, U'(').GlyphID;
    ASSERT_TRUE(manager.GetAssembly(96, 28, msTextStyle, msNormal, MathSizeEx(1, sdEm), parenthesis, true,
                                    400, realSize, italic, parts));
    const QString box = glyph({QStringLiteral("U+0028"), QStringLiteral("--stretch-v"), QStringLiteral("400"),
                               QStringLiteral("--out"), QStringLiteral("box")});
    // Static, so the pattern is compiled once. Height and depth may be negative and are captured
    // for the sum; width and italic are checked only for their form.
    static const QRegularExpression boxPattern(
        QStringLiteral("^height=(-?\\d+) depth=(-?\\d+) width=\\d+ italic=-?\\d+\n$"));
    const auto match = boxPattern.match(box);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(box);
    EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt(), realSize);

    // The outline of U+2211 at 40 half points must match the stored text byte for byte.
    // LINGROVE_TEST_DATA is joined to the literal by string-literal concatenation.
    QFile fixture(QStringLiteral(LINGROVE_TEST_DATA "/equation/glyphs/sum_lm_40.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(RunEqTool({QStringLiteral("--font"), lm, QStringLiteral("--size"), QStringLiteral("40"),
                         QStringLiteral("--glyph"), QStringLiteral("U+2211"), QStringLiteral("--out"),
                         QStringLiteral("path")}),
              QString::fromUtf8(fixture.readAll()));
}

TEST(EqFoundationsTool, DemoPrintsTheCommonAtomData)
{
    // --out store prints the demo atom's bytes in hex. The base atom is pinned exactly, while for
    // red-x only one run of bytes is checked.
    EXPECT_EQ(RunEqTool({QStringLiteral("--demo"), QStringLiteral("base"), QStringLiteral("--out"),
                         QStringLiteral("store")}),
              QStringLiteral("00 01 08 08 08 08 08 09 00 00 09 09 09 09 09 09 09 00\n"));
    EXPECT_TRUE(RunEqTool({QStringLiteral("--demo"), QStringLiteral("red-x"), QStringLiteral("--out"),
                           QStringLiteral("store")})
                    .contains(QStringLiteral(" 08 FF 00 00 00 ")));
}
