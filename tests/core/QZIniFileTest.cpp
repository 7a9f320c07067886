#include "core/QZIniFile.h"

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
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("proxy"), QStringLiteral("EMPTY")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Missing"), QStringLiteral("Host")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("OTHER")));
}

TEST(QZIniFile, TextIsUtf8AfterAMarkElseTheCodePage)
{
    EXPECT_EQ(TQZIniFile::FromBytes("\xEF\xBB\xBF[S]\nName=Gr\xC3\xBC\xC3\x9F")
                  .ReadString(QStringLiteral("s"), QStringLiteral("name"), QString()),
              QStringLiteral("Gr\u00fc\u00df"));
    EXPECT_EQ(TQZIniFile::FromBytes("[S]\nName=Gr\xFC\xDF\x80")
                  .ReadString(QStringLiteral("s"), QStringLiteral("name"), QString()),
              QStringLiteral("Gr\u00fc\u00df\u20ac"));
}

TEST(QZIniFile, AMissingFileReadsAsEmpty)
{
    QTemporaryDir folder;
    const TQZIniFile ini(folder.filePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Proxy")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Proxy"), QStringLiteral("Host"), QStringLiteral("d")),
              QStringLiteral("d"));
}
