/*
 * Tests the syntax colouring settings: word lists, custom styles, bracket colours by nesting level
 * and change notification. Most cases start from the set-up that ApplyLinkDialogColoring installs.
 * Word lookups return the list that holds a word and custom style lookups return the style whose
 * begin text starts the given text, or null when nothing matches. Inside BeginUpdate and
 * EndUpdate, changes are collected and reported through OnChange only once.
 */
#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxLinkDialogColoring.h"

#include <gtest/gtest.h>

namespace {

TEST(SyntaxColoring, LinkDialogListsIgnoreCaseAndACaseSensitiveListDoesNot)
{
    TSyntaxColoring coloring;
    ApplyLinkDialogColoring(coloring);
    // The link dialog set-up adds two lists: 91 element names and 18 further words.
    ASSERT_EQ(coloring.WordLists().Count(), 2);
    const TWordList& elements = coloring.WordLists().GetItem(0);
    EXPECT_EQ(elements.Caption(), QStringLiteral("HTML Elements"));
    EXPECT_EQ(elements.Words().size(), 91);
    EXPECT_EQ(coloring.WordLists().GetItem(1).Words().size(), 18);
    // Every case variant finds the elements list, so that list ignores case.
    for (const char* word : {"font", "Font", "FONT", "blockquote", "var"})
        EXPECT_EQ(coloring.WordLists().FindList(QString::fromLatin1(word)), &elements) << word;
    EXPECT_EQ(coloring.WordLists().FindList(QStringLiteral("color")), nullptr);
    // A word from the second list finds that list, not the first.
    EXPECT_EQ(coloring.WordLists().FindList(QStringLiteral("if_topic_header")),
              &coloring.WordLists().GetItem(1));

    // A newly made list has not been switched to ignore case, and it matches only the exact
    // spelling.
    TWordList sensitive;
    sensitive.SetWords({QStringLiteral("Font"), QStringLiteral("bold")});
    EXPECT_TRUE(sensitive.WordInList(QStringLiteral("Font")));
    EXPECT_FALSE(sensitive.WordInList(QStringLiteral("font")));
    EXPECT_FALSE(sensitive.WordInList(QStringLiteral("FONT")));

    // Upper case finds what case folding misses: a dotless i is an I.
    TWordList insensitive;
    insensitive.SetCaseSensitive(false);
    insensitive.SetWords({QString::fromUtf16(u"\u0131f")});
    EXPECT_TRUE(insensitive.WordInList(QStringLiteral("IF")));
    // "OF" upper-cases to something other than "IF", so it is not found.
    EXPECT_FALSE(insensitive.WordInList(QStringLiteral("OF")));
}

TEST(SyntaxColoring, CustomStylesAreFoundByTheirBeginText)
{
    TSyntaxColoring coloring;
    ApplyLinkDialogColoring(coloring);
    const TCustomStyles& styles = coloring.CustomStyles();
    // Styles are matched by the start of the text: "<!--" begins style 2 and a single quote begins
    // style 1. Text that begins no style, including empty text, gives null.
    EXPECT_EQ(styles.FindStyle(QStringLiteral("<!-- x")), &styles.GetItem(2));
    EXPECT_EQ(styles.FindStyle(QStringLiteral("<a href")), nullptr);
    EXPECT_EQ(styles.FindStyle(QStringLiteral("'x'")), &styles.GetItem(1));
    EXPECT_EQ(styles.FindStyle(QString()), nullptr);

    TCustomStyle style;
    // "#13" is read as character code 13, a carriage return, and the doubled backslash given for
    // the ignore character is stored as one.
    style.SetBeginText(QStringLiteral("#13"));
    style.SetEndText(QStringLiteral("#13"));
    style.SetIgnoreChar(QStringLiteral("\\\\"));
    EXPECT_EQ(style.BeginText(), QStringLiteral("\r"));
    EXPECT_EQ(style.EndText(), QStringLiteral("\r"));
    EXPECT_EQ(style.IgnoreChar(), QStringLiteral("\\"));
}

TEST(SyntaxColoring, ParenthesisColoursCycleByLevel)
{
    TSyntaxColoring coloring;
    // A negative level gives clWindowText. Level 0 with the default colours gives clBlack.
    EXPECT_EQ(coloring.GetParenthesisColor(-1), rv::clWindowText);
    EXPECT_EQ(coloring.GetParenthesisColor(0), rv::clBlack);
    // "$0000FF" is read as hex and "32768" as decimal, while "clRed" gives clWindowText. Level 3
    // wraps to the first colour, since 3 mod 3 is 0.
    coloring.SetParenthesisColors(
        {QStringLiteral("$0000FF"), QStringLiteral("32768"), QStringLiteral("clRed")});
    const rv::TColor expected[] = {0x0000FF, 32768, rv::clWindowText, 0x0000FF};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(coloring.GetParenthesisColor(index), expected[index]) << index;
    // After an empty colour list, level 0 gives clWindowText instead of the default clBlack.
    coloring.SetParenthesisColors({});
    EXPECT_EQ(coloring.GetParenthesisColor(0), rv::clWindowText);
}

TEST(SyntaxColoring, ChangesInsideAnUpdateReportOnceAndTheFontsFollow)
{
    TSyntaxColoring coloring;
    int changes = 0;
    coloring.SetOnChange([&changes] { ++changes; });
    coloring.BeginUpdate();
    coloring.SetSymbolColor(rv::RGBColor(0, 0, 255));
    coloring.SetNumberColor(rv::RGBColor(255, 0, 0));
    coloring.SetNumberStyle({rv::fsItalic});
    coloring.SetNumberCustomStyle(true);
    coloring.WordLists().Add().SetColor(rv::RGBColor(1, 2, 3));
    // Nothing is reported while the update is open.
    EXPECT_EQ(changes, 0);
    coloring.EndUpdate();
    // EndUpdate reports all five changes as one.
    EXPECT_EQ(changes, 1);
    // The derived fonts pick up the new colours and the italic number style once the update ends.
    EXPECT_EQ(coloring.SymbolFont().Color, rv::RGBColor(0, 0, 255));
    EXPECT_TRUE(coloring.NumberFont().Font.italic());
    EXPECT_EQ(coloring.WordLists().GetItem(0).Font().Color, rv::RGBColor(1, 2, 3));

    // Setting a colour to the value it already has reports no change.
    coloring.SetSymbolColor(rv::RGBColor(0, 0, 255));
    EXPECT_EQ(changes, 1);
}

TEST(SyntaxColoring, TheLinkDialogBracketStyleIsStoredButNotApplied)
{
    TSyntaxColoring coloring;
    ApplyLinkDialogColoring(coloring);
    // The bracket style holds bold, but the bracket font does not use it, while the word list font
    // from the same set-up is bold.
    EXPECT_TRUE(coloring.ParenthesisStyle().Contains(rv::fsBold));
    EXPECT_FALSE(coloring.ParenthesisFont().Font.bold());
    EXPECT_TRUE(coloring.WordLists().GetItem(0).Font().Font.bold());
}

} // namespace
