/*
 * Tests for the update form, which lists working-copy files with their Subversion status, using a
 * fixture that pairs the form with a fake working copy rooted in a temporary folder. AddRow
 * records the file's kind in the fake before the form adds the row, so the form reads the kind
 * back from the fake. AddConflict also writes the conflicted file and its .mine, .r2 and .r1 side
 * files. The tests check row text, colours and roles, the selection and row menus, error text and
 * conflict resolution, and read the fake's Calls list to see which operations the form requested.
 */
#include "vcs/ui/SvnFileUpdateForm.h"
#include "tests/support/FileTree.h"
#include "tests/vcs/ui/SvnFormsFixture.h"
#include "vcs/ui/DiffPane.h"
#include "vcs/ui/FrmDiffingEditor.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class SvnFileUpdateForm : public testing::Test
{
protected:
    // Binds the form to the fake and the root folder before any row is added; captions are then
    // shown relative to dir.path().
    void SetUp() override { form.SetWorkingCopy(&copy, dir.path()); }

    QString Write(const QString& AName, const QByteArray& AData)
    {
        return WriteFileBytes(dir.filePath(AName), AData);
    }
    static QByteArray Read(const QString& APath) { return ReadFileBytes(APath); }
    // A row for the file, known to the working copy with the kind unless it is 0.
    QTreeWidgetItem* AddRow(const QString& AName, int AKind)
    {
        // Kind 0 leaves the file unknown to the fake, and the form then shows it as Unversioned.
        if (AKind != 0)
            copy.Kinds[AName] = AKind;
        form.AddFile(dir.filePath(AName));
        // Returns the last row, relying on AddFile appending rows in call order.
        return form.lvStatus->topLevelItem(form.lvStatus->topLevelItemCount() - 1);
    }
    // A conflicted file with its three side files.
    QTreeWidgetItem* AddConflict(const QString& AName)
    {
        // The working file holds conflict markers. The side files share a first line and differ in
        // the second, so a test can tell which side was copied in.
        Write(AName, "<<<<<<< .mine\nmine\n=======\ntheirs\n>>>>>>> .r2\n");
        // Side files are listed as mine, .r2, then .r1. Use mine, Use theirs and Revert copy these
        // in, in that order.
        copy.Conflicts[AName] = {Write(AName + ".mine", "first\nmine\n"),
                                 Write(AName + ".r2", "first\ntheirs\n"),
                                 Write(AName + ".r1", "first\nbase\n")};
        return AddRow(AName, svnWcStatusConflicted);
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < form.lvStatus->topLevelItemCount(); ++i)
            captions << form.lvStatus->topLevelItem(i)->text(0);
        return captions;
    }

    // Declared first so the folder exists when copy is built from its path, and it is destroyed
    // after form and copy.
    QTemporaryDir dir;
    FakeSvnWorkingCopy copy{dir.path()};
    TSvnFileUpdateForm form;
};

} // namespace

TEST_F(SvnFileUpdateForm, RowsShowTheRelativePathStatusAndColourOfTheirKind)
{
    struct Case
    {
        QString name;
        int kind;
        QString status;
        QColor color;
    };
    // Each case gives a kind with the expected status text and column 1 foreground. Kind 0 gives
    // an unversioned row in black, and Missing sets no foreground at all.
    const Case cases[] = {
        {QStringLiteral("new.xml"), 0, QStringLiteral("Unversioned"), QColor(0, 0, 0)},
        {QStringLiteral("Topics/added.xml"), svnWcStatusAdded, QStringLiteral("Added"), QColor(0, 0, 0x80)},
        {QStringLiteral("deleted.xml"), svnWcStatusDeleted, QStringLiteral("Deleted"), QColor(0x80, 0, 0)},
        {QStringLiteral("changed.xml"), svnWcStatusModified, QStringLiteral("Modified"),
         QColor(0x80, 0, 0x80)},
        {QStringLiteral("both.xml"), svnWcStatusConflicted, QStringLiteral("Conflicted"), QColor(0xFF, 0, 0)},
        {QStringLiteral("gone.xml"), svnWcStatusMissing, QStringLiteral("Missing"), QColor()},
    };
    for (const Case& c : cases) {
        const QTreeWidgetItem* row = AddRow(c.name, c.kind);
        EXPECT_EQ(row->text(0), c.name);
        EXPECT_EQ(row->text(1), c.status);
        EXPECT_EQ(row->data(0, TSvnFileUpdateForm::FullPathRole).toString(), dir.filePath(c.name));
        // A row unknown to the fake stores 2 in StatusKindRole.
        EXPECT_EQ(row->data(0, TSvnFileUpdateForm::StatusKindRole).toInt(), c.kind ? c.kind : 2);
        EXPECT_EQ(row->checkState(0), Qt::Checked);
        const QVariant foreground = row->data(1, Qt::ForegroundRole);
        if (c.color.isValid())
            EXPECT_EQ(foreground.value<QBrush>().color(), c.color) << c.name.toStdString();
        else
            EXPECT_FALSE(foreground.isValid()) << c.name.toStdString();
        EXPECT_FALSE(row->icon(0).isNull());
    }

    // Unchecking the kinds in ranges 1 to 2 and 6 leaves four of the six rows checked. In row
    // order the added file comes first and the missing file last.
    form.UnselectWithStatusKinds(TSvnStatusKinds::Range(1, 2) | TSvnStatusKinds::Range(6, 6));
    const QList<QPair<QString, int>> selected = form.GetSelectedFileList();
    ASSERT_EQ(selected.size(), 4);
    EXPECT_EQ(selected[0],
              qMakePair(dir.filePath(QStringLiteral("Topics/added.xml")), int(svnWcStatusAdded)));
    EXPECT_EQ(selected[3], qMakePair(dir.filePath(QStringLiteral("gone.xml")), int(svnWcStatusMissing)));
}

