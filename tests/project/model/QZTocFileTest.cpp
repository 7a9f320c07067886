/*
 * Tests reading and writing the table of contents through TQZTocXMLReader and a FakeProjectHost.
 * ReadInto parses XML into the host's table of contents in a given load mode, bound to the host's
 * TOC source. WriteMainTOC writes the main project document, where the TOC goes to its own file
 * and the project file keeps only an include. Log reports are caught through the global
 * QZLogMessageHook.
 */
#include "tests/support/FakeProjectHost.h"

#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZTocXMLReader.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFixture(const QString& name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/toc/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Collects the log reports of one test and removes the hook afterwards.
class LogCapture
{
public:
    // Each line holds the message kind and text. The destructor sets the global hook to null
    // whatever it then holds, so two captures must not overlap.
    LogCapture()
    {
        QZLogMessageHook = [this](void*, int kind, const QString& text, quint8, quint8) {
            Lines << QString::number(kind) + QLatin1Char(' ') + text;
        };
    }
    ~LogCapture() { QZLogMessageHook = nullptr; }

    QStringList Lines;
};

class TocFileTest : public ::testing::Test
{
protected:
    // The handler needs a project or a base node before parsing, and the load mode decides which
    // list the maps are read into.
    void ReadInto(TQZXmlProjectLoadMode mode, const QByteArray& xml)
    {
        TQZTocXMLReader reader;
        reader.Handler().SetProject(&host);
        reader.Handler().SetLoadMode(mode);
        reader.SetXMLSource(host.GetTOCXMLSource());
        reader.ParseString(QString::fromUtf8(xml));
    }

    // The main table of contents written as the project file includes it.
    QByteArray WriteMainTOC(bool copyTopicContent = false)
    {
        TQZXMLSource* main = host.MainXMLSource();
        main->SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        main->XMLWriter()->AddHtmlTag(xe::Helpproject, {});
        // The project file bytes are kept in projectFile. The return value is the TOC source's own
        // writer output, the separate file that FillXmlNode filled.
        host.TableOfContents()->FillXmlNode(main, copyTopicContent);
        main->XMLWriter()->CloseHtmlTag(xe::Helpproject);
        projectFile = main->XMLWriter()->AsBytes(false);
        return host.GetTOCXMLSource()->XMLWriter()->AsBytes(false);
    }

    FakeProjectHost host;
    QByteArray projectFile;
};

TEST_F(TocFileTest, DuplicateAndMissingIDsAreRenewedAndWrittenInTheFileLayout)
{
    LogCapture log;
    // This title is set before reading and is expected to survive it, so the read does not replace
    // the in-memory title.
    host.TableOfContents()->SetTitle(QStringLiteral("Kept in memory"));
    ReadInto(qzlmDefault, ReadFixture(QStringLiteral("duplicate_ids.xml")));

    TQZTopicRef* root = host.TableOfContents();
    ASSERT_EQ(root->Count(), 3);
    TQZTopicRef* welcome = root->GetItem(0);
    TQZTopicRef* duplicate = welcome->GetItem(1);
    TQZTopicRef* missing = root->GetItem(1);
    // The first use of ID 100 keeps it. The second gets a fresh non-zero ID, is flagged as a
    // conflict, is renamed to its new number and is logged once. The entry without an ID gets one
    // with no conflict and no log line.
    EXPECT_EQ(welcome->ID(), 100);
    EXPECT_NE(duplicate->ID(), 100);
    EXPECT_NE(duplicate->ID(), 0);
    EXPECT_TRUE(duplicate->TempConflict());
    EXPECT_EQ(duplicate->Name(), QByteArray::number(duplicate->ID()));
    EXPECT_EQ(duplicate->Caption().Value(), QStringLiteral("Duplicate"));
    EXPECT_NE(missing->ID(), 0);
    EXPECT_FALSE(missing->TempConflict());
    ASSERT_EQ(log.Lines.size(), 1);
    EXPECT_EQ(log.Lines.front(),
              QStringLiteral("2000 The ID 100 has been used multiple times. It has been renewed to %1.")
                  .arg(duplicate->ID()));
    EXPECT_EQ(root->Title(), QStringLiteral("Kept in memory"));
    EXPECT_EQ(root->DefaultTopic(), QStringLiteral("welcome"));
    // After reading, the stored ID set is expected to equal the one computed from the tree.
    EXPECT_EQ(root->IDSet(), root->GetCurrentIDSet());

    QString written = QString::fromUtf8(WriteMainTOC());
    // Renewed IDs differ between runs, so they are replaced with fixed words before comparing with
    // the expected file.
    written.replace(QStringLiteral("id=\"%1\"").arg(duplicate->ID()), QStringLiteral("id=\"RENEWED\""));
    written.replace(QStringLiteral("id=\"%1\"").arg(missing->ID()), QStringLiteral("id=\"NEW\""));
    EXPECT_EQ(written.toStdString(), ReadFixture(QStringLiteral("duplicate_ids_written.xml")).toStdString());
    EXPECT_TRUE(projectFile.contains("<xi:include parse=\"xml\" href=\"Maps/table_of_contents.xml\""));
}

