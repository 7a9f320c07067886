/*
 * Checks the page that lists protected word-list files. It shows them sorted, counts the lines of
 * the lists that exist, paints missing files in red and edits, creates or removes entries. SetUp
 * writes b.txt with two lines and A.txt with one, shows the page at a fixed size and hands it
 * three paths, one of them missing. User actions that change the list emit FilesChanged with the
 * new paths. Edit and file dialogs the page opens are driven by WhenModalOpens handlers queued
 * before the click that opens them.
 */
#include "mt/ui/QZDeepLProtectedPage.h"

#include "mt/ui/QZDeepLGlossaryEdit.h"
#include "tests/mt/ui/RecordedDialogs.h"
#include "tests/mt/ui/RedPixels.h"
#include "tests/mt/ui/WordListFolder.h"
#include "tests/support/TModalDialogDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class MtUiProtectedPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        write(QStringLiteral("b.txt"), "Foo\r\nBar\tBaz\r\n");
        write(QStringLiteral("A.txt"), "Qux\r\n");
        // The page is sized and shown so list rows are really painted for the red-pixel checks.
        page.resize(400, 300);
        page.show();
        page.SetFiles({path(QStringLiteral("b.txt")), path(QStringLiteral("missing.txt")),
                       path(QStringLiteral("A.txt"))});
    }
    QString path(const QString& name) const { return folder.path(name); }
    void write(const QString& name, const QByteArray& content) const { folder.write(name, content); }
    QByteArray read(const QString& name) const { return folder.read(name); }
    QStringList paths(const QStringList& names) const
    {
        QStringList result;
        for (const QString& name : names)
            result << path(name);
        return result;
    }

    TWordListFolder folder;
    TRecordedDialogs dialogs;
    QStringList& questions = dialogs.Questions;
    QList<int>& answers = dialogs.Answers;
    TDeepLProtectedPage page;
};

} // namespace

TEST_F(MtUiProtectedPage, ShowsTheFilesSortedWithTheirWordsAndMissingOnesInRed)
{
    // The paths given as b, missing, A come back ordered A, b, missing.
    EXPECT_EQ(page.Files(),
              paths({QStringLiteral("A.txt"), QStringLiteral("b.txt"), QStringLiteral("missing.txt")}));
    // 3 words: the two lines of b.txt plus the one of A.txt. The missing file adds none. A line
    // holding a tab counts once.
    EXPECT_EQ(page.lbGlossaryInfo->text(), QStringLiteral("3 glossary file(s), 3 words"));
    EXPECT_FALSE(page.btnGlossaryEdit->isEnabled());
    EXPECT_FALSE(page.btnGlossaryRemove->isEnabled());
    // Row 0 (A.txt) is drawn without red, row 2 (missing.txt) with some.
    EXPECT_EQ(RedPixelsOfRow(page.lbGlossaries, 0), 0);
    EXPECT_GT(RedPixelsOfRow(page.lbGlossaries, 2), 0);

    page.lbGlossaries->setCurrentRow(0);
    EXPECT_TRUE(page.btnGlossaryEdit->isEnabled());
    EXPECT_TRUE(page.btnGlossaryRemove->isEnabled());

    QSignalSpy changed(&page, &TDeepLProtectedPage::FilesChanged);
    // Replacing the files through SetFiles emits no FilesChanged and leaves nothing selected, so
    // both buttons are disabled again.
    page.SetFiles({});
    EXPECT_EQ(page.lbGlossaryInfo->text(), QString());
    EXPECT_FALSE(page.btnGlossaryEdit->isEnabled());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(MtUiProtectedPage, RemoveAsksAndDropsOnlyTheListEntry)
{
    QSignalSpy changed(&page, &TDeepLProtectedPage::FilesChanged);
    page.lbGlossaries->setCurrentRow(1);
    // Row 1 is b.txt. The first Remove is answered 2 and keeps the entry, the second is answered 1
    // and drops it.
    answers = {2, 1};
    page.btnGlossaryRemove->click();
    EXPECT_EQ(page.Files().size(), 3);
    page.btnGlossaryRemove->click();

    const QString question =
        QStringLiteral("Remove word list \"b.txt\"? (This will not delete the word list file.)|Yes/No");
    EXPECT_EQ(questions, QStringList({question, question}));
    const QStringList left = paths({QStringLiteral("A.txt"), QStringLiteral("missing.txt")});
    EXPECT_EQ(page.Files(), left);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toStringList(), left);
    // Only A.txt's single line is left to count. The missing file still counts as a file.
    EXPECT_EQ(page.lbGlossaryInfo->text(), QStringLiteral("2 glossary file(s), 1 words"));
    // Removal touches only the list. The file on disk keeps its bytes.
    EXPECT_EQ(read(QStringLiteral("b.txt")), QByteArray("Foo\r\nBar\tBaz\r\n"));
}

