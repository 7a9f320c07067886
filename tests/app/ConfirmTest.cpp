/*
 * Tests the confirmation dialog shown before entries are copied or deleted between the panes of a
 * compare session. Select clicks a node's row on one side, and WatchConfirm queues a zero-delay
 * check that runs inside the modal dialog's own event loop. That check records what the dialog
 * shows, ticks the protected-target box and cancels, so the data stays unchanged for the next
 * step. A test whose command may show no dialog must process events afterwards so the queued check
 * runs there and then. Further tests cover deleting on the older master, deleting a style, and the
 * window's Delete and Select All actions.
 */
#include "CompareTreeView.h"
#include "MainWindowFixture.h"

#include "app/uConfirm.h"
#include "editor/topic/uTopicEditor.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "session/CompareTreeModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Filled in by WatchConfirm; a record left at its defaults means no modal confirmation dialog was
// found.
struct ConfirmSeen
{
    bool Shown = false;
    QString Text;
    bool NewerShown = false;
    bool ProtectedShown = false;
    // Whether OK was enabled when the dialog opened, and again after the protected box was ticked.
    bool OKBefore = false;
    bool OKAfterBox = false;
};

// Selects the node in the side's first column, as a click does.
void Select(TFrmSession& ASession, const TCompareNode* ANode, int ASide)
{
    auto* model = &ASession.Model().TreeModel();
    // Side 0 starts at column 0 and side 1 at column 6, so a side's first column is its number
    // times 6.
    const QModelIndex index = model->IndexOf(ANode, ASide * 6);
    // Scrolling first makes sure the row's rectangle is on screen when the click lands.
    CompareTree(ASession).scrollTo(index);
    QTest::mouseClick(CompareTree(ASession).viewport(), Qt::LeftButton, {},
                      CompareTree(ASession).visualRect(index).center());
}

// Looks at the dialog the next command shows, ticks the protected box and cancels.
void WatchConfirm(ConfirmSeen& ASeen)
{
    // The dialog runs modally inside the key click, so a zero-delay timer set up beforehand fires
    // while the dialog is open.
    QTimer::singleShot(0, [&ASeen] {
        auto* dialog = dynamic_cast<TFrmConfirm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ASeen.Shown = true;
        ASeen.Text = dialog->lbInfo->text();
        // Visibility is taken relative to the dialog, so the answer does not depend on whether the
        // dialog itself is on screen yet.
        ASeen.NewerShown = dialog->pnlWarnNewer->isVisibleTo(dialog);
        ASeen.ProtectedShown = dialog->pnlWarnProtected->isVisibleTo(dialog);
        ASeen.OKBefore = dialog->BtnOK->isEnabled();
        dialog->cbOverwriteProtected->click();
        ASeen.OKAfterBox = dialog->BtnOK->isEnabled();
        // Cancelling leaves the data unchanged, so later steps see the same tree.
        dialog->reject();
    });
}

} // namespace

TEST_F(MainWindowFixture, TheConfirmationCountsDescendantsAndGuardsProtectedTargets)
{
    // Clicks reach the rows where a shown window lays them out.
    OpenWindow().show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    session->SetExpanded(model.rootTOC, true, true);

    ConfirmSeen chapter;
    Select(*session, model.GetNodeID(model.rootTOC, QStringLiteral("1002"), -1), 0);
    WatchConfirm(chapter);
    // Control+Shift+Right asks to copy the selection to the right pane; chapter 1002 together with
    // its descendants makes 3 entries.
    QTest::keyClick(&CompareTree(*session), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(chapter.Text, QStringLiteral("Copy 3 selected entries to the right pane?"));
    EXPECT_FALSE(chapter.ProtectedShown);
    EXPECT_TRUE(chapter.OKBefore);

    ConfirmSeen welcome;
    Select(*session, model.GetNodeID(model.rootTOC, QStringLiteral("1001"), -1), 0);
    WatchConfirm(welcome);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    // Entry 1001 has a protected target, so OK stays disabled until the overwrite box is ticked.
    EXPECT_TRUE(welcome.ProtectedShown);
    EXPECT_FALSE(welcome.OKBefore);
    EXPECT_TRUE(welcome.OKAfterBox);

    // Nothing of the selection exists on the translation: no question at all.
    ConfirmSeen missing;
    // A node on side 1 that is absent there, so delete has nothing to ask about.
    Select(*session, model.GetNodeID(model.rootTopics, QStringLiteral("whatsnew"), -1), 1);
    WatchConfirm(missing);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Delete);
    // The watch must not outlive its record and fire into a later test's dialog.
    QApplication::processEvents();
    EXPECT_FALSE(missing.Shown);
}

