/*
 * Drives the glossary edit dialog through its buttons and checks what it writes to disk, which
 * messages and questions it raises, and whether it closes accepted. The fixture gives each test
 * its own temporary word-list folder and a TRecordedDialogs that records every message and
 * question and answers questions from the answers list in order. chooseNext queues a handler that
 * fills in and accepts the next QFileDialog, so it must be called before the click that opens one.
 * Each test sets the file or the mode first, then calls Init, then presses buttons.
 */
#include "mt/ui/QZDeepLGlossaryEdit.h"

#include "platform/fs/FileSystem.h"
#include "shell/QZFormHelpers.h"
#include "tests/mt/ui/RecordedDialogs.h"
#include "tests/mt/ui/WordListFolder.h"
#include "tests/support/TModalDialogDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class MtUiGlossaryEdit : public ::testing::Test
{
protected:
    // Every path the tests use points into this folder, so an invalid folder stops the test before
    // anything is written.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Faults injected into platform::fs are dropped after each test so none of them carries over
    // into the next one.
    void TearDown() override { platform::fs::clearFaults(); }

    QString path(const QString& name) const { return folder.path(name); }
    void write(const QString& name, const QByteArray& content) const { folder.write(name, content); }
    QByteArray read(const QString& name) const { return folder.read(name); }

    // The next file dialog takes this file; it tells the name it proposed.
    static void chooseNext(const QString& fileName, QString* proposed = nullptr,
                           QStringList* filters = nullptr)
    {
        // The handler reads the proposed name and the filters before it overwrites the name box,
        // so the caller sees what the dialog offered rather than the name the test typed.
        WhenModalOpens<QFileDialog>([fileName, proposed, filters](QFileDialog* dialog) {
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (proposed)
                *proposed = nameEdit->text();
            if (filters)
                *filters = dialog->nameFilters();
            nameEdit->setText(fileName);
            // Accepting ends the file dialog's modal loop, so the button click that opened it
            // returns to the test.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    TWordListFolder folder;
    TRecordedDialogs dialogs;
    // These references alias the recorder's lists so tests read messages and set answers directly.
    // They are declared after dialogs because members are initialised in declaration order.
    QStringList& messages = dialogs.Messages;
    QStringList& questions = dialogs.Questions;
    QList<int>& answers = dialogs.Answers;
};

} // namespace

// Worked example: "  Foo  \n Bar \t Baz \n \n  Foo  \n" is saved as "Foo", "Bar\tBaz" and "  Foo
// ", each ending in CRLF. Lines are trimmed, and so are the spaces around the tab. The blank line
// is dropped. The duplicate last line stays as typed.
TEST_F(MtUiGlossaryEdit, ALocalListIsTrimmedButItsLastLineAndWrittenInItsOwnEncoding)
{
    struct Case
    {
        QByteArray stored;
        QByteArray written;
    };
    // The first case starts with a byte-order mark and expects it written back in front of the new
    // text. The second expects none.
    const Case cases[] = {
        {"\xEF\xBB\xBFOld\r\n", "\xEF\xBB\xBF"
                                "Foo\r\nBar\tBaz\r\n  Foo  \r\n"},
        // Without a byte-order mark the list is read and written in the system's code page.
        {"Old\r\n", "Foo\r\nBar\tBaz\r\n  Foo  \r\n"},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("words.txt"), c.stored);
        TfrmDeepLGlossaryEdit dialog;
        dialog.SetGlossaryFile(path(QStringLiteral("words.txt")));
        dialog.Init(path(QStringLiteral("words.txt")), QString());
        // For a local list the title is the file name followed by its folder.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("words.txt in ") + folder.path());
        // The stored "Old\r\n" shows in the memo without its line break.
        EXPECT_EQ(dialog.meLocalGlossary->toPlainText(), QStringLiteral("Old"));

        dialog.meLocalGlossary->setPlainText(QStringLiteral("  Foo  \n Bar \t Baz \n \n  Foo  \n"));
        dialog.btnOK->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(read(QStringLiteral("words.txt")), c.written);
        // The count matches the three lines written, duplicate included.
        EXPECT_EQ(dialog.lbGlossaryInfo->text(), QStringLiteral("3 entries"));
    }
    EXPECT_TRUE(messages.isEmpty());
}

// "Foo " with its trailing space would be trimmed by any save, so the unchanged bytes prove that
// OK without an edit writes nothing.
TEST_F(MtUiGlossaryEdit, OkWithoutChangesWritesNothing)
{
    write(QStringLiteral("words.txt"), "Foo \r\n");
    TfrmDeepLGlossaryEdit dialog;
    dialog.SetGlossaryFile(path(QStringLiteral("words.txt")));
    dialog.Init(path(QStringLiteral("words.txt")), QString());
    dialog.btnOK->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(read(QStringLiteral("words.txt")), QByteArray("Foo \r\n"));
}

TEST_F(MtUiGlossaryEdit, ANewListIsSavedWhereTheUserSaysAfterTheOverwriteQuestion)
{
    write(QStringLiteral("taken.txt"), "old");
    TfrmDeepLGlossaryEdit dialog;
    // With no file name, OK has to ask where to save, which sends it through the file dialog.
    dialog.Init(QString(), QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Protected Word List"));
    dialog.meLocalGlossary->setPlainText(QStringLiteral("Foo"));

    QString proposed;
    QStringList filters;
    // The overwrite question gets 2. The checks below show that this declines: the dialog stays
    // open, GlossaryFile stays empty and the existing file keeps "old".
    answers = {2};
    chooseNext(path(QStringLiteral("taken.txt")), &proposed, &filters);
    dialog.btnOK->click();
    EXPECT_EQ(proposed, QStringLiteral("MyGlossary.txt"));
    // These are the filter texts exactly as the file dialog reports them.
    EXPECT_EQ(filters, QStringList({QStringLiteral("Text Files (*.txt) (*.txt)"),
                                    QStringLiteral("All files (*.*) (*)")}));
    EXPECT_EQ(
        questions,
        QStringList({QStringLiteral("The file \"%1\" already exists. Do you want to overwrite it?|Yes/No")
                         .arg(path(QStringLiteral("taken.txt")))}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GlossaryFile(), QString());
    EXPECT_EQ(read(QStringLiteral("taken.txt")), QByteArray("old"));

    // On the second try the question gets 1. The list is written with a CRLF ending and the chosen
    // path becomes GlossaryFile.
    answers = {1};
    chooseNext(path(QStringLiteral("taken.txt")));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GlossaryFile(), path(QStringLiteral("taken.txt")));
    EXPECT_EQ(read(QStringLiteral("taken.txt")), QByteArray("Foo\r\n"));
}

TEST_F(MtUiGlossaryEdit, FileErrorsAreShownAndKeepTheDialogOpen)
{
    write(QStringLiteral("locked.txt"), "old");
    // Opening locked.txt fails while this object lives, so the load in Init, the save on OK and
    // the import all fail.
    const platform::fs::ScopedFault fault(path(QStringLiteral("locked.txt")), platform::fs::Operation::Open);
    TfrmDeepLGlossaryEdit dialog;
    dialog.SetGlossaryFile(path(QStringLiteral("locked.txt")));
    dialog.Init(path(QStringLiteral("locked.txt")), QString());
    dialog.meLocalGlossary->setPlainText(QStringLiteral("Foo"));
    dialog.btnOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    chooseNext(path(QStringLiteral("locked.txt")));
    dialog.btnImport->click();
    // A failed import leaves the memo as it was.
    EXPECT_EQ(dialog.meLocalGlossary->toPlainText(), QStringLiteral("Foo"));

    const QString name = path(QStringLiteral("locked.txt"));
    // The three messages come in call order: Init's load, OK's save, then Import's load.
    EXPECT_EQ(messages, QStringList({QStringLiteral("Text file \"%1\" could not be loaded!").arg(name),
                                     QStringLiteral("Text file \"%1\" could not be saved!").arg(name),
                                     QStringLiteral("Text file \"%1\" could not be loaded!").arg(name)}));
}

TEST_F(MtUiGlossaryEdit, ImportAndExportWorkOnTheShownMemo)
{
    write(QStringLiteral("in.txt"), "\xEF\xBB\xBFHallo\tHello\r\nWelt\tWorld\r\n");
    TfrmDeepLGlossaryEdit dialog;
    // In service mode the text lives in meApiGlossary, and Init's first argument is the glossary's
    // name rather than a path.
    dialog.SetGlossaryMode(gmApi);
    dialog.Init(QStringLiteral("Products"), QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit \"Products\""));

    chooseNext(path(QStringLiteral("in.txt")));
    dialog.btnImport->click();
    // The import drops the byte-order mark and shows CRLF endings as plain line breaks. The local
    // memo stays empty.
    EXPECT_EQ(dialog.meApiGlossary->toPlainText(), QStringLiteral("Hallo\tHello\nWelt\tWorld"));
    EXPECT_EQ(dialog.meLocalGlossary->toPlainText(), QString());
    EXPECT_EQ(dialog.lbGlossaryInfo->text(), QStringLiteral("2 entries"));

    chooseNext(path(QStringLiteral("out.txt")));
    dialog.btnExport->click();
    // Export reproduces in.txt byte for byte, mark and CRLF included. out.txt did not exist, so no
    // overwrite question is asked.
    EXPECT_EQ(read(QStringLiteral("out.txt")), read(QStringLiteral("in.txt")));
    EXPECT_TRUE(questions.isEmpty());
}

// The handler runs once per OK. It gets canClose false and an empty message. The dialog closes
// only when the handler sets canClose. Any message it returns is shown whether the dialog closes
// or not.
TEST_F(MtUiGlossaryEdit, ServiceOkClosesWhenTheHandlerLetsItAndShowsAnyMessage)
{
    struct Case
    {
        bool canClose;
        QString message;
        bool accepted;
    };
    const Case cases[] = {
        {false, QString(), false},
        {false, QStringLiteral("Duplicate"), false},
        // The glossary was stored, but the old one could not be deleted.
        {true, QStringLiteral("Not deleted"), true},
        {true, QString(), true},
    };
    for (const Case& c : cases) {
        messages.clear();
        TfrmDeepLGlossaryEdit dialog;
        dialog.SetGlossaryMode(gmApi);
        // Init's second argument fills the service memo. Its two tab-separated lines give "2
        // entries".
        dialog.Init(QString(), QStringLiteral("a\tb\r\nc\td\r\n"));
        int calls = 0;
        dialog.SetOnApiGlossarySave([&](TfrmDeepLGlossaryEdit* sender, bool& canClose, QString& message) {
            EXPECT_EQ(sender, &dialog);
            EXPECT_FALSE(canClose);
            EXPECT_EQ(message, QString());
            ++calls;
            canClose = c.canClose;
            message = c.message;
        });
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New DeepL Glossary"));
        EXPECT_EQ(dialog.lbGlossaryInfo->text(), QStringLiteral("2 entries"));
        dialog.btnOK->click();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.message.toStdString();
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// Unchanged text cancels without a question. With changed text, answer 1 saves "new\r\n" and
// closes accepted, while answer 2 discards the change and closes rejected.
TEST_F(MtUiGlossaryEdit, CancelWithChangesOffersToSaveThemFirst)
{
    struct Case
    {
        bool change;
        QList<int> answers;
        QByteArray written;
        QDialog::DialogCode result;
    };
    const Case cases[] = {
        {false, {}, "old", QDialog::Rejected},
        {true, {1}, "new\r\n", QDialog::Accepted},
        {true, {2}, "old", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("words.txt"), "old");
        questions.clear();
        answers = c.answers;
        TfrmDeepLGlossaryEdit dialog;
        dialog.SetGlossaryFile(path(QStringLiteral("words.txt")));
        dialog.Init(path(QStringLiteral("words.txt")), QString());
        // The dialog is shown so that the final isVisible check proves Cancel hid it.
        dialog.show();
        if (c.change)
            dialog.meLocalGlossary->setPlainText(QStringLiteral("new"));
        dialog.btnCancel->click();

        // The number of questions equals the number of answers prepared: none without a change,
        // one with a change.
        EXPECT_EQ(questions.size(), c.answers.size());
        if (!questions.isEmpty()) {
            EXPECT_EQ(questions.first(),
                      QStringLiteral("Your changes have not been saved. Do you want to save your "
                                     "changes?|Yes/No"));
        }
        EXPECT_EQ(read(QStringLiteral("words.txt")), c.written);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(MtUiGlossaryEdit, HelpOpensTheDialogsTopic)
{
    QList<std::pair<TQZHelpCommand, int>> commands;
    QZHelpCommandHook = [&](TQZHelpCommand command, int data) {
        commands.append({command, data});
    };
    TfrmDeepLGlossaryEdit dialog;
    dialog.btnHelp->click();
    // The hook captures the local list by reference, so it is removed before the list goes out of
    // scope.
    QZHelpCommandHook = nullptr;
    ASSERT_FALSE(commands.isEmpty());
    // Only the last command is checked, so any earlier commands the click sends do not matter.
    EXPECT_EQ(commands.last(), std::make_pair(qzhcContext, 12249));
}

TEST_F(MtUiGlossaryEdit, TheServiceMemosTabStopStaysInItsMiddle)
{
    TfrmDeepLGlossaryEdit dialog;
    dialog.SetGlossaryMode(gmApi);
    dialog.show();
    // Two widths show that the tab stop is recomputed on every resize, not set once.
    for (const int width : {700, 900}) {
        dialog.resize(width, 500);
        // Pending resize and layout events are processed so the viewport width read below is
        // current.
        QApplication::processEvents();
        EXPECT_EQ(dialog.meApiGlossary->tabStopDistance(), dialog.meApiGlossary->viewport()->width() / 2.0);
    }
    // This guards against a viewport that never grew, which would let both iterations compare the
    // same width.
    EXPECT_GT(dialog.meApiGlossary->viewport()->width(), 600);
}
