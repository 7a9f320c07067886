/*
 * Tests how console bytes are decoded and how the decoded text is split into lines. The splitter
 * is fed chunks through Add, which appends each finished line to the caller's list and holds the
 * unfinished rest as Tail. AtPrompt turns true once that rest equals the prompt text passed at
 * construction.
 */
#include "vcs/ConsoleOutput.h"

#include <gtest/gtest.h>

TEST(ConsoleOutput, DecodesUtf8AndTakesStrayBytesAsWindows1252)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain", QStringLiteral("plain")},       {"caf\xC3\xA9", QStringLiteral("caf\u00E9")},
        {"caf\xE9", QStringLiteral("caf\u00E9")}, {"\x80 \xE2\x82\xAC", QStringLiteral("\u20AC \u20AC")},
        {"\xC3", QStringLiteral("\u00C3")},       {"\xED\xA0\x80", QStringLiteral("\u00ED\u00A0\u20AC")},
    };
    // Each case prints its input as hex on failure, so a mismatch names the bytes that caused it.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeConsoleText(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(ConsoleOutput, SplitsAtEveryBreakKeepingOnlyTheUnfinishedTail)
{
    TConsoleLineSplitter splitter(QStringLiteral("Password:"));
    QStringList lines;
    // The \r\n and the bare \n after it yield only "one", so empty lines are not given out, and
    // "tw" is held back as the tail.
    splitter.Add("one\r\n\ntw", lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("one")});
    EXPECT_EQ(splitter.Tail(), QStringLiteral("tw"));
    splitter.Add("o", lines);
    // A lone \r also ends a line. The earlier "o" joined the held "tw", and "Pass" is left as the
    // new tail.
    splitter.Add(" more\rthree\nPass", lines);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("one"), QStringLiteral("two more"), QStringLiteral("three")}));
    EXPECT_FALSE(splitter.AtPrompt());
    // Completing the tail to the prompt text turns AtPrompt on without any line break.
    splitter.Add("word:", lines);
    EXPECT_TRUE(splitter.AtPrompt());
    EXPECT_EQ(splitter.LastLine(), QStringLiteral("Password:"));
}

TEST(ConsoleOutput, ALineOverOneMebibyteIsGivenOutAsItStands)
{
    TConsoleLineSplitter splitter{QString()};
    QStringList lines;
    const QByteArray euro("\xE2\x82\xAC");
    QByteArray chunk;
    // The limit falls inside a three-byte character, which must stay whole.
    chunk.fill('x', TConsoleLineSplitter::MaxLineBytes - 1);
    splitter.Add(chunk, lines);
    splitter.Add(euro + "tail", lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), TConsoleLineSplitter::MaxLineBytes - 1);
    EXPECT_EQ(splitter.Tail(), QStringLiteral("\u20ACtail"));
}
