/*
 * Tests the Test button of file-link hotspots and the splitting of their parameter text. The
 * fixture swaps the shell launcher for one that records each program with its arguments. It also
 * answers every question from the Answer field while recording the question's text, and TearDown
 * restores the default launcher. Test opens the editor on one file-link hotspot, selects it and
 * presses the button, so each call builds a fresh form.
 */
#include "tests/editor/dialogs/HotspotEditorFixture.h"

#include "core/QZHooks.h"
#include "editor/dialogs/UInsertHotspotFileTest.h"
#include "platform/shell/Shell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HotspotFileTestTest : public HotspotEditorFixture
{
protected:
    void SetUp() override
    {
        HotspotEditorFixture::SetUp();
        platform::shell::setLauncher([this](const QString& AProgram, const QStringList& AArguments) {
            Launched << QStringList{AProgram} + AArguments;
            return true;
        });
        // Answer starts at 2, for which the first program test expects nothing to start; setting
        // it to 1 lets the program run.
        QZAskQuestionHook = [this](void*, int, const QString&, const QStringList&, const QString& AText) {
            Questions << AText;
            return Answer;
        };
    }
    void TearDown() override
    {
        platform::shell::setLauncher({});
        HotspotEditorFixture::TearDown();
    }

    // Presses "Test" on a file link to AFile with the parameters.
    void Test(const QString& AFile, const QString& AParameters)
    {
        TQZRVHotspotList list;
        list.push_back(Hotspot(QRect(0, 0, 20, 20), htFileLink, {"T=" + AFile, "P=" + AParameters}));
        TFrmInsertHotspot& form = Open(list);
        ClickShape(0);
        QTest::mouseClick(form.btnFileTest, Qt::LeftButton);
    }

    QString Write(const QString& AName, const QByteArray& AContent, bool AExecutable)
    {
        QFile file(Folder.filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
        file.close();
        // Only the owner gains execute permission, which is enough for the script to be started.
        if (AExecutable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        // The full path inside the temporary folder.
        return file.fileName();
    }

    QTemporaryDir Folder;
    QList<QStringList> Launched;
    QStringList Questions;
    int Answer = 2;
};

} // namespace

TEST(HotspotParameters, SplitByOurOwnQuotingRules)
{
    struct Case
    {
        QString Text;
        QStringList Arguments;
    };
    // Blanks and tabs separate arguments; double quotes group words, a doubled quote inside them
    // gives one quote, an empty pair gives an empty argument, and quotes inside a word join its
    // parts. Shell characters such as $, ;, * and backticks stay literal text.
    const Case cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\"", {""}},
        {"a\"b c\"d", {"ab cd"}},
        {"$HOME;rm *|x `y` \\n", {"$HOME;rm", "*|x", "`y`", "\\n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitHotspotParameters(c.Text), c.Arguments) << c.Text.toStdString();
}

TEST_F(HotspotFileTestTest, AProgramStartsOnlyAfterTheQuestionNamingItAndEachArgument)
{
    const QString output = Folder.filePath("arguments.txt");
    // The script writes each argument it receives on its own line into arguments.txt.
    const QString program = Write(
        "tool.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + output.toUtf8() + "\"\n", true);

    // The real launcher: the program truly starts.
    platform::shell::setLauncher({});
    // $HOME is passed as literal text, so the output must show it unexpanded.
    Test(program, "one \"two words\" $HOME");
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], "Do you want to start the program\n  " + program +
                                "\nwith the arguments\n  [one]\n  [two words]\n  [$HOME]?");
    // With the default answer the program must not start, which is checked after a short wait.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(output));

    Answer = 1;
    Test(program, "one \"two words\" $HOME");
    // The launch runs on its own, so the test polls for the output file for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(output) && !deadline.hasExpired())
        QTest::qWait(20);
    QFile written(output);
    // The shell creates the output file through its redirection before the loop writes to it, so a
    // short wait lets the writing finish.
    QTest::qWait(100);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "one\ntwo words\n$HOME\n");
}

TEST_F(HotspotFileTestTest, DocumentsAndAddressesOpenThroughTheDesktopWithoutAQuestion)
{
    const QString document = Write("notes.txt", "notes", false);
    struct Case
    {
        QString File;
        QList<QStringList> Launched;
    };
    // Existing documents and web or mail addresses are launched as they are, with a space in an
    // address encoded as %20; ftp and javascript addresses and a missing file start nothing. The
    // parameter -x never reaches the launcher in any of these cases.
    const Case cases[] = {
        {document, {{"xdg-open", document}}},
        {"https://example.com/a b", {{"xdg-open", "https://example.com/a%20b"}}},
        {"mailto:me@example.com", {{"xdg-open", "mailto:me@example.com"}}},
        {"ftp://example.com/x", {}},
        {"javascript:alert(1)", {}},
        {Folder.filePath("missing.txt"), {}},
    };
    for (const Case& c : cases) {
        Launched.clear();
        Test(c.File, "-x");
        EXPECT_EQ(Launched, c.Launched) << c.File.toStdString();
    }
    // None of these cases asks a question.
    EXPECT_TRUE(Questions.isEmpty());
}
