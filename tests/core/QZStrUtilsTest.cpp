/*
 * Tests the string, encoding, token, path, replace and wildcard helpers, mostly with tables whose
 * inputs are printed on failure. StrPos, LastCharPos and PosFromEx return 1-based positions with 0
 * for not found. IndexOfNameOrString returns a 0-based index with -1 for not found. Path helpers
 * accept both slash and backslash. ForceDirectoriesEx runs in a fixture that owns a temporary root
 * and clears injected file-system faults afterwards, so a fault cannot reach other tests.
 */
#include "core/QZStrUtils.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds QStrings from UTF-8 literals so that tables can hold non-ASCII text such as ß and Ä.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(QZStrUtilsBase64, EncodesAndDecodesTheStandardAlphabet)
{
    const struct
    {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {QByteArray(), ""},         {QByteArray("abc"), "YWJj"},         {QByteArray(1, '\0'), "AA=="},
        {QByteArray("ab"), "YWI="}, {QByteArray("\xfb\xff", 2), "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BytesToBase64(c.bytes), utf8(c.text));
        EXPECT_EQ(Base64ToBytes(utf8(c.text)), c.bytes) << c.text;
    }
    // Base64ToString turns the decoded bytes into text, here a single non-ASCII character.
    EXPECT_EQ(Base64ToString(QStringLiteral("w6Q=")), QString(QChar(0xE4)));
}

TEST(QZStrUtilsBase64, MalformedTextRaisesAnAssertion)
{
    // Each of these raises an error. Some have a length that is not a multiple of four, and one
    // has too few data characters before its padding. YW*j fails because reading stops at * and
    // leaves only the incomplete group YW.
    for (const char* text : {"YW", "YWJ", "YWJjZA", "Y===", "YW*j"})
        EXPECT_THROW(Base64ToBytes(utf8(text)), EQZAssertion) << text;
    EXPECT_THROW(Base64ToString(QStringLiteral("YW")), EQZAssertion);
}

TEST(QZStrUtilsBase64, ReadingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    // The trailing CR LF comes after a complete group, so it ends reading instead of being
    // rejected.
    EXPECT_EQ(Base64ToBytes(QStringLiteral("YWJj\r\n")), QByteArray("abc"));
}

TEST(QZStrUtilsFormat, FormatsAndRaisesOnAMismatch)
{
    // FormatA works on bytes and copies bytes above 0x7F unchanged, in both the format and the
    // argument.
    EXPECT_EQ(FormatStr(QStringLiteral("%s=%d"), {QStringLiteral("a"), 3}), QStringLiteral("a=3"));
    EXPECT_EQ(FormatA(QByteArray("%s \x80"), {QByteArray("\xe4")}), QByteArray("\xe4 \x80"));
    // A %d given a string, or given no argument at all, raises EConvertError.
    EXPECT_THROW(FormatStr(QStringLiteral("%d"), {QStringLiteral("x")}), EConvertError);
    EXPECT_THROW(FormatA(QByteArray("%d"), {}), EConvertError);
}

TEST(QZStrUtilsText, SmallRoutines)
{
    EXPECT_EQ(StrPos(QStringLiteral("b"), QStringLiteral("abcb")), 2);
    EXPECT_EQ(StrPos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    // An empty needle counts as not found.
    EXPECT_EQ(StrPos(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(IntToHexStr(255, 4), QStringLiteral("00FF"));
    // The width is a minimum, and negative numbers appear as 32-bit two's complement, so -1 with
    // width 2 gives eight digits.
    EXPECT_EQ(IntToHexStr(-1, 2), QStringLiteral("FFFFFFFF"));
    // Only the part before the first :: is returned, and a name without :: has no prefix.
    EXPECT_EQ(ExtractNamespacePrefix(QStringLiteral("child::topic::x")), QStringLiteral("child"));
    EXPECT_EQ(ExtractNamespacePrefix(QStringLiteral("topic")), QString());
}

TEST(QZStrUtilsText, IndexOfNameOrStringPrefersNames)
{
    delphi::TStringList list;
    for (const char* line : {"x", "beta", "Beta=2", "gamma=beta"})
        list.Add(QString::fromUtf8(line));
    // beta is both the plain line at index 1 and the name Beta at index 2. The name match wins
    // even though it comes later and differs in case.
    EXPECT_EQ(IndexOfNameOrString(list, QStringLiteral("beta")), 2);
    // No name matches X, so the lookup falls back to whole lines and finds x at index 0 without
    // regard to case.
    EXPECT_EQ(IndexOfNameOrString(list, QStringLiteral("X")), 0);
    // A string that contains = is found as a whole line.
    EXPECT_EQ(IndexOfNameOrString(list, QStringLiteral("gamma=beta")), 3);
    EXPECT_EQ(IndexOfNameOrString(list, QStringLiteral("none")), -1);
}

TEST(QZStrUtilsText, ConvertsThroughTheCodePage)
{
    const QString euroUmlaut = QString(QChar(0x20AC)) + QChar(0xE4);
    // Characters the code page holds become single bytes. UnicodeToAnsi takes no code page here,
    // while AnsiToUnicode is given 1252, and the round trip agrees.
    EXPECT_EQ(UnicodeToAnsi(euroUmlaut), QByteArray("\x80\xe4"));
    EXPECT_EQ(AnsiToUnicode(QByteArray("\x80\xe4"), 1252), euroUmlaut);
    // A character outside the code page becomes ?.
    EXPECT_EQ(UnicodeToAnsi(QString(QChar(0x4E2D))), QByteArray("?"));
}

TEST(QZStrUtilsText, StripLineBreaksKeepsTheFirstLineBreakOnlyAsCut)
{
    // Tabs are dropped, the first line break is removed and the text ends at the second one. That
    // drops d in the first case and c in the second.
    EXPECT_EQ(StripLineBreaks(QStringLiteral("a\tb\r\nc\r\nd")), QStringLiteral("abc"));
    EXPECT_EQ(StripLineBreaks(QStringLiteral("a\nb\nc")), QStringLiteral("ab"));
    EXPECT_EQ(StripLineBreaks(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(QZStrUtilsText, ShortenToFirstLine)
{
    const QString line33(33, QLatin1Char('x'));
    const QString line34(34, QLatin1Char('x'));
    // A first line of up to 33 characters is kept whole. At 34 it is cut to 30 and given ..., so
    // the result is again 33 long.
    EXPECT_EQ(ShortenToFirstLine(line33), line33);
    EXPECT_EQ(ShortenToFirstLine(line34), QString(30, QLatin1Char('x')) + QStringLiteral("..."));
    // A lone CR ends the first line.
    EXPECT_EQ(ShortenToFirstLine(QStringLiteral("ab\rcd")), QStringLiteral("ab"));
}

TEST(QZStrUtilsTokens, CutTokenTakesThePartBeforeTheSeparator)
{
    QString text = QStringLiteral("a;;b");
    // Only the first separator is consumed, so a;;b yields a and leaves ;b.
    EXPECT_EQ(CutToken(text, QStringLiteral(";")), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral(";b"));
    // CutToken2 returns the empty token before the leading ;. The following CutToken then yields
    // b, which shows CutToken2 removed that separator too.
    EXPECT_EQ(CutToken2(text, QStringLiteral(";")), QString());
    EXPECT_EQ(CutToken(text, QStringLiteral(";")), QStringLiteral("b"));
    EXPECT_TRUE(text.isEmpty());

    QString rest = QStringLiteral("a::b");
    // A separator of several characters is removed whole.
    EXPECT_EQ(CutToken(rest, QStringLiteral("::")), QStringLiteral("a"));
    EXPECT_EQ(rest, QStringLiteral("b"));
    QString unseparated = QStringLiteral("ab");
    // An empty separator never matches, so the whole text is the token and the source is emptied.
    EXPECT_EQ(CutToken(unseparated, QString()), QStringLiteral("ab"));
    EXPECT_TRUE(unseparated.isEmpty());
}

TEST(QZStrUtilsTokens, GetTokenCutsCountTimes)
{
    const QString text = QStringLiteral("a,b,c");
    // Count 0 returns the text unchanged and count n returns the n-th token. Past the last token
    // the result is empty.
    EXPECT_EQ(GetToken(text, QStringLiteral(","), 0), text);
    EXPECT_EQ(GetToken(text, QStringLiteral(","), 1), QStringLiteral("a"));
    EXPECT_EQ(GetToken(text, QStringLiteral(","), 3), QStringLiteral("c"));
    EXPECT_EQ(GetToken(text, QStringLiteral(","), 4), QString());
}

TEST(QZStrUtilsTokens, JoiningAddsSeparatorsOnlyBetweenNonEmptyParts)
{
    const QString sep = QStringLiteral(", ");
    // The separator goes in only when both parts are non-empty.
    EXPECT_EQ(ConcatWithSeparator(QStringLiteral("a"), QStringLiteral("b"), sep), QStringLiteral("a, b"));
    EXPECT_EQ(ConcatWithSeparator(QString(), QStringLiteral("b"), sep), QStringLiteral("b"));
    // The trimmed variant first strips blanks, tabs and line breaks, so an all-blank part counts
    // as empty.
    EXPECT_EQ(ConcatTrimmedWithSeparator(QStringLiteral(" a\t"), QStringLiteral("\r\nb "), sep),
              QStringLiteral("a, b"));
    EXPECT_EQ(ConcatTrimmedWithSeparator(QStringLiteral("a"), QStringLiteral("  "), sep),
              QStringLiteral("a"));
    // Empty entries are skipped wherever they sit, so no doubled or trailing separator appears.
    EXPECT_EQ(JoinStringArray({QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}, sep),
              QStringLiteral("a, b"));
}

TEST(QZStrUtilsTokens, JoinStringsAddsNoSecondDelimiter)
{
    const QString sep = QStringLiteral("\\");
    // No delimiter is added after a part that already ends in one, and slash and backslash both
    // count. An empty first part adds nothing.
    EXPECT_EQ(JoinStrings({QStringLiteral("a\\"), QStringLiteral("b"), QStringLiteral("c")}, sep),
              QStringLiteral("a\\b\\c"));
    EXPECT_EQ(JoinStrings({QStringLiteral("a/"), QStringLiteral("b/"), QStringLiteral("c")}, sep),
              QStringLiteral("a/b/c"));
    EXPECT_EQ(JoinStrings({QString(), QStringLiteral("b")}, sep), QStringLiteral("b"));
    EXPECT_EQ(JoinStrings({QStringLiteral("a"), QStringLiteral("b")}, sep), QStringLiteral("a\\b"));
}

TEST(QZStrUtilsPaths, CuttingWithBothDelimiters)
{
    const struct
    {
        const char* path;
        const char* filePath;
        const char* fileDir;
        const char* fileName;
        const char* fileExt;
    } cases[] = {
        {"c:\\a\\topic.xml", "c:\\a\\", "c:\\a", "topic.xml", ".xml"},
        {"topics/sub/page.htm", "topics/sub/", "topics/sub", "page.htm", ".htm"},
        {"a/b/page.htm?x=1", "a/b/", "a/b", "page.htm", ".htm?x=1"},
        {"c:\\my.folder\\readme", "c:\\my.folder\\", "c:\\my.folder", "readme", ""},
        {"c:\\a/b.png", "c:\\", "c:", "a/b.png", ".png"},
        {"name.txt", "", "", "name.txt", ".txt"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = utf8(c.path);
        EXPECT_EQ(ExtractFilePathEx(path), utf8(c.filePath)) << c.path;
        EXPECT_EQ(ExtractFileDirEx(path), utf8(c.fileDir)) << c.path;
        EXPECT_EQ(ExtractFileNameEx(path), utf8(c.fileName)) << c.path;
        EXPECT_EQ(ExtractFileExtEx(path), utf8(c.fileExt)) << c.path;
    }
}

TEST(QZStrUtilsPaths, SplitFilePath)
{
    const struct
    {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"c:\\a\\b.xml", "c:\\a", "b.xml"},
        {"topics/b.xml", "topics", "b.xml"},
        {"b.xml", "", "b.xml"},
    };
    for (const auto& c : cases) {
        QString folder;
        QString name;
        // The folder comes back without its trailing delimiter, and empty when there is none.
        SplitFilePath(utf8(c.path), folder, name);
        EXPECT_EQ(folder, utf8(c.folder)) << c.path;
        EXPECT_EQ(name, utf8(c.name)) << c.path;
    }
}

TEST(QZStrUtilsPaths, InsertBeforeFileExtAndFileTitles)
{
    // The suffix goes before the last dot of the file name. A dot in a folder such as a.b/readme
    // is ignored, and the suffix is appended instead.
    EXPECT_EQ(InsertBeforeFileExt(QStringLiteral("c:\\a\\topic.xml"), QStringLiteral("_2")),
              QStringLiteral("c:\\a\\topic_2.xml"));
    EXPECT_EQ(InsertBeforeFileExt(QStringLiteral("c:\\a\\readme"), QStringLiteral("_2")),
              QStringLiteral("c:\\a\\readme_2"));
    EXPECT_EQ(InsertBeforeFileExt(QStringLiteral("a.b/readme"), QStringLiteral("_2")),
              QStringLiteral("a.b/readme_2"));

    const struct
    {
        const char* path;
        bool stripXmlExt;
        const char* title;
    } titles[] = {
        {"x/y/Topic.XML", true, "Topic"},
        {"x\\y\\Topic.xml", true, "Topic"},
        {"x/y/Topic.htm", true, "Topic.htm"},
        {"x/y/Topic.XML", false, "Topic.XML"},
        {"a.b/c.d.xMl", true, "c.d"},
        {"a.xml/name", true, "name"},
        {"t.xml?x", true, "t.xml?x"},
        {"t.xmls", true, "t.xmls"},
        {".xml", true, ""},
        {"x/", true, ""},
        {"", true, ""},
    };
    for (const auto& c : titles)
        EXPECT_EQ(ExtractFileTitle(QString::fromUtf8(c.path), c.stripXmlExt), QString::fromUtf8(c.title))
            << c.path;

    // The byte variant strips whatever extension comes last, not only .xml, and splits at the
    // slash in c:\a/pic.b.png.
    EXPECT_EQ(ExtractFileTitleA("readme", true), QByteArray("readme"));
    EXPECT_EQ(ExtractFileTitleA("c:\\a/pic.b.png", true), QByteArray("pic.b"));
    EXPECT_EQ(ExtractFileTitleA("c:\\a\\pic.png", false), QByteArray("pic.png"));
}

TEST(QZStrUtilsPaths, DrivesAndRelativeNames)
{
    const struct
    {
        const char* path;
        const char* drive;
        bool relative;
    } cases[] = {
        {"c:\\a\\b", "c:", false},
        {"c:a", "c:", false},
        {"\\\\server\\share\\dir\\f", "\\\\server\\share", false},
        {"\\\\server\\share", "\\\\server\\share", false},
        {"//server/share/dir", "//server/share", false},
        {"/home/user/p.qzxp", "", false},
        {"\\topics\\a.xml", "", true},
        {"topics/a.xml", "", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileDriveEx(utf8(c.path)), utf8(c.drive)) << c.path;
        EXPECT_EQ(IsRelativePath(utf8(c.path)), c.relative) << c.path;
    }
}

TEST(QZStrUtilsPaths, LeadingAndTrailingDelimiters)
{
    const struct
    {
        const char* path;
        const char* stripped;
        const char* normalized;
        const char* trailing;
    } cases[] = {
        {"\\topics\\a.xml", "topics\\a.xml", "topics\\a.xml", "\\topics\\a.xml\\"},
        {".\\img\\a.png", "img\\a.png", "img\\a.png", ".\\img\\a.png\\"},
        {"./img/a.png", "img/a.png", "img/a.png", "./img/a.png/"},
        {"c:\\a\\", "c:\\a\\", "c:\\a\\", "c:\\a\\"},
        {"/home/p", "home/p", "/home/p", "/home/p/"},
        {"\\", "\\", "\\", "\\"},
        {"", "", "", "\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripLeadingDelimiter(utf8(c.path)), utf8(c.stripped)) << c.path;
        EXPECT_EQ(NormalizeRelativePath(utf8(c.path)), utf8(c.normalized)) << c.path;
        EXPECT_EQ(IncludeTrailingSlash(utf8(c.path)), utf8(c.trailing)) << c.path;
    }
    EXPECT_EQ(SlashesToBackslashes(QStringLiteral("a/b\\c")), QStringLiteral("a\\b\\c"));
    EXPECT_EQ(BackslashesToSlashes(QStringLiteral("a/b\\c")), QStringLiteral("a/b/c"));
}

TEST(QZStrUtilsPaths, LastCharPosStopsAtTheTerminator)
{
    EXPECT_EQ(LastCharPos(u"a.b.c", QLatin1Char('.')), 4);
    EXPECT_EQ(LastCharPos(u"abc", QLatin1Char('.')), 0);
    // The search ends at an embedded NUL even inside the view's length, so the dot after it is
    // never seen.
    EXPECT_EQ(LastCharPos(QStringView(u"a.b\0.c", 6), QLatin1Char('.')), 2);
    // Searching for NUL itself finds nothing.
    EXPECT_EQ(LastCharPos(QStringView(u"a\0b", 3), QChar(0)), 0);
}

// Clears faults injected into the platform file-system layer after each test; the temporary root
// is removed with the fixture.
class QZStrUtilsForceDirectories : public ::testing::Test
{
protected:
    void TearDown() override { platform::fs::clearFaults(); }

    QTemporaryDir root;
};

TEST_F(QZStrUtilsForceDirectories, CreatesEveryMissingLevelWithEitherDelimiter)
{
    // Builds an all-backslash form of the root so that the first call uses backslash delimiters on
    // any platform.
    const QString backslashed =
        QDir::toNativeSeparators(root.path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_TRUE(ForceDirectoriesEx(backslashed + QStringLiteral("\\a\\b\\c")));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("a/b/c"))).exists());
    EXPECT_TRUE(ForceDirectoriesEx(root.path() + QStringLiteral("/a/b/d/")));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("a/b/d"))).exists());
    // A path whose directories all exist still counts as success.
    EXPECT_TRUE(ForceDirectoriesEx(root.path() + QStringLiteral("/a/b")));
}

TEST_F(QZStrUtilsForceDirectories, StopsAtTheFirstFailedLevel)
{
    // Creating x/y is made to fail, so x is created, the call returns false and z is never
    // attempted.
    platform::fs::injectFault(root.filePath(QStringLiteral("x/y")), platform::fs::Operation::MakeDirectory);
    EXPECT_FALSE(ForceDirectoriesEx(root.path() + QStringLiteral("/x/y/z")));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("x"))).exists());
    EXPECT_FALSE(QDir(root.filePath(QStringLiteral("x/y"))).exists());
}

