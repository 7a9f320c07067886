/*
 * Tests the export tasks of a TQZProjectDescriptor: task groups read from project XML and written
 * back unchanged, and the format keyword. It also covers tags out of place, the rules for
 * settings, comments and status, renaming a table of contents, the export settings an action
 * derives from its kind and properties, lookups by kind, re-reading and Assign. The fixture keeps
 * its project in an InMemoryStore named by kProjectFile. ReadProjectText, ProjectWithConfig and
 * WrittenElement move text into and out of a descriptor.
 */
#include "tests/support/InMemoryStore.h"
#include "tests/support/ProjectText.h"

#include "core/QZSystemTypes.h"
#include "project/model/QZExportTasks.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/xml/QZXmlExceptions.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Gives the folder /work/project/ and the base name manual that the default output files below are
// built from.
const QString kProjectFile = QStringLiteral("/work/project/manual.qzxp");

class ExportTasks : public testing::Test
{
protected:
    TQZProjectDescriptor& project() { return store.Project(); }
    // Adds an action named Action, of the given kind, to a task named Task and returns it.
    TQZExportTaskActionItem* AddAction(TQZExportKind AKind)
    {
        TQZExportTaskActionItem* action =
            project().ExportTasks().Add(QStringLiteral("Task"))->TaskActions().Add(QStringLiteral("Action"));
        action->SetExportKind(AKind);
        return action;
    }

    InMemoryStore store{InMemoryStore::Reading, kProjectFile, std::make_shared<InMemoryStore::TWorld>()};
};

} // namespace

TEST_F(ExportTasks, EveryPartOfAnActionIsWrittenBackInTheWritersForm)
{
    // The same text is read in and expected back, so reader and writer must agree on every detail.
    // Inside the CDATA section the comment text a ]]> b appears as ]]&gt;, and empty tasks and
    // groups are written self-closing or with an empty export-tasks.
    const QString written = CrLfLines({
        R"(    <export-task-groups>)",
        R"(      <export-task-group name="Release">)",
        R"(        <export-tasks>)",
        R"(          <export-task name="Help" format="CHM">)",
        R"(            <comments><![CDATA[first line)",
        R"(a ]]&gt; b]]></comments>)",
        R"(            <task-config-group name="settings">)",
        R"(              <task-config-value name="skin">skins\blue.qzxz</task-config-value>)",
        R"(              <task-config-value name="make0status">(Complete)</task-config-value>)",
        R"(            </task-config-group>)",
        R"(            <task-variables>)",
        R"(              <task-variable id="edition" type="text">Pro</task-variable>)",
        R"(            </task-variables>)",
        R"(            <task-build-events>)",
        R"(              <task-build-event id="zip" event-kind="after" command="/usr/bin/zip"/>)",
        R"(            </task-build-events>)",
        R"(          </export-task>)",
        R"(          <export-task name="Print" format="PDF"/>)",
        R"(          <export-task name="Other" format="EPUB"/>)",
        R"(        </export-tasks>)",
        R"(      </export-task-group>)",
        R"(      <export-task-group name="Empty">)",
        R"(        <export-tasks/>)",
        R"(      </export-task-group>)",
        R"(    </export-task-groups>)",
    });
    TQZProjectDescriptor& read = project();
    ReadProjectText(read, ProjectWithConfig(written));

    EXPECT_EQ(WrittenElement(read, QStringLiteral("export-task-groups")).toStdString(),
              written.toStdString());
    // Task and action names are looked up without regard to case.
    const TQZExportTaskActionItem* help = read.ExportTasks()
                                              .FindItem(QStringLiteral("release"))
                                              ->TaskActions()
                                              .FindItem(QStringLiteral("HELP"));
    ASSERT_NE(help, nullptr);
    // The reader turns ]]&gt; back into ]]> and keeps the CRLF between comment lines.
    EXPECT_EQ(help->Comments(), QStringLiteral("first line\r\na ]]> b"));
    // Property names match regardless of case, and a make0status of (Complete) reads as the
    // complete status.
    EXPECT_EQ(help->GetPropertyKey(QStringLiteral("SKIN"), QString()), QStringLiteral("skins\\blue.qzxz"));
    EXPECT_TRUE(help->GetCompleteStatus());
    EXPECT_EQ(help->Variables().ValueOf(QStringLiteral("edition")), QStringLiteral("Pro"));
    // Variables and build events inside a task belong to the task owner.
    EXPECT_EQ(help->Variables().VariableOwner(), qzvoTask);
    EXPECT_EQ(help->BuildEvents().BuildEventOwner(), qzeoTask);
    // A plain read leaves the tasks unchanged.
    EXPECT_FALSE(read.ExportTasks().Changed());
}

