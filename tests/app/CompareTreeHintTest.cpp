/*
 * Checks how the compare tree's item delegate shows hints: a tooltip help event on a row opens the
 * delegate's own topic hint window rather than a plain tooltip. The first test opens a demo
 * session with two sides and turns hints on. It sends one help event straight to the delegate and
 * then a Leave on the viewport, which must hide the window again. The second test runs a topics
 * row and a table-of-contents row through the same path and fires the preview step by hand. The
 * preview must open on the store of the side that the hovered column belongs to.
 */
#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "app/CompareTreeDelegate.h"
#include "app/uSession.h"
#include "editor/topic/QZItemHint.h"
#include "editor/topic/uTopicHintWindow.h"
#include "editor/topic/uTopicPreview.h"
#include "session/CompareTreeModel.h"
#include "shell/QZUserRegSettings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTreeView>

TEST_F(MainWindowFixture, TheCompareTreeShowsItsHintsInTheTopicHintWindow)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // Expanding the whole topic tree gives nested rows a real place in the view, so the visualRect
    // taken below is not empty.
    session->SetExpanded(session->Model().rootTopics, true, true);
    auto* model = &session->Model().TreeModel();
    // Hints are switched on before the tooltip text is read, and the test needs that text to be
    // non-empty.
    model->ShowHints = true;
    auto* delegate = static_cast<TCompareTreeDelegate*>(CompareTree(*session).itemDelegate());
    const QModelIndex intro = model->IndexOf(
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("intro"), -1), 0);
    ASSERT_TRUE(intro.isValid());
    const QString hint = intro.data(Qt::ToolTipRole).toString();
    ASSERT_FALSE(hint.isEmpty());

    QTreeView& tree = CompareTree(*session);
    const QPoint place = tree.visualRect(intro).center();
    QHelpEvent help(QEvent::ToolTip, place, tree.viewport()->mapToGlobal(place));
    // The event goes to the delegate directly with a default style option, so the result and the
    // window state do not depend on the tooltip timing of the event loop.
    EXPECT_TRUE(delegate->helpEvent(&help, &tree, QStyleOptionViewItem(), intro));
    EXPECT_TRUE(delegate->HintWindow().isVisible());
    // The window shows only the text part that SplitPreviewBlock takes from the tooltip, not the
    // raw tooltip string.
    EXPECT_EQ(delegate->HintWindow().HintText(), SplitPreviewBlock(hint).Text);

    QEvent leave(QEvent::Leave);
    // A Leave on the viewport is what hides the window; sending it through QApplication runs the
    // same handlers a real pointer leaving would.
    QApplication::sendEvent(tree.viewport(), &leave);
    EXPECT_FALSE(delegate->HintWindow().isVisible());
}

TEST_F(MainWindowFixture, TopicAndTocHintsPreviewTheirTopicFromTheSidesStore)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    session->SetExpanded(model.rootTopics, true, true);
    session->SetExpanded(model.rootTOC, true, true);
    auto* treeModel = &session->Model().TreeModel();
    treeModel->ShowHints = true;
    auto* delegate = static_cast<TCompareTreeDelegate*>(CompareTree(*session).itemDelegate());
    TTopicHintWindow& hintWindow = delegate->HintWindow();
    QTreeView& tree = CompareTree(*session);

    // Each case names a tree root, a node ID, a column and the topic the hint must point at;
    // column divided by 6 gives the side, so 6 is side 1 and 0 is side 0.
    const struct
    {
        TCompareNode* root;
        const char* id;
        int column;
        const char* topic;
    } cases[] = {
        {model.rootTopics, "intro", 6, "intro"},
        {model.rootTOC, "1005", 0, "settings"},
    };
    for (const auto& entry : cases) {
        const QModelIndex index =
            treeModel->IndexOf(model.GetNodeID(entry.root, QLatin1String(entry.id), -1), entry.column);
        ASSERT_TRUE(index.isValid()) << entry.id;
        const QPoint place = tree.visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, place, tree.viewport()->mapToGlobal(place));
        EXPECT_TRUE(delegate->helpEvent(&help, &tree, QStyleOptionViewItem(), index));
        EXPECT_EQ(hintWindow.TopicID(), QLatin1String(entry.topic));
        // Whatever separates the preview block in the tooltip must not reach the text the window
        // shows.
        EXPECT_FALSE(hintWindow.HintText().contains(u'\f'));
        // Calling the timer's handler directly runs the preview step at once instead of waiting
        // for the timer.
        hintWindow.PreviewTimerTimer();
        EXPECT_TRUE(hintWindow.Preview().isVisible()) << entry.id;
        // For the intro case the column is 6, so the preview must use the store of side 1 (6 / 6);
        // the TOC case uses column 0 and side 0.
        EXPECT_EQ(hintWindow.Preview().DAL(), session->GetDAL(entry.column / 6)) << entry.id;
        // Hiding after each case lets the next case start with a closed window and a fresh
        // preview.
        hintWindow.HideHint();
    }

    // With the topic preview turned off in the user settings, the tooltip itself no longer carries
    // the separator.
    UserSettings->EditorShowTopicPreview = false;
    const QModelIndex intro =
        treeModel->IndexOf(model.GetNodeID(model.rootTopics, QStringLiteral("intro"), -1), 6);
    EXPECT_FALSE(intro.data(Qt::ToolTipRole).toString().contains(u'\f'));
}
