/*
 * Exercises packed tags: NAME=value pairs joined by ESC (0x1B), with a DATA pair kept last whose
 * lines are also joined by ESC and read back as one CRLF-joined text. The Set functions put the
 * changed pair or data line first, drop a pair set to an empty value, and strip any ESC from a new
 * value so it cannot add a pair. TQZPackedTag parses a tag once and must answer like the Get
 * functions until the tag text changes, which Holds reports. PackedTag builds a whole tag from
 * lists of pairs and data lines and must equal setting them one at a time.
 */
#include "richtext/model/QZPackedTag.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Tags are written with "|" for ESC to keep the cases readable.
QString Tag(const char* text)
{
    // Latin-1 turns each byte, including ones like \xE9, into one character before '|' becomes
    // ESC.
    return QString::fromLatin1(text).replace('|', QChar(0x1B));
}

TEST(QZPackedTagTest, SettingPutsTheChangedPairOrDataLineFirstAndKeepsDataLast)
{
    // DataLine picks SetPackedDataValue, which sets a line inside DATA, over SetPackedTagValue,
    // which sets a top-level pair.
    const struct
    {
        bool DataLine;
        const char* Before;
        const char* Name;
        const char* Value;
        const char* After;
    } cases[] = {
        {false, "", "TITLE", "x", "TITLE=x"},
        {false, "", "TITLE", "", "TITLE="},
        {false, "TYPE=1|DATA=T=a", "TITLE", "t", "TITLE=t|TYPE=1|DATA=T=a"},
        {false, "TITLE=t|TYPE=1|DATA=T=a", "TYPE", "2", "TYPE=2|TITLE=t|DATA=T=a"},
        {false, "TYPE=2|TITLE=t|DATA=T=a", "TITLE", "", "TYPE=2|DATA=T=a"},
        {false, "TYPE=2|TITLE=t", "TITLE", "", "TYPE=2|"},
        {false, "VALID=1", "DATA", "T=a\r\nA=b", "VALID=1|DATA=T=a|A=b"},
        {false, "VALID=1", "DATA", "", "VALID=1|DATA="},
        {false, "VALID=1|DATA=old", "DATA", "new", "VALID=1|DATA=new"},
        {true, "", "P", "x", "DATA=P=x"},
        {true, "TYPE=1|DATA=T=a|A=b", "A", "c", "TYPE=1|DATA=A=c|T=a|"},
        {true, "DATA=T=a", "T", "", "DATA=T="},
        {true, "DATA=T=a", "", "X=1\r\nY=2", "DATA=X=1|Y=2"},
        // A named line stays one line, and an ESC adds no pair.
        {true, "DATA=T=a", "W", "one\r\ntwo\nthree", "DATA=W=one\ttwo\tthree|T=a"},
        {true, "DATA=T=a", "W", "x|TYPE=4", "DATA=W=xTYPE=4|T=a"},
        {false, "TYPE=1|DATA=T=a", "TITLE", "t|TYPE=4", "TITLE=tTYPE=4|TYPE=1|DATA=T=a"},
        {false, "VALID=1", "DATA", "T=a|B=b\r\nC=c", "VALID=1|DATA=T=aB=b|C=c"},
    };
    // In the cases, an empty value for a pair removes it. Line breaks in a DATA value become ESC
    // separators. An empty line name replaces the whole DATA text, and a named line's breaks turn
    // into tabs.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " / " + c.Name);
        const QString after = c.DataLine ? SetPackedDataValue(Tag(c.Before), c.Name, Tag(c.Value))
                                         : SetPackedTagValue(Tag(c.Before), c.Name, Tag(c.Value));
        EXPECT_EQ(after, Tag(c.After));
    }
}

TEST(QZPackedTagTest, ReadingFindsPairsAndTheWholeDataText)
{
    const QString tag = Tag("TITLE=a=b|ID=x|DATA=T=a|A=b");
    // The value runs from the first '=' onward, so "a=b" survives intact.
    EXPECT_EQ(GetPackedTagValue(tag, "TITLE"), "a=b");
    EXPECT_EQ(GetPackedTagValue(tag, "ID"), "x");
    // The DATA value comes back with its ESC separators turned into CRLF.
    EXPECT_EQ(GetPackedTagValue(tag, "DATA"), "T=a\r\nA=b");
    EXPECT_EQ(GetPackedTagValue(tag, "TYPE"), "");
    // Missing names and a null tag both give an empty string.
    EXPECT_EQ(GetPackedTagValue(QString(), "ID"), "");
}

TEST(QZPackedTagTest, DataLinesAreReadByTheirLineStart)
{
    const QString tag = Tag("DATA=P=x&A=1|A=2");
    // Lines match by their start, so "A" finds the second line and not the "&A=1" inside the
    // first.
    EXPECT_EQ(GetPackedDataValue(tag, "A"), "2");
    EXPECT_EQ(GetPackedDataValue(tag, "P"), "x&A=1");
    // An empty name gives the whole DATA text, its lines joined by CRLF.
    EXPECT_EQ(GetPackedDataValue(tag, ""), "P=x&A=1\r\nA=2");
    EXPECT_EQ(GetPackedDataValue(tag, "B"), "");
}

TEST(QZPackedTagTest, AnEscInAValueNeverAddsAPair)
{
    const QString tag = SetPackedTagValue(Tag("TYPE=1|DATA=T=a"), "TITLE", Tag("t|TYPE=4"));
    // The ESC inside the new TITLE value is dropped, so TYPE still reads 1.
    EXPECT_EQ(GetPackedTagValue(tag, "TYPE"), "1");
    EXPECT_EQ(GetPackedTagValue(SetPackedTagValue(QString(), "ID", Tag("a|TYPE=4")), "TYPE"), "");
}