TEST_F(ExportTasks, TheFormatKeywordGivesTheKindAndAnUndefinedKindReadsBackAsCHM)
{
    // The keyword is matched regardless of case and written in capitals, and Htm gives web help
    // written as HTM. No format gives CHM. An unknown keyword gives qzekUndefined, written without
    // a format attribute, so it would read back as CHM.
    const struct
    {
        const char* format;
        TQZExportKind read;
        const char* written;
    } cases[] = {
        {R"( format="epub")", qzekEPUB, R"(<export-task name="a" format="EPUB"/>)"},
        {R"( format="XML")", qzekXML, R"(<export-task name="a" format="XML"/>)"},
        {R"( format="Htm")", qzekWebHelp, R"(<export-task name="a" format="HTM"/>)"},
        {"", qzekCHM, R"(<export-task name="a" format="CHM"/>)"},
        {R"( format="zip")", qzekUndefined, R"(<export-task name="a"/>)"},
    };
    for (const auto& c : cases) {
        TQZProjectDescriptor read;
        ReadProjectText(
            read,
            ProjectWithConfig(QStringLiteral(R"(<export-task-groups><export-task-group name="t">)"
                                             R"(<export-tasks><export-task name="a")") +
                              QString::fromUtf8(c.format) +
                              QStringLiteral("/></export-tasks></export-task-group></export-task-groups>")));
        const TQZExportTaskActionItem* action = read.ExportTasks().GetItem(0)->TaskActions().GetItem(0);
        EXPECT_EQ(action->ExportKind(), c.read) << c.format;
        EXPECT_TRUE(
            WrittenElement(read, QStringLiteral("export-task-groups")).contains(QString::fromUtf8(c.written)))
            << c.format;
    }
}

TEST_F(ExportTasks, ActionElementsOutsideATaskStopTheRead)
{
    // Both elements directly inside export-task-groups, with no export-task-group around them,
    // must throw. ADD_FAILURE records a read that does not.
    for (const char* element : {"export-tasks", "export-task"}) {
        TQZProjectDescriptor read;
        TQZXmlProjectReader reader;
        reader.SetProjectDescriptor(&read);
        reader.SetXMLSource(read.MainXMLSource());
        try {
            reader.ParseString(ProjectWithConfig(
                QStringLiteral("<export-task-groups><%1/></export-task-groups>").arg(element)));
            ADD_FAILURE() << element;
        } catch (const EQZXmlReaderException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("unexpected tag %1").arg(element));
        }
    }
}

TEST_F(ExportTasks, SettingsCommentsAndStatusFollowTheirRules)
{
    TQZExportTaskActionItem* action = AddAction(qzekCHM);
    action->SetPropertyKey(QStringLiteral("OUTPUTFILE"), QStringLiteral("out.chm"));
    // An empty value removes the key, so the lookup falls back to the default and no
    // settings.outputfile item is left.
    action->SetPropertyKey(QStringLiteral("OUTPUTFILE"), QString());
    EXPECT_EQ(action->GetPropertyKey(QStringLiteral("outputfile"), QStringLiteral("default")),
              QStringLiteral("default"));
    EXPECT_EQ(action->Properties().FindItemByPath(QStringLiteral("settings.outputfile")), nullptr);

    // Comments of only blanks and tabs are not written at all.
    action->SetComments(QStringLiteral(" \t "));
    EXPECT_FALSE(
        WrittenElement(project(), QStringLiteral("export-task-groups")).contains(QStringLiteral("comments")));

    action->ExportLog().ErrorCount = 2;
    action->ExportLog().HintCount = 1;
    // Counts are joined with a comma and keep the plural even for 1. An empty log gives an empty
    // status.
    EXPECT_EQ(action->StatusString(), QStringLiteral("2 errors, 1 hints"));
    action->ExportLog() = TQZExportMessageSet();
    EXPECT_EQ(action->StatusString(), QString());
}

