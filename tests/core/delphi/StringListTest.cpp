/*
 * Tests TStringList, a list of strings each paired with an optional object pointer. Sorting and
 * lookup compare case-insensitively by folded code points unless CaseSensitive is set. The
 * Duplicates setting decides whether a sorted Add of an equal string is inserted, ignored or
 * refused with EStringListError. The lines are also read and written as Text, CommaText,
 * DelimitedText, name=value pairs and files whose encoding is kept. Helpers flatten a list into a
 * QStringList for comparison and capture the message of an EStringListError.
 */
#include "core/delphi/StringList.h"

#include "core/delphi/Exceptions.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using delphi::TStringList;

namespace {

QStringList Lines(const TStringList& list)
{
    QStringList lines;
    for (const QString& line : list)
        lines << line;
    return lines;
}

void Fill(TStringList& list, const QStringList& lines)
{
    for (const QString& line : lines)
        list.Add(line);
}

// Only EStringListError is caught; any other exception leaves the lambda and fails the test.
QString ErrorMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EStringListError& error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

// Distinct addresses to attach as objects, so a test can tell which object followed which line.
int tag1 = 1;
int tag2 = 2;
int tag3 = 3;

} // namespace

TEST(StringList, SortedDuplicateGoesBeforeItsEquals)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(delphi::dupAccept);
    list.AddObject(QStringLiteral("b"), &tag1);
    list.AddObject(QStringLiteral("a"), &tag2);
    // "B" equals "b" when case is ignored, and an accepted duplicate goes before its equals, at
    // index 1.
    EXPECT_EQ(list.AddObject(QStringLiteral("B"), &tag3), 1);

    EXPECT_EQ(Lines(list), QStringList({"a", "B", "b"}));
    EXPECT_EQ(list.Objects(1), &tag3);
    int index = -1;
    // Find reports the first of the equal lines, index 1, which holds "B".
    EXPECT_TRUE(list.Find(QStringLiteral("b"), index));
    EXPECT_EQ(index, 1);
}

TEST(StringList, SortedDuplicatesIgnoredOrRefused)
{
    TStringList list;
    list.SetSorted(true);
    Fill(list, {"c", "a", "b"});

    // With the default duplicate setting the equal "B" is dropped: Add returns the index of the
    // existing "b", and its object stays null.
    EXPECT_EQ(list.AddObject(QStringLiteral("B"), &tag1), 1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Objects(1), nullptr);

    list.SetDuplicates(delphi::dupError);
    EXPECT_EQ(ErrorMessage([&] { list.Add(QStringLiteral("c")); }),
              QStringLiteral("String list does not allow duplicates"));
    // The refused Add leaves the count unchanged.
    EXPECT_EQ(list.Count(), 3);
}

