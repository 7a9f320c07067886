/*
 * Compares written project XML with golden files and checks what a read keeps. Tests write either
 * through WriteProjectDocuments or, via WriteProject, by clearing and recreating the main source's
 * XML. The written sections depend on the skin and repository flags, and sections bound to their
 * own XML sources go into those sources and are included from their parent.
 */
#include "tests/support/InMemoryStore.h"

#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectDocuments.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/xml/QZXmlExporter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const QString& name)
{
    // Returns empty bytes when the fixture cannot be opened; the tests assert against that before
    // comparing.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/descriptor/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Written(TQZXMLSource* source)
{
    return source->XMLWriter()->AsBytes(true);
}

QByteArray WriteProject(TQZProjectDescriptor& project)
{
    // The previous XML is cleared before the project is written again.
    project.ClearProjectXML();
    project.CreateProjectXML();
    return Written(project.MainXMLSource());
}

} // namespace

// As "qzproj new" writes it.
TEST(QZProjectDescriptorXml, ANewProjectIsOneDocumentMatchingTheGoldenFileByteForByte)
{
    TQZProjectDescriptor project;
    project.SetHelpName(QStringLiteral("/work/project/project.qzxp"));

    const QList<TQZProjectDocument> documents = WriteProjectDocuments(project);

    const QByteArray expected = Fixture(QStringLiteral("empty-project.qzxp"));
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].Bytes, expected);
}

TEST(QZProjectDescriptorXml, AFullProjectReadsAndWritesBackByteForByte)
{
    const QByteArray original = Fixture(QStringLiteral("round-trip.qzxp"));
    ASSERT_FALSE(original.isEmpty());
    InMemoryStore store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    TQZProjectDescriptor project(&store);
    project.SetHelpName(store.ProjectName());
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&project);
    reader.SetXMLSource(project.MainXMLSource());
    delphi::TMemoryStream stream(original);
    ASSERT_TRUE(reader.ParseStream(stream));
    // The search path is prepared after reading so that writing turns it back into the same
    // relative form.
    project.PrepareSearchPath();

    const QList<TQZProjectDocument> documents = WriteProjectDocuments(project);

    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].Bytes, original);
    const TQZPropertyItem* note = project.FindProperty(QStringLiteral("project.note"));
    ASSERT_NE(note, nullptr);
    // CDATA text containing "]]>" comes back from the read as plain text, and its CDATA and
    // translate marks are kept.
    EXPECT_EQ(note->GetValue(), QStringLiteral("first line\na ]]> b"));
    EXPECT_TRUE(note->GetIsCDATA());
    EXPECT_TRUE(note->GetTranslate());
    EXPECT_EQ(project.GetVariableValue(QStringLiteral("product"), QString()),
              QStringLiteral("a ]]> b\nsecond line"));
    EXPECT_TRUE(project.FindVariable(QStringLiteral("product"))->Translate());
    EXPECT_FALSE(project.FindVariable(QStringLiteral("plain"))->Translate());
    EXPECT_EQ(project.GetHelpContext(QStringLiteral("intro"), QStringLiteral("part")), QByteArray("101"));
    ASSERT_EQ(project.Namespaces().Count(), 2);
    EXPECT_EQ(project.Namespaces().GetItem(0)->Build(), QStringLiteral("ALL"));
    EXPECT_EQ(project.Namespaces().GetItem(1)->HRef(), QStringLiteral("../other/other.qzxp"));
    EXPECT_TRUE(project.ProjectFiles().GetItem(0)->IsWildcard());
    EXPECT_EQ(project.ProjectFiles().GetItem(1)->FileType(), qzpftBaggage);
}

