/*
 * Exercises TCHMReader against in-memory CHM archives. Each test gives a FakeChmProvider a set of
 * internal files, opens them through the reader and checks the file list, whole-file reads, the
 * "#SYSTEM" settings, the windows built from "#WINDOWS" and "#STRINGS", the text popups and the
 * "#IVB" context map. The fixture shares its provider with the reader, so a test can add more
 * archives or count opens. The last test checks the path conversions between chmlib and the
 * reader.
 */
#include "formats/CHMReader.h"

#include "core/delphi/Exceptions.h"
#include "project/model/QZHelpWindow.h"
#include "tests/formats/FakeChmStorage.h"

#include <gtest/gtest.h>

using namespace chmtest;

namespace {

const QString kChmHelpFile = QStringLiteral("/help/main.chm");

QStringList ChmListLines(const delphi::TStrings& AList)
{
    QStringList lines;
    for (const QString& line : AList)
        lines.append(line);
    return lines;
}

struct ChmReaderFixture
{
    // Declared before reader, so the provider already exists when reader is built from it.
    std::shared_ptr<FakeChmProvider> provider = std::make_shared<FakeChmProvider>();
    TCHMReader reader{provider};

    bool Open(ChmFiles AFiles)
    {
        provider->add(kChmHelpFile, std::move(AFiles));
        return reader.OpenFile(kChmHelpFile);
    }
};

} // namespace

TEST(CHMReader, ListsFilesWithSizesAndFiltersByExtensionsThatOccurInTheFilter)
{
    ChmReaderFixture chm;
    ASSERT_TRUE(chm.Open({{QStringLiteral("index.htm"), "12345"},
                          {QStringLiteral("a\\b.HTML"), "x"},
                          {QStringLiteral("style.css"), "x"},
                          {QStringLiteral("x.h"), "x"},
                          {QStringLiteral("a.b\\readme"), "x"}}));
    EXPECT_EQ(chm.reader.Filename(), kChmHelpFile);
    EXPECT_EQ(chm.reader.Files().Count(), 5);
    EXPECT_EQ(chm.reader.FileSize(0), 5u);

    delphi::TStringList topics;
    // Three files match: ".HTML" matches whatever its case, and "x.h" counts because ".h" occurs
    // inside the filter text, while "a.b\readme" has its dot only in the folder name.
    EXPECT_EQ(chm.reader.FilterFiles(QStringLiteral(".html;.htm"), topics), 3);
    EXPECT_EQ(ChmListLines(topics), QStringList({"index.htm", "a\\b.HTML", "x.h"}));

    chm.reader.CloseFile();
    EXPECT_TRUE(chm.reader.Filename().isEmpty());
    EXPECT_EQ(chm.reader.Files().Count(), 0);
    EXPECT_FALSE(chm.reader.OpenFile(QStringLiteral("/help/missing.chm")));
}

TEST(CHMReader, InternalFilesAreReadWholeAndEmptyOrMissingOnesDoNotExist)
{
    ChmReaderFixture chm;
    ASSERT_TRUE(chm.Open({{QStringLiteral("a\\b.htm"), "<p>b</p>"}, {QStringLiteral("empty.htm"), ""}}));
    EXPECT_TRUE(chm.reader.FileExists(QStringLiteral("a\\b.htm")));
    EXPECT_FALSE(chm.reader.FileExists(QStringLiteral("empty.htm")));
    EXPECT_FALSE(chm.reader.FileExists(QStringLiteral("missing.htm")));

    delphi::TMemoryStream& stream = chm.reader.GetFile(QStringLiteral("a\\b.htm"));
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Memory(), QByteArray("<p>b</p>"));
    EXPECT_THROW(chm.reader.GetFile(QStringLiteral("missing.htm")), EReadError);
    // Every read opens the file again; nothing stays open between calls.
    EXPECT_GT(chm.provider->opens.value(kChmHelpFile), 4);
}

