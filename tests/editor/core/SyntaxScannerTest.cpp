#include "editor/core/QZSyntaxColoring.h"
#include "editor/core/QZSyntaxLinkDialogColoring.h"
#include "editor/core/QZSyntaxScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// A memo text coloured with the script boxes' rules.
struct SyntaxScriptText
{
    explicit SyntaxScriptText(const QString& AText, bool ASplitOnFly = false)
    {
        ApplyLinkDialogColoring(Coloring);
        Scanner.SetSplitOnFly(ASplitOnFly);
        Text.SetText(AText);
        Scanner.RecolorAll();
    }

    // Replaces ALength characters at AStart as the editor does: the edit, then the hooks;
    // returns the text to draw again.
    TSyntaxSpan Type(int AStart, int ALength, const QString& AText)
    {
        TMCRange span;
        span.SetEditor(&Text);
        span.SetRStart(AStart);
        span.SetREnd(AStart + ALength - 1);
        const TQZMemoReplacement done = Text.Replace(span, AText);
        Scanner.TextReplaced(done.Index, done.OldLength, done.NewLength);
        return Scanner.ReplaceFinished();
    }

    // "Class:text" of every range, "|" between them.
    std::string Tokens() const
    {
        QStringList tokens;
        for (TSyntaxRange* range = Scanner.FirstSyntaxRange(); range; range = range->NextRange())
            tokens << range->ClassName() + u':' + range->Text();
        return tokens.join(u'|').toStdString();
    }

    void ExpectWellFormed() const
    {
        EXPECT_EQ(Scanner.FindCoverageGap(), nullptr) << Tokens();
        EXPECT_EQ(Scanner.FindOverlap(), nullptr) << Tokens();
    }

    TQZMemoText Text;
    TSyntaxColoring Coloring;
    TSyntaxScanner Scanner{Text, Coloring};
};

TEST(SyntaxScanner, SplitsTextIntoNumbersWordsSymbolsAndStyles)
{
    const struct
    {
        const char16_t* text;
        const char16_t* tokens;
    } cases[] = {
        {u"12.5", u"TNumberRange:12.5"},
        {u"1e-5", u"TNumberRange:1e-5"},
        {u"$1F", u"TNumberRange:$1F"},
        {u"$G1", u"TNormalTextRange:$G1"},
        {u"x.y", u"TNormalTextRange:x|TSymbolRange:.|TNormalTextRange:y"},
        {u"x-5", u"TNormalTextRange:x|TSymbolRange:-|TNumberRange:5"},
        {u"<font color=\"red\">",
         u"TSymbolRange:<|TWordListRange:font|TNormalTextRange: color|TSymbolRange:=|"
         u"TCustomStyleRange:\"red\"|TSymbolRange:>"},
        {u"if_chm x IFNOT_HTML", u"TWordListRange:if_chm|TNormalTextRange: x |TWordListRange:IFNOT_HTML"},
        {u"x]", u"TNormalTextRange:x|TSymbolRange:]"},
        {u"a.B", u"TWordListRange:a|TSymbolRange:.|TWordListRange:B"},
        {u"'it' \"s\"", u"TCustomStyleRange:'it'|TNormalTextRange: |TCustomStyleRange:\"s\""},
        {u"x <!-- a \"b\" --> y",
         u"TNormalTextRange:x |TCustomStyleRange:<!-- a \"b\" -->|TNormalTextRange: y"},
        {u"\"open", u"TCustomStyleRange:\"open"},
    };
    for (const auto& c : cases) {
        const SyntaxScriptText script(QString::fromUtf16(c.text));
        EXPECT_EQ(script.Tokens(), QString::fromUtf16(c.tokens).toStdString())
            << QString::fromUtf16(c.text).toStdString();
        script.ExpectWellFormed();
    }
}

std::vector<int> SyntaxParenthesisLevels(const TSyntaxScanner& AScanner)
{
    std::vector<int> levels;
    for (TSyntaxRange* range = AScanner.FirstSyntaxRange(); range; range = range->NextRange()) {
        if (dynamic_cast<TParenthesisRange*>(range))
            levels.push_back(range->ParenthesisLevel());
    }
    return levels;
}