TEST(QZProjectDescriptorXml, SkinsAndRepositoriesLeaveOutTheirSections)
{
    struct Case
    {
        bool skin;
        bool repository;
        bool helpContexts;
        bool map;
    };
    // A skin leaves out both the help context numbers and the map, a repository keeps the numbers
    // but leaves out the map, and both flags are written as attributes in every case.
    for (const Case& c :
         {Case{false, false, true, true}, Case{true, false, false, false}, Case{false, true, true, false}}) {
        TQZProjectDescriptor project;
        project.SetIsSkin(c.skin);
        project.SetIsRepository(c.repository);
        const QByteArray xml = WriteProject(project);
        EXPECT_EQ(xml.contains("<helpcontext-numbers"), c.helpContexts) << c.skin << c.repository;
        EXPECT_EQ(xml.contains("<map"), c.map) << c.skin << c.repository;
        EXPECT_TRUE(xml.contains(c.skin ? "isskin=\"true\"" : "isskin=\"false\""));
        EXPECT_TRUE(xml.contains(c.repository ? "isrepository=\"true\"" : "isrepository=\"false\""));
    }
}

TEST(QZProjectDescriptorXml, HelpContextNumbersAndSearchPathAreWrittenIntoTheConfig)
{
    TQZProjectDescriptor project;
    project.SetHelpName(QStringLiteral("/p/project.qzxp"));
    project.SearchPath().Add(QStringLiteral("/p/"));
    project.SearchPath().Add(QStringLiteral("/p/img/"));
    // Help context numbers are stored in the object pointer and written sorted by href, whatever
    // the order in which they were added.
    project.HelpContexts().AddObject(QStringLiteral("topicb#anchor"), reinterpret_cast<void*>(qintptr(20)));
    project.HelpContexts().AddObject(QStringLiteral("topica"), reinterpret_cast<void*>(qintptr(10)));

    const QByteArray xml = WriteProject(project);

    EXPECT_TRUE(xml.contains("<helpcontext-numbers>\r\n"
                             "      <helpcontext-number href=\"topica\" value=\"10\"/>\r\n"
                             "      <helpcontext-number href=\"topicb#anchor\" value=\"20\"/>\r\n"
                             "    </helpcontext-numbers>"))
        << xml.constData();
    // Writing turns the absolute search path back into paths relative to the project folder, with
    // ".\" for the folder itself.
    EXPECT_EQ(project.Properties()
                  .FindItemFixed(QStringLiteral("project"), QStringLiteral("searchpath"))
                  ->GetValue(),
              QStringLiteral(".\\;./img/"));
}

TEST(QZProjectDescriptorXml, SectionsInTheirOwnSourcesAreIncludedWhereTheyStand)
{
    TQZProjectDescriptor project;
    // config.xml is a child source of the main one, and styles.xml a child of config. Each section
    // is written into its own source, and the parent holds an xi:include in its place. A child
    // source starts with a UTF-8 byte order mark and declares the XInclude namespace on its root.
    TQZXMLSource* config = project.MainXMLSource()->NewXMLSource(QStringLiteral("config.xml"));
    TQZXMLSource* styles = config->NewXMLSource(QStringLiteral("styles.xml"));
    project.SetConfigXMLSource(config);
    project.SetStylesXMLSource(styles);
    project.Styles().SetXMLSource(styles);
    project.TableStyles().SetXMLSource(styles);
    project.ImageStyles().SetXMLSource(styles);

    const QByteArray main = WriteProject(project);

    EXPECT_TRUE(main.contains("<xi:include parse=\"xml\" href=\"config.xml\"/>")) << main.constData();
    EXPECT_FALSE(main.contains("<config>"));
    const QByteArray configXml = Written(config);
    EXPECT_TRUE(configXml.startsWith("\xEF\xBB\xBF<?xml")) << configXml.constData();
    EXPECT_TRUE(configXml.contains("<config xmlns:xi=\"http://www.w3.org/2001/XInclude\">"));
    EXPECT_TRUE(configXml.contains("<xi:include parse=\"xml\" href=\"styles.xml\"/>"));
    EXPECT_TRUE(Written(styles).contains("<styleclasses xmlns:xi="));
}
