/*
 * Reads project descriptors with TQZXmlProjectReader from fixture files and inline XML, with
 * included files resolved through an InMemoryStore. The fixture preloads config.xml and the
 * table-of-contents map into the store. Read ties a reader to a descriptor and its main XML source
 * before parsing. Reread marks the main source for a reread, parses in reread mode and then clears
 * the states. WriteAll regenerates the XML, and Collect gathers the bytes of each in-use source
 * recursively, so tests can compare round trips and check that malformed nesting leaves no item
 * freed while the reader is still filling it.
 */
#include "tests/support/InMemoryStore.h"

#include "core/QZCaption.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlExporter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const QString& name)
{
    // LINGROVE_TEST_DATA is pasted next to a string literal, so it must itself be a literal path
    // prefix; a file that cannot be opened yields an empty array instead of failing here.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/descriptor/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project file with its included configuration and table of contents, in a store.
class QZProjectXMLReaderTest : public testing::Test
{
protected:
    QZProjectXMLReaderTest()
    {
        // Included files are keyed by the relative names the project file refers to.
        for (const char* name : {"config.xml", "Maps/table_of_contents.xml"})
            store.Files.insert(QString::fromLatin1(name), Fixture(QString::fromLatin1(name)));
    }

    static void Read(TQZProjectDescriptor& project, const QByteArray& document,
                     TQZXmlProjectLoadMode mode = qzlmDefault)
    {
        TQZXmlProjectReader reader;
        // Both the descriptor and its main source are set before parsing; an ASSERT inside a void
        // helper returns only from the helper, so the calling test goes on after a failed parse.
        reader.SetProjectDescriptor(&project);
        reader.SetXMLSource(project.MainXMLSource());
        reader.SetLoadMode(mode);
        delphi::TMemoryStream stream(document);
        ASSERT_TRUE(reader.ParseStream(stream));
    }

    static void Reread(TQZProjectDescriptor& project, const QByteArray& document)
    {
        // The reread state applies only to this parse and is reset to empty afterwards.
        project.MainXMLSource()->SetStates(TQZXMLSourceStates{qzxsRereadProject});
        Read(project, document, qzlmReread);
        project.MainXMLSource()->SetStates({});
    }

    // Every source the project writes, by name, as a store would save them.
    static QMap<QString, QByteArray> WriteAll(TQZProjectDescriptor& project)
    {
        // Clearing first makes each call regenerate the XML from the descriptor, so equal
        // descriptors must give equal maps.
        project.ClearProjectXML();
        project.CreateProjectXML();
        QMap<QString, QByteArray> files;
        Collect(*project.MainXMLSource(), files);
        return files;
    }

    static void Collect(TQZXMLSource& source, QMap<QString, QByteArray>& files)
    {
        // Sources not in use or without a writer are skipped, but their children are still
        // visited.
        if (source.InUse() && source.XMLWriter())
            files.insert(source.Name(), source.XMLWriter()->AsBytes(true));
        for (int i = 0; i < source.Count(); ++i)
            Collect(*source.Items(i), files);
    }

    static QString Value(TQZProjectDescriptor& project, const QString& name)
    {
        const TQZPropertyItem* item = project.Properties().FindItemFixed(QStringLiteral("PROJECT"), name);
        // The marker lets a missing property be told apart from an empty value in failure output.
        return item ? item->GetValue() : QStringLiteral("<none>");
    }

    InMemoryStore store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
};

} // namespace

