#include "MainWindowFixture.h"

#include "app/CompareTreeDelegate.h"
#include "app/CompareTreeModel.h"
#include "app/uSession.h"
#include "editor/topic/uTopicHintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTreeView>

TEST_F(MainWindowFixture, TheCompareTreeShowsItsHintsInTheTopicHintWindow)
{
    TFrmMain& window = OpenWindow();
    window.show();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    session->SetExpanded(session->Model().rootTopics, true, true);
    auto* model = static_cast<TCompareTreeModel*>(session->treeCompare->model());
    model->ShowHints = true;
    auto* delegate = static_cast<TCompareTreeDelegate*>(session->treeCompare->itemDelegate());
    const QModelIndex intro = model->IndexOf(
        session->Model().GetNodeID(session->Model().rootTopics, QStringLiteral("intro"), -1), 0);
    ASSERT_TRUE(intro.isValid());
    const QString hint = intro.data(Qt::ToolTipRole).toString();
    ASSERT_FALSE(hint.isEmpty());

    QTreeView& tree = *session->treeCompare;
    const QPoint place = tree.visualRect(intro).center();
    QHelpEvent help(QEvent::ToolTip, place, tree.viewport()->mapToGlobal(place));
    EXPECT_TRUE(delegate->helpEvent(&help, &tree, QStyleOptionViewItem(), intro));
    EXPECT_TRUE(delegate->HintWindow().isVisible());
    EXPECT_EQ(delegate->HintWindow().HintText(), hint);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree.viewport(), &leave);
    EXPECT_FALSE(delegate->HintWindow().isVisible());
}