TEST(StringList, CaseInsensitiveOrderFoldsCaseOrdinally)
{
    TStringList list;
    list.SetSorted(true);
    Fill(list, {QStringLiteral("Ärger"), QStringLiteral("zebra"), QStringLiteral("apfel"),
                QStringLiteral("Éclair")});

    // Folded code points, not dictionary order: "ä" (E4) and "é" (E9) sort after "z".
    EXPECT_EQ(Lines(list),
              QStringList({"apfel", "zebra", QStringLiteral("Ärger"), QStringLiteral("Éclair")}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("äRGER")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("éCLAIR")), 3);
    // Folding changes case only, not accents, so the unaccented spelling is not found.
    EXPECT_EQ(list.IndexOf(QStringLiteral("arger")), -1);

    list.SetCaseSensitive(true);
    // Once the list is case-sensitive, only the exact spelling matches.
    EXPECT_EQ(list.IndexOf(QStringLiteral("äRGER")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Ärger")), 2);
}

TEST(StringList, CaseInsensitiveCompareAgreesAfterACommonStart)
{
    // U+10400 folds to U+10428: both share their high surrogate and differ in the low one.
    const QString upper = QString::fromUcs4(U"\U00010400");
    const QString lower = QString::fromUcs4(U"\U00010428");
    const QString kelvin = QString::fromUcs4(U"\U0000212A");
    const struct
    {
        QString left;
        QString right;
    } cases[] = {
        {"C:/Projects/Master::T12", "c:/projects/master::t13"},
        {"C:/Projects/Master::T12", "C:/Projects/Master::t12"},
        {"C:/Projects/Master::T12", "C:/Projects/Master::T12a"},
        {"C:/Projects/Master", "C:/Projects/Master"},
        {"", "a"},
        {"key" + upper, "key" + lower},
        {"key" + upper + "b", "key" + lower + "a"},
        {"key" + upper, "key" + upper.left(1)},
        {"ab_", "AbA"},
        {"Zeta", "alpha"},
        // The Kelvin sign folds to an ASCII "k".
        {"x" + kelvin + "y", "XkZ"},
        {"X" + kelvin, "xK"},
    };
    // Compare must return exactly the value that QString's case-insensitive compare returns, not
    // just the same sign, with the arguments in both orders.
    for (const auto& [left, right] : cases) {
        EXPECT_EQ(delphi::TUnicodeStringTraits::Compare(left, right, false),
                  left.compare(right, Qt::CaseInsensitive))
            << left.toStdString();
        EXPECT_EQ(delphi::TUnicodeStringTraits::Compare(right, left, false),
                  right.compare(left, Qt::CaseInsensitive))
            << left.toStdString();
    }
}

TEST(StringList, SettingCaseSensitiveResortsASortedList)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(delphi::dupAccept);
    Fill(list, {"b", "B", "a", "A"});

    list.SetCaseSensitive(true);

    // Case-sensitive order is ordinal, so both capitals come before both small letters.
    EXPECT_EQ(Lines(list), QStringList({"A", "B", "a", "b"}));
}

TEST(StringList, SortAndCustomSort)
{
    TStringList list;
    Fill(list, {"pear", "Apple", "fig", "banana"});

    // The comparer orders by length: fig 3, pear 4, Apple 5, banana 6.
    list.CustomSort([](delphi::TStringListT<delphi::TUnicodeStringTraits, delphi::TStrings>& strings,
                       int index1,
                       int index2) { return int(strings[index1].size() - strings[index2].size()); });
    EXPECT_EQ(list[0], QStringLiteral("fig"));
    EXPECT_EQ(list[3], QStringLiteral("banana"));

    list.Sort();
    // Sort ignores case, so "Apple" comes before "banana".
    EXPECT_EQ(Lines(list), QStringList({"Apple", "banana", "fig", "pear"}));
}

// An ascending list is left as it is; equal lines take the places the quick sort gives them.
TEST(StringList, SortOfListsAlreadyInOrder)
{
    const struct
    {
        QStringList lines;
        QStringList sorted;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}},
        {{"a", "A", "b"}, {"A", "a", "b"}},
        {{"a", "b", "B"}, {"a", "B", "b"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetDuplicates(delphi::dupAccept);
        for (const QString& line : c.lines)
            list.Add(line);
        int changes = 0;
        // Counts OnChange calls to show that each Sort reports exactly one change, even when
        // nothing moves.
        list.SetOnChange([&changes](delphi::TPersistent*) { ++changes; });

        list.Sort();

        EXPECT_EQ(Lines(list), c.sorted) << c.lines.join(u',').toStdString();
        EXPECT_EQ(changes, 1);
    }
}

TEST(StringList, NameValueAccess)
{
    TStringList list;
    Fill(list, {"x=1", "Path=a=b", "plain"});

    EXPECT_EQ(list.Values(QStringLiteral("X")), QStringLiteral("1"));
    // Names match without case, and the value is everything after the first separator, so "a=b"
    // stays whole.
    EXPECT_EQ(list.Values(QStringLiteral("path")), QStringLiteral("a=b"));
    // A line with no separator has no name, so looking it up by its whole text finds nothing.
    EXPECT_EQ(list.Values(QStringLiteral("plain")), QString());
    EXPECT_EQ(list.Names(1), QStringLiteral("Path"));
    EXPECT_EQ(list.Names(2), QString());
    EXPECT_EQ(list.ValueFromIndex(2), QString());
    EXPECT_EQ(list.ValueFromIndex(-1), QString());

    list.SetValues(QStringLiteral("x"), QStringLiteral("2"));
    list.SetValues(QStringLiteral("new"), QStringLiteral("3"));
    // An empty value removes the line; an unknown name is appended at the end.
    list.SetValues(QStringLiteral("path"), QString());
    EXPECT_EQ(Lines(list), QStringList({"x=2", "plain", "new=3"}));

    list.SetValueFromIndex(0, QStringLiteral("9"));
    // Index -1 appends a new line with an empty name.
    list.SetValueFromIndex(-1, QStringLiteral("5"));
    EXPECT_EQ(Lines(list), QStringList({"x=9", "plain", "new=3", "=5"}));

    list.SetNameValueSeparator(u':');
    list.Add(QStringLiteral("k:v"));
    EXPECT_EQ(list.Values(QStringLiteral("K")), QStringLiteral("v"));
}

TEST(StringList, TextEndsEveryLineAndSplitsAtEachBreakForm)
{
    TStringList list;
    Fill(list, {"a", "b"});
    // Text ends every line with CR LF, the last line included.
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\nb\r\n"));

    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a\n\rb"), {"a", "", "b"}},
        {QStringLiteral("a\r\nb\rc\nd"), {"a", "b", "c", "d"}},
        {QStringLiteral("a\r\n"), {"a"}},
        {QStringLiteral("\r\n"), {""}},
        {QString(), {}},
        {QString::fromUtf16(u"a\0b", 3), {"a", "b"}},
    };
    // LF followed by CR counts as two breaks and gives an empty line. A final break adds no empty
    // line, a null string gives no lines, and a NUL character also ends a line.
    for (const auto& c : cases) {
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text.toStdString();
    }
}