TEST_F(QZProjectXMLReaderTest, AProjectWithIncludedFilesFillsTheDescriptor)
{
    TQZProjectDescriptor project(&store);
    Read(project, Fixture(QStringLiteral("project.qzxp")));

    EXPECT_EQ(project.Version(), QStringLiteral("2.1"));
    EXPECT_EQ(project.ConfigXMLSource()->Name(), QStringLiteral("config.xml"));
    // Styles come from the same included config.xml, so both accessors return one source object.
    EXPECT_EQ(project.StylesXMLSource(), project.ConfigXMLSource());
    EXPECT_EQ(Value(project, QStringLiteral("TITLE")), QStringLiteral("My help"));
    ASSERT_NE(project.Styles().FindItem(QStringLiteral("Heading1")), nullptr);
    EXPECT_EQ(project.Styles().FindItem(QStringLiteral("Heading1"))->ParentClass(), QStringLiteral("Normal"));
    EXPECT_EQ(project.Styles().FindItem(QStringLiteral("Heading1"))->StyleSets(0)->Style(),
              QStringLiteral("font-weight: bold"));
    ASSERT_EQ(project.Variables().Count(), 1);
    // The text contains the sequence that ends a CDATA section and a newline, and both must
    // survive reading.
    EXPECT_EQ(project.Variables().GetItem(0)->Value(), QStringLiteral("a ]]> b\nsecond line"));
    ASSERT_EQ(project.BuildEvents().Count(), 1);
    EXPECT_EQ(project.BuildEvents().GetItem(0)->EventKind(), qzekBuildBefore);
    ASSERT_EQ(project.HelpContexts().Count(), 1);
    EXPECT_EQ(project.HelpContexts().Strings(0), QStringLiteral("intro"));
    // Help context numbers are stored in the Objects slot as integers.
    EXPECT_EQ(qintptr(project.HelpContexts().Objects(0)), 100);

    ASSERT_EQ(project.TOCList().size(), 2u);
    TQZTopicRef* main = project.TableOfContents();
    EXPECT_EQ(main->XMLSource()->Name(), QStringLiteral("Maps/table_of_contents.xml"));
    ASSERT_EQ(main->Count(), 1);
    EXPECT_EQ(main->GetItem(0)->Caption().Value(), QStringLiteral("Introduction"));
    EXPECT_EQ(main->GetItem(0)->Count(), 1);
    EXPECT_EQ(project.TOCList()[1]->Title(), QStringLiteral("Second"));

    ASSERT_EQ(project.ProjectFiles().Count(), 2);
    // Hrefs are kept as written, backslash included.
    EXPECT_EQ(project.ProjectFiles().GetItem(0)->Href(), QStringLiteral("topics\\*.xml"));
    EXPECT_EQ(project.ProjectFiles().GetItem(1)->FileType(), qzpftBaggage);
}

TEST_F(QZProjectXMLReaderTest, WhatIsWrittenReadsBackToTheSameFiles)
{
    TQZProjectDescriptor first(&store);
    first.SetHelpName(store.ProjectName());
    Read(first, Fixture(QStringLiteral("project.qzxp")));
    first.PrepareSearchPath();
    const QMap<QString, QByteArray> written = WriteAll(first);
    // Sources are keyed by name; the main source is written under the help name taken from the
    // store, here empty-project.
    ASSERT_EQ(written.keys(), QStringList({"Maps/table_of_contents.xml", "config.xml", "empty-project"}));

    InMemoryStore copyStore{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    copyStore.Files = written;
    TQZProjectDescriptor second(&copyStore);
    second.SetHelpName(store.ProjectName());
    Read(second, written.value(QStringLiteral("empty-project")));
    second.PrepareSearchPath();

    // Writing the copy read back must give byte-identical files, so a write, read and write cycle
    // changes nothing.
    EXPECT_EQ(WriteAll(second), written);
    EXPECT_EQ(second.Variables().GetItem(0)->Value(), QStringLiteral("a ]]> b\nsecond line"));
    ASSERT_EQ(second.BuildEvents().Count(), 1);
    EXPECT_EQ(second.BuildEvents().GetItem(0)->Command(), QStringLiteral("zip"));
    // The search path from config.xml survives the round trip with its backslashes.
    EXPECT_EQ(Value(second, QStringLiteral("SEARCHPATH")), QStringLiteral(".\\img\\;pics"));
}

TEST_F(QZProjectXMLReaderTest, ARereadKeepsTheUsersChangesAndTakesTheRestFromTheFile)
{
    TQZProjectDescriptor project(&store);
    const QByteArray document = Fixture(QStringLiteral("project.qzxp"));
    Read(project, document);
    // Clearing the changed flags first makes the TITLE edit the only user change.
    project.ClearChangedFlags();
    project.Properties().FindItemFixed(QStringLiteral("PROJECT"), QStringLiteral("TITLE"))->SetValue("Mine");

    QByteArray config = store.Files.value(QStringLiteral("config.xml"));
    // Both the title and the search path change in the included file; only the unedited search
    // path may take the new value.
    config.replace("My help", "Theirs").replace(R"(.\img\;pics)", R"(.\other\)");
    store.Files.insert(QStringLiteral("config.xml"), config);
    Reread(project, document);

    EXPECT_EQ(Value(project, QStringLiteral("TITLE")), QStringLiteral("Mine"));
    EXPECT_EQ(Value(project, QStringLiteral("SEARCHPATH")), QStringLiteral(".\\other\\"));
    // Unedited lists come back with the same counts, and reading them again does not mark help
    // contexts as changed.
    EXPECT_EQ(project.HelpContexts().Count(), 1);
    EXPECT_FALSE(project.HelpContextsChanged());
    EXPECT_EQ(project.Variables().Count(), 1);
    EXPECT_EQ(project.TOCList().size(), 2u);
    // After the reread, the copies of the table-of-contents list are expected to hold both
    // entries, and the main copy its one child.
    EXPECT_EQ(project.CopyOfTOCList().size(), 2u);
    EXPECT_EQ(project.CopyOfTableOfContents()->Count(), 1);
}

TEST(QZProjectXMLReader, ReadingWithoutDescriptorOrBaseNodeFails)
{
    TQZXmlProjectReader reader;
    // Neither a descriptor nor a base topic is set, so parsing throws instead of returning false.
    EXPECT_THROW(reader.ParseString(QStringLiteral("<helpproject/>")), EQZXmlReaderException);
}

TEST(QZProjectXMLReader, ABaseNodeTakesOnlyTheTableOfContents)
{
    TQZTopicRef base("base", qzikTableOfContents);
    TQZXmlProjectReader reader;
    // With only a base node, the reader fills the node's children from topicrefs and passes over
    // the config section.
    reader.SetBaseTopicRef(&base);

    ASSERT_TRUE(reader.ParseString(QStringLiteral(
        "<helpproject><config><config-value name=\"x\">1</config-value></config>"
        "<topicref id=\"3\" href=\"a\"><caption>A</caption><topicref id=\"4\" href=\"b\"/></topicref>"
        "</helpproject>")));

    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.GetItem(0)->Caption().Value(), QStringLiteral("A"));
    // The inner topicref nests under the first child.
    EXPECT_EQ(base.GetItem(0)->Count(), 1);
}

