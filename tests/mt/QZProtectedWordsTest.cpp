/*
 * Tests ProtectGlossaryWords, which swaps each glossary source found in the text for its target
 * and wraps ❰%…%❱ marker spans in <qzprtct> tags. Also tests the helpers that escape text around
 * those tags, unescape XML text and strip the tags.
 */
#include "mt/QZProtectedWords.h"
#include "mt/QZLocalGlossary.h"

#include <gtest/gtest.h>

namespace {

struct ProtectCase
{
    const char* Name;
    TLocalGlossary Glossary;
    QString Text;
    QString Expected;
};

class ProtectTest : public testing::TestWithParam<ProtectCase>
{
};

TEST_P(ProtectTest, WrapsWordsAndMarkerSpans)
{
    const ProtectCase& test = GetParam();
    EXPECT_EQ(ProtectGlossaryWords(test.Text, test.Glossary), test.Expected);
}

// Matching is case-sensitive and runs left to right without overlap. At each position the highest
// glossary index is tried first, so "Abc" at 1 beats "Ab" at 0 in "Abcd". After a failed try the
// scan moves one unit on, so "aabcabdabx" gives "a12abx". A marker span needs at least four
// characters after its opening percent ("ab%❱" is enough, "a%❱" not). It ends at the first closing
// ❱, so spans never nest.
INSTANTIATE_TEST_SUITE_P(
    MtProtectGlossaryWords, ProtectTest,
    testing::Values(
        ProtectCase{"LineWithoutTabWrapsItself",
                    {{"Foo"}, {"<qzprtct>Foo</qzprtct>"}},
                    "Use Foo now",
                    "Use <qzprtct>Foo</qzprtct> now"},
        ProtectCase{"CaseMatters", {{"Foo"}, {"<qzprtct>Foo</qzprtct>"}}, "use foo", "use foo"},
        ProtectCase{"HighestIndexIsTriedFirst", {{"Ab", "Abc"}, {"1", "2"}}, "Abcd Ab", "2d 1"},
        ProtectCase{"MatchStartsAfterAFailedLongerOne", {{"abc", "abd"}, {"1", "2"}}, "aabcabdabx", "a12abx"},
        ProtectCase{"ScanGoesOnAfterTheMatch", {{"aa"}, {"X"}}, "aaaaa", "XXa"},
        ProtectCase{"ManyBranchesAfterOneUnit",
                    {{"xj", "xa", "xi", "xb", "xh", "xc", "xg", "xd", "xf", "xe"},
                     {"J", "A", "I", "B", "H", "C", "G", "D", "F", "E"}},
                    "xjxaxkxe\u00E9",
                    "JAxkE\u00E9"},
        ProtectCase{"SourcesBeyondLatin1",
                    {{"\u00E9t\u00E9", "\U0001F600"}, {"1", "2"}},
                    "\u00E9t\u00E9 \U0001F600!",
                    "1 2!"},
        ProtectCase{"MarkerSpanIsWrapped", {}, "x\u2770%ab%\u2771y", "x<qzprtct>\u2770%ab%\u2771</qzprtct>y"},
        ProtectCase{"MarkerSpanNeedsFourCharactersAfterItsPercent", {}, "\u2770%a%\u2771", "\u2770%a%\u2771"},
        ProtectCase{"MarkerSpansDoNotNest",
                    {},
                    "\u2770%\u2770%ab%\u2771%\u2771",
                    "<qzprtct>\u2770%\u2770%ab%\u2771</qzprtct>%\u2771"}),
    [](const testing::TestParamInfo<ProtectCase>& info) { return std::string(info.param.Name); });

TEST(MtProtectedWords, ShortestSourceOfASortedWordListWins)
{
    // BuildLocalGlossary sorts Sources descending, so a shorter prefix such as "Ab" gets a higher
    // index than its longer forms and is tried first.
    const TLocalGlossary glossary =
        BuildLocalGlossary({QStringLiteral(LINGROVE_TEST_DATA "/mt/words_tab.txt")});
    EXPECT_EQ(ProtectGlossaryWords(QStringLiteral("Abcd"), glossary),
              QStringLiteral("<qzprtct>Ab</qzprtct>cd"));
}

TEST(MtProtectedWords, EscapingSparesOnlyTheWrappers)
{
    // Only the exact opening and closing tags are kept; the unclosed "<qzprtct" is escaped like
    // any text.
    EXPECT_EQ(EscapeProtectedText(u"a & <b> <qzprtct>R&D</qzprtct> <qzprtct"),
              QStringLiteral("a &amp; &lt;b&gt; <qzprtct>R&amp;D</qzprtct> &lt;qzprtct"));
    // Named &amp;/&lt; and numeric references are decoded, but &nbsp; is left as is.
    EXPECT_EQ(UnescapeXmlText(QStringLiteral("R&amp;D &lt; 5 &#169; &nbsp;")),
              QStringLiteral("R&D < 5 \u00A9 &nbsp;"));
}

TEST(MtProtectedWords, RemoveProtectTagsTakesExactTagsOnly)
{
    // Tag matching is case-sensitive, so upper-case tags stay.
    EXPECT_EQ(RemoveProtectTags(QStringLiteral("<qzprtct>a</qzprtct> <QZPRTCT>b</QZPRTCT>")),
              QStringLiteral("a <QZPRTCT>b</QZPRTCT>"));
}

} // namespace
