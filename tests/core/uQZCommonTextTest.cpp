/*
 * Checks the text helpers: trimming set characters at either end, case-sensitive replace and
 * search, taking comma lists apart one item at a time, comparing without case, cleaning
 * identifiers, hashing text, spotting reserved device names, splitting topic references and
 * parsing page ranges. Most helpers come in a wide form and a byte form ending in A, and the byte
 * forms sometimes keep a different set of characters.
 */
#include "core/uQZCommonText.h"

#include "core/QZSystemHelpers.h"

#include <gtest/gtest.h>

TEST(uQZCommonText, TrimWhiteSpaceAtEitherEnd)
{
    const QString text = QStringView(u"\t\r\n a b \0\n", 10).toString();
    // The two flags choose the left and right ends.
    EXPECT_EQ(TrimWhiteSpace(text, true, true), QStringLiteral("a b"));
    EXPECT_EQ(TrimWhiteSpace(text, true, false), QStringView(u"a b \0\n", 6).toString());
    EXPECT_EQ(TrimWhiteSpace(text, false, true), QStringLiteral("\t\r\n a b"));
    EXPECT_EQ(TrimWhiteSpace(text, false, false), text);
    EXPECT_EQ(TrimWhiteSpace(QStringLiteral(" \t "), true, true), QString());
    // Only the five listed characters go.
    EXPECT_EQ(TrimWhiteSpace(QStringLiteral("\va\u00A0"), true, true), QStringLiteral("\va\u00A0"));
}

TEST(uQZCommonText, ReplaceAllAndTextPos)
{
    EXPECT_EQ(ReplaceAll(QStringLiteral("a.b.B"), QStringLiteral("b"), QStringLiteral("[b]")),
              QStringLiteral("a.[b].B"));
    EXPECT_EQ(ReplaceAllA("a.b.b", "b", "c"), QByteArray("a.c.c"));
    // The position is 1-based, 0 means not found, and the search is case-sensitive.
    EXPECT_EQ(TextPos(QStringLiteral("b"), QStringLiteral("abc")), 2);
    EXPECT_EQ(TextPos(QStringLiteral("B"), QStringLiteral("abc")), 0);
}

TEST(uQZCommonText, SplitNameValueTakesCommaListsApart)
{
    QString text = QStringLiteral(" one ,  two\t, three");
    QString name;
    QStringList items;
    // Each call takes the text up to the first comma into name and leaves the rest. Spaces after
    // the comma are dropped from the rest, but the taken item keeps its own spaces and tabs. The
    // last item takes what remains and leaves the text empty.
    while (!text.isEmpty()) {
        SplitNameValue(text, name);
        items.append(name);
    }
    EXPECT_EQ(items,
              (QStringList{QStringLiteral(" one "), QStringLiteral("two\t"), QStringLiteral("three")}));

    QByteArray bytes = "a=1, b";
    QByteArray key;
    SplitNameValueA(bytes, key);
    EXPECT_EQ(key, QByteArray("a=1"));
    EXPECT_EQ(bytes, QByteArray("b"));
}