TEST_F(SvnFileUpdateForm, AConflictedRowBlocksBothButtonsAndClosingUntilMyVersionIsUsed)
{
    AddRow(QStringLiteral("a.xml"), svnWcStatusModified);
    QTreeWidgetItem* conflicted = AddConflict(QStringLiteral("b.xml"));
    form.EvalButtonState();
    form.show();
    EXPECT_FALSE(form.btnOK->isEnabled());
    EXPECT_FALSE(form.btnCancel->isEnabled());
    EXPECT_TRUE(form.pnlCorruptedWarning->isVisible());
    // While a conflict is unresolved, both Escape and close() are refused; close() returning false
    // shows that the close event was ignored.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());

    // Unchecked first, so the test can see resolving check the row again.
    conflicted->setCheckState(0, Qt::Unchecked);
    form.lvStatus->setCurrentItem(conflicted);
    ASSERT_TRUE(form.acResolveUseMine->isEnabled());
    // Use mine copies the .mine file over the working file and reports the merged choice to the
    // working copy. The row then reads Modified, the warning panel hides and both buttons are
    // enabled again.
    form.btnResolveUseMine->click();
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("b.xml"))), QByteArray("first\nmine\n"));
    EXPECT_EQ(copy.Calls,
              QStringList{QStringLiteral("resolve b.xml %1").arg(int(SvnWcConflictChooseMerged))});
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_TRUE(form.btnCancel->isEnabled());
    EXPECT_FALSE(form.pnlCorruptedWarning->isVisible());
    EXPECT_EQ(conflicted->text(1), QStringLiteral("Modified"));
    EXPECT_EQ(conflicted->checkState(0), Qt::Checked);
    EXPECT_TRUE(form.close());
}

TEST_F(SvnFileUpdateForm, ConflictResolutionsCopyTheirSideFileAndAMissingOneDoesNothing)
{
    struct Case
    {
        // A pointer to member lets one loop body trigger each resolution action.
        QAction* TSvnFileUpdateForm::*action;
        QByteArray result;
    };
    const Case cases[] = {
        {&TSvnFileUpdateForm::acResolveUseTheirs, "first\ntheirs\n"},
        {&TSvnFileUpdateForm::acResolveRevert, "first\nbase\n"},
    };
    for (const Case& c : cases) {
        copy.Calls.clear();
        // The tree is cleared and c.xml is rewritten with fresh side files for each case, so each
        // case sees exactly one call.
        form.lvStatus->clear();
        form.lvStatus->setCurrentItem(AddConflict(QStringLiteral("c.xml")));
        // For a conflicted row the revert action reads Discard both versions; for a modified row
        // it reads Discard changes.
        EXPECT_EQ(form.acResolveRevert->text(), QStringLiteral("Discard both versions"));
        (form.*c.action)->trigger();
        EXPECT_EQ(Read(dir.filePath(QStringLiteral("c.xml"))), c.result);
        EXPECT_EQ(copy.Calls.size(), 1);
    }

    copy.Calls.clear();
    form.lvStatus->clear();
    form.lvStatus->setCurrentItem(AddConflict(QStringLiteral("d.xml")));
    // With the .r2 file gone, Use theirs changes neither the working file nor the fake. The row
    // stays conflicted, so OK stays disabled.
    QFile::remove(dir.filePath(QStringLiteral("d.xml.r2")));
    const QByteArray before = Read(dir.filePath(QStringLiteral("d.xml")));
    form.acResolveUseTheirs->trigger();
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("d.xml"))), before);
    EXPECT_TRUE(copy.Calls.isEmpty());
    EXPECT_FALSE(form.btnOK->isEnabled());
}