TEST_F(MainWindowFixture, DeletingOnTheOlderMasterDoesNothing)
{
    OpenWindow();
    // Side 0 is the older master here, and the Delete key must neither ask nor remove anything
    // from it.
    TFrmSession* session = OpenDemoSession({"manual_en_v1", "manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    TCompareNode* install = model.GetNodeID(model.rootTopics, QStringLiteral("install"), -1);
    Select(*session, install, 0);
    ConfirmSeen seen;
    WatchConfirm(seen);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_FALSE(seen.Shown);
    // The node is still present on side 0 after the key press.
    EXPECT_TRUE(install->Data.Present(0));
}

TEST_F(MainWindowFixture, DeletingAStyleLetsTheTopicEditorTakeUpTheSidesStyles)
{
    // Clicks reach the rows where a shown window lays them out.
    OpenWindow().show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    TSessionModel& model = session->Model();
    const auto* editor = session->findChild<TFrmTopicEditor*>();
    ASSERT_NE(editor, nullptr);
    session->SetExpanded(model.rootConfig, true, true);
    TCompareNode* code = model.GetNodeID(model.rootConfig, QStringLiteral("Code"), 1);
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->Data.NodeType, ntStyleItem);
    // Before the delete, side 1's editor lists the style.
    ASSERT_GE(editor->EditorFromSide(1)->Styles.IndexOf(QStringLiteral("Code")), 0);
    Select(*session, code, 1);
    // This queued step accepts the confirmation instead of cancelling it, so the delete goes
    // ahead.
    QTimer::singleShot(0, [] {
        if (auto* dialog = dynamic_cast<TFrmConfirm*>(QApplication::activeModalWidget()))
            dialog->accept();
    });

    QTest::keyClick(&CompareTree(*session), Qt::Key_Delete);

    // Only side 1's editor loses the style; side 0 keeps its own.
    EXPECT_LT(editor->EditorFromSide(1)->Styles.IndexOf(QStringLiteral("Code")), 0);
    EXPECT_GE(editor->EditorFromSide(0)->Styles.IndexOf(QStringLiteral("Code")), 0);
}

TEST_F(MainWindowFixture, TheWindowsDeleteAndSelectAllActionsServeTheSessionOnly)
{
    TFrmMain& window = OpenWindow();
    EXPECT_EQ(Action("actSessionDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(Action("actSessionSelectAll")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Without a session, both actions are disabled even though their shortcuts are set.
    EXPECT_FALSE(Action("actSessionDelete")->isEnabled());
    EXPECT_FALSE(Action("actSessionSelectAll")->isEnabled());
    window.show();
    // The shortcuts reach the actions only while the main window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    // The opening's progress window hands the activation back through the event loop.
    QApplication::processEvents();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TSessionModel& model = session->Model();
    Select(*session, model.GetNodeID(model.rootTopics, QStringLiteral("glossar"), -1), 1);
    CompareTree(*session).setFocus();

    QTest::keyClick(&CompareTree(*session), Qt::Key_A, Qt::ControlModifier);
    // Control+A on the tree triggers the session's select all, which the fixture records as a
    // message.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("select all")});
    ConfirmSeen seen;
    WatchConfirm(seen);
    QTest::keyClick(&CompareTree(*session), Qt::Key_Delete);
    // The delete confirmation counts the one row selected by the click on side 1.
    EXPECT_EQ(seen.Text, QStringLiteral("Delete 1 selected entries from the right pane?"));
}