TEST(uQZCommonText, SameTextIgnoresCase)
{
    // The case folding covers letters beyond ASCII, and the byte form does the same for Latin-1
    // bytes.
    EXPECT_TRUE(IsSameText(QString::fromUtf8("Ärger"), QString::fromUtf8("äRGER")));
    EXPECT_FALSE(IsSameText(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_TRUE(IsSameTextA("\xc4rger", "\xe4RGER"));
}

TEST(uQZCommonText, IdentifiersKeepOnlyTheirCharacters)
{
    // Only ASCII letters, digits, ".", "-" and "_" are kept. The byte form keeps ":" too.
    EXPECT_EQ(SanitizeIdentifier(QString::fromUtf8("a b:c.d-e_f#9ä")), QStringLiteral("abc.d-e_f9"));
    EXPECT_EQ(SanitizeIdentifierA("a b:c.d-e_f#9\xe4"), QByteArray("ab:c.d-e_f9"));
    // Spaces, dots and colons become "_", and "-" is kept, while "#" and non-ASCII letters are
    // dropped.
    EXPECT_EQ(MakeSafeIdentifier(QString::fromUtf8("My video.v2:final#ä-1")),
              QStringLiteral("My_video_v2_final-1"));
}

TEST(uQZCommonText, TextHashEqualsTheTagNameHash)
{
    for (const char* text : {"", "abc", "Topic_1",
                             "\xc3\x9c"
                             "ber",
                             "The quick brown fox"})
        EXPECT_EQ(TextHash(QString::fromUtf8(text)), HashTagName(QString::fromUtf8(text))) << text;
    // Pins the hash value so that a change to the algorithm shows up.
    EXPECT_EQ(TextHash(QStringLiteral("XML")), 75235);
}

TEST(uQZCommonText, ReservedDeviceNames)
{
    const struct
    {
        const char* name;
        bool reserved;
    } cases[] = {
        {"lpt3", true},  {"LPT10", false}, {"con", true},   {"Clock$", true},   {"nul", true}, {"COM9", true},
        {"COM0", false}, {"LPT0", false},  {"aux1", false}, {"CON.xml", false}, {"", false},   {"prn", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReservedDeviceName(c.name), c.reserved) << c.name;
}

TEST(uQZCommonText, SplitTopicReference)
{
    const struct
    {
        const char* reference;
        const char* topicId;
        const char* anchor;
        const char* topicIdA;
        const char* anchorA;
    } cases[] = {
        {"page#top", "page", "top", "page", "top"},
        {"page:top", "page", "top", "page:top", ""},
        {"ns::page#a:b", "ns::page", "a:b", "ns::page", "a:b"},
        {"page", "page", "", "page", ""},
        {"#top", "", "top", "", "top"},
    };
    for (const auto& c : cases) {
        QString topicId;
        QString anchor;
        SplitTopicReference(QString::fromUtf8(c.reference), topicId, anchor);
        EXPECT_EQ(topicId, QString::fromUtf8(c.topicId)) << c.reference;
        EXPECT_EQ(anchor, QString::fromUtf8(c.anchor)) << c.reference;
        QByteArray topicIdA;
        QByteArray anchorA;
        SplitTopicReferenceA(c.reference, topicIdA, anchorA);
        EXPECT_EQ(topicIdA, QByteArray(c.topicIdA)) << c.reference;
        EXPECT_EQ(anchorA, QByteArray(c.anchorA)) << c.reference;
    }
}

// The list is always replaced. An empty text, a reversed range, an open-ended range or a number
// too large for qint32 adds page 1 in its place. A missing start counts from 1, and non-digit
// characters are skipped.
TEST(uQZCommonText, ParsePageRanges)
{
    const struct
    {
        const char* text;
        QList<qint32> pages;
    } cases[] = {
        {"1,3-5", {1, 3, 4, 5}},    {"5-3", {1}},         {"", {1}},         {"3,1", {3, 1}},
        {"-4", {1, 2, 3, 4}},       {"2-", {1}},          {"5-3,7", {1, 7}}, {"1-2,2", {1, 2, 2}},
        {" 1 - 2 , x3", {1, 2, 3}}, {"99999999999", {1}},
    };
    for (const auto& c : cases) {
        // Preloading 42 shows that the old content is discarded.
        QList<qint32> pages = {42};
        ParsePageRanges(QString::fromUtf8(c.text), pages);
        EXPECT_EQ(pages, c.pages) << c.text;
    }
}

TEST(uQZCommonText, HugePageRangesStopBeforeMemoryRunsOut)
{
    // The range is cut off at 100000 pages, so a huge upper bound cannot exhaust memory.
    QList<qint32> pages;
    ParsePageRanges(QStringLiteral("1-2147483647"), pages);
    ASSERT_EQ(pages.size(), 100000);
    EXPECT_EQ(pages.front(), 1);
    EXPECT_EQ(pages.back(), 100000);
}