TEST(StringList, OwnLineBreakCutsAtThatStringOnly)
{
    TStringList list;
    list.SetLineBreak(QStringLiteral("||"));
    list.SetText(QStringLiteral("a||b\r\nc||"));

    // Only "||" splits, so the CR LF stays inside the second line, and the trailing "||" adds no
    // empty line.
    EXPECT_EQ(Lines(list), QStringList({"a", "b\r\nc"}));
    EXPECT_EQ(list.Text(), QStringLiteral("a||b\r\nc||"));
    EXPECT_TRUE(list.Defined().testFlag(delphi::sdLineBreak));
}

TEST(StringList, CommaTextQuotesBlanksAndQuotesAndReadsBack)
{
    TStringList list;
    Fill(list, {"a", "b c", "x\"y"});

    const QString text = list.CommaText();
    // Lines with a blank or a quote are quoted, and an inner quote is doubled.
    EXPECT_EQ(text, QStringLiteral("a,\"b c\",\"x\"\"y\""));

    TStringList copy;
    copy.SetCommaText(text);
    EXPECT_EQ(Lines(copy), Lines(list));
}

TEST(StringList, CommaTextRestoresTheListsOwnSettings)
{
    TStringList list;
    list.SetDelimiter(u';');
    list.SetQuoteChar(u'\'');
    Fill(list, {"a,b", "c"});

    // CommaText uses a comma and a double quote whatever the list's own settings are, and the
    // Delimiter is restored afterwards.
    EXPECT_EQ(list.CommaText(), QStringLiteral("\"a,b\",c"));
    // With ";" as delimiter, the comma needs no quoting.
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("a,b;c"));
    EXPECT_EQ(list.Delimiter(), QChar(u';'));
}

TEST(StringList, SettingDelimitedText)
{
    const struct
    {
        QString text;
        bool strict;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a,"), false, {"a", ""}},
        {QStringLiteral("  a , b c ,\"d, e\""), false, {"a", "b", "c", "d, e"}},
        {QStringLiteral(",a"), false, {"", "a"}},
        {QStringLiteral("\"unclosed"), false, {"unclosed"}},
        {QStringLiteral("\"\""), false, {""}},
        {QStringLiteral(" a b ,c"), true, {" a b ", "c"}},
        {QStringLiteral("a,,b"), true, {"a", "", "b"}},
    };
    // Without StrictDelimiter, blanks also split and are trimmed, and an unclosed quote runs to
    // the end of the text; with it, only the delimiter splits and blanks are kept.
    for (const auto& c : cases) {
        TStringList list;
        list.SetStrictDelimiter(c.strict);
        list.SetDelimitedText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text.toStdString();
    }
}