TEST(SyntaxScanner, ParenthesesNestAndAStrayClosingOneHasLevelZero)
{
    SyntaxScriptText script(QStringLiteral("((a)))"));
    EXPECT_EQ(SyntaxParenthesisLevels(script.Scanner), (std::vector<int>{1, 2, 2, 1, 0}));
    script.Type(1, 1, QString());
    EXPECT_EQ(SyntaxParenthesisLevels(script.Scanner), (std::vector<int>{1, 1, 0, -1}));
    script.Type(1, 0, QStringLiteral("(("));
    EXPECT_EQ(SyntaxParenthesisLevels(script.Scanner), (std::vector<int>{1, 2, 3, 3, 2, 1}));
}

TEST(SyntaxScanner, AnEditRefreshesLevelsAsFarAsTheyChangeAndRedrawsToTheLastChangedParenthesis)
{
    const struct
    {
        const char16_t* text;
        int start;
        int length;
        const char16_t* typed;
        // The end of the last parenthesis whose level changed; 0 when none did.
        int lastChanged;
    } cases[] = {
        {u"(a) (b) (c) d", 2, 0, u"x", 0},
        {u"(a) (b) (c) d", 1, 0, u"(", 12},
        {u"((a) (b)) (c) d", 4, 1, u"", 12},
        {u"(a) x (b) (c) d", 5, 0, u")", 14},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        SyntaxScriptText script(text);
        const TSyntaxSpan redraw = script.Type(c.start, c.length, QString::fromUtf16(c.typed));
        const SyntaxScriptText fresh(script.Text.Text());
        EXPECT_EQ(SyntaxParenthesisLevels(script.Scanner), SyntaxParenthesisLevels(fresh.Scanner));
        if (c.lastChanged > 0)
            EXPECT_EQ(redraw.REnd, c.lastChanged);
        else
            EXPECT_LT(redraw.REnd, script.Text.TextLength() - 4);
    }
}

TEST(SyntaxScanner, ClosingParenthesisRangesAreThoseOfTheThreeClosingBrackets)
{
    for (const QChar c : QStringLiteral(")]}"))
        EXPECT_EQ(TParenthesisRange::StyleOf(c), psClosing) << c.toLatin1();
    for (const QChar c : QStringLiteral("([{"))
        EXPECT_EQ(TParenthesisRange::StyleOf(c), psOpening) << c.toLatin1();
}

TEST(SyntaxScanner, AnUnclosedCommentRunsToTheEndUntilItsEndIsTyped)
{
    SyntaxScriptText script(QStringLiteral("<!-- x (y) 1"));
    EXPECT_EQ(script.Tokens(), "TCustomStyleRange:<!-- x (y) 1");
    script.Type(7, 0, QStringLiteral("-->"));
    EXPECT_EQ(script.Tokens(), "TCustomStyleRange:<!-- x-->|TNormalTextRange: |TParenthesisRange:(|"
                               "TNormalTextRange:y|TParenthesisRange:)|TNormalTextRange: |TNumberRange:1");
    script.ExpectWellFormed();
    script.Type(7, 1, QString());
    EXPECT_EQ(script.Tokens(), "TCustomStyleRange:<!-- x-> (y) 1");
    script.ExpectWellFormed();
}

TEST(SyntaxScanner, TypingInALongTextKeepsTheRangesAwayFromTheEdit)
{
    SyntaxScriptText script(QStringLiteral("x+").repeated(1000));
    std::vector<std::pair<TSyntaxRange*, int>> before;
    for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange())
        before.emplace_back(range, range->RStart());
    ASSERT_EQ(before.size(), 2000u);

    script.Type(1001, 0, QStringLiteral("b"));

    std::set<TSyntaxRange*> after;
    for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange())
        after.insert(range);
    for (const auto& [range, start] : before) {
        if (start < 1000 || start > 1001) {
            EXPECT_TRUE(after.count(range)) << "range at " << start << " was replaced";
        }
    }
    const std::string incremental = script.Tokens();
    script.ExpectWellFormed();
    script.Scanner.RecolorAll();
    EXPECT_EQ(incremental, script.Tokens());
}