TEST_F(ExportTasks, RenamingATableOfContentsReplacesWholeNamesOfTheList)
{
    // Names in the ; separated list are compared whole and regardless of case. Stored main becomes
    // Main2 and MainExtra stays. A rename to the same name in other case changes nothing, and a
    // list without the name is left alone.
    const struct
    {
        const char* stored;
        const char* oldName;
        const char* newName;
        const char* expected;
    } cases[] = {
        {"main;Other", "Main", "Main2", "Main2;Other"},
        {"MainExtra;Main", "Main", "Main2", "MainExtra;Main2"},
        {"Main", "Main", "MAIN", "Main"},
        {"Other", "Main", "Main2", "Other"},
    };
    for (const auto& c : cases) {
        TQZExportTaskActionItem* action = AddAction(qzekCHM);
        action->SetPropertyKey(QStringLiteral("TABLE_OF_CONTENTS"), QString::fromUtf8(c.stored));
        action->ReplaceTOCName(QString::fromUtf8(c.oldName), QString::fromUtf8(c.newName));
        EXPECT_EQ(action->GetPropertyKey(QStringLiteral("TABLE_OF_CONTENTS"), QString()),
                  QString::fromUtf8(c.expected))
            << c.stored;
    }
}

TEST_F(ExportTasks, ExportSettingsTakeTheDefaultsOfTheirKind)
{
    const QString folder = QStringLiteral("/work/project/");
    // Each default joins the project folder with the base name manual. Web help and Word add a
    // folder, Word also prefixes manual_ to the file, and EBook appends _Help.exe.
    const struct
    {
        TQZExportKind kind;
        // Pointer to the file name member that belongs to the case's kind.
        QString TQZExportDefinition::*fileName;
        QString expected;
    } cases[] = {
        {qzekCHM, &TQZExportDefinition::CHMExportFileName, folder + "manual.chm"},
        {qzekWebHelp, &TQZExportDefinition::HTMLExportFileName, folder + "HTML/index.html"},
        {qzekPDF, &TQZExportDefinition::PDFExportFileName, folder + "manual.pdf"},
        {qzekVisualStudioHelp, &TQZExportDefinition::HXSExportFileName, folder + "manual.hxs"},
        {qzekWord, &TQZExportDefinition::RTFExportFileName, folder + "Manual/manual_manual.docx"},
        {qzekEBook, &TQZExportDefinition::EBookExportFileName, folder + "manual_Help.exe"},
        {qzekEPUB, &TQZExportDefinition::EPUBExportFileName, folder + "manual.epub"},
        {qzekMOBI, &TQZExportDefinition::MOBIExportFileName, folder + "manual.mobi"},
    };
    for (const auto& c : cases) {
        TQZExportTaskActionItem* action = AddAction(c.kind);
        const TQZExportDefinition settings = action->GetExportSettings(store);
        EXPECT_EQ(settings.*c.fileName, c.expected) << int(c.kind);
        EXPECT_EQ(settings.ExportKind, c.kind);
        // The include options follow from the kind through its build code.
        EXPECT_EQ(settings.IncludeOptions, BuildCodeToIncludeOptions(ExportKindToBuildCode(c.kind)));
    }

    TQZExportTaskActionItem* pdf = AddAction(qzekPDF);
    // The default PDF template lies under the application's own folder.
    EXPECT_EQ(pdf->GetExportSettings(store).PDFExportTemplate,
              QCoreApplication::applicationDirPath() + QStringLiteral("/Templates/pdf/Standard_manual.mnl"));
    EXPECT_EQ(pdf->GetExportSettings(store).PDFExportCommentsDate, 36526);
    EXPECT_EQ(pdf->ExportFileName(store), folder + "manual.pdf");
    TQZExportTaskActionItem* epub = AddAction(qzekEPUB);
    EXPECT_TRUE(epub->GetExportSettings(store).EPUBDeleteTemp);
    // ExportFileName gives the PDF default but an empty string for an EPUB action.
    EXPECT_EQ(epub->ExportFileName(store), QString());
}

