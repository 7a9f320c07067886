/*
 * Exercises the store helpers used by the project model. These cover numeric-text and double
 * comparisons, duplicate-free insertion whose rule depends on the list type, version-control
 * status checks and export keyword parsing. They also cover path resolution, DOS timestamp
 * conversion, file and folder probes, and reading topic titles and streams through a
 * FakeProjectHost. Each test is independent; the last one stores its topics in the fake host
 * before asking for them.
 */
#include "project/model/QZStoreHelpers.h"
#include "core/BRKAnsiStrings.h"
#include "core/QZStringList.h"
#include "core/delphi/DosDateTime.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "platform/fs/FileSystem.h"
#include "tests/support/FakeProjectHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QZStoreHelpersTest, ComparisonTables)
{
    // Rows are compared as 64-bit numbers: non-numeric "abc" is expected to compare equal to "0",
    // and the last row checks that the int64 maximum compares numerically rather than as text.
    const struct
    {
        QString a;
        QString b;
        int result;
    } texts[] = {
        {"10", "9", 1}, {"9", "10", -1}, {"abc", "0", 0}, {"-5", "3", -1}, {"9223372036854775807", "1", 1}};
    for (const auto& c : texts)
        EXPECT_EQ(CompareInt64Text(c.a, c.b), c.result) << c.a.toStdString() << " " << c.b.toStdString();

    EXPECT_EQ(CompareDoubles(1.5, 2.0), -1);
    EXPECT_EQ(CompareDoubles(2.0, 1.5), 1);
    EXPECT_EQ(CompareDoubles(0.25, 0.25), 0);
    EXPECT_EQ(MinInt(-3, 2), -3);
    EXPECT_EQ(MinInt(7, 7), 7);

    delphi::TStringList ids;
    ids.SetCommaText("10,9,100,x");
    // Sorting with CompareInt64ListItems orders by numeric value, so "x" lands first like a zero
    // and "9" precedes "10" and "100", unlike a text sort.
    ids.CustomSort([](auto& list, int a, int b) { return CompareInt64ListItems(list, a, b); });
    EXPECT_EQ(ids.CommaText(), "x,9,10,100");
}

TEST(QZStoreHelpersTest, AddUniqueToListFollowsTheListKind)
{
    TQZStringList plain;
    AddUniqueToList(plain, "a");
    // For the plain TQZStringList, "A" is expected to count as already present, so matching here
    // ignores case.
    AddUniqueToList(plain, "A");
    EXPECT_EQ(plain.Count(), 1);

    delphi::TStringList sortedAccepting;
    sortedAccepting.SetSorted(true);
    sortedAccepting.SetDuplicates(delphi::dupAccept);
    // Through the base TStrings reference, a sorted list that accepts duplicates is expected to
    // end with both entries.
    AddUniqueToList(static_cast<delphi::TStrings&>(sortedAccepting), "b");
    AddUniqueToList(static_cast<delphi::TStrings&>(sortedAccepting), "b");
    EXPECT_EQ(sortedAccepting.Count(), 2);

    TAnsiStringList ansi;
    ansi.SetSorted(true);
    ansi.SetDuplicates(delphi::dupAccept);
    // With the same sorted and dupAccept settings, the TAnsiStringList overload is expected to
    // keep only one "c".
    AddUniqueToList(ansi, "c");
    AddUniqueToList(ansi, "c");
    EXPECT_EQ(ansi.Count(), 1);

    QHash<QString, qint32> counts;
    // The first call on a missing key and the second call together give 2, so a missing key starts
    // from zero.
    IncrementCount(counts, "k");
    IncrementCount(counts, "k");
    EXPECT_EQ(counts.value("k"), 2);
}

TEST(QZStoreHelpersTest, UniqueAdderMatchesAddUniqueToList)
{
    TQZStringList list;
    list.Add("Present=1");
    // ByName compares only the part before '=' and ignores case, so "present=2" is refused against
    // "Present=1".
    TQZUniqueAdder byName(list, TQZUniqueAdder::ByName);
    EXPECT_FALSE(byName.Add("present=2"));
    EXPECT_TRUE(byName.Add("new=3"));
    EXPECT_TRUE(byName.Contains("NEW"));
    // The default adder compares whole entries without case: "NEW=3" matches "new=3", while bare
    // "new" is different text and is added.
    TQZUniqueAdder byText(list);
    EXPECT_FALSE(byText.Add("NEW=3"));
    EXPECT_TRUE(byText.Add("new"));
    // Only accepted adds reach the list, and they land in call order.
    EXPECT_EQ(list.CommaText(), "Present=1,new=3,new");
}

