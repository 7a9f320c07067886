#include "richtext/model/QZPackedTag.h"

#include <gtest/gtest.h>

namespace {

// Tags are written with "|" for ESC to keep the cases readable.
QString Tag(const char* text)
{
    return QString::fromLatin1(text).replace('|', QChar(0x1B));
}

TEST(QZPackedTagTest, SettingPairsPutsTheChangedPairFirstAndKeepsDataLast)
{
    const struct
    {
        const char* Before;
        const char* Name;
        const char* Value;
        const char* After;
    } cases[] = {
        {"", "TITLE", "x", "TITLE=x"},
        {"", "TITLE", "", "TITLE="},
        {"TYPE=1|DATA=T=a", "TITLE", "t", "TITLE=t|TYPE=1|DATA=T=a"},
        {"TITLE=t|TYPE=1|DATA=T=a", "TYPE", "2", "TYPE=2|TITLE=t|DATA=T=a"},
        {"TYPE=2|TITLE=t|DATA=T=a", "TITLE", "", "TYPE=2|DATA=T=a"},
        {"TYPE=2|TITLE=t", "TITLE", "", "TYPE=2|"},
        {"VALID=1", "DATA", "T=a\r\nA=b", "VALID=1|DATA=T=a|A=b"},
        {"VALID=1", "DATA", "", "VALID=1|DATA="},
        {"VALID=1|DATA=old", "DATA", "new", "VALID=1|DATA=new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " / " + c.Name);
        EXPECT_EQ(SetPackedTagValue(Tag(c.Before), c.Name, c.Value), Tag(c.After));
    }
}

TEST(QZPackedTagTest, ReadingFindsPairsAndTheWholeDataText)
{
    const QString tag = Tag("TITLE=a=b|ID=x|DATA=T=a|A=b");
    EXPECT_EQ(GetPackedTagValue(tag, "TITLE"), "a=b");
    EXPECT_EQ(GetPackedTagValue(tag, "ID"), "x");
    EXPECT_EQ(GetPackedTagValue(tag, "DATA"), "T=a\r\nA=b");
    EXPECT_EQ(GetPackedTagValue(tag, "TYPE"), "");
    EXPECT_EQ(GetPackedTagValue(QString(), "ID"), "");
}

} // namespace