TEST_F(ExportTasks, ExportSettingsExpandTheirFilesAndAddTheSkinsIncludes)
{
    TQZExportTaskActionItem* action = AddAction(qzekVisualStudioHelp);
    action->SetPropertyKey(QStringLiteral("OUTPUTFILE"), QStringLiteral("out/help.hxs"));
    action->SetPropertyKey(QStringLiteral("SKIN"), QStringLiteral("skins/blue.qzxz"));
    action->SetPropertyKey(QStringLiteral("MAKE2INCLUDE"), QStringLiteral("HXS,EXTRA"));
    action->SetPropertyKey(QStringLiteral("MAKE2INCLUDESKIN"), QStringLiteral("BLUE"));
    action->SetPropertyKey(QStringLiteral("DELETETEMP"), QStringLiteral("1"));
    action->SetPropertyKey(QStringLiteral("TABLE_OF_CONTENTS"), QStringLiteral("Main"));
    action->Variables().Add(QStringLiteral("edition"))->SetValue(QStringLiteral("Pro"));
    action->Variables().GetItem(0)->SetVarType(QStringLiteral("text"));
    TQZBuildEventItem* before = action->BuildEvents().Add(QStringLiteral("prepare"));
    before->SetEventKind(qzekBuildBefore);
    before->SetCommand(QStringLiteral("/usr/bin/prepare"));

    // Relative files are resolved against the project folder, and MAKE2INCLUDE and
    // MAKE2INCLUDESKIN are joined by a comma into HXS,EXTRA,BLUE. DELETETEMP of 1 sets
    // HXSDeleteTemp, and variables become name=type=value lines ending in CRLF. The before event
    // has no home directory, so it gets its command's folder, /usr/bin.
    const TQZExportDefinition settings = action->GetExportSettings(store);

    EXPECT_EQ(settings.HXSExportFileName, QStringLiteral("/work/project/out/help.hxs"));
    EXPECT_EQ(settings.HXSExportSkin, QStringLiteral("/work/project/skins/blue.qzxz"));
    EXPECT_EQ(settings.IncludeOptions, QStringLiteral("HXS,EXTRA,BLUE"));
    EXPECT_TRUE(settings.HXSDeleteTemp);
    EXPECT_FALSE(settings.HXSBuildHWProj);
    EXPECT_EQ(settings.TOCName, QStringLiteral("Main"));
    EXPECT_EQ(settings.Variables, QStringLiteral("edition=text=Pro\r\n"));
    ASSERT_EQ(settings.BuildEventsBefore.size(), 1);
    EXPECT_EQ(settings.BuildEventsBefore[0].HomeDirectory, QStringLiteral("/usr/bin"));
    EXPECT_TRUE(settings.BuildEventsAfter.isEmpty());
    EXPECT_EQ(action->SkinName(store), QStringLiteral("/work/project/skins/blue.qzxz"));
}