TEST(CHMReader, SystemDataEndsAtTheEntryWithCodeZero)
{
    ChmReaderFixture chm;
    // Reading stops at the code-0 entry, so the code-3 title after it is never seen and Title
    // stays empty.
    ASSERT_TRUE(
        chm.Open({{QStringLiteral("#SYSTEM"), dword(3) + systemText(0, "toc.hhc") + systemText(3, "Title")},
                  {QStringLiteral("other.hhc"), "x"},
                  {QStringLiteral("words.hhk"), "x"}}));
    EXPECT_EQ(chm.reader.BaseHHC(), QByteArray("toc.hhc"));
    // No entry names an index, so BaseHHK falls back to the .hhk file in the archive, and the
    // language, code page and font below are defaults.
    EXPECT_EQ(chm.reader.BaseHHK(), QByteArray("words.hhk"));
    EXPECT_TRUE(chm.reader.Title().isEmpty());
    EXPECT_EQ(chm.reader.Language(), 1033);
    EXPECT_EQ(chm.reader.CodePage(), 0);
    EXPECT_EQ(chm.reader.DisplayFont(), QByteArray("MS Sans Serif,8,0"));
}

TEST(CHMReader, SystemDataTakesTheLocaleAndDecodesTitleAndTopicInItsCodePage)
{
    ChmReaderFixture chm;
    // "Справка" in Windows-1251; zero bytes of a text entry are dropped.
    const QByteArray title("\xD1\xEF\xF0\xE0\xE2\xEA\xE0");
    // Locale 0x0419 gives code page 1251 and charset 204, which decode the title. The entries with
    // codes 9 and 10 set nothing checked here, and reading goes on past them to the code-0 entry.
    ASSERT_TRUE(
        chm.Open({{QStringLiteral("#SYSTEM"),
                   dword(3) + systemLocale(0x0419) + systemText(3, title) +
                       systemText(2, QByteArray("start.htm\0", 10)) + systemText(5, "win") +
                       systemText(16, "Arial,10,204") + systemText(1, "idx.hhk") + systemText(9, "skipped") +
                       word(10) + word(4) + dword(7) + systemText(0, "toc.hhc")}}));
    EXPECT_EQ(chm.reader.LCID(), 0x0419u);
    EXPECT_EQ(chm.reader.Language(), 0x0419);
    EXPECT_EQ(chm.reader.CodePage(), 1251);
    EXPECT_EQ(chm.reader.Charset(), 204);
    EXPECT_EQ(chm.reader.Title(), QStringLiteral("Справка"));
    EXPECT_EQ(chm.reader.DefaultTopic(), QStringLiteral("start.htm"));
    EXPECT_EQ(chm.reader.MainWindow(), QByteArray("win"));
    EXPECT_EQ(chm.reader.DisplayFont(), QByteArray("Arial,10,204"));
    EXPECT_EQ(chm.reader.BaseHHK(), QByteArray("idx.hhk"));
    EXPECT_EQ(chm.reader.BaseHHC(), QByteArray("toc.hhc"));
    // AnsiValue encodes back in the same code page, which gives the original bytes.
    EXPECT_EQ(chm.reader.AnsiValue(QStringLiteral("Справка")), title);
}

TEST(CHMReader, WideValueGivesPrecomposedCharacters)
{
    ChmReaderFixture chm;
    // Vietnamese: Windows-1258 writes accents as combining marks after the letter.
    ASSERT_TRUE(chm.Open({{QStringLiteral("#SYSTEM"), dword(3) + systemLocale(1066) + systemText(0, "")}}));
    EXPECT_EQ(chm.reader.CodePage(), 1258);
    // WideValue decodes in code page 1258 and composes the letter and the mark after it into one
    // character, and an empty input gives an empty string.
    EXPECT_EQ(chm.reader.WideValue(QByteArray("e\xCC")), QStringLiteral("\u00E8"));
    EXPECT_TRUE(chm.reader.WideValue(QByteArray()).isEmpty());
}

