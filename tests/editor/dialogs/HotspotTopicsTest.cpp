/*
 * Tests where the hotspot editor gets its topic and anchor lists for topic links. SetUp inserts an
 * anchor with ID hier into the German demo project's intro topic on disk. It then opens the
 * English demo project read-only and points the dialog context at its store and its intro topic. A
 * topic link's F= data line names a help file, written as a relative path with backslashes. The
 * editor fills the topic combo from the current project, another project or a help file, fills the
 * anchor combo from the open editors or the topic file, and reports failures through the message
 * and exception hooks.
 */
#include "tests/editor/dialogs/HotspotEditorFixture.h"

#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZXmlDAL.h"
#include "shell/QZTopicReading.h"
#include "tests/support/DemoProjects.h"
#include "topic/view/QZRichView.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The topic IDs expected when the German demo project is chosen, in list order.
const QStringList kManualDeTopics{"glossar",  "install",      "intro",    "quickstart",     "release_notes",
                                  "settings", "snip_seealso", "snip_tip", "troubleshooting"};

QStringList HotspotComboItems(const QComboBox& ACombo)
{
    QStringList items;
    // Reads the combo's items in order, for comparison with the expected lists.
    for (int i = 0; i < ACombo.count(); ++i)
        items << ACombo.itemText(i);
    return items;
}

class HotspotTopicsTest : public HotspotEditorFixture
{
protected:
    void SetUp() override
    {
        HotspotEditorFixture::SetUp();
        ASSERT_TRUE(Projects.IsValid());
        // An anchor in the German introduction, for the other project's anchor list.
        QFile topic(Projects.Folder() + "/manual_de/topics/intro.xml");
        ASSERT_TRUE(topic.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(topic.readAll());
        topic.close();
        // The anchor goes right after the first paragraph's opening tag inside the body header; \1
        // puts the matched tags back in front of it.
        text.replace(QRegularExpression("(<body>\\s*<header>\\s*<para[^>]*>)"), "\\1<anchor id=\"hier\"/>");
        ASSERT_TRUE(topic.open(QIODevice::WriteOnly | QIODevice::Truncate));
        topic.write(text.toUtf8());
        topic.close();
        // Opens read-only; the test stops if the store reports anything but qzrcOk.
        ASSERT_EQ(Store.ProjectOpen(Projects.ProjectFile("manual_en"), {qzofReadOnly}, QString()), qzrcOk);
        Context.DAL = &Store;
        Context.TopicID = "intro";
    }
    void TearDown() override
    {
        // The form is released before the store its context points at is closed.
        HotspotEditorFixture::TearDown();
        Store.ProjectClose();
    }

    // The editor on one topic hotspot, selected.
    TFrmInsertHotspot& OpenOnTopicHotspot(const QStringList& AData)
    {
        TQZRVHotspotList list;
        list.push_back(Hotspot(QRect(0, 0, 20, 20), htTopicLink, AData));
        TFrmInsertHotspot& form = Open(list, 1, Context);
        ClickShape(0);
        return form;
    }

    void LeaveTopic(TFrmInsertHotspot& AForm, const QString& ATopic)
    {
        // The topic is typed into the combo's edit field, then focus moves to the title field so
        // the combo's leave handling runs.
        AForm.cbTopicID->setFocus();
        AForm.cbTopicID->setEditText(ATopic);
        AForm.EdTitle->setFocus();
    }

    TDemoProjects Projects;
    TQZXmlDAL Store;
    TQZObjectDialogContext Context;
};

} // namespace