TEST(QZStoreHelpersTest, VCSOperationTable)
{
    const TQZSCCQueryStatus none;
    const struct
    {
        TQZSCCQueryStatus status;
        TQZVCSOperation operation;
        bool allowed;
    } cases[] = {
        {{sfControlled}, qzopVCSCheckOut, true},
        {{sfControlled, sfCheckedOutToAnotherUser}, qzopVCSCheckOut, false},
        {{sfInvalid}, qzopVCSCheckOut, false},
        {{sfNotControlled}, qzopVCSCheckIn, true},
        {{sfControlled}, qzopVCSCheckIn, false},
        {{sfCheckedOutToCurrentUser}, qzopVCSUndoCheckOut, true},
        {none, qzopVCSGetFile, true},
        {{sfCheckedOutByCurrentUser}, qzopVCSGetFile, false},
        {{sfControlled}, qzopVCSShowHistory, true},
        {none, qzopVCSShowDifferences, false},
    };
    // Each row pairs a flag set with one operation. For example, check-out is expected for a
    // controlled file but not once it is checked out to another user, and an empty status still
    // allows getting the file but not showing differences.
    for (const auto& c : cases)
        EXPECT_EQ(VCSOperationAllowed(c.status, c.operation), c.allowed)
            << c.status.Bits() << " op " << int(c.operation);

    // Editing is expected for a controlled file checked out by the current user, but not when no
    // more versions are allowed or the file was deleted from the project.
    EXPECT_TRUE(VCSStatusAllowsEdit({sfControlled, sfCheckedOutByCurrentUser}));
    EXPECT_FALSE(VCSStatusAllowsEdit({sfControlled, sfNoMoreVersionsAllowed}));
    EXPECT_FALSE(VCSStatusAllowsEdit({sfDeletedFromProject}));
}

TEST(QZStoreHelpersTest, ExportKindKeywords)
{
    const struct
    {
        QString text;
        TQZExportKind kind;
    } cases[] = {
        {"CHM", qzekCHM},       {"htm", qzekWebHelp}, {"pdf", qzekPDF},       {"Hxs", qzekVisualStudioHelp},
        {"RTF", qzekWord},      {"exe", qzekEBook},   {"ePub", qzekEPUB},     {"MOBI", qzekMOBI},
        {"xml", qzekUndefined}, {"", qzekUndefined},  {"html", qzekUndefined}};
    // Keywords match without regard to case. "htm" maps to web help, but "html", "xml" and empty
    // text give qzekUndefined, so the whole keyword must match.
    for (const auto& c : cases)
        EXPECT_EQ(ExportKindFromText(c.text), c.kind) << c.text.toStdString();
}

TEST(QZStoreHelpersTest, PathsAndDosTimes)
{
    // A relative path is joined to the base with a forward slash and a leading ".\" is dropped; an
    // absolute path comes back unchanged.
    EXPECT_EQ(ResolveStorePath("/data/project", "topics/a.xml"), "/data/project/topics/a.xml");
    EXPECT_EQ(ResolveStorePath("/data/project/", ".\\a.xml"), "/data/project/a.xml");
    EXPECT_EQ(ResolveStorePath("/data/project", "/abs/a.xml"), "/abs/a.xml");

    // A zero date word or a zero time word yields 0.0, as does the all-ones pair below.
    EXPECT_EQ(DosDateTimeToDateTime(0, 0x1234), 0.0);
    EXPECT_EQ(DosDateTimeToDateTime(0x1234, 0), 0.0);
    const quint32 packed =
        delphi::DateTimeToFileDate(delphi::EncodeDate(2020, 5, 17) + delphi::EncodeTime(10, 30, 0, 0));
    // DateTimeToFileDate puts the date in the high 16 bits and the time in the low 16 bits; the
    // shift and mask split them back into the two arguments.
    EXPECT_DOUBLE_EQ(DosDateTimeToDateTime(quint16(packed >> 16), quint16(packed & 0xFFFF)),
                     delphi::FileDateToDateTime(packed));
    EXPECT_EQ(DosDateTimeToDateTime(0xFFFF, 0xFFFF), 0.0);
}

TEST(QZStoreHelpersTest, FileAndFolderTests)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/a.txt";
    ASSERT_TRUE(platform::fs::writeFile(file, "x"));
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_TRUE(IsWritableFile(file));
    // A folder is not an existing file, and a file is not a writable folder, so each probe checks
    // the kind of path as well as its presence.
    EXPECT_FALSE(IsExistingFile(dir.path()));
    EXPECT_TRUE(IsWritableFolder(dir.path()));
    EXPECT_FALSE(IsWritableFolder(file));
    EXPECT_FALSE(IsExistingFile(dir.path() + "/missing"));
    // After the read-only flag is set, the file still exists but no longer counts as writable.
    ASSERT_TRUE(platform::fs::setReadOnly(file, true));
    EXPECT_FALSE(IsWritableFile(file));
    EXPECT_TRUE(IsExistingFile(file));
}

TEST(QZStoreHelpersTest, TopicTitlesComeFromTheStoredFile)
{
    FakeProjectHost host;
    // The stored title holds an entity reference, and the read title is expected with "&amp;"
    // decoded to "&".
    host.PutTopic("intro", "<?xml version=\"1.0\"?><topic><title>Intro &amp; more</title><body/></topic>");
    EXPECT_EQ(GetTopicFileTitle(&host, "intro"), "Intro & more");
    // The topic lookup ignores case, so "INTRO" finds the topic stored as "intro"; a missing topic
    // gives empty text rather than an error.
    EXPECT_EQ(ReadTopicFileTitle(&host, "INTRO"), "Intro & more");
    EXPECT_EQ(ReadTopicFileTitle(&host, "missing"), "");
    // A topic marked unreadable yields an empty title and qzrcError from the stream reader. A
    // readable one returns qzrcOk and leaves a non-empty stream.
    host.PutTopic("locked", "<topic><title>x</title></topic>")->Readable = false;
    EXPECT_EQ(GetTopicFileTitle(&host, "locked"), "");
    std::unique_ptr<delphi::TStream> stream;
    EXPECT_EQ(ReadTopicFileStream(&host, "locked", stream), qzrcError);
    EXPECT_EQ(ReadTopicFileStream(&host, "intro", stream), qzrcOk);
    EXPECT_GT(stream->Size(), 0);
}
