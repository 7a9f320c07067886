/*
 * Checks the text helpers used when writing formulas out: LaTeX escaping per compatibility mode,
 * XML escaping per code point, removal of one pair of outer braces, a case-insensitive prefix
 * test, and the check for whether a formula still needs a math environment around it.
 */
#include "equation/foundations/MathTextEscaping.h"

#include <gtest/gtest.h>

TEST(EqFoundationsTextEscaping, LatexTextByMode)
{
    // Each case pairs an input with its expected result in one mode. In these cases classic mode
    // escapes every special character shown. Native mode escapes only % and doubles the backslash.
    // MathJax mode leaves % alone but escapes braces and the dollar sign, and it also doubles the
    // backslash.
    const struct
    {
        const char* text;
        TLatexCompartibleMode mode;
        const char* expected;
    } cases[] = {
        {"50%", lcmNative, "50\\%"},
        {"50%", lcmClassic, "50\\%"},
        {"50%", lcmMathJax, "50%"},
        {"{x}$", lcmMathJax, "\\{x\\}\\$"},
        {"a_b^c~d#e&f", lcmClassic, "a\\_b\\^{}c\\~{}d\\#e\\&f"},
        {"a_b^c~d#e&f", lcmNative, "a_b^c~d#e&f"},
        // The braces keep the letters after the backslash out of the command's name.
        {"\\abc", lcmClassic, "\\textbackslash{}abc"},
        {"\\abc", lcmNative, "\\\\abc"},
        {"\\abc", lcmMathJax, "\\\\abc"},
    };
    // The message names the input and the numeric mode, so a failure shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLatexText(QString::fromLatin1(c.text), c.mode), QLatin1String(c.expected))
            << c.text << ' ' << int(c.mode);
}

TEST(EqFoundationsTextEscaping, XmlTextByCodePoint)
{
    // A tab becomes a two-digit hex character reference. An astral code point becomes one
    // reference to its full value, not one per surrogate.
    EXPECT_EQ(EscapeXmlText(QStringLiteral("\t")), QStringLiteral("&#x09;"));
    EXPECT_EQ(EscapeXmlText(QString::fromUcs4(U"\U0001D44E")), QStringLiteral("&#x1D44E;"));
    // The five markup characters become named entities, and the apostrophe becomes &apos;.
    EXPECT_EQ(EscapeXmlText(QStringLiteral("<a href=\"x\">'&'</a>")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;"));
    // The explicit length of 6 keeps the embedded NUL in the input. NUL is dropped, DEL passes
    // through unchanged, and code points above that range become hex references.
    EXPECT_EQ(EscapeXmlText(QString::fromUcs4(U"a\0b\x7F\xE9\x2212", 6)),
              QStringLiteral("ab\x7F&#xE9;&#x2212;"));
    // A lone surrogate unit is still written as a reference to its own value.
    EXPECT_EQ(EscapeXmlText(QString(QChar(0xD835))), QStringLiteral("&#xD835;"));
}

TEST(EqFoundationsTextEscaping, OuterBracesAndPrefixes)
{
    // One leading and one trailing brace are removed only when both are present, without checking
    // that they belong together, so {a}{b} becomes a}{b. A single brace, an unbalanced end or an
    // empty string is returned unchanged.
    const struct
    {
        const char* text;
        const char* expected;
    } braces[] = {
        {"{a}{b}", "a}{b"}, {"{ab}", "ab"}, {"{}", ""}, {"", ""}, {"{a", "{a"}, {"a}", "a}"}, {"{", "{"},
    };
    for (const auto& c : braces)
        EXPECT_EQ(StripOuterBraces(QString::fromLatin1(c.text)), QLatin1String(c.expected)) << c.text;

    // The first argument is the prefix and the second the text, compared ignoring case. An empty
    // prefix matches anything, and a prefix longer than the text fails.
    EXPECT_TRUE(StartsWithText(QStringLiteral("\\BEGIN"), QStringLiteral("\\begin{x}")));
    EXPECT_FALSE(StartsWithText(QStringLiteral("\\begin{x}y"), QStringLiteral("\\begin{x}")));
    EXPECT_TRUE(StartsWithText(QString(), QStringLiteral("x")));

    // Text that opens align* or gather*, in any letter case, needs no extra environment. Numbered
    // align, a space before \begin, or empty text still needs one.
    EXPECT_FALSE(NeedsMathEnvironment(QStringLiteral("\\Begin{Align*}a&=b\\end{align*}")));
    EXPECT_FALSE(NeedsMathEnvironment(QStringLiteral("\\begin{gather*}x")));
    EXPECT_TRUE(NeedsMathEnvironment(QStringLiteral("\\begin{align}a\\end{align}")));
    EXPECT_TRUE(NeedsMathEnvironment(QStringLiteral(" \\begin{align*}")));
    EXPECT_TRUE(NeedsMathEnvironment(QString()));
}
