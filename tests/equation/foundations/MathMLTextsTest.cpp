/*
 * Checks the MathML text builders. They make mstyle opening tags for styles and sizes, and
 * attribute and unit strings for variants, atom classes and units. Each result is compared with
 * the exact expected text, and values that have no text give an empty string.
 */
#include "equation/foundations/MathMLTexts.h"

#include <gtest/gtest.h>

TEST(EqFoundationsMathMLTexts, StyleAndSizeTags)
{
    // Cramped and uncramped styles give the same tag. Only display versus non-display and the
    // script level, 0 or 2 here, appear in the text.
    EXPECT_EQ(MathStyleToMStyleTag(msDisplayStyleCramped),
              QStringLiteral("<mstyle displaystyle=\"true\" scriptlevel=\"0\">"));
    EXPECT_EQ(MathStyleToMStyleTag(msTextStyle),
              QStringLiteral("<mstyle displaystyle=\"false\" scriptlevel=\"0\">"));
    EXPECT_EQ(MathStyleToMStyleTag(msScriptScriptStyleCramped),
              QStringLiteral("<mstyle displaystyle=\"false\" scriptlevel=\"2\">"));
    // A style cast from an integer with no named constant gives an empty string, not a tag.
    EXPECT_EQ(MathStyleToMStyleTag(TMathStyle(8)), QString());

    const struct
    {
        TMathSize size;
        const char* value;
    } sizes[] = {
        {msTiny1, "0.5em"}, {msFontScriptScript, "0.6em"}, {msFontScript, "0.73em"}, {msSmall, "0.85em"},
        {msNormal, "1em"},  {msHuge1, "2.074em"},          {msHuge2, "2.488em"},     {msCustom, "7pt"},
    };
    // Every step has a fixed em text except msCustom, which takes the second argument as given.
    // That is why 7pt is passed on every row, and why only the msCustom row echoes it.
    for (const auto& c : sizes)
        EXPECT_EQ(MathSizeToMStyleTag(c.size, QStringLiteral("7pt")),
                  QStringLiteral("<mstyle mathsize=\"%1\">").arg(QLatin1String(c.value)))
            << int(c.size);
}

TEST(EqFoundationsMathMLTexts, Attributes)
{
    // The boolean only changes mvDefaultBold: true gives bold-italic and false gives bold.
    // mvNormal stays normal even with the flag set.
    EXPECT_EQ(MathVariantToMathMLAttr(mvDefaultBold, true), QStringLiteral("mathvariant=\"bold-italic\""));
    EXPECT_EQ(MathVariantToMathMLAttr(mvDefaultBold, false), QStringLiteral("mathvariant=\"bold\""));
    EXPECT_EQ(MathVariantToMathMLAttr(mvNormal, true), QStringLiteral("mathvariant=\"normal\""));
    EXPECT_EQ(MathVariantToMathMLAttr(mvSansSerifBoldItalic, false),
              QStringLiteral("mathvariant=\"sans-serif-bold-italic\""));
    EXPECT_EQ(MathVariantToMathMLAttr(mvMonospace, false), QStringLiteral("mathvariant=\"monospace\""));
    // mvDefault gives no attribute at all, and so do macSpace and mmuBaseSize below, so callers
    // must handle an empty result.
    EXPECT_EQ(MathVariantToMathMLAttr(mvDefault, true), QString());

    EXPECT_EQ(AtomClassToMathMLAttr(macOrd), QStringLiteral("mme-texclass=\"ord\""));
    EXPECT_EQ(AtomClassToMathMLAttr(macInner), QStringLiteral("mme-texclass=\"inner\""));
    EXPECT_EQ(AtomClassToMathMLAttr(macSpace), QString());

    EXPECT_EQ(MathMLUnitToStr(mmuPercent), QStringLiteral("%"));
    EXPECT_EQ(MathMLUnitToStr(mmuBaseSize), QString());
    EXPECT_EQ(MathMLUnitToStr(mmuPWidth), QStringLiteral("%width"));
    EXPECT_EQ(MathMLUnitToStr(mmu1MuSpace), QStringLiteral("veryverythinmathspace"));
    EXPECT_EQ(MathMLUnitToStr(mmuNeg7MuSpace), QStringLiteral("negativeveryverythickmathspace"));
    EXPECT_EQ(MathMLUnitToStr(TMathMLUnit(30)), QString());
}
