/*
 * Tests closing the window and its sessions: the unsaved-changes question with its cancel, discard
 * and save answers, and keeping what was typed in the shown topic. It also covers saving both
 * changed sides through actSave, and how the report and plugin panels are placed, followed and
 * removed as a session opens and closes. Answers to questions come from the fixture's
 * QuestionAnswer, which each test sets before closing.
 */
#include "MainWindowFixture.h"

#include "core/QZStrUtils.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionsList.h"
#include "shell/HtmlPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

TEST_F(MainWindowFixture, CancellingTheCloseQuestionKeepsWindowSessionAndEntry)
{
    TFrmMain& window = OpenWindow();
    // The window is shown so that close() acts on a visible window and isVisible tells something
    // afterwards.
    window.show();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    // Both project copies are named project.qzxp, and the session's list entry carries that
    // caption.
    TSessionsListEntry* entry = Entry(QStringLiteral("project.qzxp"));
    ASSERT_EQ(entry->Session, session);
    session->GetDAL(1)->ProjectModify(true);
    // The store was changed directly, so UpdateMainControls is called by hand to bring the actions
    // up to date.
    window.UpdateMainControls();
    EXPECT_TRUE(Action("actSave")->isEnabled());

    // Cancel makes close() return false after one question and leaves the session attached to its
    // list entry.
    QuestionAnswer = kCancel;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(entry->Session, session);

    // Moving to a topic first shows that the discard path stores the last shown index in the
    // entry's node.
    session->EditorCommand(QStringLiteral("TOPICS:setup"));
    QuestionAnswer = kDiscard;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.SessionCount(), 0);
    EXPECT_EQ(entry->Session, nullptr);
    EXPECT_EQ(entry->Node.LastIndex, QStringLiteral("TOPICS:setup"));
}

// Yes to the close question keeps what was typed in the shown topic, not only what the
// store already holds.
TEST_F(MainWindowFixture, SavingOnCloseKeepsTheEditsOfTheShownTopic)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    session->EditorCommand(QStringLiteral("TOPICS:intro"));
    // Side 1 is the translation, and the new title is typed into its editor.
    session->SetCurrentSide(1);
    auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->EditorFromSide(1)->edTopicTitle->setText(QStringLiteral("Typed before closing"));
    // Typing alone marks the session modified, so closing will ask the question.
    ASSERT_TRUE(session->Modified());

    QuestionAnswer = kSave;
    EXPECT_TRUE(window.close());

    // The typed title has to reach the topic's file on disk, which shows the editor's contents
    // were saved and not only the store's.
    QFile topic(ExtractFilePathEx(Demo.ProjectFile(QStringLiteral("manual_de"))) +
                QStringLiteral("topics/intro.xml"));
    ASSERT_TRUE(topic.open(QIODevice::ReadOnly));
    EXPECT_TRUE(topic.readAll().contains("Typed before closing"));
}

TEST_F(MainWindowFixture, SaveSessionSavesTheChangedSides)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    session->GetDAL(0)->ProjectModify(true);
    session->GetDAL(1)->ProjectModify(true);
    window.UpdateMainControls();

    // Both sides were marked changed; a single save clears both, disables actSave and asks no
    // question.
    Action("actSave")->trigger();

    EXPECT_FALSE(session->Modified());
    EXPECT_FALSE(Action("actSave")->isEnabled());
    EXPECT_EQ(QuestionsAsked, 0);
}

TEST_F(MainWindowFixture, TheReportStandsRightOfThePluginAndItsLinksGoToTheSession)
{
    TFrmMain& window = OpenWindow();
    // A normal window of fixed size gives the panels a known layout; the plugin panel that was set
    // visible stays hidden until a session exists.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1200, 700);
    window.show();
    window.SetDeeplPluginVisible(true);
    window.UpdateMainControls();
    EXPECT_FALSE(window.PanelShown(TFrmMain::mpPlugin));

    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(window.PanelShown(TFrmMain::mpPlugin));
    EXPECT_TRUE(Action("actTogglePlugin")->isChecked());
    window.Report(session, QStringLiteral("<a href=\"TOPICS:intro\">Intro</a>"), true);
    window.ShowReport(true);
    QCoreApplication::processEvents();

    const QRect plugin = window.PanelGeometry(TFrmMain::mpPlugin);
    const QRect report = window.PanelGeometry(TFrmMain::mpReport);
    // The report starts to the right of the plugin's last pixel column and reaches the right edge
    // of the central widget.
    EXPECT_GT(report.x(), plugin.x() + plugin.width() - 1);
    EXPECT_EQ(report.x() + report.width(), window.centralWidget()->width());
    // Emitting the panel's signal directly acts like a click on the report's link.
    Q_EMIT Control<HtmlPanel>("htReport")->LinkClicked(QStringLiteral("TOPICS:intro"));
    EXPECT_EQ(session->LastIndex(), QStringLiteral("TOPICS:intro"));

    // Closing the only session hides the report, clears its owner, hides the plugin again and
    // brings back the start page.
    ASSERT_TRUE(window.CloseSession(0));
    EXPECT_FALSE(window.PanelShown(TFrmMain::mpReport));
    EXPECT_EQ(window.ReportOwner(), nullptr);
    EXPECT_FALSE(window.PanelShown(TFrmMain::mpPlugin));
    EXPECT_TRUE(window.StartPageShown());
}
