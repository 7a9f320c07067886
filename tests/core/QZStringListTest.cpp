/*
 * Tests TQZStringList creation and copying between the Unicode string lists and the 8-bit
 * TAnsiStringList. A copy between the two families converts each line through the code page, turns
 * characters it cannot hold into ?, and carries the attached object pointers. AssignStrings also
 * copies delimiter, quote character and line break, but the strict-delimiter flag only within one
 * family. Pairs that are not two string lists raise EQZException naming both classes.
 */
#include "core/QZStringList.h"

#include "core/BRKAnsiStrings.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Only its address is used, as the object attached to a line.
int tag = 7;

// A persistent class that is not a string list, used to trigger the refusal.
class TOtherPersistent : public delphi::TPersistent
{
public:
    QString ClassName() const override { return QStringLiteral("TOtherPersistent"); }
};

} // namespace

TEST(QZStringList, CreateSortedIgnoresDuplicates)
{
    // The sorted list keeps lines in order and drops a line equal, ignoring case, to one already
    // present, so B is not added.
    const auto list = TQZStringList::CreateSorted();
    list->Add(QStringLiteral("b"));
    list->Add(QStringLiteral("a"));
    list->Add(QStringLiteral("B"));

    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Text(), QStringLiteral("a\r\nb\r\n"));
}

TEST(QZStringList, AssignToAnAnsiListAppendsConvertedLines)
{
    TQZStringList source;
    source.AddObject(QStringLiteral("caf\u00e9 \u20ac \u03c9"), &tag);
    TAnsiStringList target;
    target.Add("kept");

    // Assign on the 8-bit list appends after the existing line instead of replacing it.
    target.Assign(source);

    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target[0], QByteArray("kept"));
    EXPECT_EQ(target[1], QByteArray("caf\xE9 \x80 ?"));
    EXPECT_EQ(target.Objects(1), &tag);
}

TEST(QZStringList, AssignStringsAcrossFamiliesReplacesTheLinesAndSettings)
{
    TQZStringList unicode;
    unicode.SetDelimiter(QChar(0x20AC));
    unicode.SetQuoteChar(QChar(0x03C9));
    unicode.SetLineBreak(QStringLiteral("\u00b6"));
    unicode.SetStrictDelimiter(true);
    unicode.AddObject(QStringLiteral("\u00e4"), &tag);
    TAnsiStringList ansi;
    ansi.Add("old");

    // Unlike Assign above, AssignStrings replaces the target's lines.
    AssignStrings(unicode, ansi);

    EXPECT_EQ(ansi.Count(), 1);
    EXPECT_EQ(ansi[0], QByteArray("\xE4"));
    EXPECT_EQ(ansi.Objects(0), &tag);
    EXPECT_EQ(ansi.Delimiter(), '\x80');
    EXPECT_EQ(ansi.QuoteChar(), '?');
    EXPECT_EQ(ansi.LineBreak(), QByteArray("\xB6"));
    // The strict-delimiter flag stays false even though the source set it.
    EXPECT_FALSE(ansi.StrictDelimiter());

    delphi::TStringList back;
    AssignStrings(ansi, back);
    EXPECT_EQ(back[0], QStringLiteral("\u00e4"));
    // The delimiter comes back as the character whose code equals the byte, not as the original
    // one.
    EXPECT_EQ(back.Delimiter(), QChar(0x80));
    EXPECT_EQ(back.LineBreak(), QStringLiteral("\u00b6"));
}

TEST(QZStringList, AssignStringsWithinAFamilyAssigns)
{
    TAnsiStringList source;
    source.SetStrictDelimiter(true);
    source.Add("a");
    TAnsiStringList target;
    target.Add("old");

    AssignStrings(source, target);

    // Within one family the copy is a plain assign, so the strict-delimiter flag carries over as
    // well.
    EXPECT_TRUE(target.Equals(source));
    EXPECT_TRUE(target.StrictDelimiter());
}

TEST(QZStringList, AssignStringsRefusesOtherClasses)
{
    TOtherPersistent other;
    TQZStringList list;
    try {
        AssignStrings(other, list);
        FAIL() << "no error";
    } catch (const EQZException& error) {
        // The message names the source class first and the target class second, each in quotes.
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign \"TOtherPersistent\" to \"TQZStringList\""));
    }
    // The copy is refused in the other direction too.
    EXPECT_THROW(AssignStrings(list, other), EQZException);
}