TEST(QZStrUtilsReplace, ReplaceStringFlags)
{
    using namespace delphi;
    const QString text = QStringLiteral("aXbxcX");
    const QString x = QStringLiteral("x");
    const QString y = QStringLiteral("_");
    // Only one lower-case x exists, so the default flags and rfReplaceAll give the same result.
    // rfIgnoreCase alone replaces just the first X.
    EXPECT_EQ(ReplaceString(text, x, y, {}), QStringLiteral("aXb_cX"));
    EXPECT_EQ(ReplaceString(text, x, y, rfReplaceAll), QStringLiteral("aXb_cX"));
    EXPECT_EQ(ReplaceString(text, x, y, rfIgnoreCase), QStringLiteral("a_bxcX"));
    EXPECT_EQ(ReplaceString(text, x, y, rfReplaceAll | rfIgnoreCase), QStringLiteral("a_b_c_"));
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceString(text, QString(), y, rfReplaceAll), text);
    // Pieces come from the original text even where upper-casing would change the length.
    EXPECT_EQ(ReplaceString(utf8("straße Straße"), utf8("STRASSE"), y, rfReplaceAll | rfIgnoreCase),
              utf8("straße Straße"));
    // Folding also covers non-ASCII letters, so ÄB matches äb.
    EXPECT_EQ(ReplaceString(utf8("ßa ÄB"), utf8("äb"), y, rfReplaceAll | rfIgnoreCase), utf8("ßa _"));
}