TEST_F(SvnFileUpdateForm, ARowThatBecomesNormalDisappears)
{
    AddRow(QStringLiteral("keep.xml"), svnWcStatusAdded);
    form.lvStatus->setCurrentItem(AddRow(QStringLiteral("changed.xml"), svnWcStatusModified));
    AddRow(QStringLiteral("new.xml"), svnWcStatusAdded);
    EXPECT_EQ(form.acResolveRevert->text(), QStringLiteral("Discard changes"));
    // Reverting makes the file normal, and a normal row is removed rather than kept.
    form.btnResolveRevert->click();
    EXPECT_EQ(copy.Calls, QStringList{QStringLiteral("revert changed.xml")});
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("keep.xml"), QStringLiteral("new.xml")}));

    // Committed elsewhere: one added file is now normal, the working copy forgot the other.
    copy.Kinds[QStringLiteral("keep.xml")] = svnWcStatusNormal;
    copy.Kinds.remove(QStringLiteral("new.xml"));
    // RefreshAllItems rereads every kind. keep.xml, now normal, is dropped, while new.xml, no
    // longer known to the fake, stays as Unversioned.
    form.RefreshAllItems();
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("new.xml")});
    EXPECT_EQ(form.lvStatus->topLevelItem(0)->text(1), QStringLiteral("Unversioned"));
}

TEST_F(SvnFileUpdateForm, TheRowMenuFollowsTheKindOfTheSelectedFile)
{
    struct Case
    {
        int kind;
        bool revertVisible;
        bool revertEnabled;
        bool conflictActions;
    };
    // Fields are kind, revert entry visible, revert enabled, and the three conflict actions
    // enabled. A conflicted, ignored or incomplete row hides the revert entry but keeps revert
    // enabled.
    const Case cases[] = {
        {0, false, false, false},
        {svnWcStatusUnversioned, false, false, false},
        {svnWcStatusNormal, true, true, false},
        {svnWcStatusModified, true, true, false},
        {svnWcStatusMerged, true, true, false},
        {svnWcStatusConflicted, false, true, true},
        {svnWcStatusIgnored, false, true, false},
        {svnWcStatusIncomplete, false, true, false},
    };
    for (const Case& c : cases) {
        copy.Kinds.clear();
        form.lvStatus->clear();
        form.lvStatus->setCurrentItem(AddRow(QStringLiteral("f.xml"), c.kind));
        EXPECT_EQ(form.miResolveRevert->isVisible(), c.revertVisible) << c.kind;
        EXPECT_EQ(form.acResolveRevert->isEnabled(), c.revertEnabled) << c.kind;
        EXPECT_EQ(form.btnResolveRevert->isEnabled(), c.revertEnabled) << c.kind;
        for (QAction* action : {form.acResolveEdit, form.acResolveUseTheirs, form.acResolveUseMine})
            EXPECT_EQ(action->isEnabled(), c.conflictActions) << c.kind;
    }
    // With no item, the row actions are disabled.
    form.EnablePopupMenus(nullptr);
    EXPECT_FALSE(form.acResolveRevert->isEnabled());
    EXPECT_FALSE(form.acResolveEdit->isEnabled());
}

