/*
 * Tests TQZBuildEventCollection the way the project uses it. XML is parsed by
 * TQZBuildEventElementReader inside a TQZCustomXMLReader and written by FillXmlNode into a
 * TQZXmlExporter. Items are then checked for kind, fields, owner, XML source and changed flags.
 * Further tests cover re-reading over local changes, names unique regardless of case, Assign, and
 * how ApplyTo fills a TQZBuildEvent and rejects bad commands.
 */
#include "project/model/QZBuildEvents.h"
#include "project/model/QZBuildEventsReader.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Hands the build-event elements of a document to the element reader, as the project reader does.
class BuildEventsReader : public TQZCustomXMLReader
{
public:
    // The element reader is set to one owner and load mode, and is bound to a collection before
    // parsing.
    BuildEventsReader(TQZBuildEventOwner owner, TQZXmlProjectLoadMode mode) : Elements(owner, mode) {}
    TQZBuildEventElementReader Elements;

protected:
    void HandleTag(xml::Tokenizer& parser) override { Elements.HandleTag(*this, parser); }
};

QString fixture(const char* name)
{
    // A missing file fails the test here and yields an empty string.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/project/model/vars/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

class QZBuildEventsTest : public testing::Test
{
protected:
    // Wraps the events in a helpproject element and the given parent, config by default, and
    // returns the whole text. Each call installs a new exporter on the shared source.
    QString Write(TQZBuildEventCollection& events, quint32 parent = xe::Config)
    {
        source.SetXMLWriter(std::make_unique<TQZXmlExporter>("UTF-8"));
        source.XMLWriter()->AddHtmlTag(xe::Helpproject, {});
        source.XMLWriter()->AddHtmlTag(parent, {});
        events.FillXmlNode(&source);
        source.XMLWriter()->CloseHtmlTag(parent);
        source.XMLWriter()->CloseHtmlTag(xe::Helpproject);
        return source.XMLWriter()->DataStrW();
    }

    // On a parse failure the ASSERT ends only this helper, so the calling test carries on.
    void Read(TQZBuildEventCollection& events, const QString& xml, TQZXmlProjectLoadMode mode = qzlmDefault,
              TQZBuildEventOwner owner = qzeoConfig)
    {
        BuildEventsReader reader(owner, mode);
        reader.SetXMLSource(&source);
        reader.Elements.SetBuildEvents(&events);
        ASSERT_TRUE(reader.ParseString(xml));
    }

    // Every item read or added through a collection bound to this source reports it as its
    // XMLSource.
    TQZXMLSource source{"project.xml", "project.xml", ""};
};

} // namespace

TEST_F(QZBuildEventsTest, ReadsKindsAndAttributesAndWritesThemBackInTheSameLayout)
{
    const QString file = fixture("build-events.xml");
    TQZBuildEventCollection events;
    // Stale is unchanged and absent from the file, so after the read only the four file events
    // remain.
    events.Add("Stale");
    events.ClearChangedFlags();
    Read(events, file);

    const struct
    {
        const char* name;
        TQZBuildEventKind kind;
        const char* command;
        const char* home;
        const char* params;
    } cases[] = {
        {"Sign", qzekBuildBefore, "C:\\tools\\sign.exe", "C:\\work", "/q %OUT%"},
        {"Upload", qzekBuildAfter, "/usr/bin/upload", "", ""},
        {"Zip", qzekBuildAfter, "zip.bat", "", ""},
        {"Odd", qzekBuildAfter, "", "", ""},
    };
    // Keyword case does not matter, so BEFORE reads as before. A missing or unknown kind reads as
    // after.
    ASSERT_EQ(events.Count(), int(std::size(cases)));
    for (int i = 0; i < events.Count(); ++i) {
        const TQZBuildEventItem* item = events.GetItem(i);
        EXPECT_EQ(item->Name(), cases[i].name);
        EXPECT_EQ(item->EventKind(), cases[i].kind) << cases[i].name;
        EXPECT_EQ(item->Command(), cases[i].command);
        EXPECT_EQ(item->HomeDirectory(), cases[i].home);
        EXPECT_EQ(item->Parameters(), cases[i].params);
        EXPECT_EQ(item->XMLSource(), &source);
        EXPECT_FALSE(item->Changed()) << cases[i].name;
    }
    EXPECT_FALSE(events.Changed());

    // The writer's form differs from the fixture in three ways. An empty element becomes
    // self-closing and gains its after kind, kind keywords are lowercase, and lines end in CRLF.
    QString expected = file;
    expected
        .replace("<build-event id=\"Zip\" command=\"zip.bat\"></build-event>",
                 "<build-event id=\"Zip\" event-kind=\"after\" command=\"zip.bat\"/>")
        .replace("event-kind=\"BEFORE\"", "event-kind=\"before\"")
        .replace("event-kind=\"sometimes\"", "event-kind=\"after\"")
        .replace("\n", "\r\n");
    EXPECT_EQ(Write(events).toStdString(), expected.trimmed().toStdString());
}