TEST(QZStrUtilsReplace, ReplaceStringAUsesThe8BitCase)
{
    using namespace delphi;
    // Case folding in the byte variant covers 8-bit letters too, so the two bytes match each other
    // only with rfIgnoreCase.
    EXPECT_EQ(ReplaceStringA("\xe4-\xc4-a", "\xc4", "X", rfReplaceAll | rfIgnoreCase), QByteArray("X-X-a"));
    EXPECT_EQ(ReplaceStringA("\xe4-\xc4-a", "\xc4", "X", rfReplaceAll), QByteArray("\xe4-X-a"));
}

TEST(QZStrUtilsReplace, MultiReplaceMakesOnePass)
{
    const QStringList xX = {QStringLiteral("x"), QStringLiteral("X")};
    const QStringList ones = {QStringLiteral("1"), QStringLiteral("2")};
    // Without case sensitivity x and X are the same pattern, so the first entry takes every X and
    // the second never applies.
    EXPECT_EQ(MultiReplace(QStringLiteral("aXbX"), xX, ones, false), QStringLiteral("a1b1"));
    EXPECT_EQ(MultiReplace(QStringLiteral("aXbx"), xX, ones, true), QStringLiteral("a2b1"));
    // Replacements are never scanned again, and matches never overlap.
    EXPECT_EQ(MultiReplace(QStringLiteral("a<b"), {QStringLiteral("<"), QStringLiteral("&")},
                           {QStringLiteral("&lt;"), QStringLiteral("&amp;")}, true),
              QStringLiteral("a&lt;b"));
    // After a match, scanning resumes past it: aaa with aa gives b followed by the leftover a.
    EXPECT_EQ(MultiReplace(QStringLiteral("aaa"), {QStringLiteral("aa")}, {QStringLiteral("b")}, true),
              QStringLiteral("ba"));
    // An earlier entry wins even when a later one is longer.
    EXPECT_EQ(MultiReplace(QStringLiteral("abc"), {QStringLiteral("a"), QStringLiteral("abc")},
                           {QStringLiteral("1"), QStringLiteral("2")}, true),
              QStringLiteral("1bc"));
}