TEST_F(SvnFileUpdateForm, SelectionEntriesFollowTheKindsListed)
{
    AddRow(QStringLiteral("ignored.xml"), svnWcStatusIgnored);
    // With only an ignored row, Select versioned is enabled but checks no row when triggered, and
    // the other kind entries are disabled.
    form.UnselectAll();
    form.UpdateSelectMenu();
    EXPECT_TRUE(form.miSelectVersioned->isEnabled());
    EXPECT_FALSE(form.miSelectUnversioned->isEnabled());
    EXPECT_FALSE(form.miSelectAdded->isEnabled());
    EXPECT_FALSE(form.miSelectDeleted->isEnabled());
    EXPECT_FALSE(form.miSelectModified->isEnabled());
    form.miSelectVersioned->trigger();
    EXPECT_TRUE(form.GetSelectedFileList().isEmpty());

    AddRow(QStringLiteral("new.xml"), 0);
    AddRow(QStringLiteral("changed.xml"), svnWcStatusModified);
    form.UnselectAll();
    form.UpdateSelectMenu();
    EXPECT_TRUE(form.miSelectUnversioned->isEnabled());
    EXPECT_TRUE(form.miSelectModified->isEnabled());
    EXPECT_FALSE(form.miSelectAdded->isEnabled());
    // With ignored, unversioned and modified rows, Select versioned checks only the modified one;
    // Select all checks all three.
    form.miSelectVersioned->trigger();
    EXPECT_EQ(
        form.GetSelectedFileList(),
        (QList<QPair<QString, int>>{{dir.filePath(QStringLiteral("changed.xml")), svnWcStatusModified}}));
    form.miSelectAll->trigger();
    EXPECT_EQ(form.GetSelectedFileList().size(), 3);
}

TEST_F(SvnFileUpdateForm, ErrorTextKeepsItsLinesAndHidesWhenBlank)
{
    form.show();
    // The text is HTML-escaped, CRLF becomes a line break tag, and the whole is wrapped in a dark
    // red font tag.
    form.SetErrorText(QStringLiteral("Commit failed\r\nout of date <a.xml>"));
    EXPECT_TRUE(form.pnlErrors->isVisible());
    EXPECT_EQ(form.lblErrors->text(),
              QStringLiteral("<font color=\"#A00000\">Commit failed<br>out of date &lt;a.xml&gt;</font>"));
    // Whitespace-only text hides the panel, as ClearErrorText does.
    form.SetErrorText(QStringLiteral(" \n "));
    EXPECT_FALSE(form.pnlErrors->isVisible());
    form.SetErrorText(QStringLiteral("again"));
    form.ClearErrorText();
    EXPECT_FALSE(form.pnlErrors->isVisible());
}

TEST_F(SvnFileUpdateForm, EditConflictShowsMyFileLeftAndSavesTheResultOnOK)
{
    form.lvStatus->setCurrentItem(AddConflict(QStringLiteral("e.xml")));
    const QByteArray conflicted = Read(dir.filePath(QStringLiteral("e.xml")));
    QString left;
    QString right;
    // Runs once the diffing editor is modal: the left pane shows my version and the right pane
    // theirs. Rejecting leaves both the file and the fake untouched.
    WhenModalShows<TFrmDiffingEditor>([&](TFrmDiffingEditor* AEditor) {
        left = AEditor->Pane(false)->toPlainText();
        right = AEditor->Pane(true)->toPlainText();
        AEditor->reject();
    });
    form.acResolveEdit->trigger();
    EXPECT_TRUE(left.contains(QStringLiteral("mine")));
    EXPECT_FALSE(left.contains(QStringLiteral("theirs")));
    EXPECT_TRUE(right.contains(QStringLiteral("theirs")));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("e.xml"))), conflicted);
    EXPECT_TRUE(copy.Calls.isEmpty());

    // Accepting the left side writes it over the conflicted file and resolves it with the merged
    // choice.
    WhenModalShows<TFrmDiffingEditor>(
        [](TFrmDiffingEditor* AEditor) { AEditor->acFileAcceptLeftSide->trigger(); });
    form.acResolveEdit->trigger();
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("e.xml"))), QByteArray("first\nmine\n"));
    EXPECT_EQ(copy.Calls,
              QStringList{QStringLiteral("resolve e.xml %1").arg(int(SvnWcConflictChooseMerged))});
    EXPECT_TRUE(form.btnOK->isEnabled());
}

TEST_F(SvnFileUpdateForm, AFailedResolveShowsSubversionsMessage)
{
    form.lvStatus->setCurrentItem(AddConflict(QStringLiteral("f.xml")));
    // The fake fails the next resolve with this message. The form shows it in the error label and
    // keeps OK disabled.
    copy.ResolveError = QStringLiteral("E155015: still in conflict");
    form.acResolveUseMine->trigger();
    EXPECT_TRUE(form.lblErrors->text().contains(QStringLiteral("E155015: still in conflict")));
    EXPECT_FALSE(form.btnOK->isEnabled());
}
