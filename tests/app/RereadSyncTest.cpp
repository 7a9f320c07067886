/*
 * Drives the conflict dialog that a refresh shows when the table of contents was moved locally
 * while another user saved a different version. A zero-delay timer reads both trees from inside
 * the modal dialog and then confirms it, storing what it saw in a DialogSeen. The test then checks
 * the merged result in the project, in the session model and in the session's updating state. The
 * Chapter and Below helpers find chapters under the first top-level row of a tree and list their
 * children.
 */
#include "MainWindowFixture.h"

#include "app/uRereadSync.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "tests/support/TocConflictScenario.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

QModelIndex Chapter(const QTreeView* ATree, const QString& ACaption)
{
    const QAbstractItemModel* model = ATree->model();
    // Chapters are searched among the children of the model's first top-level row; a caption that
    // is not found gives an invalid index.
    const QModelIndex root = model->index(0, 0, QModelIndex());
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() == ACaption)
            return model->index(row, 0, root);
    }
    return QModelIndex();
}

// The captions below a chapter, "" for a placeholder.
QStringList Below(const QTreeView* ATree, const QString& ACaption)
{
    const QModelIndex chapter = Chapter(ATree, ACaption);
    QStringList captions;
    for (int row = 0; row < ATree->model()->rowCount(chapter); ++row)
        captions << ATree->model()->index(row, 0, chapter).data().toString();
    return captions;
}

// Filled inside the timer handler while the modal dialog is open, because the dialog is gone once
// ClickButton returns; the test checks these values afterwards.
struct DialogSeen
{
    bool Shown = false;
    bool SessionUpdating = false;
    QString Header;
    QList<QStringList> Local;
    QList<QStringList> Main;
    bool ExpandShared = false;
    bool WidthShared = false;
};

} // namespace

TEST_F(MainWindowFixture, ARefreshOverALocalMoveResolvesTheConflictInTheDialog)
{
    OpenWindow();
    TFrmSession* session = OpenDemoSession({"manual_en", "manual_de"});
    ASSERT_NE(session, nullptr);
    toc_conflict::MoveLocally(*session->GetDAL(1));
    // A title from the project file is text, never markup of the header.
    session->GetDAL(1)->Project().TableOfContents()->SetTitle(QStringLiteral("<i>Handbuch</i> & mehr"));
    // Writing the other user's version into the German project file gives a refresh of side 1
    // something that conflicts with the local move.
    ASSERT_TRUE(toc_conflict::SaveOtherUsersVersion(Demo.ProjectFile(QStringLiteral("manual_de"))));
    DialogSeen seen;
    // A zero-delay timer fires inside the dialog's modal loop; if no such dialog is active, Shown
    // stays false and the assertion below fails.
    QTimer::singleShot(0, [&seen, session] {
        auto* dialog = dynamic_cast<TFrmRereadSync*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.Shown = true;
        // Read while the dialog is open, because the session has to be in its updating state
        // during the merge.
        seen.SessionUpdating = session->IsUpdating();
        seen.Header = dialog->HTMLabel1->text();
        for (const char* chapter : {"Erste Schritte", "Fehlerbehebung"}) {
            seen.Local << Below(dialog->Tree1, QString::fromUtf8(chapter));
            seen.Main << Below(dialog->Tree2, QString::fromUtf8(chapter));
        }
        // Collapsing a chapter in the local tree and resizing a column in the main tree checks
        // that the two trees share expansion and column width.
        dialog->Tree1->collapse(Chapter(dialog->Tree1, QStringLiteral("Erste Schritte")));
        seen.ExpandShared =
            !dialog->Tree2->isExpanded(Chapter(dialog->Tree2, QStringLiteral("Erste Schritte")));
        dialog->Tree2->header()->resizeSection(1, 77);
        seen.WidthShared = dialog->Tree1->header()->sectionSize(1) == 77;
        // Copying everything and confirming puts the moved topic under its parent from the main
        // version, as checked below.
        dialog->btnCopyAll->click();
        dialog->BtnOK->click();
    });

    session->ClickButton(TFrmSession::tbRefreshRight);

    ASSERT_TRUE(seen.Shown);
    EXPECT_TRUE(seen.SessionUpdating);
    // The title's markup characters come out escaped in the header, so the title shows as plain
    // text.
    EXPECT_TRUE(seen.Header.contains(
        QStringLiteral("Resolve Version Conflicts in \"&lt;i&gt;Handbuch&lt;/i&gt; &amp; mehr\"")))
        << seen.Header.toStdString();
    // Under each chapter, the moved topic appears in one tree, and the other tree shows an empty
    // placeholder row in its place.
    const QList<QStringList> local = {{"Installation", "Schnellstart", "Einstellungen"}, {""}};
    const QList<QStringList> main = {{"Installation", "Schnellstart", ""}, {"Einstellungen"}};
    EXPECT_EQ(seen.Local, local);
    EXPECT_EQ(seen.Main, main);
    EXPECT_TRUE(seen.ExpandShared);
    EXPECT_TRUE(seen.WidthShared);
    const TQZTopicRef* moved =
        session->GetDAL(1)->Project().TableOfContents()->FindID(toc_conflict::kMovedID);
    EXPECT_EQ(moved->OwnedBy()->ID(), toc_conflict::kMainParentID);
    // The session model follows the project as well: node 1005 on side 1 now sits under 1006.
    const TCompareNode* node =
        session->Model().GetNodeID(session->Model().rootTOC, QStringLiteral("1005"), 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Parent()->Data.ID, QStringLiteral("1006"));
    // The updating state ends once the refresh is finished.
    EXPECT_FALSE(session->IsUpdating());
}
