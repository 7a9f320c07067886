/*
 * Checks the functions that turn equation enumerations and properties into LaTeX command text for
 * three output modes: native, classic LaTeX and MathJax. Most map one value to one string, with an
 * empty string where the mode has no command. Some also add a package to a caller's list. Others
 * report through out-parameters that the caller must close a brace or that the text is already
 * complete.
 */
#include "equation/foundations/MathLatexTexts.h"

#include "equation/foundations/MathSizes.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// A mode cast from 8; the size cases below show it gets empty text.
constexpr TLatexCompartibleMode UnknownLatexMode = TLatexCompartibleMode(8);

} // namespace

TEST(EqFoundationsLatexTexts, EnumerationTablesRunToTheirLastMember)
{
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {AtomAlignToLatex(aaRight), "\\alignright"},
        {AtomClassToLatex(macFence), ""},
        {AtomClassToLatex(macClose), "\\mathclose"},
        {AtomClassToLatex(macSpace), ""},
        {MathVariantToLatex(mvDefault), ""},
        {MathVariantToLatex(mvBoldFraktur), "\\mathbffrak"},
        {MathVariantToLatex(mvMonospace), "\\mathtt"},
        {LimitsPosToLatex(mlpDefault), ""},
        {LimitsPosToLatex(mlpOver), "\\limits"},
        {StretchTypeToLatex(mstNoStretch), "\\nostretch"},
        {ShiftTypeToLatex(stLower), "\\lower"},
        {DelimiterClassToMLatex(dcNotDefine), ""},
        {DelimiterClassToMLatex(dcRight), "\\mright"},
        {RelativeSizeToLatex(rsTotalHeight), "\\totalheight"},
        {SizeDimensionToLatex(sdCicero), "cc"},
        {SizeDimensionToLatex(sdPixel), "px"},
        {MathConstToLatex(mcAccentBaseHeight), "\\accbaseheight"},
        {MathConstToLatex(mcStretchStackBottomShiftDown), "\\stretchstackbottomshiftdown"},
        {MathConstToLatex(mcBaseLineHeight), "\\baselineskip"},
        {MathConstToLatex(TMathConst(51)), ""},
        {MathStyleToLatex(msTextStyleCramped, lcmNative), "\\textstyle\\cramped"},
        {MathStyleToLatex(msTextStyleCramped, lcmClassic), "\\textstyle"},
        {MathStyleToLatex(msScriptScriptStyle, lcmMathJax), "\\scriptscriptstyle"},
        {MathStyleToLatex(TMathStyle(8), lcmNative), ""},
        {MoveTypeToLatex(mtRight, lcmNative), "\\moveright"},
        {MoveTypeToLatex(mtLeft, lcmMathJax), "\\moveleft"},
        {MoveTypeToLatex(mtLeft, lcmClassic), ""},
        {MoveTypeToLatex(mtUp, lcmNative), "\\moveup"},
        {MoveTypeToLatex(mtDown, lcmMathJax), ""},
        {OverlapToLatex(otCenter, lcmMathJax), "\\clap"},
        {OverlapToLatex(otCenter, lcmClassic), "\\mathclap"},
        {OverlapToLatex(otRight, lcmMathJax), "\\rlap"},
        {OverlapToLatex(otLeft, lcmNative), "\\mathllap"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QLatin1String(c.expected));
}

TEST(EqFoundationsLatexTexts, SizeCommandsByMode)
{
    // noCustom is a default custom size passed with the named sizes.
    const TMathSizeEx noCustom;
    const struct
    {
        TMathSize size;
        TMathSizeEx custom;
        TLatexCompartibleMode mode;
        const char* expected;
    } cases[] = {
        {msCustom, {1.1, sdEm}, lcmClassic, "\\large"},
        {msCustom, {1.1, sdEm}, lcmNative, "\\mathsize 1.1em"},
        {msCustom, {2.3, sdEm}, lcmMathJax, "\\Huge"},
        {msCustom, {12, sdPoint}, lcmClassic, "\\normalsize"},
        {msCustom, {1.1, sdEm}, UnknownLatexMode, ""},
        {msFontScriptScript, noCustom, lcmClassic, "\\tiny"},
        {msFontScriptScript, noCustom, lcmMathJax, "\\Tiny"},
        {msFontScriptScript, noCustom, lcmNative, "\\scriptscriptsize"},
        {msFontScriptScript, noCustom, UnknownLatexMode, ""},
        {msTiny2, noCustom, lcmClassic, "\\scriptsize"},
        {msTiny2, noCustom, lcmNative, "\\Tiny"},
        {msFontScript, noCustom, lcmNative, "\\scriptfontsize"},
        {msFontScript, noCustom, lcmMathJax, "\\scriptsize"},
        {msFootnote, noCustom, lcmMathJax, "\\small"},
        {msFootnote, noCustom, lcmClassic, "\\footnotesize"},
        {msLarge3, noCustom, lcmClassic, "\\LARGE"},
        {msHuge2, noCustom, lcmNative, "\\Huge"},
    };
    // Outside native mode a custom size becomes a named size command: 1.1em gives \large in
    // classic and 2.3em gives \Huge in MathJax. Native writes the value itself after \mathsize.
    // One named size can take a different command per mode, as msFontScriptScript shows.
    for (const auto& c : cases)
        EXPECT_EQ(MathSizeToLatex(c.size, c.custom, c.mode), QLatin1String(c.expected))
            << int(c.size) << ' ' << int(c.mode);
    // The number is followed directly by the unit's letters, and a minus sign is kept.
    EXPECT_EQ(MathSizeExToLatex(MathSizeEx(2.5, sdEm)), QStringLiteral("2.5em"));
    EXPECT_EQ(MathSizeExToLatex(MathSizeEx(-0.25, sdMu)), QStringLiteral("-0.25mu"));
}