// How each character is coloured: its token's class, level and style or word list, one line
// per character. Rescans may cut runs of plain text or symbols elsewhere than a fresh scan,
// so token bounds are left out; a symbol or number must hold its own text.
std::string SyntaxCharacterColours(const TSyntaxScanner& AScanner)
{
    QStringList colours;
    for (TSyntaxRange* range = AScanner.FirstSyntaxRange(); range; range = range->NextRange()) {
        QString colour = range->ClassName() + u' ' + QString::number(range->ParenthesisLevel());
        if (const auto* symbol = dynamic_cast<TSymbolRange*>(range);
            symbol && symbol->Symbol() != range->Text())
            colour += QStringLiteral(" stale ") + symbol->Symbol();
        if (const auto* number = dynamic_cast<TNumberRange*>(range);
            number && number->Number() != range->Text())
            colour += QStringLiteral(" stale ") + number->Number();
        if (const auto* styled = dynamic_cast<TCustomStyleRange*>(range))
            colour += u' ' + styled->Style()->BeginText();
        if (const auto* listed = dynamic_cast<TWordListRange*>(range))
            colour += u' ' + listed->WordList()->Caption();
        for (int index = 0; index < range->RLength(); ++index)
            colours << colour;
    }
    return colours.join(u'\n').toStdString();
}

TEST(SyntaxScanner, RandomEditsLeaveWhatAFreshColouringOfTheTextGives)
{
    std::mt19937 random(48);
    const QStringList pieces =
        QStringLiteral("<a href=\"x\">|(|)|<!--|-->|\"|'|12.5|font| |x|\t|<=|$1F").split(u'|');
    SyntaxScriptText script(QStringLiteral("<p class=\"a\">f(x, (1 + 2)) <!-- c --> 'q' IF_CHM</p>"));
    for (int step = 0; step < 400; ++step) {
        const int length = script.Text.TextLength();
        const int start = 1 + int(random() % unsigned(length + 1));
        const int removed =
            random() % 3 == 0 ? int(random() % unsigned(std::min(4, length - start + 1) + 1)) : 0;
        const QString typed = random() % 4 == 0 ? QString() : pieces[int(random() % unsigned(pieces.size()))];
        script.Type(start, removed, typed);
        const SyntaxScriptText fresh(script.Text.Text());
        ASSERT_EQ(SyntaxCharacterColours(script.Scanner), SyntaxCharacterColours(fresh.Scanner))
            << "step " << step;
        script.ExpectWellFormed();
    }
}

TEST(SyntaxScanner, ReplacingTheWholeTextRebuildsTheList)
{
    SyntaxScriptText script(QStringLiteral("x + y"));
    script.Type(1, 5, QStringLiteral("(1)"));
    EXPECT_EQ(script.Tokens(), "TParenthesisRange:(|TNumberRange:1|TParenthesisRange:)");
    script.ExpectWellFormed();
}

TEST(SyntaxScanner, SplitOnFlyKeepsTextWholeUpToAChunkThenCutsAtASymbol)
{
    EXPECT_EQ(SyntaxScriptText(QStringLiteral("a.b + c"), true).Tokens(), "TCustomTextRange:a.b + c");
    const QString run(200, u'a');
    EXPECT_EQ(SyntaxScriptText(run + QStringLiteral("+b"), true).Tokens(),
              ("TCustomTextRange:" + run + QStringLiteral("|TCustomTextRange:+b")).toStdString());
}

