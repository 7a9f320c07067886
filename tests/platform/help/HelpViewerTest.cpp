/*
 * Tests the help viewer. ChmFile opens a sample CHM, gives its default topic and reads pages with
 * or without a leading slash. HelpViewer shows a page, follows clicked links and names a file it
 * cannot open. htmlHelp() turns HelpCall commands into a shown viewer: DisplayTopic opens a page
 * from "file::/page", and HelpContext shows a page in the same window. CloseAll returns false and
 * removes the window once deferred deletes run.
 */
#include "platform/help/HelpViewer.h"
#include "platform/help/HtmlHelp.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace platform::help;

namespace {

const QString kSample = QStringLiteral(LINGROVE_TEST_DATA "/app/help/sample.chm");

// Builds a HelpCall with only the command and file set, so each test fills in just the fields it
// needs.
HelpCall callOf(HelpCommand command, const QString& file = QString())
{
    HelpCall call;
    call.command = command;
    call.file = file;
    return call;
}

// Finds the visible top-level HelpViewer that htmlHelp() opened, or null if none is shown.
HelpViewer* shownViewer()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<HelpViewer*>(widget); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

} // namespace

TEST(ChmFile, ListsAndReadsThePagesOfAHelpFile)
{
    ChmFile file;
    ASSERT_TRUE(file.open(kSample));
    EXPECT_EQ(file.defaultTopic(), QStringLiteral("/index.htm"));
    EXPECT_TRUE(file.pages().contains(QStringLiteral("/intro.htm")));
    // A page name without its leading slash is still found.
    ASSERT_TRUE(file.read(QStringLiteral("intro.htm")).has_value());
    EXPECT_TRUE(file.read(QStringLiteral("/intro.htm"))->contains("Keeping translated help projects"));
    EXPECT_FALSE(file.read(QStringLiteral("/missing.htm")).has_value());
    // A plain HTML file is not a CHM, so open() fails.
    EXPECT_FALSE(ChmFile().open(QStringLiteral(LINGROVE_TEST_DATA "/app/help/source/index.htm")));
}

TEST(HelpViewer, ShowsTheContentsPageATopicAndFollowsLinks)
{
    HelpViewer viewer;
    // An empty topic shows the file's default topic, /index.htm.
    ASSERT_TRUE(viewer.showPage(kSample, QString()));
    EXPECT_EQ(viewer.currentPage(), QStringLiteral("/index.htm"));
    EXPECT_TRUE(viewer.browser()->toPlainText().contains(QStringLiteral("Contents of the sample help file")));

    // Emitting the signal directly mimics a click. The relative link resolves to /intro.htm inside
    // the same archive.
    Q_EMIT viewer.browser()->anchorClicked(QUrl(QStringLiteral("intro.htm")));
    EXPECT_EQ(viewer.currentPage(), QStringLiteral("/intro.htm"));
    EXPECT_TRUE(viewer.browser()->toPlainText().contains(QStringLiteral("Keeping translated help projects")));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("sample.chm"));
}

TEST(HelpViewer, AFileThatCannotBeOpenedIsNamed)
{
    HelpViewer viewer;
    // On failure the browser shows text that contains the path it could not open.
    EXPECT_FALSE(viewer.showPage(QStringLiteral("/nowhere/lingrove.chm"), QString()));
    EXPECT_TRUE(viewer.browser()->toPlainText().contains(QStringLiteral("/nowhere/lingrove.chm")));
}

TEST(HtmlHelp, TopicCallsOpenTheirPageAndCloseAllClosesTheWindow)
{
    // The file and page are joined with "::" in one string, the form DisplayTopic takes.
    EXPECT_TRUE(htmlHelp(callOf(HelpCommand::DisplayTopic, kSample + QStringLiteral("::/intro.htm"))));
    QPointer<HelpViewer> viewer = shownViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentPage(), QStringLiteral("/intro.htm"));

    HelpCall context = callOf(HelpCommand::HelpContext, kSample);
    context.context = 40200;
    // The same viewer is reused, since the QPointer still points to it while it now shows
    // /index.htm.
    EXPECT_TRUE(htmlHelp(context));
    EXPECT_EQ(viewer->currentPage(), QStringLiteral("/index.htm"));

    EXPECT_FALSE(htmlHelp(callOf(HelpCommand::CloseAll)));
    // Sending the deferred deletes destroys the closed window, and the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
}
