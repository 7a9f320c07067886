/*
 * Tests the TDiff engine on sequences of numbers or UTF-16 characters, and the line hashing that
 * supplies its values. Each engine case turns a string into one value per character, runs Execute,
 * and compares the edit-script letters and the match, add, delete and modify counts. Other tests
 * check the index and value fields of records, cancelling from the progress callback, a nested
 * Execute during a run, and the length bound. The hashing tests cover HashLine and
 * ReadDiffLineHashes for blanks, case, CRC values, line breaks and text encodings.
 */
#include "vcs/QZDiff.h"
#include "vcs/QZDiffLines.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Gives one value per byte, so the case string "AB" becomes the two character codes.
std::vector<quint32> values(const std::string& AText)
{
    return std::vector<quint32>(AText.begin(), AText.end());
}

// One letter per record: = match, + add, - delete, ~ modify; then the counts.
std::string script(const TDiff& ADiff)
{
    std::string text;
    for (int i = 0; i < ADiff.Count(); ++i)
        text += "=+-~"[int(ADiff.Compares(i).Kind)];
    const TDiffStats& stats = ADiff.DiffStats();
    // Counts are joined with no separator, so each must stay below 10. For example, "=+= 2100"
    // reads as 2 matches, 1 add, 0 deletes and 0 modifies.
    return text + " " + std::to_string(stats.matches) + std::to_string(stats.adds) +
           std::to_string(stats.deletes) + std::to_string(stats.modifies);
}

struct EngineCase
{
    const char* name;
    std::string first;
    std::string second;
    std::string expected;
};