TEST(SyntaxScanner, AnEscapedEndKeepsAStringOpen)
{
    const struct
    {
        const char16_t* text;
        const char16_t* tokens;
    } cases[] = {
        {uR"("a\"b" c)", uR"(TCustomStyleRange:"a\"b"|TNormalTextRange: c)"},
        {uR"("a\\" c)", uR"(TCustomStyleRange:"a\\"|TNormalTextRange: c)"},
        {uR"("a??/" c")", uR"(TCustomStyleRange:"a??/" c")"},
    };
    for (const auto& c : cases) {
        SyntaxScriptText script(QString::fromUtf16(c.text));
        script.Coloring.CustomStyles().GetItem(0).SetIgnoreChar(QStringLiteral("\\"));
        EXPECT_EQ(script.Tokens(), QString::fromUtf16(c.tokens).toStdString())
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SyntaxScanner, LineStartStylesOpenAtALineStartOrAfterBlanksWhenTheyAreIgnored)
{
    const struct
    {
        const char16_t* text;
        bool ignoreLeadingBlanks;
        bool opens;
    } cases[] = {
        {u"// c", false, true},       {u"x\r\n// c", false, true}, {u"x\r\n  // c", false, false},
        {u"x\r\n  // c", true, true}, {u"\t// c", true, true},     {u"x // c", true, false},
    };
    for (const auto& c : cases) {
        SyntaxScriptText script(QString::fromUtf16(c.text));
        TCustomStyle& style = script.Coloring.CustomStyles().Add();
        style.SetBeginText(QStringLiteral("//"));
        style.SetEndText(QStringLiteral("#13"));
        style.SetLineStartOnly(true);
        style.SetIgnoreLeadingBlanks(c.ignoreLeadingBlanks);
        bool opened = false;
        for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange()) {
            const auto* styled = dynamic_cast<TCustomStyleRange*>(range);
            opened = opened || (styled && styled->Style() == &style && styled->Text() == u"// c");
        }
        EXPECT_EQ(opened, c.opens) << QString::fromUtf16(c.text).toStdString() << ' '
                                   << c.ignoreLeadingBlanks;
    }
}

TEST(SyntaxScanner, TurningColouringOffClearsTheRanges)
{
    SyntaxScriptText script(QStringLiteral("x + 1"));
    script.Coloring.SetEnabled(false);
    EXPECT_EQ(script.Scanner.FirstSyntaxRange(), nullptr);
    script.Coloring.SetEnabled(true);
    EXPECT_EQ(script.Tokens(), "TNormalTextRange:x |TSymbolRange:+|TNormalTextRange: |TNumberRange:1");
}

TEST(SyntaxScanner, RangesDrawWithTheirKindsFonts)
{
    SyntaxScriptText script(QStringLiteral("((font 1"));
    script.Coloring.SetParenthesisColors({QStringLiteral("$0000FF"), QStringLiteral("$00FF00")});
    script.Coloring.SetEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    std::vector<std::pair<rv::TColor, bool>> fonts;
    for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange()) {
        const TSyntaxFont font = range->DrawFont(script.Coloring);
        fonts.emplace_back(font.Color, font.Font.bold());
    }
    const std::vector<std::pair<rv::TColor, bool>> expected = {{0x0000FF, false},
                                                               {0x00FF00, false},
                                                               {rv::RGBColor(0, 0, 255), true},
                                                               {rv::clWindowText, false},
                                                               {rv::RGBColor(0, 128, 0), false}};
    EXPECT_EQ(fonts, expected);
}

TEST(SyntaxScanner, LookupsFindTheRangeEndingAtOrAfterAPosition)
{
    const SyntaxScriptText script(QStringLiteral("x + 12"));
    TSyntaxRange* last = script.Scanner.LastSyntaxRange();
    for (const int position : {1, 2, 3, 4, 5, 6}) {
        TSyntaxRange* expected = script.Scanner.SyntaxRangeAtPos(position);
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(expected->CharInRange(position) || expected->RStart() > position) << position;
        EXPECT_EQ(script.Scanner.SyntaxRangeAtPosWithHint(position, last), expected) << position;
        EXPECT_EQ(script.Scanner.SyntaxRangeAtPosWithHint(position, script.Scanner.FirstSyntaxRange()),
                  expected);
    }
    EXPECT_EQ(script.Scanner.SyntaxRangeAtPos(7), nullptr);
}

