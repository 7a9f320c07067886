/*
 * Tests saving and loading HTML snippets by driving the modal file dialogs and replacing the
 * question hook. Each test starts from the "empty" registry seed. chooseNext queues a handler that
 * fills the next QFileDialog's name field and accepts it, so it must be called before the call
 * that opens the dialog. write and read work on files in the fixture's folder through path, and
 * TearDown clears QZAskQuestionHook so a hook that captured a finished test's locals is never
 * called again.
 */
#include "shell/QZHtmlSnippetFiles.h"
#include "core/QZHooks.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "tests/shell/ShellTestRegistry.h"
#include "tests/support/TModalDialogDriver.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

class HtmlSnippetFiles : public ShellTestRegistry
{
protected:
    void SetUp() override
    {
        ShellTestRegistry::SetUp();
        useSeed("empty");
    }
    void TearDown() override
    {
        QZAskQuestionHook = nullptr;
        ShellTestRegistry::TearDown();
    }

    // The next file dialog takes this file.
    static void chooseNext(const QString& fileName, QString* startedIn = nullptr)
    {
        // fileName and startedIn are captured by value so the handler still works after chooseNext
        // returns; the string startedIn points to must outlive the dialog.
        WhenModalOpens<QFileDialog>([fileName, startedIn](QFileDialog* dialog) {
            if (startedIn)
                *startedIn = dialog->directory().absolutePath();
            // The dialog takes what stands in its name field.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
            // Accepting through the meta-object system closes the dialog as if the user had
            // confirmed the typed name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        // A missing or unreadable file reads as an empty array, so the comparison fails instead of
        // the test aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// The expected strings keep each description whole and add its pattern in parentheses, with the
// all-files entry using the Qt pattern (*).
TEST(HtmlSnippetFilter, PairsBecomeQtNameFilters)
{
    EXPECT_EQ(
        DialogNameFilters(HTMLSnippetFileFilter),
        QStringList({QStringLiteral("HTML and Javascript files (*.htm,*.js) (*.htm)"),
                     QStringLiteral("Text files (*.txt) (*.txt)"), QStringLiteral("All files (*.*) (*)")}));
}

TEST_F(HtmlSnippetFiles, DecliningTheOverwriteShowsTheDialogAgain)
{
    write(QStringLiteral("existing.txt"), "old");
    QStringList questions;
    // Answer 2 declines the overwrite, and the hook queues the next dialog's choice first because
    // the save shows the dialog again right after the question.
    QZAskQuestionHook = [&](void*, int, const QString& caption, const QStringList& buttons,
                            const QString& text) {
        questions << caption << buttons << text;
        chooseNext(path(QStringLiteral("new.txt")));
        return 2;
    };
    chooseNext(path(QStringLiteral("existing.txt")));
    // The saved file gains a trailing CRLF, as the expected content of new.txt shows.
    SaveHTMLSnippetToFile("<p>one</p>\r\n<p>two</p>");

    EXPECT_EQ(questions.join(u'|'),
              QStringLiteral("Overwrite File|Overwrite file and continue|Cancel|"
                             "File \"existing.txt\" already exists. Do you want to overwrite it?"));
    EXPECT_EQ(read(QStringLiteral("existing.txt")), QByteArray("old"));
    EXPECT_EQ(read(QStringLiteral("new.txt")), QByteArray("<p>one</p>\r\n<p>two</p>\r\n"));
    // Only the folder of the file finally written is remembered, with a trailing slash.
    EXPECT_EQ(ReadRegistryValue(platform::registry::RootKey::CurrentUser, RegistryRootKey,
                                QStringLiteral("HTMLSnippetsDir")),
              dirPath() + u'/');
}

TEST_F(HtmlSnippetFiles, OverwritingAndLoadingStartInTheLastFolder)
{
    // The bytes are written and read back unchanged; the only change on save is the appended CRLF.
    write(QStringLiteral("snippet.htm"), "<b>\xe4</b>\n<i>x</i>");
    // Answer 1 accepts the overwrite.
    QZAskQuestionHook = [](void*, int, const QString&, const QStringList&, const QString&) {
        return 1;
    };
    chooseNext(path(QStringLiteral("snippet.htm")));
    SaveHTMLSnippetToFile("<p>\xfc</p>");
    EXPECT_EQ(read(QStringLiteral("snippet.htm")), QByteArray("<p>\xfc</p>\r\n"));

    QString startedIn;
    // startedIn records the folder the load dialog opens in, which must be the one the save
    // remembered.
    chooseNext(path(QStringLiteral("snippet.htm")), &startedIn);
    EXPECT_EQ(LoadHTMLSnippetFromFile(), QByteArray("<p>\xfc</p>\r\n"));
    EXPECT_EQ(startedIn, dirPath());
}