TEST_F(TocFileTest, EntryAttributesReadAsStored)
{
    ReadInto(qzlmDefault, ReadFixture(QStringLiteral("duplicate_ids.xml")));
    TQZTopicRef* root = host.TableOfContents();
    TQZTopicRef* welcome = root->GetItem(0);
    TQZTopicRef* missing = root->GetItem(1);
    TQZTopicRef* navRef = root->GetItem(2);

    EXPECT_EQ(welcome->Caption().Value(), QStringLiteral("Welcome & intro"));
    EXPECT_EQ(welcome->Icon(), 2);
    EXPECT_EQ(welcome->Anchor(), QStringLiteral("top"));
    // The fixture's first child is a script entry whose caption is not translated, and its second
    // child is a web link.
    EXPECT_EQ(welcome->GetItem(0)->TopicType(), qztcScript);
    EXPECT_FALSE(welcome->GetItem(0)->Caption().Translate());
    EXPECT_EQ(welcome->GetItem(1)->TopicType(), qztcWebLink);
    EXPECT_EQ(missing->Build(), QString());
    EXPECT_EQ(missing->Modified(), 0.0);
    // Embedded topic content is kept both as a raw buffer and as a memory stream holding the same
    // bytes.
    EXPECT_EQ(missing->TempTopicBuffer(), QByteArray("<topic>H\xC3\xA9</topic>"));
    ASSERT_NE(missing->TempTopicStream(), nullptr);
    EXPECT_EQ(missing->TempTopicStream()->Memory(), QByteArray("<topic>H\xC3\xA9</topic>"));
    EXPECT_EQ(navRef->TopicClass(), qztcNavRef);
    EXPECT_EQ(navRef->Merge(), qzmtRuntime);
    EXPECT_EQ(navRef->Build(), QStringLiteral("PDF"));
    EXPECT_EQ(welcome->XMLSource(), host.GetTOCXMLSource());
    EXPECT_TRUE(root->TempChanges().IsEmpty());
}

TEST_F(TocFileTest, TopicContentIsWrittenAsBase64AndReadBack)
{
    host.TableOfContents()->SetXMLSource(host.GetTOCXMLSource());
    TQZTopicRef* entry = host.TableOfContents()->NewTopicRef(QByteArray("5"), 5, qztcTopic, nullptr);
    entry->SetHRef(QStringLiteral("intro"));
    host.TableOfContents()
        ->NewTopicRef(QByteArray("6"), 6, qztcTopic, nullptr)
        ->SetHRef(QStringLiteral("unreadable"));
    // The content holds a control byte and a byte that is not valid UTF-8, to show that the base64
    // path carries raw bytes unchanged.
    host.PutTopic(QStringLiteral("intro"), QByteArray("<topic>\x01\xFF</topic>"));
    host.PutTopic(QStringLiteral("unreadable"), QByteArray("x"))->Readable = false;

    const QByteArray written = WriteMainTOC(true);
    // Only the readable topic is embedded. The unreadable one is written without content and reads
    // back with no stream.
    EXPECT_EQ(written.count("<topic>"), 1);

    TQZTopicRef fragment(QByteArray("fragment"));
    TQZTocXMLReader reader;
    reader.Handler().SetBaseTopicRef(&fragment);
    reader.ParseString(QString::fromUtf8(written));
    ASSERT_EQ(fragment.Count(), 2);
    ASSERT_NE(fragment.GetItem(0)->TempTopicStream(), nullptr);
    EXPECT_EQ(fragment.GetItem(0)->TempTopicStream()->Memory(), QByteArray("<topic>\x01\xFF</topic>"));
    EXPECT_EQ(fragment.GetItem(1)->TempTopicStream(), nullptr);
    // An unset modified time is written as the date that matches 0.0 and reads back as 0.0.
    EXPECT_TRUE(written.contains("modified=\"1899-12-30\""));
    EXPECT_EQ(fragment.GetItem(0)->Modified(), 0.0);
}