TEST(CHMReader, WindowsBecomeHelpWindowRecordsAndTheMainWindowIsMain)
{
    // add returns each string's offset in the table, and the window records store that offset.
    ChmStrings strings;
    const quint32 mainName = strings.add("MainWin");
    const quint32 otherName = strings.add("popup");
    ChmWindowBytes main;
    // Fields are set by byte offset, so 8 is the name, 20 the caption and 32 the left edge. Width
    // comes out as 410 - 10 = 400 and height as 320 - 20 = 300.
    main.set(8, mainName).set(20, strings.add("Help")).set(32, 10).set(36, 20).set(40, 410).set(44, 320);
    // Offsets 96, 100 and 108 name the contents file, the index and the home page. "#SYSTEM" names
    // neither of the first two here, so BaseHHC and BaseHHK come from this window.
    main.set(96, strings.add("main.hhc")).set(100, strings.add("main.hhk")).set(108, strings.add("home.htm"));
    main.set(112, 0x1234).set(156, strings.add("Jump")).set(164, strings.add("http://x/"));
    ChmWindowBytes other;
    // A caption past the strings table reads as empty.
    other.set(8, otherName).set(20, 0xFFFF).set(32, 5).set(40, 0).set(44, 0).set(76, 150).set(112, 0x40);
    // No name is set for this record, and it does not appear in Windows(). The second dword of
    // "#WINDOWS" gives the record size, 196.
    ChmWindowBytes unnamed;
    unnamed.set(112, 1);
    // The count names more entries than the data holds.
    const QByteArray windows = dword(9) + dword(196) + main.bytes() + other.bytes() + unnamed.bytes();

    ChmReaderFixture chm;
    ASSERT_TRUE(
        chm.Open({{QStringLiteral("#STRINGS"), strings.table()},
                  {QStringLiteral("#SYSTEM"), dword(3) + systemText(5, "mainwin") + systemText(0, "")},
                  {QStringLiteral("#WINDOWS"), windows}}));
    // The record whose name matches the "#SYSTEM" main window, compared without regard to case, is
    // listed as "Main".
    ASSERT_EQ(ChmListLines(chm.reader.Windows()), QStringList({"Main", "popup"}));
    EXPECT_EQ(chm.reader.BaseHHC(), QByteArray("main.hhc"));
    EXPECT_EQ(chm.reader.BaseHHK(), QByteArray("main.hhk"));

    const TQZHelpWindow& mainWindow = chm.reader.Window(0);
    EXPECT_EQ(mainWindow.Caption(), QStringLiteral("Help"));
    EXPECT_EQ(mainWindow.HeaderColor(), 0xCC9C64);
    EXPECT_EQ(mainWindow.TextColor(), 0xFFFFFF);
    EXPECT_EQ(mainWindow.Left(), 10);
    EXPECT_EQ(mainWindow.Width(), 400);
    EXPECT_EQ(mainWindow.Height(), 300);
    EXPECT_EQ(mainWindow.CHMNavPanelWidth(), 200);
    EXPECT_EQ(mainWindow.CHMButtons(), 0x304E);
    EXPECT_TRUE(mainWindow.CHMHasNavigation());
    EXPECT_TRUE(mainWindow.CHMSaveRegistry());
    EXPECT_EQ(mainWindow.CHMHomeLink(), QStringLiteral("home.htm"));
    EXPECT_EQ(mainWindow.CHMJump1Caption(), QStringLiteral("Jump"));
    EXPECT_EQ(mainWindow.CHMJump1Link(), QStringLiteral("http://x/"));

    const TQZHelpWindow& popup = chm.reader.Window(1);
    EXPECT_TRUE(popup.Caption().isEmpty());
    EXPECT_EQ(popup.HeaderColor(), -1);
    EXPECT_EQ(popup.Width(), -1);
    EXPECT_EQ(popup.Height(), -1);
    EXPECT_EQ(popup.CHMNavPanelWidth(), 150);
    EXPECT_EQ(popup.CHMButtons(), 0x40);

    chm.reader.CloseFile();
    EXPECT_EQ(chm.reader.Windows().Count(), 0);
}