TEST(EqFoundationsLatexTexts, MathJaxVariantsThatNeedHelp)
{
    // Both flags start true, so the first call must clear them itself.
    bool closingBrace = true;
    bool complete = true;
    EXPECT_EQ(MathVariantToLatexEx(mvBoldItalic, lcmNative, QStringLiteral("mi"), closingBrace, complete),
              QStringLiteral("\\mathbfit"));
    EXPECT_FALSE(closingBrace);
    EXPECT_FALSE(complete);

    // \mathscr{\boldsymbol leaves a brace open, and closingBrace tells the caller that another }
    // is owed.
    EXPECT_EQ(MathVariantToLatexEx(mvBoldScript, lcmMathJax, QStringLiteral("mi"), closingBrace, complete),
              QStringLiteral("\\mathscr{\\boldsymbol"));
    EXPECT_TRUE(closingBrace);
    EXPECT_FALSE(complete);

    // With no command pair for this variant, MathJax gets an \mmlToken built from the given
    // element name. complete is true only in this case of the four.
    EXPECT_EQ(
        MathVariantToLatexEx(mvSansSerifBoldItalic, lcmMathJax, QStringLiteral("mi"), closingBrace, complete),
        QStringLiteral("\\mmlToken{mi}[mathvariant=\"sans-serif-bold-italic\"]"));
    EXPECT_FALSE(closingBrace);
    EXPECT_TRUE(complete);

    EXPECT_EQ(MathVariantToLatexEx(mvDoubleStruck, lcmMathJax, QStringLiteral("mi"), closingBrace, complete),
              QStringLiteral("\\mathbb"));
    EXPECT_FALSE(closingBrace);
    EXPECT_FALSE(complete);
}

TEST(EqFoundationsLatexTexts, FractionsAddTheirPackageOnce)
{
    QStringList packages;
    // Classic output adds xfrac for \sfrac; the second call finds it already listed and does not
    // add it again.
    EXPECT_EQ(FractionTypeToLatex(ftSkewedFraction, lcmClassic, packages), QStringLiteral("\\sfrac"));
    EXPECT_EQ(FractionTypeToLatex(ftSkewedFraction, lcmClassic, packages), QStringLiteral("\\sfrac"));
    EXPECT_EQ(packages, QStringList{QStringLiteral("xfrac")});

    QStringList none;
    // Native output gives the same command without a package. MathJax has no skewed fraction and
    // gets empty text, and classic has none for a linear fraction.
    EXPECT_EQ(FractionTypeToLatex(ftSkewedFraction, lcmNative, none), QStringLiteral("\\sfrac"));
    EXPECT_EQ(FractionTypeToLatex(ftSkewedFraction, lcmMathJax, none), QString());
    EXPECT_EQ(FractionTypeToLatex(ftDisplayFraction, lcmMathJax, none), QStringLiteral("\\dfrac"));
    EXPECT_EQ(FractionTypeToLatex(ftTinyStack, lcmNative, none), QStringLiteral("\\tstack"));
    EXPECT_EQ(FractionTypeToLatex(ftLinearFraction, lcmClassic, none), QString());
    EXPECT_TRUE(none.isEmpty());
}

