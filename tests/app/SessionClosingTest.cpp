#include "MainWindowFixture.h"

#include "app/SessionTreeItem.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/HtmlPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>

namespace {

// The answers of the question before unsaved changes are lost.
enum
{
    kSave = 1,
    kDiscard = 2,
    kCancel = 3
};

} // namespace

TEST_F(MainWindowFixture, CancellingTheCloseQuestionKeepsWindowSessionAndEntry)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    TSessionTreeItem* entry = Entry(QStringLiteral("project.qzxp"));
    ASSERT_EQ(entry->Session, session);
    session->GetDAL(1)->ProjectModify(true);
    window.UpdateMainControls();
    EXPECT_TRUE(window.actSave->isEnabled());

    QuestionAnswer = kCancel;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(QuestionsAsked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.SessionCount(), 1);
    EXPECT_EQ(entry->Session, session);

    session->EditorCommand(QStringLiteral("TOPICS:42"));
    QuestionAnswer = kDiscard;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.SessionCount(), 0);
    EXPECT_EQ(entry->Session, nullptr);
    EXPECT_EQ(entry->Node.LastIndex, QStringLiteral("TOPICS:42"));
}

TEST_F(MainWindowFixture, SaveSessionSavesTheChangedSides)
{
    TFrmMain& window = OpenWindow();
    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    session->GetDAL(0)->ProjectModify(true);
    session->GetDAL(1)->ProjectModify(true);
    window.UpdateMainControls();

    window.actSave->trigger();

    EXPECT_FALSE(session->Modified());
    EXPECT_FALSE(window.actSave->isEnabled());
    EXPECT_EQ(QuestionsAsked, 0);
}

TEST_F(MainWindowFixture, TheReportStandsRightOfThePluginAndItsLinksGoToTheSession)
{
    TFrmMain& window = OpenWindow();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1200, 700);
    window.show();
    window.FDeeplPluginVisible = true;
    window.UpdateMainControls();
    EXPECT_FALSE(window.pnlPlugin->isVisible());

    TFrmSession* session = OpenTwoProjectSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(window.pnlPlugin->isVisible());
    EXPECT_TRUE(window.actTogglePlugin->isChecked());
    window.Report(session, QStringLiteral("<a href=\"TOPICS:7\">Intro</a>"), true);
    window.ShowReport(true);
    QCoreApplication::processEvents();

    EXPECT_GT(window.pnlReport->x(), window.pnlPlugin->x() + window.pnlPlugin->width() - 1);
    EXPECT_EQ(window.pnlReport->x() + window.pnlReport->width(), window.splitMain->width());
    Q_EMIT window.htReport->LinkClicked(QStringLiteral("TOPICS:7"));
    EXPECT_EQ(session->LastIndex(), QStringLiteral("TOPICS:7"));

    ASSERT_TRUE(window.CloseSession(0));
    EXPECT_FALSE(window.pnlReport->isVisible());
    EXPECT_EQ(window.ReportOwner(), nullptr);
    EXPECT_FALSE(window.pnlPlugin->isVisible());
    EXPECT_EQ(window.pgMain->currentWidget(), window.TabStart);
}
