/*
 * Tests TQZIniFile reading from bytes or a file, its case-insensitive lookups, its text decoding
 * and its writing back. One sample shows the parsing rules. Keys before any section belong to
 * none, and lines starting with ';' or lacking '=' are skipped. Names and values are trimmed, the
 * first of two equal keys wins, and a repeated section adds its keys to the first.
 */
#include "core/QZIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QZIniFile, SectionsAndKeysCompareWithoutCaseAndTheFirstWins)
{
    const TQZIniFile ini = TQZIniFile::FromBytes("orphan=1\r\n"
                                                 "[Proxy]\r\n"
                                                 "  Host = proxy:8080 \r\n"
                                                 "; Host=comment\r\n"
                                                 "no equals sign\n"
                                                 "HOST=second\r"
                                                 "Empty=\n"
                                                 "[ other ]\n"
                                                 "a=b=c\n"
                                                 "[proxy]\n"
                                                 "UserName=ann\n");
    // Lines may end in CRLF, LF or a lone CR, as "HOST=second\r" shows. "a=b=c" splits at its
    // first '=' only, and "-" is the default that marks a key that must not be found.
    const struct
    {
        const char* section;
        const char* name;
        const char* value;
    } cases[] = {
        {"proxy", "host", "proxy:8080"},  {"PROXY", "UserName", "ann"},
        {"Proxy", "Empty", ""},           {"Other", "A", "b=c"},
        {"Proxy", "orphan", "-"},         {"Proxy", "; Host", "-"},
        {"Proxy", "no equals sign", "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.name), QStringLiteral("-")),
            QString::fromLatin1(c.value))
            << c.section << " " << c.name;
    }
    // A key with an empty value still exists.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("proxy"), QStringLiteral("EMPTY")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Missing"), QStringLiteral("Host")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("OTHER")));
}

TEST(QZIniFile, TextIsUtf8AfterAMarkElseTheCodePage)
{
    // After a UTF-8 byte order mark the bytes are read as UTF-8.
    EXPECT_EQ(TQZIniFile::FromBytes("\xEF\xBB\xBF[S]\nName=Gr\xC3\xBC\xC3\x9F")
                  .ReadString(QStringLiteral("s"), QStringLiteral("name"), QString()),
              QStringLiteral("Gr\u00fc\u00df"));
    // Without the mark the bytes are read in the code page; the expected text needs one that maps
    // 0xFC, 0xDF and 0x80 as Windows-1252 does.
    EXPECT_EQ(TQZIniFile::FromBytes("[S]\nName=Gr\xFC\xDF\x80")
                  .ReadString(QStringLiteral("s"), QStringLiteral("name"), QString()),
              QStringLiteral("Gr\u00fc\u00df\u20ac"));
}

TEST(QZIniFile, AMissingFileReadsAsEmpty)
{
    QTemporaryDir folder;
    // A path that does not exist gives an empty file, not an error.
    const TQZIniFile ini(folder.filePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Proxy")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Host"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(QZIniFile, WritingKeepsTheOrderAndEscapesNothing)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("a.ini"));
    TQZIniFile ini = TQZIniFile::FromBytes("[One]\r\nA=1\r\nB=2\r\n[Two]\r\nC=3\r\n[Three]\r\nD=4\r\n");
    // The value is written as it stands: '=', ';', quotes and a backslash get no escaping.
    ini.WriteString(QStringLiteral("one"), QStringLiteral("b"), QStringLiteral("x=y;\"z\"\\"));
    ini.WriteString(QStringLiteral("Four"), QStringLiteral("E"), QStringLiteral("caf\u00e9"));
    ini.EraseSection(QStringLiteral("TWO"));
    ASSERT_TRUE(ini.UpdateFile(fileName));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in CRLF and sections are separated by one blank line. B is replaced in place, Two
    // is gone, Four is added last, and é comes out as the single byte 0xE9.
    EXPECT_EQ(
        file.readAll(),
        QByteArray("[One]\r\nA=1\r\nB=x=y;\"z\"\\\r\n\r\n[Three]\r\nD=4\r\n\r\n[Four]\r\nE=caf\xE9\r\n"));
    file.close();

    // Text beyond the code page goes out as UTF-8 and reads back whole.
    ini.WriteString(QStringLiteral("Four"), QStringLiteral("E"), QStringLiteral("\u4e2d"));
    ASSERT_TRUE(ini.UpdateFile(fileName));
    EXPECT_EQ(TQZIniFile(fileName).ReadString(QStringLiteral("Four"), QStringLiteral("E"), QString()),
              QStringLiteral("\u4e2d"));
    // Section One still holds its two keys after the second rewrite.
    EXPECT_EQ(TQZIniFile(fileName).ReadSectionValues(QStringLiteral("One")).size(), 2u);
}