TEST_F(TocFileTest, AnEntryWhoseIDTheNodeHoldsAlreadyUpdatesThatChild)
{
    TQZTopicRef fragment(QByteArray("fragment"));
    TQZTopicRef* existing = fragment.NewTopicRef(QByteArray("5"), 5, qztcTopic, nullptr);
    existing->SetHRef(QStringLiteral("old"));
    TQZTocXMLReader reader;
    reader.Handler().SetBaseTopicRef(&fragment);
    // The entry with ID 5 updates the existing child in place instead of adding a second one. ID 6
    // is new and is appended after it.
    reader.ParseString(QStringLiteral("<toc><topicref id=\"5\" type=\"script\" href=\"new\"/>"
                                      "<topicref id=\"6\" href=\"other\"/></toc>"));
    ASSERT_EQ(fragment.Count(), 2);
    EXPECT_EQ(fragment.GetItem(0), existing);
    EXPECT_EQ(existing->HRef(), QStringLiteral("new"));
    EXPECT_EQ(existing->TopicType(), qztcScript);
    EXPECT_EQ(fragment.GetItem(1)->HRef(), QStringLiteral("other"));
    EXPECT_EQ(fragment.GetItem(1)->ID(), 6);
}

TEST_F(TocFileTest, FurtherMapsBecomeRootsOfTheListTheLoadModeNames)
{
    const QByteArray xml =
        "<helpproject><map defaulttopic=\"a\"><topicref id=\"1\"/></map>"
        "<map title=\"Second\" defaulttopic=\"b\" id=\"77\"><topicref id=\"2\"/></map></helpproject>";
    // In reread mode both maps go to CopyTOCList, and the main table of contents stays empty. The
    // second map keeps its title and id attributes.
    ReadInto(qzlmReread, xml);
    ASSERT_EQ(host.CopyTOCList.size(), 2u);
    EXPECT_EQ(host.CopyTOCList[0]->GetCurrentIDSet(), QByteArray("1"));
    EXPECT_EQ(host.CopyTOCList[1]->Title(), QStringLiteral("Second"));
    EXPECT_EQ(host.CopyTOCList[1]->ID(), 77);
    EXPECT_EQ(host.CopyTOCList[1]->GetCurrentIDSet(), QByteArray("2"));
    EXPECT_EQ(host.TableOfContents()->Count(), 0);
    EXPECT_EQ(host.TOCList.size(), 1u);
}

TEST_F(TocFileTest, MisplacedEntries)
{
    LogCapture log;
    // Topicrefs outside a map are dropped with one logged correction, and only the entry inside
    // the map is kept.
    ReadInto(qzlmDefault,
             "<helpproject><topicref id=\"1\"><topicref id=\"2\"/></topicref><topicref id=\"3\"/>"
             "<map><topicref id=\"4\"/></map></helpproject>");
    EXPECT_EQ(host.TableOfContents()->GetCurrentIDSet(), QByteArray("4"));
    ASSERT_EQ(log.Lines.size(), 1);
    EXPECT_TRUE(
        log.Lines.front().startsWith(QStringLiteral("2000 Quorvel corrected an XML error in the TOC")));

    // A navref outside a map fails the read with this message. The host must not be left in update
    // mode afterwards.
    try {
        ReadInto(qzlmDefault, "<helpproject><navref id=\"5\"/></helpproject>");
        FAIL() << "a navref outside a map must fail the read";
    } catch (const EQZXmlReaderException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("unexpected tag navref"));
    }
    EXPECT_FALSE(host.IsUpdating());
}

TEST_F(TocFileTest, ReaderWithoutProjectOrNodeRefusesToParse)
{
    TQZTocXMLReader reader;
    // With neither SetProject nor SetBaseTopicRef called, parsing throws.
    EXPECT_THROW(reader.ParseString(QStringLiteral("<map/>")), EQZXmlReaderException);
}

TEST_F(TocFileTest, OtherTablesOfContentsWriteTheirID)
{
    // A further table of contents writes its title and own ID on the map element. Its empty
    // caption is left out, while the modified attribute is still written.
    auto second = host.CreateTOCEntry(QString(), qzikTableOfContents);
    second->SetID(42);
    second->SetTitle(QStringLiteral("Extra"));
    second->SetXMLSource(host.MainXMLSource());
    second->NewTopicRef(QByteArray("9"), 9, qztcTopic, nullptr)->SetCaption(QString(), true);
    host.AddTOCEntry(std::move(second), qzlmDefault);

    TQZXMLSource* main = host.MainXMLSource();
    main->SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
    main->XMLWriter()->AddHtmlTag(xe::Helpproject, {});
    host.TOCList[1]->FillXmlNode(main, false);
    main->XMLWriter()->CloseHtmlTag(xe::Helpproject);
    const QString written = QString::fromUtf8(main->XMLWriter()->AsBytes(false));
    EXPECT_TRUE(written.contains(QStringLiteral("<map title=\"Extra\" id=\"42\">"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("modified=\"1899-12-30\""))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("<caption"))) << written.toStdString();
}

} // namespace
