/*
 * Checks both stored forms of a TSessionNode. The text form is a line of tab-separated name=value
 * fields and is read with LoadFromString and written with SaveToString. The XML form is written
 * with SaveToXML. The tests show that field names are matched without regard to case, that the
 * first occurrence of a field wins, and that missing or negative counts fall back to defaults.
 * Tabs and line breaks in values become spaces, and file and glossary counts are clamped to
 * kMaxFiles and kMaxLocalGlossaries.
 */
#include "session/QZSessionNode.h"
#include "core/delphi/DateTime.h"
#include "project/xml/XmlDocument.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

TEST(SessionNode, StoredTextFormsRoundTripByteForByte)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/session/entries/text_forms.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QByteArray written;
    // Each non-empty line is one entry and is written back followed by a newline, so the stored
    // file has to end in one for the bytes to match.
    for (const QByteArray& line : stored.split('\n')) {
        if (line.isEmpty())
            continue;
        TSessionNode entry;
        entry.LoadFromString(QString::fromUtf8(line));
        written += entry.SaveToString().toUtf8() + '\n';
    }
    EXPECT_EQ(written, stored);
}

TEST(SessionNode, FieldsAreReadByNameWhateverTheirCaseAndOrder)
{
    // The type given to the constructor survives loading, since the text carries no type.
    TSessionNode entry(snRecent);
    // Values may contain '='. TITLE comes first, so the later title is ignored. filecount=3 gives
    // three slots, of which only slot 1 is filled. The test expects readonly2=True and pinned=True
    // to read as false, while readonly1=1 reads as true.
    entry.LoadFromString(
        QStringLiteral("TITLE=First\tfilecount=3\tfile1=/p/a=b.qzxp\treadonly1=1\treadonly2=True\t"
                       "pinned=True\ttitle=Second\tdeepl.protected=1\tDEEPL.PROTECTED0=/g.txt\t"
                       "options=12\tlastindex=TOC:5\t"));
    EXPECT_EQ(entry.SessionType, snRecent);
    EXPECT_EQ(entry.Title, QStringLiteral("First"));
    EXPECT_FALSE(entry.Pinned);
    EXPECT_EQ(entry.Files, QStringList({QString(), QStringLiteral("/p/a=b.qzxp"), QString()}));
    EXPECT_EQ(entry.Readonly, QList<bool>({false, true, false}));
    EXPECT_EQ(entry.DeepL_LocalGlossaries, QStringList({QStringLiteral("/g.txt")}));
    EXPECT_TRUE(TSessionOptions::FromBits(quint32(entry.Options)).Contains(coLeftSideHidden));
    EXPECT_TRUE(TSessionOptions::FromBits(quint32(entry.Options)).Contains(coColumnsSortable));
    EXPECT_EQ(entry.LastIndex, QStringLiteral("TOC:5"));

    // Missing counts give two files and no glossaries, a missing date today.
    entry.LoadFromString(QStringLiteral("title=Bare\t"));
    EXPECT_EQ(entry.Files, QStringList({QString(), QString()}));
    EXPECT_EQ(entry.Readonly.size(), 2);
    EXPECT_TRUE(entry.DeepL_LocalGlossaries.isEmpty());
    EXPECT_EQ(entry.Date, qint32(std::floor(delphi::Date())));
    EXPECT_FALSE(entry.SaveToString().contains(QStringLiteral("lastindex")));
    EXPECT_FALSE(entry.SaveToString().contains(QStringLiteral("deepl.protected")));

    // Negative counts give empty lists, and a date that cannot be parsed is accepted without
    // error.
    entry.LoadFromString(QStringLiteral("filecount=-4\tdeepl.protected=-1\tdate=x\t"));
    EXPECT_TRUE(entry.Files.isEmpty());
    EXPECT_TRUE(entry.DeepL_LocalGlossaries.isEmpty());
}