TEST(QZPackedTagTest, ATagReadOnceAnswersAsTheGetFunctionsUntilItChanges)
{
    // One-line and several-line DATA, a DATA line that looks like a pair, a line break
    // inside a line, names that begin others, empty values and more parts than most tags;
    // ESCs that end a block of eight units, follow each other and end the tag.
    for (const char* text :
         {"TITLE=a=b|ID=x|DATA=P=x&A=1|A=2", "DATA=T=t1", "TYPE=1|DATA=TYPE=2|ID=d",
          "IDX=1|ID=|DATA=A=a\r|T=b\r\nP=c\nW=d", "DATA=", "ID", "",
          "A=1|B=2|C=3|D=4|E=5|F=6|G=7|H=8|I=9|TITLE=t|DATA=T=a|W=w", "TYPE=12|ID=abcd||DATA=T=a|"}) {
        SCOPED_TRACE(text);
        const QString tag = Tag(text);
        // Parsed once. For every name, including the empty name and "I", which begins another
        // name, Value and ValueView must match GetPackedTagValue on the same text.
        const TQZPackedTag packed(tag);
        for (const char* name : {"TITLE", "ID", "DATA", "TYPE", "A", "I", ""}) {
            EXPECT_EQ(packed.Value(QLatin1String(name)), GetPackedTagValue(tag, name)) << name;
            EXPECT_EQ(packed.ValueView(QLatin1String(name)), GetPackedTagValue(tag, name)) << name;
        }
    }
    const TQZPackedTag lines(Tag("ID=|DATA=A=a\r|T=b\r\nP=c\nW=d"));
    EXPECT_EQ(lines.DataValue(QLatin1String("A")), "a\r");
    EXPECT_EQ(lines.DataValue(QLatin1String("T")), "b");
    EXPECT_EQ(lines.DataValue(QLatin1String("P")), "c\nW=d");
    EXPECT_EQ(lines.DataValue(QLatin1String("W")), "d");
    // The line "A=a\r" keeps its own CR before the CRLF that joins it to the next line.
    EXPECT_EQ(lines.DataValue(QLatin1String("")), "A=a\r\r\nT=b\r\nP=c\nW=d");
    EXPECT_EQ(TQZPackedTag(Tag("DATA=T=t1")).DataValue(QLatin1String("T")), "t1");
    QString tag = Tag("TITLE=a=b|ID=x|DATA=P=x&A=1|A=2");
    const TQZPackedTag packed(tag);
    for (const char* name : {"A", "P", "", "B"})
        EXPECT_EQ(packed.DataValue(QLatin1String(name)), GetPackedDataValue(tag, name)) << name;
    // Holds is true for the text the tag was parsed from and false once a Set call produced a
    // different one.
    EXPECT_TRUE(packed.Holds(tag));
    tag = SetPackedTagValue(tag, "ID", "y");
    EXPECT_FALSE(packed.Holds(tag));
}

TEST(QZPackedTagTest, ATagMadeAtOnceEqualsSettingItsPartsOneByOne)
{
    using Parts = std::vector<std::pair<const char*, const char*>>;
    const struct
    {
        Parts Pairs;
        Parts Lines;
    } cases[] = {
        {{{"DISPLAY", "0"}, {"HTMLCLASS", ""}, {"TYPE", "0"}, {"VALID", "1"}}, {}},
        {{{"TITLE", ""}, {"TYPE", "0"}}, {{"T", "t"}}},
        {{{"TITLE", "caf\xE9"}, {"DISPLAY", "1"}, {"ID", "a|b"}, {"VALID", "1"}},
         {{"F", "d"}, {"A", "x|y"}, {"T", "one\r\ntwo\nthree"}}},
        {{{"TYPE", "5"}}, {{"", "run\r\nDISPLAY=4\r|\nlast|"}}},
        {{}, {{"T", "t"}, {"P", ""}}},
        {{}, {{"W", "cr\ronly"}, {"A", "lf\nonly"}}},
        {{}, {{"", ""}}},
    };
    for (const auto& c : cases) {
        QString expected;
        // Setting in reverse order works because each Set puts its pair first, so the finished tag
        // lists the pairs in the case's order.
        for (auto pair = c.Pairs.rbegin(); pair != c.Pairs.rend(); ++pair)
            expected = SetPackedTagValue(expected, pair->first, Tag(pair->second));
        for (auto line = c.Lines.rbegin(); line != c.Lines.rend(); ++line)
            expected = SetPackedDataValue(expected, line->first, Tag(line->second));
        std::vector<QString> values;
        // Collects every value, pairs first and then lines, leaving each view empty. The views are
        // filled in afterwards from values[i] for pairs and values[pairs.size() + i] for lines.
        const auto parts = [&values](const Parts& Source) {
            std::vector<TQZPackedPair> result;
            for (const auto& [name, value] : Source) {
                values.push_back(Tag(value));
                result.push_back({QLatin1String(name), QStringView()});
            }
            return result;
        };
        std::vector<TQZPackedPair> pairs = parts(c.Pairs);
        std::vector<TQZPackedPair> lines = parts(c.Lines);
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i].Value = values[i];
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].Value = values[pairs.size() + i];
        EXPECT_EQ(PackedTag(pairs, lines), expected);
        // The same values as Latin-1 bytes.
        std::vector<QByteArray> bytes;
        for (const QString& value : values)
            bytes.push_back(value.toLatin1());
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i].Value = QLatin1StringView(bytes[i]);
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].Value = QLatin1StringView(bytes[pairs.size() + i]);
        // The same values given as Latin-1 byte views must build the identical tag.
        EXPECT_EQ(PackedTag(pairs, lines), expected);
    }
}

} // namespace
