/*
 * Exercises the byte-string list and stream types. For the list it checks lookup that folds case
 * for Windows-1252 letters above ASCII, Text and CommaText that pass high bytes through unchanged,
 * and name=value access. It also covers loading from and saving to a stream, and Assign from an
 * unrelated class. For the stream it checks the seek, write, read and resize rules. Each test
 * builds a small list or stream, changes it, then checks the lines, indexes, contents or position
 * that result.
 */
#include "core/BRKAnsiStrings.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Copies every line out in enumeration order, so a whole list can be compared with one expected
// QList in a single assertion.
QList<QByteArray> Lines(const TAnsiStrings& list)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : list)
        lines << line;
    return lines;
}

// Only its address is used, as the object tag attached to one entry.
int tag1 = 1;

} // namespace

TEST(BRKAnsiStrings, SortedListFindsWindows1252LettersWithoutCase)
{
    TAnsiStringList list;
    list.SetSorted(true);
    list.AddObject("\xC4RGER", &tag1); // "ÄRGER"
    list.Add("zebra");
    list.Add("apfel");

    // "\xE4rger" differs from the stored "\xC4RGER" only in letter case, so with case ignored it
    // must find the entry that carries tag1. "arger" drops the accented letter and is a different
    // word.
    EXPECT_EQ(list.IndexOf("\xE4rger"), list.IndexOfObject(&tag1));
    EXPECT_EQ(list.IndexOf("arger"), -1);

    // Ignoring duplicates keeps the existing entry and its object.
    const int index = list.AddObject("\xE4rger", nullptr);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Objects(index), &tag1);

    // Turning case sensitivity on makes the same lookup miss, which shows the earlier hit came
    // from case folding and not from matching bytes.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("\xE4rger"), -1);
}

TEST(BRKAnsiStrings, BytesAboveAsciiPassThroughTextAndCommaText)
{
    TAnsiStringList list;
    list.Add("caf\xE9");
    list.Add("\x80 5");

    // Text ends every line with CR LF, the last one included. CommaText quotes only the entry that
    // holds a space, and the high bytes stay exactly as they are.
    EXPECT_EQ(list.Text(), QByteArray("caf\xE9\r\n\x80 5\r\n"));
    EXPECT_EQ(list.CommaText(), QByteArray("caf\xE9,\"\x80 5\""));

    TAnsiStringList copy;
    copy.SetCommaText(list.CommaText());
    // Parsing the CommaText back must give the same lines, so the quoting round-trips.
    EXPECT_TRUE(copy.Equals(list));
}

TEST(BRKAnsiStrings, ValuesByNameIgnoreCase)
{
    TAnsiStringList list;
    list.Add("Name.Key=1");

    // Values matches the name part without regard to case. SetValues replaces the whole line and
    // takes the new spelling of the name. An empty value deletes the line.
    EXPECT_EQ(list.Values("name.key"), QByteArray("1"));
    list.SetValues("NAME.KEY", "2");
    EXPECT_EQ(Lines(list), QList<QByteArray>({"NAME.KEY=2"}));
    list.SetValues("name.key", QByteArray());
    EXPECT_EQ(list.Count(), 0);
}

TEST(BRKAnsiStrings, StreamsReadFromThePositionAndWriteCrLfLines)
{
    // Position 5 skips "skip\n", so loading starts at "a". A lone CR and a CR LF both end a line,
    // and saving writes CR LF after each line.
    delphi::TMemoryStream input(QByteArray("skip\na\rb\r\n"));
    input.SetPosition(5);
    TAnsiStringList list;
    list.LoadFromStream(input);
    EXPECT_EQ(Lines(list), QList<QByteArray>({"a", "b"}));

    delphi::TMemoryStream output;
    list.SaveToStream(output);
    EXPECT_EQ(output.Memory(), QByteArray("a\r\nb\r\n"));
}

TEST(BRKAnsiStrings, AssignFromAnotherFamilyWithoutConversionRaises)
{
    TAnsiStringList list;
    list.Add("kept");
    // A persistent class outside the strings family. Assign has no conversion for it, so it raises
    // EConvertError and the list keeps its one line.
    struct TOther : delphi::TPersistent
    {
        QString ClassName() const override { return QStringLiteral("TOther"); }
    } other;

    EXPECT_THROW(list.Assign(other), EConvertError);
    EXPECT_EQ(list.Count(), 1);
}

TEST(AnsiStringStream, SeekClampsToTheString)
{
    const struct
    {
        qint64 offset;
        delphi::TSeekOrigin origin;
        qint64 position;
    } cases[] = {
        {2, delphi::TSeekOrigin::Beginning, 2}, {-2, delphi::TSeekOrigin::End, 3},
        {2, delphi::TSeekOrigin::End, 5},       {9, delphi::TSeekOrigin::Beginning, 5},
        {-9, delphi::TSeekOrigin::Current, 0},  {1, delphi::TSeekOrigin::Current, 2},
    };
    TAnsiStringStream stream("hello");
    for (const auto& c : cases) {
        // Each case starts from position 1 in the five-byte "hello", so Current offsets count from
        // 1: -9 clamps to 0 and +1 gives 2. End+2 and Beginning+9 both clamp to the length 5.
        stream.Seek(1, delphi::TSeekOrigin::Beginning);
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.position) << c.offset;
    }
}

TEST(AnsiStringStream, WriteOverwritesInPlaceAndExtendsAtTheEnd)
{
    TAnsiStringStream stream("hello");
    // Writing at position 0 replaces the first byte without inserting. Writing at the end appends
    // and leaves the position after the new bytes: 5 + 6 = 11.
    stream.WriteString("J");
    EXPECT_EQ(stream.DataString(), QByteArray("Jello"));

    stream.Seek(0, delphi::TSeekOrigin::End);
    stream.WriteString(" world");
    EXPECT_EQ(stream.DataString(), QByteArray("Jello world"));
    EXPECT_EQ(stream.Position(), 11);
}

TEST(AnsiStringStream, ReadAndReadStringStopAtTheEnd)
{
    TAnsiStringStream stream("abcde");
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 2), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ab"));
    // ReadString asks for 10 bytes but gets only the three left, "cde". At the end, Read returns
    // 0.
    EXPECT_EQ(stream.ReadString(10), QByteArray("cde"));
    EXPECT_EQ(stream.Read(buffer, 4), 0);
}

TEST(AnsiStringStream, SetSizeCutsAndPullsThePositionBack)
{
    TAnsiStringStream stream("abcde");
    stream.Seek(0, delphi::TSeekOrigin::End);
    // Cutting to 3 pulls the end position 5 back to 3. Growing to 5 pads with zero bytes and
    // leaves the position at 3.
    stream.SetSize(3);
    EXPECT_EQ(stream.DataString(), QByteArray("abc"));
    EXPECT_EQ(stream.Position(), 3);

    stream.SetSize(5);
    EXPECT_EQ(stream.DataString(), QByteArray("abc\0\0", 5));
    EXPECT_EQ(stream.Position(), 3);
}