TEST_F(QZProjectXMLReaderTest, ClearLeavesNothingBoundToAFreedIncludedSource)
{
    TQZProjectDescriptor project(&store);
    const QByteArray document = Fixture(QStringLiteral("project.qzxp"));
    Read(project, document);
    ASSERT_EQ(project.Variables().GetItem(0)->XMLSource()->Name(), QStringLiteral("config.xml"));
    ASSERT_EQ(project.Styles().XMLSource()->Name(), QStringLiteral("config.xml"));

    // Clear frees the source for config.xml, and every item bound to it must fall back to the main
    // source.
    project.Clear();

    EXPECT_EQ(project.Styles().XMLSource(), project.MainXMLSource());
    EXPECT_EQ(project.Variables().XMLSource(), project.MainXMLSource());
    EXPECT_EQ(project.Variables().GetItem(0)->XMLSource(), project.MainXMLSource());
    EXPECT_EQ(project.BuildEvents().GetItem(0)->XMLSource(), project.MainXMLSource());
    // Reading again binds the items to a new config.xml source.
    Read(project, document);
    EXPECT_EQ(project.Variables().GetItem(0)->XMLSource()->Name(), QStringLiteral("config.xml"));
}

// Each list emptied inside one of its own items would free the item under the reader.
TEST_F(QZProjectXMLReaderTest, AListNestedInOneOfItsItemsIsAReadError)
{
    // Each body nests an empty list element inside one of that list's own items, and the reader
    // must throw "unexpected tag" with that list's name.
    const struct
    {
        const char* body;
        const char* element;
    } cases[] = {
        {"<helpwindows><helpwindow name=\"a\"><helpwindows/><caption>x</caption></helpwindow></helpwindows>",
         "helpwindows"},
        {"<helpwindows><helpwindow name=\"a\"><window-options-chm><helpwindows/>"
         "<user-button name=\"b\"/></window-options-chm></helpwindow></helpwindows>",
         "helpwindows"},
        {"<variables><variable id=\"a\"><variables/>text</variable></variables>", "variables"},
        {"<export-task-groups><export-task-group name=\"g\"><export-tasks><export-task name=\"t\">"
         "<task-variables><task-variable id=\"v\"><task-variables/>text</task-variable></task-variables>"
         "</export-task></export-tasks></export-task-group></export-task-groups>",
         "task-variables"},
        {"<export-task-groups><export-task-group name=\"g\"><export-tasks><export-task name=\"t\">"
         "<export-task-groups/><task-config-value name=\"x\">1</task-config-value>"
         "</export-task></export-tasks></export-task-group></export-task-groups>",
         "export-task-groups"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each case gets a fresh descriptor so one case's partial read cannot affect the next.
        TQZProjectDescriptor project(&store);
        TQZXmlProjectReader reader;
        reader.SetProjectDescriptor(&project);
        reader.SetXMLSource(project.MainXMLSource());
        try {
            reader.ParseString(QStringLiteral("<helpproject><config>%1</config></helpproject>")
                                   .arg(QString::fromUtf8(c.body)));
            // Reaching this point means ParseString returned without throwing.
            ADD_FAILURE() << "read without error";
        } catch (const EQZXmlReaderException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("unexpected tag %1").arg(QString::fromLatin1(c.element)));
        }
    }
}

