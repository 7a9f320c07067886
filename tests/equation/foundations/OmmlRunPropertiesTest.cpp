/*
 * Checks the OMML export helpers: math run properties built from a variant and an italic flag,
 * comparison of two runs' properties, Word run, control and argument properties, and the reset of
 * inherited math properties.
 */
#include "equation/foundations/OmmlRunProperties.h"

#include "equation/foundations/MathProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(EqFoundationsOmmlRunProperties, MathRunPropertiesWriteTheirPieces)
{
    TOMMLRunProperties props;
    // In these cases nor comes before aln, brk before scr, and scr before sty. brk gets an alnAt
    // attribute only for a non-zero alignAt. Bold and italic fold into sty as p, i, b or bi, so a
    // bold variant plus the italic flag gives bi.
    const struct
    {
        bool normalText;
        TMathVariant variant;
        bool italic;
        bool brk;
        int alignAt;
        bool align;
        const char* expected;
    } cases[] = {
        {false, mvDefault, false, true, 0, false,
         "<m:rPr><m:brk /><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>"},
        {false, mvDefault, true, true, 3, false,
         "<m:rPr><m:brk m:alnAt=\"3\"/><m:scr m:val=\"roman\"/><m:sty m:val=\"i\"/></m:rPr>"},
        {true, mvDoubleStruck, false, false, 0, true,
         "<m:rPr><m:nor /><m:aln/><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>"},
        {false, mvBoldFraktur, false, false, 0, false,
         "<m:rPr><m:scr m:val=\"fraktur\"/><m:sty m:val=\"b\"/></m:rPr>"},
        {false, mvSansSerifBoldItalic, false, false, 0, false,
         "<m:rPr><m:scr m:val=\"sans-serif\"/><m:sty m:val=\"bi\"/></m:rPr>"},
        {false, mvDefaultBold, true, false, 0, false,
         "<m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"bi\"/></m:rPr>"},
    };
    for (const auto& c : cases) {
        // props is reused, so each case starts with a reset. NormalText is set after the reset and
        // before the variant.
        ResetOMMLRunProperties(props);
        props.NormalText = c.normalText;
        SetOMMLRunVariant(props, c.variant, c.italic);
        EXPECT_EQ(OMMLMathRunPr(props, c.brk, c.alignAt, c.align), QString::fromLatin1(c.expected))
            << c.expected;
    }
    ResetOMMLRunProperties(props);
    SetOMMLRunVariant(props, mvMonospace, false);
    EXPECT_EQ(OMMLMathRunPr(props, false, 0, false),
              QStringLiteral("<m:rPr><m:scr m:val=\"monospace\"/><m:sty m:val=\"p\"/></m:rPr>"));
    ResetOMMLRunProperties(props);
    // A freshly reset run with no variant set writes an empty rPr.
    EXPECT_EQ(OMMLMathRunPr(props, false, 0, false), QStringLiteral("<m:rPr></m:rPr>"));
}

TEST(EqFoundationsOmmlRunProperties, DefaultScriptAndStyleAcceptAnyInTheOtherRun)
{
    TOMMLRunProperties plain;
    ResetOMMLRunProperties(plain);
    TOMMLRunProperties fraktur = plain;
    fraktur.ScriptType = ostFraktur;
    // The comparison is not symmetric. A default script in the first run accepts any script in the
    // second, but not the reverse.
    EXPECT_TRUE(SameOMMLRunProperties(plain, fraktur));
    EXPECT_FALSE(SameOMMLRunProperties(fraktur, plain));

    TOMMLRunProperties red = plain;
    red.ParentColor = false;
    red.Color = 0x0000FF;
    // A set colour differs from an inherited one, and two set colours must match exactly.
    EXPECT_FALSE(SameOMMLRunProperties(plain, red));
    TOMMLRunProperties otherRed = red;
    EXPECT_TRUE(SameOMMLRunProperties(red, otherRed));
    otherRed.Color = 0x0000FE;
    EXPECT_FALSE(SameOMMLRunProperties(red, otherRed));
    // An inherited value is not compared.
    TOMMLRunProperties stale = plain;
    stale.Color = 0x123456;
    EXPECT_TRUE(SameOMMLRunProperties(plain, stale));

    TOMMLRunProperties custom = plain;
    custom.DefaultSize = false;
    custom.AtomSize = msCustom;
    custom.AtomSizeEx = {1.5, sdPoint};
    TOMMLRunProperties otherCustom = custom;
    otherCustom.AtomSizeEx = {2, sdPoint};
    // With a custom size, the extra size value counts. Once both runs switch to msLarge1, their
    // different AtomSizeEx no longer matters.
    EXPECT_FALSE(SameOMMLRunProperties(custom, otherCustom));
    otherCustom.AtomSize = msLarge1;
    custom.AtomSize = msLarge1;
    EXPECT_TRUE(SameOMMLRunProperties(custom, otherCustom));
}