TEST(StringList, DelimitedTextOfOneEmptyLineIsTwoQuotes)
{
    TStringList list;
    list.Add(QString());
    // A single empty line is written as two quotes, so it reads back as one empty line rather than
    // none.
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("\"\""));

    list.Add(QStringLiteral("a b"));
    list.SetStrictDelimiter(true);
    // With StrictDelimiter the blank in "a b" needs no quotes, and the empty first line is written
    // as nothing.
    EXPECT_EQ(list.DelimitedText(), QStringLiteral(",a b"));
}

TEST(StringList, MoveAndExchangeCarryObjects)
{
    TStringList list;
    list.AddObject(QStringLiteral("a"), &tag1);
    list.AddObject(QStringLiteral("b"), &tag2);
    list.AddObject(QStringLiteral("c"), &tag3);

    // Move takes "a" out of index 0 and puts it at 2, and its object goes with it.
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), QStringList({"b", "c", "a"}));
    EXPECT_EQ(list.Objects(2), &tag1);

    list.Exchange(0, 2);
    EXPECT_EQ(Lines(list), QStringList({"a", "c", "b"}));
    EXPECT_EQ(list.Objects(0), &tag1);
    EXPECT_EQ(list.Objects(2), &tag2);
    EXPECT_EQ(list.IndexOfObject(&tag3), 1);
}

