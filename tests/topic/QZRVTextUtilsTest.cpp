/*
 * Checks the plain-text helpers used for keyword texts: cutting each line to its part from the
 * last tab, joining indented lines to their parent, and measuring an item's length in characters.
 */
#include "topic/QZRVTextUtils.h"
#include "richtext/model/RVData.h"
#include "tests/topic/TopicTestDocument.h"

#include <gtest/gtest.h>

using namespace topictest;

namespace {

TEST(QZRVTextUtilsTest, KeywordTextsKeepTheirPartFromTheLastTab)
{
    // Line ends are normalised to CR LF, including a lone CR and a trailing one. A line without a
    // tab is kept whole, and an empty text stays empty.
    const struct
    {
        QString Text;
        QString Result;
    } cases[] = {
        {"a\tb\r\nc", "\tb\r\nc"},
        {"x\ty\tz\rplain", "\tz\r\nplain"},
        {"", ""},
        {"end\r", "end\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepTextFromLastTab(c.Text), c.Result) << c.Text.toStdString();
}

TEST(QZRVTextUtilsTest, IndentedLinesFollowTheirParent)
{
    // Indented lines lose their leading and trailing blanks and are prefixed with the last
    // unindented line and a tab. Blank lines vanish, and an indented first line becomes the parent
    // itself.
    EXPECT_EQ(JoinIndentedLines("Parent\r\n\tChild1\r\n Child2 \r\n\r\nOther"),
              "Parent\r\nParent\tChild1\r\nParent\tChild2\r\nOther");
    EXPECT_EQ(JoinIndentedLines("\tfirst\r\tsecond"), "first\r\nfirst\tsecond");
    // Keywords store a sub-keyword behind its main keyword, a blank and a tab.
    EXPECT_EQ(JoinIndentedLines("Alpha\r\n\tone\r\n  two\r\nBeta", " \t"),
              "Alpha\r\nAlpha \tone\r\nAlpha \ttwo\r\nBeta");
}

TEST(QZRVTextUtilsTest, ItemsWithoutTextAreOneLong)
{
    rv::TCustomRVData data;
    data.AddNL("four", 0, 0);
    AddInline(data, Object(data, otAnchor, odCustomDraw));
    // A non-text object counts as one character.
    EXPECT_EQ(ItemTextLength(data, 0), 4);
    EXPECT_EQ(ItemTextLength(data, 1), 1);
}

} // namespace