TEST(EqFoundationsLatexTexts, BreakAndFencedSizeCommands)
{
    // The command joins break type and style, with the count in brackets when it is not 0.
    // lbtNewLine, lbsAfter, 2 gives \breakafter[2], while a 0 count adds nothing.
    EXPECT_EQ(BreakPropToLatex(lbtNewLine, lbsAfter, 2), QStringLiteral("\\breakafter[2]"));
    EXPECT_EQ(BreakPropToLatex(lbtAuto, lbsDuplicate, 0), QStringLiteral("\\autobreakdup"));
    // An automatic break with automatic or no style writes nothing, whatever the count.
    EXPECT_EQ(BreakPropToLatex(lbtAuto, lbsAuto, 3), QString());
    EXPECT_EQ(BreakPropToLatex(lbtAuto, lbsNone, 3), QString());
    EXPECT_EQ(BreakPropToLatex(lbtNoBreak, lbsNone, 1), QStringLiteral("\\nobreak[1]"));
    EXPECT_EQ(BreakPropToLatex(lbtSoftBreak, lbsAuto, 0), QStringLiteral("\\softbreakauto"));

    // Stretch and match ignore the size argument. Custom sizing writes a delimiter size command,
    // or \opsize followed by the given text when there is any. osNormal writes nothing, and so
    // does dstNormal.
    EXPECT_EQ(FencedSizeToLatex(dstStretch, osLarge1, QString()), QStringLiteral("\\stretchfenced"));
    EXPECT_EQ(FencedSizeToLatex(dstMatch, osNormal, QString()), QStringLiteral("\\matchfenced"));
    EXPECT_EQ(FencedSizeToLatex(dstCustomSize, osLarge3, QString()), QStringLiteral("\\bigg"));
    EXPECT_EQ(FencedSizeToLatex(dstCustomSize, osCustom, QStringLiteral("2em")),
              QStringLiteral("\\opsize 2em"));
    EXPECT_EQ(FencedSizeToLatex(dstCustomSize, osCustom, QString()), QStringLiteral("\\opsize"));
    EXPECT_EQ(FencedSizeToLatex(dstCustomSize, osNormal, QString()), QString());
    EXPECT_EQ(FencedSizeToLatex(dstNormal, osLarge2, QString()), QString());
}

TEST(EqFoundationsLatexTexts, SpacesAndPhantoms)
{
    const struct
    {
        int width;
        bool notNative;
        const char* expected;
    } spaces[] = {
        {3, true, "\\,"},
        {4, false, "\\:"},
        {5, true, "\\;"},
        {9, true, "\\enspace"},
        {18, true, "\\quad"},
        {36, false, "\\qquad"},
        {-3, true, "\\!"},
        {-4, true, "\\negmedspace"},
        {-5, false, "\\negthickspace"},
        {0, false, "\\."},
        {0, true, ""},
        {6, false, ""},
    };
    // Widths that have a macro map to fixed spacing commands, and negative widths to the negative
    // ones. 0 gives \. only in native mode, and 6, which has no macro, gives empty text.
    for (const auto& c : spaces)
        EXPECT_EQ(SpaceWidthToLatex(c.width, c.notNative), QLatin1String(c.expected)) << c.width;

    const struct
    {
        int code;
        bool notNative;
        const char* expected;
        bool closingBrace;
    } phantoms[] = {
        {0, true, "\\phantom", false},
        {1, true, "\\vphantom", false},
        {6, true, "\\hphantom", false},
        {2, false, "\\htphantom", false},
        {7, false, "\\vhphantom", false},
        {2, true, "\\phantom{\\smash[t]", true},
        {3, true, "\\vphantom{\\smash[t]", true},
        {4, true, "\\phantom{\\smash[b]", true},
        {5, true, "\\vphantom{\\smash[b]", true},
        {7, true, "\\vphantom{\\smash", true},
        {8, false, "", false},
        {-1, true, "", false},
    };
    // closingBrace starts opposite to the expected value, so each case proves the function sets
    // it. In non-native mode some codes have no direct command and wrap \smash inside a phantom,
    // leaving a brace open; native mode has its own commands for them.
    for (const auto& c : phantoms) {
        bool closingBrace = !c.closingBrace;
        EXPECT_EQ(PhantomToLatex(c.code, c.notNative, closingBrace), QLatin1String(c.expected)) << c.code;
        EXPECT_EQ(closingBrace, c.closingBrace) << c.code;
    }
}

TEST(EqFoundationsLatexTexts, SpecialCharsAndLetterNumbers)
{
    // The space counts as special along with the reserved LaTeX characters. '!', '(', '|', the
    // no-break space and U+2212 do not.
    for (const char32_t special : std::u32string_view(U" #$%&[\\]^_{}~"))
        EXPECT_TRUE(IsLatexSpecialChar(special)) << char(special);
    for (const char32_t plain : {U'a', U'!', U'(', U'|', char32_t(0xA0), char32_t(0x2212)})
        EXPECT_FALSE(IsLatexSpecialChar(plain)) << unsigned(plain);

    // Letters are base-26 digits with a as 0. 848 = 1*676 + 6*26 + 16 gives b, g, q, and 0x21E2 =
    // 8674 = 12*676 + 21*26 + 16 gives m, v, q.
    EXPECT_EQ(NumberToLetters(848), QStringLiteral("bgq"));
    // 0 gives an empty string, not "a".
    EXPECT_EQ(NumberToLetters(0), QString());
    EXPECT_EQ(NumberToLetters(25), QStringLiteral("z"));
    EXPECT_EQ(NumberToLetters(26), QStringLiteral("ba"));
    EXPECT_EQ(NumberToLetters(0x21E2), QStringLiteral("mvq"));
}