TEST(SyntaxScanner, LookupsPassOverOtherTrackedRangesOfTheText)
{
    SyntaxScriptText script(QStringLiteral("ab + 12 + cd"));
    script.Type(4, 0, QStringLiteral("x"));
    // A caret, and the tokens of a second scanner of the same text, end where tokens end.
    script.Text.TrackedRanges().Add(3, 3);
    TSyntaxColoring otherColoring;
    otherColoring.WordLists().Add().SetWords({QStringLiteral("cd")});
    TSyntaxScanner other(script.Text, otherColoring);
    other.RecolorAll();
    for (int position = 0; position <= script.Text.TextLength() + 1; ++position) {
        TSyntaxRange* expected = script.Scanner.FirstSyntaxRange();
        while (expected && expected->REnd() < position)
            expected = expected->NextRange();
        EXPECT_EQ(script.Scanner.SyntaxRangeAtPos(position), expected) << position;
        TSyntaxRange* found = other.SyntaxRangeAtPos(position);
        EXPECT_TRUE(!found || found->Scanner() == &other) << position;
    }
}

TEST(SyntaxScanner, RecolouringKeepsTheTokensThatStayTheSameAndRemakesTheOthers)
{
    SyntaxScriptText script(QStringLiteral("<font> 'a' x"));
    std::vector<TSyntaxRange*> before;
    for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange())
        before.push_back(range);
    script.Scanner.RecolorAll();
    std::vector<TSyntaxRange*> after;
    for (TSyntaxRange* range = script.Scanner.FirstSyntaxRange(); range; range = range->NextRange())
        after.push_back(range);
    EXPECT_EQ(after, before);

    // Without word lists and with the single quote's style gone the same text has other tokens.
    script.Coloring.BeginUpdate();
    script.Coloring.WordLists().Clear();
    script.Coloring.CustomStyles().Clear();
    script.Coloring.CustomStyles().Add().SetBeginText(QStringLiteral("'"));
    script.Coloring.CustomStyles().GetItem(0).SetEndText(QStringLiteral("'"));
    script.Coloring.EndUpdate();
    EXPECT_EQ(script.Tokens(), "TSymbolRange:<|TNormalTextRange:font|TSymbolRange:>|TNormalTextRange: |"
                               "TCustomStyleRange:'a'|TNormalTextRange: x");
    const auto* style = dynamic_cast<TCustomStyleRange*>(script.Scanner.SyntaxRangeAtPos(8));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Style(), &script.Coloring.CustomStyles().GetItem(0));
    script.ExpectWellFormed();
}

TEST(SyntaxScanner, ATokenWhoseTextChangedWithinItsBoundsTakesTheNewText)
{
    const struct
    {
        const char16_t* text;
        int start;
        const char16_t* typed;
        const char16_t* token;
    } cases[] = {
        {u"a<=b", 2, u">", u">="},
        {u"x 12", 3, u"3", u"32"},
    };
    for (const auto& c : cases) {
        SyntaxScriptText script(QString::fromUtf16(c.text));
        script.Type(c.start, 1, QString::fromUtf16(c.typed));
        TSyntaxRange* range = script.Scanner.SyntaxRangeAtPos(c.start);
        QString stored;
        if (const auto* symbol = dynamic_cast<TSymbolRange*>(range))
            stored = symbol->Symbol();
        else if (const auto* number = dynamic_cast<TNumberRange*>(range))
            stored = number->Number();
        EXPECT_EQ(stored, QString::fromUtf16(c.token)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SyntaxScanner, ASwitchableStyleIsScannedByCharactersAndAnEditCanEndItEarly)
{
    SyntaxScriptText script(QStringLiteral("x /* y z */ 1"));
    TCustomStyle& style = script.Coloring.CustomStyles().Add();
    style.SetBeginText(QStringLiteral("/*"));
    style.SetEndText(QStringLiteral("*/"));
    style.SetSwitchable(true);
    EXPECT_EQ(script.Tokens(),
              "TNormalTextRange:x |TCustomStyleRange:/* y z */|TNormalTextRange: |TNumberRange:1");
    script.Type(7, 0, QStringLiteral("*/"));
    EXPECT_EQ(script.Tokens(),
              "TNormalTextRange:x |TCustomStyleRange:/* y*/|TNormalTextRange: z |TSymbolRange:*/|"
              "TNormalTextRange: |TNumberRange:1");
    script.ExpectWellFormed();
}

} // namespace