TEST(EqFoundationsOmmlRunProperties, WordRunPropertiesCarryFontColoursAndSize)
{
    TOMMLRunProperties props;
    ResetOMMLRunProperties(props);
    const QString fonts = QStringLiteral("<w:rFonts w:ascii=\"Cambria Math\" w:hAnsi=\"Cambria Math\"/>");
    // The size element is written only when the flag is true, and then with the given 20
    // unchanged.
    EXPECT_EQ(OMMLWordRunPr(props, false, QStringLiteral("Cambria Math"), 20),
              QStringLiteral("<w:rPr>") + fonts + QStringLiteral("</w:rPr>"));
    EXPECT_EQ(OMMLWordRunPr(props, true, QStringLiteral("Cambria Math"), 20),
              QStringLiteral("<w:rPr>") + fonts + QStringLiteral("<w:sz w:val=\"20\"/></w:rPr>"));
    props.ParentColor = false;
    props.Color = 0x0000FF;
    props.ParentBackground = false;
    props.Background = 0x00FF00;
    props.DefaultSize = false;
    props.AtomSize = msLarge1;
    // The colour is written as RRGGBB, so 0x0000FF comes out as FF0000. msLarge1 on a size of 20
    // gives 24, and the background becomes a clear w:shd fill.
    EXPECT_EQ(OMMLCtrlPr(props, false, QStringLiteral("Cambria Math"), 20),
              QStringLiteral("<m:ctrlPr><w:rPr>") + fonts +
                  QStringLiteral("<w:color w:val=\"FF0000\"/><w:sz w:val=\"24\"/>"
                                 "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"00FF00\"/>"
                                 "</w:rPr></m:ctrlPr>"));
    // Half points: a custom 13 pt is 26 whatever the equation's size; 1.5 em of 10 pt is 30.
    props.ParentColor = true;
    props.ParentBackground = true;
    props.AtomSize = msCustom;
    props.AtomSizeEx = MathSizeEx(13, sdPoint);
    EXPECT_EQ(OMMLWordRunPr(props, false, QStringLiteral("Cambria Math"), 20),
              QStringLiteral("<w:rPr>") + fonts + QStringLiteral("<w:sz w:val=\"26\"/></w:rPr>"));
    props.AtomSizeEx = MathSizeEx(1.5, sdEm);
    EXPECT_EQ(OMMLWordRunPr(props, false, QStringLiteral("Cambria Math"), 20),
              QStringLiteral("<w:rPr>") + fonts + QStringLiteral("<w:sz w:val=\"30\"/></w:rPr>"));
    // Default argument properties write nothing. An argument size of -1 writes an argSz element.
    EXPECT_EQ(OMMLArgPr({}), QString());
    EXPECT_EQ(OMMLArgPr({false, -1}), QStringLiteral("<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>"));
}

TEST(EqFoundationsMathProperties, ResetInheritsAgainAndKeepsValues)
{
    // By default every parent property is inherited and the default size is used, with script
    // alignment off.
    TMathProperties props = TMathProperties::Default();
    EXPECT_TRUE(props.ParentStyle && props.ParentAlign && props.ParentColor && props.ParentBackground &&
                props.ParentFontname && props.LineColorAsTextColor && props.DefaultSize);
    EXPECT_FALSE(props.AlignScripts);
    props.ParentColor = false;
    props.Color = 0x0000FF;
    props.ParentStyle = false;
    props.Style = msScriptStyle;
    props.DefaultSize = false;
    // Reset turns inheritance back on but keeps the stored colour and style, and leaves
    // DefaultSize as it was.
    const TMathProperties reset = props.Reset();
    EXPECT_TRUE(reset.ParentColor && reset.ParentStyle);
    EXPECT_EQ(reset.Color, 0x0000FF);
    EXPECT_EQ(reset.Style, msScriptStyle);
    EXPECT_FALSE(reset.DefaultSize);
}

} // namespace