TEST_F(MtUiProtectedPage, NewAddsTheSavedListAndSelectsIt)
{
    QSignalSpy changed(&page, &TDeepLProtectedPage::FilesChanged);
    // Closed untouched, a new list leaves no file to add.
    WhenModalOpens<TfrmDeepLGlossaryEdit>([](TfrmDeepLGlossaryEdit* dialog) { dialog->btnOK->click(); });
    page.btnGlossaryNew->click();
    EXPECT_EQ(changed.count(), 0);

    const QString created = path(QStringLiteral("new.txt"));
    // The file-dialog handler is queued inside the edit dialog's handler because that file dialog
    // opens only when the edit dialog's OK is clicked.
    WhenModalOpens<TfrmDeepLGlossaryEdit>([created](TfrmDeepLGlossaryEdit* dialog) {
        dialog->meLocalGlossary->setPlainText(QStringLiteral("One\nTwo"));
        WhenModalOpens<QFileDialog>([created](QFileDialog* files) {
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(created);
            QMetaObject::invokeMethod(files, "accept");
        });
        dialog->btnOK->click();
    });
    page.btnGlossaryNew->click();

    // "One\nTwo" from the memo is saved with CRLF after each line.
    EXPECT_EQ(read(QStringLiteral("new.txt")), QByteArray("One\r\nTwo\r\n"));
    const QStringList files = paths({QStringLiteral("A.txt"), QStringLiteral("b.txt"),
                                     QStringLiteral("missing.txt"), QStringLiteral("new.txt")});
    EXPECT_EQ(page.Files(), files);
    // After sorting, new.txt lands last, and that row is selected.
    EXPECT_EQ(page.lbGlossaries->currentRow(), 3);
    // 5 words: the earlier 3 plus the 2 lines of new.txt.
    EXPECT_EQ(page.lbGlossaryInfo->text(), QStringLiteral("4 glossary file(s), 5 words"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toStringList(), files);
}

TEST_F(MtUiProtectedPage, ADoubleClickEditsTheListItHits)
{
    QSignalSpy changed(&page, &TDeepLProtectedPage::FilesChanged);
    QStringList seen;
    WhenModalOpens<TfrmDeepLGlossaryEdit>([&seen](TfrmDeepLGlossaryEdit* dialog) {
        seen << dialog->windowTitle() << dialog->meLocalGlossary->toPlainText();
        dialog->meLocalGlossary->appendPlainText(QStringLiteral("Quux"));
        dialog->btnOK->click();
    });
    page.lbGlossaries->setCurrentRow(1);
    // Emitting the signal directly stands in for a real double click on row 1, b.txt.
    Q_EMIT page.lbGlossaries->itemDoubleClicked(page.lbGlossaries->item(1));

    EXPECT_EQ(seen,
              QStringList({QStringLiteral("b.txt in ") + folder.path(), QStringLiteral("Foo\nBar\tBaz")}));
    // Quux is appended as a third line. Together with A.txt that gives the 4 words counted below.
    EXPECT_EQ(read(QStringLiteral("b.txt")), QByteArray("Foo\r\nBar\tBaz\r\nQuux\r\n"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(page.lbGlossaryInfo->text(), QStringLiteral("3 glossary file(s), 4 words"));
}