TEST(StringList, FailedMoveKeepsTheLine)
{
    TStringList list;
    Fill(list, {"a", "b"});
    // Index 2 is past the last line; the message names it, and the list is left unchanged.
    EXPECT_EQ(ErrorMessage([&] { list.Move(0, 2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(Lines(list), QStringList({"a", "b"}));

    list.SetSorted(true);
    // A sorted list refuses Move outright, which also leaves the list as it was.
    EXPECT_EQ(ErrorMessage([&] { list.Move(0, 1); }), QStringLiteral("Operation not allowed on sorted list"));
    EXPECT_EQ(Lines(list), QStringList({"a", "b"}));
}

TEST(StringList, IndexErrors)
{
    TStringList list;
    Fill(list, {"a", "b"});
    const std::pair<QString, std::function<void()>> cases[] = {
        {"List index out of bounds (2)",
         [&] {
             list.Get(2);
         }},
        {"List index out of bounds (-1)",
         [&] {
             list.Put(-1, QStringLiteral("x"));
         }},
        {"List index out of bounds (2)",
         [&] {
             list.GetObject(2);
         }},
        {"List index out of bounds (5)",
         [&] {
             list.PutObject(5, nullptr);
         }},
        {"List index out of bounds (2)",
         [&] {
             list.Delete(2);
         }},
        {"List index out of bounds (3)",
         [&] {
             list.Exchange(0, 3);
         }},
        {"List index out of bounds (3)",
         [&] {
             list.Insert(3, QStringLiteral("x"));
         }},
    };
    for (const auto& [message, action] : cases)
        EXPECT_EQ(ErrorMessage(action), message);

    // Inserting at index Count, here 2, is allowed and appends.
    list.Insert(2, QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 3);

    list.SetSorted(true);
    // Put and Insert at a given index are refused on a sorted list.
    EXPECT_EQ(ErrorMessage([&] { list.Put(0, QStringLiteral("x")); }),
              QStringLiteral("Operation not allowed on sorted list"));
    EXPECT_EQ(ErrorMessage([&] { list.Insert(0, QStringLiteral("x")); }),
              QStringLiteral("Operation not allowed on sorted list"));
}

TEST(StringList, UpdateBracketReportsOneChange)
{
    TStringList list;
    QStringList events;
    list.SetOnChanging([&](delphi::TPersistent*) { events << "changing"; });
    list.SetOnChange([&](delphi::TPersistent*) { events << "change"; });

    list.Add(QStringLiteral("a"));
    // Outside an update bracket, each change raises OnChanging before it and OnChange after it.
    EXPECT_EQ(events, QStringList({"changing", "change"}));

    events.clear();
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetText(QStringLiteral("x\ny\nz"));
    list.EndUpdate();
    // Inside nested brackets OnChanging is raised once, and OnChange waits for the outermost
    // EndUpdate.
    EXPECT_EQ(events, QStringList({"changing"}));
    list.EndUpdate();
    EXPECT_EQ(events, QStringList({"changing", "change"}));
}

// A handler that raises when a bracketed change ends reaches the caller, and the list is
// out of its update bracket.
TEST(StringList, AChangeHandlerThatRaisesReachesTheCaller)
{
    TStringList list;
    list.SetOnChange([](delphi::TPersistent*) { throw EQZException(QStringLiteral("handler")); });
    QString caught;
    try {
        list.SetText(QStringLiteral("x\ny"));
    } catch (const EQZException& error) {
        caught = error.Message();
    }
    EXPECT_EQ(caught, "handler");
    // The update count is back at 0 and the new lines are kept, although the handler raised.
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(Lines(list), QStringList({"x", "y"}));
}

TEST(StringList, AssignCopiesLinesObjectsAndSettings)
{
    TStringList source;
    source.SetDelimiter(u';');
    source.SetStrictDelimiter(true);
    source.AddObject(QStringLiteral("a"), &tag1);
    source.Add(QStringLiteral("b"));
    TStringList target;
    target.Add(QStringLiteral("old"));

    target.Assign(source);

    EXPECT_TRUE(target.Equals(source));
    EXPECT_EQ(target.Objects(0), &tag1);
    EXPECT_EQ(target.Delimiter(), QChar(u';'));
    EXPECT_TRUE(target.StrictDelimiter());
    // Assign copies the Defined flags as well as the delimiter settings.
    EXPECT_EQ(target.Defined(), source.Defined());

    // Assigning a list to itself leaves its lines as they are.
    target.Assign(target);
    EXPECT_EQ(Lines(target), QStringList({"a", "b"}));
}

TEST(StringList, AddStringsAppendsWithObjects)
{
    TStringList source;
    source.AddObject(QStringLiteral("b"), &tag2);
    TStringList target;
    target.Add(QStringLiteral("a"));

    target.AddStrings(source);

    EXPECT_EQ(Lines(target), QStringList({"a", "b"}));
    EXPECT_EQ(target.Objects(1), &tag2);
    // Equals is false because the target also holds its own earlier line.
    EXPECT_FALSE(target.Equals(source));
}

TEST(StringList, FilesKeepTheirEncoding)
{
    const struct
    {
        QByteArray content;
        delphi::TStringsEncoding encoding;
    } cases[] = {
        {QByteArray("\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC\r\nb\r\n"), delphi::TStringsEncoding::UTF8},
        {QByteArray("\xFF\xFE\xE4\x00\xAC\x20\r\x00\n\x00"
                    "b\x00\r\x00\n\x00",
                    16),
         delphi::TStringsEncoding::UTF16LE},
        {QByteArray("\xFE\xFF\x00\xE4\x20\xAC\x00\r\x00\n\x00"
                    "b\x00\r\x00\n",
                    16),
         delphi::TStringsEncoding::UTF16BE},
    };
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("lines.txt"));
    // Each content starts with a byte order mark. LoadFromFile must detect it and report the
    // Encoding, and SaveToFile must write the identical bytes back, mark included.
    for (const auto& c : cases) {
        {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }

        TStringList list;
        list.LoadFromFile(name);
        EXPECT_EQ(Lines(list), QStringList({QStringLiteral("ä€"), "b"}));
        EXPECT_EQ(list.Encoding(), c.encoding);

        // The file is removed first, so the saved bytes come only from SaveToFile.
        QFile::remove(name);
        list.SaveToFile(name);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.content);
    }
}

TEST(StringList, FilesWithoutByteOrderMarkAreWindows1252)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("ansi.txt"));
    TStringList list;
    list.Add(QStringLiteral("ä€"));
    list.SaveToFile(name);

    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // With no byte order mark, the text is saved as single bytes in the Windows-1252 code page,
    // with CR LF after the line.
    EXPECT_EQ(file.readAll(), QByteArray("\xE4\x80\r\n"));

    TStringList loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ(loaded[0], QStringLiteral("ä€"));
    // Loading bytes with no mark reports Ansi as the encoding.
    EXPECT_EQ(loaded.Encoding(), delphi::TStringsEncoding::Ansi);
}

TEST(StringList, LoadingAMissingFileRaises)
{
    QTemporaryDir folder;
    TStringList list;
    // A missing file raises the same EFOpenError as a file stream does.
    EXPECT_THROW(list.LoadFromFile(folder.filePath(QStringLiteral("missing.txt"))), EFOpenError);
}