TEST_F(HotspotTopicsTest, TheTopicListComesFromTheProjectAnotherProjectOrAHelpFile)
{
    const QString chm = Projects.Folder() + "/help.chm";
    // Copied into the projects folder, which the case reaches as ..\help.chm.
    ASSERT_TRUE(QFile::copy(LINGROVE_TEST_DATA "/app/help/sample.chm", chm));
    struct Case
    {
        QString HelpFile;
        QStringList Topics;
    };
    // The current project lists its own topics, another project lists its topics, a help file
    // lists its pages and a missing file lists none. In every case the stored topic install stays
    // shown even when the list lacks it, and no message appears.
    const Case cases[] = {
        {"(Current)",
         {"install", "intro", "quickstart", "release_notes", "settings", "snip_seealso", "snip_tip",
          "troubleshooting", "whatsnew"}},
        {"..\\manual_de\\manual_de.qzxp", kManualDeTopics},
        {"..\\help.chm", {"index.htm", "intro.htm"}},
        {"..\\missing.qzxp", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HelpFile.toStdString());
        TFrmInsertHotspot& form = OpenOnTopicHotspot({"T=install", "F=" + c.HelpFile});
        EXPECT_EQ(HotspotComboItems(*form.cbTopicID), c.Topics);
        EXPECT_EQ(form.cbTopicID->currentText(), "install");
        EXPECT_EQ(form.EdHelpFile->text(), c.HelpFile);
    }
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(HotspotTopicsTest, ChoosingAnotherHelpFileReloadsTheListAndIsStored)
{
    TFrmInsertHotspot& form = OpenOnTopicHotspot({"T=install"});
    EXPECT_EQ(form.EdHelpFile->text(), "(Current)");
    // Setting the text alone reloads the list and writes an F= line into the hotspot's data, with
    // each line ending in CRLF.
    form.EdHelpFile->setText("..\\manual_de\\manual_de.qzxp");
    EXPECT_EQ(HotspotComboItems(*form.cbTopicID), kManualDeTopics);
    EXPECT_EQ(form.Hotspots()[0]->Data.Text(), "T=install\r\nF=..\\manual_de\\manual_de.qzxp\r\n");

    // The current project's own file name counts as the current project.
    form.EdHelpFile->setText("manual_en.qzxp");
    EXPECT_EQ(form.EdHelpFile->text(), "(Current)");
    // Going back to the current project drops the F= line altogether.
    EXPECT_EQ(form.Hotspots()[0]->Data.Text(), "T=install\r\n");
}

TEST_F(HotspotTopicsTest, AProjectThatCannotBeOpenedGivesAMessageAndNoTopics)
{
    QFile broken(Projects.Folder() + "/broken.qzxp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a project");
    broken.close();
    // The file exists but is not a project, so opening it fails with one message and leaves the
    // topic list empty.
    TFrmInsertHotspot& form = OpenOnTopicHotspot({"T=install", "F=..\\broken.qzxp"});
    EXPECT_EQ(form.cbTopicID->count(), 0);
    EXPECT_EQ(Messages,
              QStringList{"Cannot open \"" + broken.fileName() + "\"! This file is probably in use."});
}

TEST_F(HotspotTopicsTest, AnchorsComeFromTheEditorsOrTheTopicFile)
{
    TQZRichView header;
    TQZRichView text;
    QFile objects(LINGROVE_TEST_DATA "/editor/objects.xml");
    ASSERT_TRUE(objects.open(QIODevice::ReadOnly));
    delphi::TMemoryStream stream(objects.readAll());
    // The topic text goes into the view placed in the context, so its anchors come from that view
    // rather than from the topic file.
    ASSERT_TRUE(ReadTopicTitleAndKeywords(stream, text));
    Context.HEADER = &header;
    Context.TEXT = &text;

    // The data has no T= line, so the topic combo shows the context's own topic ID.
    TFrmInsertHotspot& form = OpenOnTopicHotspot({"A=an1"});
    EXPECT_EQ(form.cbTopicID->currentText(), "intro");
    EXPECT_EQ(HotspotComboItems(*form.CbAnchorID), QStringList{"an1"});
    EXPECT_EQ(form.CbAnchorID->currentText(), "an1");

    // After switching to the German project and leaving the topic field, the anchors are read from
    // that project's intro file, which holds only the inserted hier; an1 is not among them, and
    // the anchor field is left empty.
    form.EdHelpFile->setText("..\\manual_de\\manual_de.qzxp");
    LeaveTopic(form, "intro");
    EXPECT_EQ(HotspotComboItems(*form.CbAnchorID), QStringList{"hier"});
    EXPECT_EQ(form.CbAnchorID->currentText(), "");
}

TEST_F(HotspotTopicsTest, AnInvalidTopicIDIsMadeValidWithAMessage)
{
    TFrmInsertHotspot& form = OpenOnTopicHotspot({"T=install"});
    // Leaving the field with a space and an exclamation mark in the ID gives one message and keeps
    // the ID with both removed.
    LeaveTopic(form, "new topic!");
    EXPECT_EQ(Messages,
              QStringList{"Topic ID contains invalid characters. The following characters cannot be "
                          "used: #=+*%!@> \nIn TFS-projects, topic IDs must not start with $"});
    EXPECT_EQ(form.cbTopicID->currentText(), "newtopic");
}

TEST_F(HotspotTopicsTest, ATopicFileThatCannotBeReadStopsTheAnchorList)
{
    // Opening install.xml of the German project fails for as long as this object lives.
    const platform::fs::ScopedFault unreadable(Projects.Folder() + "/manual_de/topics/install.xml",
                                               platform::fs::Operation::Open);
    QStringList raised;
    // Collects the message of each reported EQZException.
    QZHandleExceptionHook = [&raised](void*, std::exception_ptr AException) {
        try {
            std::rethrow_exception(AException);
        } catch (const EQZException& E) {
            raised << E.Message();
        }
    };
    TFrmInsertHotspot& form = OpenOnTopicHotspot({"T=intro", "F=..\\manual_de\\manual_de.qzxp"});
    // Before the fault comes into play, the intro topic's anchor hier is listed.
    EXPECT_EQ(HotspotComboItems(*form.CbAnchorID), QStringList{"hier"});
    LeaveTopic(form, "install");
    // The hook captures raised by reference, so it is cleared before that local goes away.
    QZHandleExceptionHook = nullptr;
    EXPECT_EQ(raised, QStringList{"topic install couldn't be loaded"});
    // The failed read leaves the previous anchor list in place.
    EXPECT_EQ(HotspotComboItems(*form.CbAnchorID), QStringList{"hier"});
}
