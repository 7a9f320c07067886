/*
 * Checks that file extensions map to code languages and that the highlighter formats each line,
 * including a CSS block comment that runs across three lines. Highlighted lays out a document,
 * highlights it at once and collects the format ranges of every block. IsComment tells a comment
 * range apart from the other rules' ranges by its italic font.
 */
#include "editor/core/QZCodeHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

TEST(CodeLanguageForExtension, TellsTheLanguageByTheExtensionInItsOrder)
{
    // Each row pairs an extension with its expected language; unknown extensions such as ".txt"
    // and the empty string both give clNone.
    const struct
    {
        const char* Extension;
        TQZCodeLanguage Language;
    } cases[] = {
        {".htm", clHTML}, {".xhtml", clHTML}, {".css", clCSS},  {".js", clJavaScript}, {".xml", clXML},
        {".php", clPHP},  {".php5", clPHP},   {".txt", clNone}, {"", clNone},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CodeLanguageForExtension(QString::fromLatin1(test.Extension)), test.Language)
            << test.Extension;
}

// The format ranges the highlighter gave each line.
QList<QList<QTextLayout::FormatRange>> Highlighted(TQZCodeLanguage ALanguage, const QString& AText)
{
    QTextDocument document(AText);
    // The highlighter is bound to the local document, so it must not outlive it; both end together
    // when the function returns.
    TQZCodeHighlighter highlighter(ALanguage, &document);
    // The first pass would wait for the event loop.
    highlighter.rehighlight();
    QList<QList<QTextLayout::FormatRange>> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.layout()->formats());
    return lines;
}

bool IsComment(const QTextLayout::FormatRange& ARange)
{
    // The tests rely on comment ranges being the only italic ones, so a rule that made other text
    // italic would break these checks.
    return ARange.format.fontItalic();
}

TEST(TQZCodeHighlighter, ABlockCommentColoursTheLinesItSpans)
{
    const auto lines =
        Highlighted(clCSS, QStringLiteral("a { color: red; } /* one\ntwo\nthree */ b { top: 1px; }"));
    ASSERT_EQ(lines.size(), 3);
    ASSERT_FALSE(lines[0].isEmpty());
    EXPECT_TRUE(IsComment(lines[0].last()));
    EXPECT_EQ(lines[0].last().start, 18);
    ASSERT_EQ(lines[1].size(), 1);
    EXPECT_TRUE(IsComment(lines[1][0]));
    // "two" lies wholly inside the comment, so its one range covers all 3 characters.
    EXPECT_EQ(lines[1][0].length, 3);
    // After the comment's end the rules apply again.
    ASSERT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(IsComment(lines[2][0]));
    EXPECT_EQ(lines[2][0].length, 8);
    EXPECT_FALSE(IsComment(lines[2].last()));
}

TEST(TQZCodeHighlighter, ALanguageWithoutRulesColoursNothing)
{
    // clNone must leave every line unformatted, even text that holds tags, attributes and comment
    // markers.
    for (const auto& line : Highlighted(clNone, QStringLiteral("<p class=\"x\">/* no */</p>")))
        EXPECT_TRUE(line.isEmpty());
}

} // namespace