// Lets gtest name a failing case by its name instead of its bytes.
void PrintTo(const EngineCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

class DiffEngine : public testing::TestWithParam<EngineCase>
{
};

TEST_P(DiffEngine, GivesTheScriptAndCounts)
{
    const EngineCase& c = GetParam();
    const std::vector<quint32> first = values(c.first);
    const std::vector<quint32> second = values(c.second);
    TDiff diff;
    // Returns true once a script has been produced for the two sequences and their lengths.
    ASSERT_TRUE(diff.Execute(first.data(), second.data(), int(first.size()), int(second.size())));
    EXPECT_EQ(script(diff), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiffEngine,
                         testing::Values(EngineCase{"Equal", "ABC", "ABC", "=== 3000"},
                                         EngineCase{"OneAdded", "AB", "ACB", "=+= 2100"},
                                         EngineCase{"OneReplaced", "X", "Y", "~ 0001"},
                                         EngineCase{"Swapped", "AB", "BA", "+=- 1110"},
                                         EngineCase{"EmptyFirst", "", "ABC", "+++ 0300"},
                                         EngineCase{"EmptySecond", "AB", "", "-- 0020"},
                                         EngineCase{"BothEmpty", "", "", " 0000"},
                                         EngineCase{"RunsPairFirstWithFirst", "AXYZB", "APQB", "=~~-= 2012"},
                                         EngineCase{"TrailingAdditions", "AB", "ABCD", "==++ 2200"}),
                         [](const testing::TestParamInfo<EngineCase>& AInfo) { return AInfo.param.name; });

TEST(DiffEngineRecords, PairedRunsCarryBothIndexesAndValues)
{
    const std::vector<quint32> first = values("AXYB");
    const std::vector<quint32> second = values("APQRB");
    TDiff diff;
    ASSERT_TRUE(diff.Execute(first.data(), second.data(), 4, 5));
    ASSERT_EQ(script(diff), "=~~+= 2102");
    // Indexes are 0-based: Y sits at index 2 of AXYB and Q at index 2 of APQRB.
    const TCompareRec modified = diff.Compares(2);
    EXPECT_EQ(modified.oldIndex1, 2);
    EXPECT_EQ(modified.oldIndex2, 2);
    EXPECT_EQ(modified.int1, quint32('Y'));
    EXPECT_EQ(modified.int2, quint32('Q'));
    // The addition left after the pairs carries the first index reached at its place.
    const TCompareRec added = diff.Compares(3);
    EXPECT_EQ(added.oldIndex1, 2);
    EXPECT_EQ(added.oldIndex2, 3);
    // A record with no value on the first side carries 0 there.
    EXPECT_EQ(added.int1, 0u);
    EXPECT_EQ(added.int2, quint32('R'));
}

TEST(DiffEngineRecords, CharacterFormKeepsTheCharacters)
{
    const std::u16string first = u"abcdef";
    const std::u16string second = u"abXdef";
    TDiff diff;
    // The char16_t overload fills the same records, and chr1 and chr2 read the values back as
    // characters.
    ASSERT_TRUE(diff.Execute(first.data(), second.data(), 6, 6));
    ASSERT_EQ(script(diff), "==~=== 5001");
    EXPECT_EQ(diff.Compares(2).chr1(), u'c');
    EXPECT_EQ(diff.Compares(2).chr2(), u'X');
}

// Builds ACount consecutive values from AFirst. Two ranges that start far apart share no value, so
// every pair ends up modified.
std::vector<quint32> distinctValues(int ACount, quint32 AFirst)
{
    std::vector<quint32> result(std::size_t(ACount), 0);
    for (int i = 0; i < ACount; ++i)
        result[std::size_t(i)] = AFirst + quint32(i);
    return result;
}

TEST(DiffEngineRun, CancelFromTheProgressCallBackLeavesNoResult)
{
    const std::vector<quint32> first = distinctValues(6000, 1);
    const std::vector<quint32> second = distinctValues(6000, 100000);
    TDiff diff;
    int calls = 0;
    // The callback cancels on its first call; calls staying at 1 shows that no callbacks follow a
    // cancel.
    diff.SetOnProgress([&] {
        ++calls;
        diff.Cancel();
    });
    // A cancelled run returns false and leaves Count and the stats at zero.
    EXPECT_FALSE(diff.Execute(first.data(), second.data(), 6000, 6000));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(diff.Cancelled());
    EXPECT_EQ(diff.Count(), 0);
    EXPECT_EQ(diff.DiffStats().modifies, 0);
}

TEST(DiffEngineRun, ASecondExecutionWhileRunningIsRefusedAndTheFirstCompletes)
{
    const std::vector<quint32> first = distinctValues(3000, 1);
    const std::vector<quint32> second = distinctValues(3000, 100000);
    TDiff diff;
    bool nested = true;
    // An Execute nested in the callback is refused with false, and the outer run still reports all
    // 3000 modifies.
    diff.SetOnProgress([&] { nested = diff.Execute(first.data(), second.data(), 1, 1); });
    EXPECT_TRUE(diff.Execute(first.data(), second.data(), 3000, 3000));
    EXPECT_FALSE(nested);
    EXPECT_EQ(diff.DiffStats().modifies, 3000);
}

TEST(DiffEngineRun, ASideOverTheBoundIsRefused)
{
    const quint32 value = 1;
    TDiff diff;
    // Only the first length exceeds MaxLength; one side over the bound is enough to refuse the
    // run.
    EXPECT_FALSE(diff.Execute(&value, &value, TDiff::MaxLength + 1, 1));
    EXPECT_EQ(diff.Count(), 0);
}

TEST(DiffLineHash, IgnoresBlanksAndCaseOnlyWhenAsked)
{
    EXPECT_EQ(HashLine(u" a b\t", true, true), HashLine(u"AB", true, true));
    EXPECT_NE(HashLine(u" a b\t", false, false), HashLine(u"AB", false, false));
    // The second flag alone keeps case apart, so the first flag is the one that ignores case.
    EXPECT_NE(HashLine(u"ab", false, true), HashLine(u"AB", false, true));
    // Ignoring blanks drops the leading tab and space, giving the same hash as the bare line with
    // both flags off.
    EXPECT_EQ(HashLine(u"\t a", false, true), HashLine(u"a", false, false));
}

TEST(DiffLineHash, IsTheStandardCrcOfTheLowBytes)
{
    // 0xCBF43926 is the standard CRC-32 check value for "123456789", and an empty line hashes to
    // 0.
    EXPECT_EQ(HashLine(u"123456789", false, false), 0xCBF43926u);
    EXPECT_EQ(HashLine(u"", false, false), 0u);
    // Only the low byte of each UTF-16 unit is hashed, so this string must hash like "ab".
    const QString high = QStringLiteral("a") + QChar(0x0162);
    EXPECT_EQ(CRC32OfLowBytes(high.constData(), high.size()), HashLine(u"ab", false, false));
}

TEST(DiffLineHash, FileLinesAreSplitAndHashedAsTheLinesThemselves)
{
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    const QString umlautLine = QStringLiteral("\u00c4 B");
    // A final line break adds no empty line, but a blank line inside the file does. A lone
    // trailing \r still ends the last line. UTF-8 text with a byte order mark and UTF-16LE text
    // with one are both decoded before hashing.
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {QString()}},
        {"a\r\nB b\n\n", {"a", "B b", QString()}},
        {"a\nlast\r", {"a", "last"}},
        {"\xef\xbb\xbf\xc3\x84 B\n", {umlautLine}},
        {QByteArray("\xff\xfe"
                    "a\0\r\0\n\0\xc4\0 \0B\0",
                    14),
         {"a", umlautLine}},
    };
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("lines.txt"));
    for (const Case& c : cases) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        std::vector<quint32> expected;
        for (const QString& line : c.lines)
            expected.push_back(HashLine(line, true, true));
        // Both flags are set here and in the expected hashes, so each line read from the file must
        // hash exactly as its text does through HashLine.
        EXPECT_EQ(ReadDiffLineHashes(name, true, true), expected) << c.bytes.toHex().constData();
    }
}

} // namespace