TEST(CHMReader, TextPopupsStartAtTopicLinesAndGatherAcrossFiles)
{
    ChmReaderFixture chm;
    ASSERT_TRUE(
        chm.Open({{QStringLiteral("cs.txt"), "Before\r\n  .Topic  first \r\nOne\r\nTwo\r\n.topic empty\r\n"
                                             "   \r\n.TOPIC last\r\nThree"},
                  // Only the first 500 bytes tell a popup file.
                  {QStringLiteral("plain.txt"), QByteArray(500, 'x') + "\r\n.topic late"}}));
    // Topic lines are found whatever their case and leading spaces, and their names are trimmed.
    // Lines before the first topic join it, and "empty", which holds only a blank line, is left
    // out, with that line going to "last".
    ASSERT_EQ(ChmListLines(chm.reader.TextPopups()), QStringList({"first", "last"}));
    // The topic lines themselves are dropped, and each kept line ends in \r\n, the final "Three"
    // included.
    EXPECT_EQ(chm.reader.TextPopup(0).Text(), QByteArray("Before\r\nOne\r\nTwo\r\n"));
    EXPECT_EQ(chm.reader.TextPopup(1).Text(), QByteArray("   \r\nThree\r\n"));

    chm.reader.CloseFile();
    // CloseFile leaves the popups in place, so the next file's popups are added after them, and a
    // bare \n also ends a line.
    chm.provider->add(QStringLiteral("/help/more.chm"), {{QStringLiteral("more.txt"), ".topic more\nText"}});
    ASSERT_TRUE(chm.reader.OpenFile(QStringLiteral("/help/more.chm")));
    EXPECT_EQ(ChmListLines(chm.reader.TextPopups()), QStringList({"first", "last", "more"}));
}

TEST(CHMReader, ContextMapGivesTopicPathsWithTheirIds)
{
    ChmStrings strings;
    const quint32 first = strings.add("/html/intro.htm");
    const quint32 second = strings.add("./a/b.htm");
    // "#IVB" holds a byte count followed by pairs of a context id and a string offset, 8 bytes per
    // pair.
    const QByteArray pairs = dword(100) + dword(first) + dword(200) + dword(second);
    struct Case
    {
        const char* name;
        QByteArray ivb;
        QStringList paths;
    };
    // Paths lose a leading "/" or "./" and take backslashes.
    const Case cases[] = {
        {"a byte count of 16 gives two ids", dword(16) + pairs, {"html\\intro.htm", "a\\b.htm"}},
        {"a byte count of 8 gives one", dword(8) + pairs, {"html\\intro.htm"}},
        {"a count beyond the data stops at its end", dword(800) + pairs, {"html\\intro.htm", "a\\b.htm"}},
        {"a path outside the strings is left out",
         dword(16) + dword(7) + dword(0xFFFFFF) + pairs,
         {"html\\intro.htm"}},
    };
    for (const Case& test : cases) {
        ChmReaderFixture chm;
        ASSERT_TRUE(
            chm.Open({{QStringLiteral("#STRINGS"), strings.table()}, {QStringLiteral("#IVB"), test.ivb}}));
        delphi::TStringList map;
        // The stale entry shows that GetContextMap clears the list before it fills it.
        map.Add(QStringLiteral("old"));
        chm.reader.GetContextMap(map);
        EXPECT_EQ(ChmListLines(map), test.paths) << test.name;
        if (test.paths.size() == 2) {
            // Each path's object holds its context id.
            EXPECT_EQ(reinterpret_cast<quintptr>(map.Objects(1)), 200u) << test.name;
        }
    }
}

TEST(CHMStorage, ChmLibPathsBecomeReaderPathsAndBack)
{
    // chmlib paths start with "/" and use slashes, while reader paths drop that "/" and use
    // backslashes.
    EXPECT_EQ(formats::chmStoragePath(QStringLiteral("/a/b.htm")), QStringLiteral("a\\b.htm"));
    EXPECT_EQ(formats::chmStoragePath(QStringLiteral("/#SYSTEM")), QStringLiteral("#SYSTEM"));
    EXPECT_EQ(formats::chmLibPath(QStringLiteral("a\\b.htm")), QStringLiteral("/a/b.htm"));
    EXPECT_EQ(formats::chmLibPath(QStringLiteral("$WWKeywordLinks\\BTree")),
              QStringLiteral("/$WWKeywordLinks/BTree"));
}