TEST(QZStrUtilsReplace, MultiReplaceSkipsUnusablePatterns)
{
    const QString text = QStringLiteral("abc");
    // With no replacement given for the pattern, nothing is replaced.
    EXPECT_EQ(MultiReplace(text, {QStringLiteral("a")}, {}, true), text);
    EXPECT_EQ(MultiReplace(QString(), {QStringLiteral("a")}, {QStringLiteral("b")}, true), QString());
    // The empty pattern is skipped instead of matching everywhere, while the others still apply.
    EXPECT_EQ(MultiReplace(text, {QString(), QStringLiteral("b"), QStringLiteral("c")},
                           {QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("C")}, true),
              QStringLiteral("abC"));
    // Only ASCII letters fold without the case-sensitive flag.
    EXPECT_EQ(MultiReplace(utf8("Ää"), {utf8("ä")}, {QStringLiteral("x")}, false), utf8("Äx"));
}

TEST(QZStrUtilsReplace, MultiReplaceAFoldsThe8BitCase)
{
    // The byte variant folds 8-bit letters when not case-sensitive and matches them exactly when
    // it is.
    EXPECT_EQ(MultiReplaceA("\xc4-\xe4-A", {"\xe4", "a"}, {"1", "2"}, false), QByteArray("1-1-2"));
    EXPECT_EQ(MultiReplaceA("\xc4-\xe4", {"\xe4"}, {"1"}, true), QByteArray("\xc4-1"));
}