TEST(SessionNode, ValuesCannotAddLinesToTheTextForm)
{
    TSessionNode entry(snMruSession, 1);
    // The tab in the title becomes one space and the CR LF becomes two, so the value stays in the
    // title field and never becomes a file0 or readonly0 field of its own.
    entry.Title = QStringLiteral("Evil\tfile0=/etc/passwd\r\nreadonly0=1");
    entry.Files[0] = QStringLiteral("/p/real.qzxp");
    const QString text = entry.SaveToString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("title=Evil file0=/etc/passwd  readonly0=1\t")));

    TSessionNode reread;
    reread.LoadFromString(text);
    EXPECT_EQ(reread.Files, QStringList({QStringLiteral("/p/real.qzxp")}));
    EXPECT_EQ(reread.Readonly, QList<bool>({false}));
    EXPECT_EQ(reread.Title, QStringLiteral("Evil file0=/etc/passwd  readonly0=1"));
}

TEST(SessionNode, XmlFormNamesEveryField)
{
    // The entry has two file slots. Readonly is written as an attribute only where it is true, and
    // an empty API glossary is still written as an empty element.
    TSessionNode entry(snMruSession, 2);
    entry.Title = QStringLiteral("Handbook & more");
    entry.Date = 45621;
    entry.Pinned = true;
    entry.Options = 8;
    entry.Files = {QStringLiteral("/p/en.qzxp"), QStringLiteral("/p/de.qzxp")};
    entry.Readonly = {true, false};
    entry.DeepL_Source = QStringLiteral("EN");
    entry.DeepL_Target = QStringLiteral("DE");
    entry.DeepL_LocalGlossaries = {QStringLiteral("/g/brand.txt")};
    xml::Document document;
    entry.SaveToXML(*document.createRoot(QStringLiteral("Session")));
    EXPECT_EQ(document.save(true), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                              "<Session>\r\n"
                                              "  <Title>Handbook &amp; more</Title>\r\n"
                                              "  <Type>4</Type>\r\n"
                                              "  <Pinned>true</Pinned>\r\n"
                                              "  <Date>45621</Date>\r\n"
                                              "  <Options>8</Options>\r\n"
                                              "  <Columns>\r\n"
                                              "    <File Readonly=\"true\">/p/en.qzxp</File>\r\n"
                                              "    <File>/p/de.qzxp</File>\r\n"
                                              "  </Columns>\r\n"
                                              "  <DeepL>\r\n"
                                              "    <SourceLang>EN</SourceLang>\r\n"
                                              "    <TargetLang>DE</TargetLang>\r\n"
                                              "    <ApiGlossary/>\r\n"
                                              "    <LocalGlossaries>\r\n"
                                              "      <File>/g/brand.txt</File>\r\n"
                                              "    </LocalGlossaries>\r\n"
                                              "  </DeepL>\r\n"
                                              "</Session>\r\n"));
}

TEST(SessionNode, CountsAreWrittenAndReadAtMostAsLargeAsAnEntryHolds)
{
    TSessionNode entry(snMruSession, 2);
    // Ten more glossaries than an entry holds: saving and reading back keeps kMaxLocalGlossaries
    // of them.
    for (int index = 0; index < TSessionNode::kMaxLocalGlossaries + 10; ++index)
        entry.DeepL_LocalGlossaries << QStringLiteral("/g%1.txt").arg(index);
    TSessionNode read;
    read.LoadFromString(entry.SaveToString());
    EXPECT_EQ(read.DeepL_LocalGlossaries.size(), TSessionNode::kMaxLocalGlossaries);

    // Counts of 2147483647 are clamped to the maximum sizes rather than allocated.
    read.LoadFromString(QStringLiteral("filecount=2147483647\tdeepl.protected=2147483647\t"));
    EXPECT_EQ(read.Files.size(), TSessionNode::kMaxFiles);
    EXPECT_EQ(read.Readonly.size(), TSessionNode::kMaxFiles);
    EXPECT_EQ(read.DeepL_LocalGlossaries.size(), TSessionNode::kMaxLocalGlossaries);
}
