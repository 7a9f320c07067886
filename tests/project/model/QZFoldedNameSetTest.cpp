/*
 * Checks TQZFoldedNameSet against the comparison the sorted string lists use. For each case, the
 * set's answer must equal whether delphi::TUnicodeStringTraits::Compare, with false as its third
 * argument, finds the stored name and the joined name equal. A second test covers growth to a
 * thousand names, refusal of a duplicate that differs only by case, the count, and Clear.
 */
#include "project/model/QZFoldedNameSet.h"

#include "core/delphi/StringList.h"

#include <gtest/gtest.h>

namespace {

// A name asked for in two parts against a stored name, and whether the sorted
// lists would take the two for the same line.
struct FoldCase
{
    QString Stored;
    QString Name;
    QString Suffix;
};

// The table holds a split inside the extension, an empty suffix, suffixes that don't match,
// non-ASCII letters and characters written as surrogate pairs. The expected answers come from
// Compare, not from this table.
const FoldCase kCases[] = {
    {"Intro.xml", "intro", ".XML"},
    {"intro.xml", "intro.xm", "l"},
    {"intro.xml", "intro.xml", ""},
    {"intro.xml", "intro", ".htm"},
    {"intro.xml", "intro", ".xm"},
    {QString::fromUtf8("Caf\u00c9.png"), QString::fromUtf8("caf\u00e9"), ".png"},
    {QString::fromUtf8("\u212a.png"), "k", ".png"},
    {QString::fromUtf8("\u017ftop"), "Stop", ""},
    {QString::fromUtf8("\U00010400x"), QString::fromUtf8("\U00010428"), "X"},
    {QString::fromUtf8("\U00010400"), QString::fromUtf8("\U00010401"), ""},
    {QString::fromUtf8("\u00df"), "ss", ""},
};

TEST(QZFoldedNameSetTest, FindsWhatTheSortedListsTakeForTheSameName)
{
    for (const FoldCase& item : kCases) {
        // Each case uses a fresh set, so an earlier stored name can't answer for a later case.
        TQZFoldedNameSet names;
        names.Insert(item.Stored);
        const bool sameLine =
            delphi::TUnicodeStringTraits::Compare(item.Stored, item.Name + item.Suffix, false) == 0;
        // The two-part Contains and the one-string Contains must both agree with Compare.
        EXPECT_EQ(names.Contains(item.Name, item.Suffix), sameLine) << item.Stored.toStdString();
        EXPECT_EQ(names.Contains(item.Name + item.Suffix), sameLine) << item.Stored.toStdString();
    }
}

TEST(QZFoldedNameSetTest, KeepsOneNamePerFoldedSpellingAcrossGrowth)
{
    TQZFoldedNameSet names;
    // Every name here is distinct, so each Insert reports a new entry while the set grows.
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(names.Insert(QStringLiteral("Topic%1.xml").arg(i)));
    // This name differs from Topic999.xml only by case, so Insert refuses it and the count stays
    // at 1000.
    EXPECT_FALSE(names.Insert("TOPIC999.XML"));
    EXPECT_EQ(names.Count(), 1000);
    EXPECT_TRUE(names.Contains(u"topic0", u".xml"));
    // The loop stops at 999, so topic1000 was never inserted.
    EXPECT_FALSE(names.Contains(u"topic1000", u".xml"));

    // After Clear, a name that was present is gone and can be inserted again as new.
    names.Clear();
    EXPECT_FALSE(names.Contains(u"topic0.xml"));
    EXPECT_TRUE(names.Insert("topic0.xml"));
}

} // namespace