// A value left open when a group of its name starts in it: the value's text no longer
// replaces the group's children while values are read into them.
TEST_F(QZProjectXMLReaderTest, AGroupStartedInsideAnOpenValueKeepsWhatIsReadIntoIt)
{
    TQZProjectDescriptor project(&store);
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&project);
    reader.SetXMLSource(project.MainXMLSource());
    // The document stops with elements still open; the return value is ignored, and only what was
    // read so far is checked.
    reader.ParseString(
        QStringLiteral("<helpproject><config><config-value name=\"v\"><config-group name=\"v\">"
                       "<config-group name=\"w\"> <config-value name=\"x\">1</config-value>"));

    // The value v and the group v share a name, and x found under v.w shows that the group's
    // children were kept.
    const TQZPropertyItem* x = project.Properties().FindItemByPath(QStringLiteral("v.w.x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetValue(), QStringLiteral("1"));
}

// An end tag of a window closing a table-of-contents entry inside it leaves the window's
// caption remembered; a later list frees the window, and the caption goes nowhere.
TEST_F(QZProjectXMLReaderTest, CaptionsOfWindowsALaterListFreesAreForgotten)
{
    TQZProjectDescriptor project(&store);
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&project);
    reader.SetXMLSource(project.MainXMLSource());
    // The helpwindow ends while the topicref in its map is still open; the empty helpwindows then
    // frees the window before the caption arrives.
    reader.ParseString(QStringLiteral(
        "<helpproject><config><helpwindows><helpwindow name=\"a\"><map><topicref id=\"1\"></helpwindow>"
        "<helpwindows/><caption translate=\"true\">x</caption></config></helpproject>"));

    EXPECT_EQ(project.HelpWindows().Count(), 0);
    ASSERT_EQ(project.TableOfContents()->Count(), 1);
    // The caption reaches neither the freed window nor the open topic entry.
    EXPECT_EQ(project.TableOfContents()->GetItem(0)->Caption().Value(), QString());
}

// A re-read's list inside an entry drops the entries it did not read, that entry too; the
// entry is ended first, so its overrides that follow go nowhere.
TEST_F(QZProjectXMLReaderTest, AListOfProjectFilesInsideAnEntryEndsTheEntry)
{
    // An empty project-files list sits inside a file entry, followed by a file-mod.
    const QByteArray document = "<helpproject><project-files><file href=\"a\"><project-files/>"
                                "<file-mod href=\"m\" build=\"X\"/></file></project-files></helpproject>";
    TQZProjectDescriptor project(&store);
    Read(project, document);
    ASSERT_EQ(project.ProjectFiles().Count(), 1);
    // On a first read the entry stays but its file-mod is lost, because the inner list ended the
    // entry.
    EXPECT_EQ(project.ProjectFiles().GetItem(0)->FileMods().Count(), 0);

    Reread(project, document);
    // On a reread the inner list drops the entries not read in this pass, the open one included.
    EXPECT_EQ(project.ProjectFiles().Count(), 0);
}