TEST(QZStrUtilsMatch, MatchesWildcard)
{
    const struct
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        bool matches;
    } cases[] = {
        {"ABC", "a*", false, true},      {"ABC", "a*", true, false},
        {"abc", "abc*", true, true},     {"", "*", true, true},
        {"", "**", true, false},         {"", "", true, true},
        {"abc", "", true, false},        {"abc", "a?c", true, true},
        {"ac", "a?c", true, false},      {"abc", "*c", true, true},
        {"abcbd", "*b?", true, true},    {"abcbd", "a*b*d", true, true},
        {"abcbd", "a*x*d", true, false}, {"topic.XML", "*.xml", false, true},
        {"abc", "*b**", true, true},     {"Äb", "ä*", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesWildcard(utf8(c.text), utf8(c.pattern), c.caseSensitive), c.matches)
            << c.text << " ~ " << c.pattern << (c.caseSensitive ? " (case)" : "");
    }
}

TEST(QZStrUtilsMatch, PosFromEx)
{
    const QString text = QStringLiteral("abcABCabc");
    // With the third argument true the search ignores case. From position 2 the case-sensitive
    // search finds abc at 7, the other finds ABC at 4.
    EXPECT_EQ(PosFromEx(QStringLiteral("abc"), text, false, 2), 7);
    EXPECT_EQ(PosFromEx(QStringLiteral("abc"), text, true, 2), 4);
    // A start below 1 searches from the beginning. Start 8 leaves only two of the nine characters,
    // too few for abc, so the result is 0.
    EXPECT_EQ(PosFromEx(QStringLiteral("abc"), text, false, -5), 1);
    EXPECT_EQ(PosFromEx(QStringLiteral("abc"), text, false, 8), 0);
    EXPECT_EQ(PosFromEx(QString(), text, false, 1), 0);
    // Ignoring case does not make ß equal to SS.
    EXPECT_EQ(PosFromEx(utf8("STRASSE x"), utf8("straße x"), true, 1), 0);
}
