/*
 * Checks the style helpers: moving a math style between script levels, the level difference of two
 * styles, merging a requested math variant into the current one, and the factors and scaling of
 * operator sizes. Each test walks a table of rows and prints each row's inputs on failure.
 */
#include "equation/foundations/MathStyles.h"

#include <gtest/gtest.h>

TEST(EqFoundationsStyles, ChangeScriptLevelMovesBetweenLevelsAndKeepsCramped)
{
    // Display and text share the top level, and display comes back only when the display flag is
    // set. The cramped form carries over through every move. Moves clamp at both ends, so script
    // +2 reaches text. A style already at the end, a zero change or an unnamed style value comes
    // back unchanged.
    const struct
    {
        TMathStyle style;
        bool display;
        int change;
        TMathStyle expected;
    } cases[] = {
        {msTextStyleCramped, false, -1, msScriptStyleCramped},
        {msDisplayStyle, true, -1, msScriptStyle},
        {msDisplayStyleCramped, true, -2, msScriptScriptStyleCramped},
        {msScriptStyle, false, -1, msScriptScriptStyle},
        {msScriptStyleCramped, false, -2, msScriptScriptStyleCramped},
        {msScriptStyle, true, 1, msDisplayStyle},
        {msScriptStyleCramped, false, 2, msTextStyleCramped},
        {msScriptScriptStyle, false, 2, msTextStyle},
        {msScriptScriptStyleCramped, true, 2, msDisplayStyleCramped},
        {msScriptScriptStyleCramped, true, 1, msScriptStyleCramped},
        // Moves that do not apply.
        {msScriptScriptStyle, false, -1, msScriptScriptStyle},
        {msTextStyle, true, 1, msTextStyle},
        {msScriptStyle, true, 0, msScriptStyle},
        {TMathStyle(8), true, -1, TMathStyle(8)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeScriptLevel(c.style, c.display, c.change), c.expected)
            << int(c.style) << ' ' << c.display << ' ' << c.change;
}

TEST(EqFoundationsStyles, ScriptLevelDiffIgnoresCramping)
{
    // The result is the first style's level minus the second's, with display and text both at
    // level 0. So display against script-script cramped gives 0 - 2 = -2.
    EXPECT_EQ(ScriptLevelDiff(msDisplayStyle, msScriptScriptStyleCramped), -2);
    EXPECT_EQ(ScriptLevelDiff(msScriptScriptStyle, msTextStyleCramped), 2);
    EXPECT_EQ(ScriptLevelDiff(msScriptStyleCramped, msScriptStyle), 0);
    EXPECT_EQ(ScriptLevelDiff(msScriptStyle, msDisplayStyleCramped), 1);
}

TEST(EqFoundationsStyles, CombineMathVariantFollowsTheTable)
{
    // Bold and italic requests merge into the current family, and mvDefaultBold acts as plain
    // bold. Pairs outside the table leave the current variant, including an equal request,
    // mvDefault and families such as double-struck and monospace.
    const struct
    {
        TMathVariant current;
        TMathVariant requested;
        TMathVariant expected;
    } cases[] = {
        {mvNormal, mvDefaultBold, mvBold},
        {mvNormal, mvBold, mvBold},
        {mvNormal, mvItalic, mvItalic},
        {mvNormal, mvBoldItalic, mvBoldItalic},
        {mvBold, mvItalic, mvBoldItalic},
        {mvBold, mvScript, mvBoldScript},
        {mvBold, mvFraktur, mvBoldFraktur},
        {mvItalic, mvDefaultBold, mvBoldItalic},
        {mvItalic, mvBold, mvBoldItalic},
        {mvItalic, mvSansSerif, mvSansSerifItalic},
        {mvItalic, mvBoldSansSerif, mvSansSerifBoldItalic},
        {mvScript, mvBold, mvBoldScript},
        {mvScript, mvDefaultBold, mvBoldScript},
        {mvFraktur, mvDefaultBold, mvBoldFraktur},
        {mvSansSerif, mvBold, mvBoldSansSerif},
        {mvSansSerif, mvItalic, mvSansSerifItalic},
        {mvSansSerif, mvBoldItalic, mvSansSerifBoldItalic},
        {mvBoldSansSerif, mvItalic, mvSansSerifBoldItalic},
        {mvSansSerifItalic, mvDefaultBold, mvSansSerifBoldItalic},
        // Any other pair keeps the current variant.
        {mvNormal, mvScript, mvNormal},
        {mvBold, mvBold, mvBold},
        {mvDefault, mvBold, mvDefault},
        {mvDoubleStruck, mvBold, mvDoubleStruck},
        {mvBoldSansSerif, mvBold, mvBoldSansSerif},
        {mvMonospace, mvItalic, mvMonospace},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombineMathVariant(c.current, c.requested), c.expected)
            << int(c.current) << ' ' << int(c.requested);
}

TEST(EqFoundationsStyles, OperatorSizesScaleByTheirRatios)
{
    // Scaled lengths round to the nearest integer: 100 × 138 / 85 = 162.35 gives 162, and 100 ×
    // 174 / 85 = 204.7 gives 205. -5 × 1.2 = -6 shows that negative lengths scale symmetrically.
    // osCustom uses a factor of 1.
    const struct
    {
        TOperatorSize size;
        double factor;
        int length;
        int scaled;
    } cases[] = {
        {osNormal, 1, 100, 100},         {osLarge1, 1.2, 100, 120},        {osLarge1, 1.2, 5, 6},
        {osLarge1, 1.2, -5, -6},         {osLarge2, 138.0 / 85, 100, 162}, {osLarge3, 174.0 / 85, 100, 205},
        {osLarge4, 42.0 / 17, 100, 247}, {osLarge4, 42.0 / 17, 17, 42},    {osCustom, 1, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(OperatorSizeFactor(c.size), c.factor) << int(c.size);
        EXPECT_EQ(ScaleToOperatorSize(c.size, c.length), c.scaled) << int(c.size) << ' ' << c.length;
    }
}