TEST_F(QZBuildEventsTest, TaskEventsUseTheirOwnElements)
{
    TQZBuildEventCollection events(qzeoTask);
    events.Add("e")->SetEventKind(qzekBuildBefore);
    // Task events are written as task-build-event inside task-build-events, indented under the
    // export-task parent.
    const QString xml = Write(events, xe::ExportTask);
    EXPECT_TRUE(
        xml.contains("<task-build-events>\r\n      <task-build-event id=\"e\" event-kind=\"before\"/>"))
        << xml.toStdString();

    TQZBuildEventCollection copy;
    // Reading with the task owner makes the copy a task collection.
    Read(copy, xml, qzlmDefault, qzeoTask);
    EXPECT_EQ(copy.BuildEventOwner(), qzeoTask);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetItem(0)->EventKind(), qzekBuildBefore);
}

TEST_F(QZBuildEventsTest, RereadKeepsLocallyChangedEvents)
{
    const QString file =
        "<config><build-events><build-event id=\"e\" command=\"file\"/></build-events></config>";
    TQZBuildEventCollection events;
    Read(events, file);
    // FindItem ignores case, and the change marks the item changed.
    events.FindItem("E")->SetCommand("local");

    // While the item is changed, a reread keeps the local command.
    Read(events, file, qzlmReread);
    EXPECT_EQ(events.FindItem("e")->Command(), "local");

    events.ClearChangedFlags();
    // Once the flags are cleared, the file's command wins again.
    Read(events, file, qzlmReread);
    EXPECT_EQ(events.FindItem("e")->Command(), "file");
}

TEST_F(QZBuildEventsTest, NamesAreUniqueWithoutRegardToCase)
{
    TQZBuildEventCollection events;
    events.SetXMLSource(&source);
    // A new item is of kind after and takes the collection's XML source.
    TQZBuildEventItem* sign = events.Add("Sign");
    EXPECT_EQ(sign->EventKind(), qzekBuildAfter);
    EXPECT_EQ(sign->XMLSource(), &source);
    // A name differing only in case returns the existing item.
    EXPECT_EQ(events.Add("SIGN"), sign);
    EXPECT_EQ(events.FindItem("sign"), sign);
    events.RemoveItem("sIGN");
    EXPECT_EQ(events.Count(), 0);
}

TEST_F(QZBuildEventsTest, CopyingCopiesEveryFieldAndTheOwner)
{
    TQZBuildEventCollection original(qzeoTask);
    TQZBuildEventItem* item = original.Add("Sign");
    item->SetEventKind(qzekBuildBefore);
    item->SetCommand("sign.exe");
    item->SetHomeDirectory("C:\\work");
    item->SetParameters("/q");

    TQZBuildEventCollection copy;
    copy.SetXMLSource(&source);
    // The copy takes the owner and every field but keeps its own XML source.
    copy.Assign(original);
    EXPECT_EQ(copy.BuildEventOwner(), qzeoTask);
    ASSERT_EQ(copy.Count(), 1);
    const TQZBuildEventItem* copied = copy.GetItem(0);
    EXPECT_EQ(copied->Name(), "Sign");
    EXPECT_EQ(copied->EventKind(), qzekBuildBefore);
    EXPECT_EQ(copied->Command(), "sign.exe");
    EXPECT_EQ(copied->HomeDirectory(), "C:\\work");
    EXPECT_EQ(copied->Parameters(), "/q");
    EXPECT_EQ(copied->XMLSource(), &source);
}

TEST_F(QZBuildEventsTest, ApplyToTakesTheCommandsFolderWithoutHomeDirectory)
{
    const struct
    {
        const char* command;
        const char* home;
        const char* applied;
    } cases[] = {
        {"C:\\tools\\sign.exe", "", "C:\\tools"},
        {"C:\\sign.exe", "", "C:\\"},
        {"/usr/bin/upload", "", "/usr/bin"},
        {"/upload", "", "/"},
        {"zip.bat", "", ""},
        {"zip.bat", "D:\\out", "D:\\out"},
        {"", "D:\\out", "D:\\out"},
    };
    for (const auto& c : cases) {
        TQZBuildEventItem item;
        item.SetName("e");
        item.SetCommand(c.command);
        item.SetHomeDirectory(c.home);
        item.SetParameters("-v");
        TQZBuildEvent record;
        // ParametersEvaluated is set beforehand to show that ApplyTo leaves it alone.
        record.ParametersEvaluated = "kept";
        item.ApplyTo(record);
        EXPECT_EQ(record.HomeDirectory, c.applied) << c.command;
        EXPECT_EQ(record.Name, "e");
        EXPECT_EQ(record.Command, c.command);
        EXPECT_EQ(record.Parameters, "-v");
        EXPECT_EQ(record.ParametersEvaluated, "kept");
    }
}

TEST_F(QZBuildEventsTest, ApplyToRejectsCommandsThatNameNoFile)
{
    // An empty command is refused here, though it passed above with a home directory. A quoted
    // path, a pipe and a tab are refused too.
    for (const char* command : {"", "\"C:\\Program Files\\x.exe\"", "a|b", "tab\there"}) {
        TQZBuildEventItem item;
        item.SetCommand(command);
        TQZBuildEvent record;
        try {
            item.ApplyTo(record);
            ADD_FAILURE() << command;
        } catch (const EQZArgumentError& error) {
            EXPECT_EQ(error.Message(), "Invalid characters in file name");
        }
    }
}