TEST_F(ExportTasks, ActionsAreFoundByKindInTaskOrder)
{
    TQZExportTaskCollection& tasks = project().ExportTasks();
    TQZExportTaskActionCollection& recent = tasks.Add(QStringLiteral("Recent Publishes"))->TaskActions();
    recent.Add(QStringLiteral("pdf1"))->SetExportKind(qzekPDF);
    // Added without a kind, so not a PDF action.
    recent.Add(QStringLiteral("chm"));
    recent.Add(QStringLiteral("pdf2"))->SetExportKind(qzekPDF);
    tasks.Add(QStringLiteral("Later"))->TaskActions().Add(QStringLiteral("pdf3"))->SetExportKind(qzekPDF);

    // pdf2, the last PDF action of Recent Publishes, is found rather than pdf1 or pdf3 of the
    // later task. With no EPUB action the result is nullptr.
    EXPECT_EQ(tasks.FindRecentTaskActionByFileType(qzekPDF)->Name(), QStringLiteral("pdf2"));
    EXPECT_EQ(tasks.FindRecentTaskActionByFileType(qzekEPUB), nullptr);
    QList<TQZExportTaskActionItem*> pdfs;
    // Every PDF action of every task, in task order and then action order.
    tasks.FillTaskActionListByFileType(qzekPDF, pdfs);
    QStringList names;
    for (const TQZExportTaskActionItem* action : pdfs)
        names << action->Name();
    EXPECT_EQ(names, QStringList({"pdf1", "pdf2", "pdf3"}));
}

// A re-read either takes the file's tasks with every list of their actions, or keeps the user's.
TEST_F(ExportTasks, ARereadFollowsTheChangedFlagOfTheTasks)
{
    const QString file = ProjectWithConfig(
        R"(<export-task-groups><export-task-group name="t"><export-tasks>)"
        R"(<export-task name="a"><task-variables><task-variable id="v">file</task-variable>)"
        R"(</task-variables></export-task></export-tasks></export-task-group>)"
        R"(</export-task-groups>)");
    // Runs once with the file's value untouched and once with it changed. A change to a variable
    // deep in an action marks the whole task collection changed.
    for (const bool userChanged : {false, true}) {
        TQZProjectDescriptor read;
        ReadProjectText(read, file);
        TQZExportTaskActionItem* action = read.ExportTasks().GetItem(0)->TaskActions().GetItem(0);
        ASSERT_FALSE(read.ExportTasks().Changed());
        if (userChanged)
            action->Variables().FindItem(QStringLiteral("v"))->SetValue(QStringLiteral("mine"));
        EXPECT_EQ(read.ExportTasks().Changed(), userChanged);

        // Set up like the project reader, but in reread mode.
        TQZXmlProjectReader reader;
        reader.SetProjectDescriptor(&read);
        reader.SetXMLSource(read.MainXMLSource());
        reader.SetLoadMode(qzlmReread);
        reader.ParseString(file);

        // The action is fetched again, as the reread may have replaced it.
        action = read.ExportTasks().GetItem(0)->TaskActions().GetItem(0);
        EXPECT_EQ(action->Variables().ValueOf(QStringLiteral("v")), userChanged ? "mine" : "file")
            << userChanged;
    }
}

TEST_F(ExportTasks, AssigningAnActionCopiesItsSettingsAndLists)
{
    TQZExportTaskActionItem* source = AddAction(qzekPDF);
    source->SetComments(QStringLiteral("note"));
    source->SetPropertyKey(QStringLiteral("TEMPLATE"), QStringLiteral("a.mnl"));
    source->Variables().Add(QStringLiteral("v"));
    source->BuildEvents().Add(QStringLiteral("e"));
    source->ExportLog().WarningCount = 3;

    // A new action inserted after the source in the same task.
    TQZExportTaskActionItem* copy = project().ExportTasks().GetItem(0)->TaskActions().Insert(1);
    copy->Assign(*source);

    // The copy ends with the source's name, kind, comments, properties, lists, log counts and XML
    // source.
    EXPECT_EQ(copy->Name(), QStringLiteral("Action"));
    EXPECT_EQ(copy->ExportKind(), qzekPDF);
    EXPECT_EQ(copy->Comments(), QStringLiteral("note"));
    EXPECT_EQ(copy->GetPropertyKey(QStringLiteral("TEMPLATE"), QString()), QStringLiteral("a.mnl"));
    EXPECT_EQ(copy->Variables().Count(), 1);
    EXPECT_EQ(copy->BuildEvents().Count(), 1);
    // Only a warning count was set, so the status holds just 3 warnings.
    EXPECT_EQ(copy->StatusString(), QStringLiteral("3 warnings"));
    EXPECT_EQ(copy->XMLSource(), source->XMLSource());
}
