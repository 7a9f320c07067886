/*
 * Tests that InstallSvnWindows registers the status and update window factories and all four
 * prompt callbacks, and that its conflict editor edits my file against theirs in the diffing
 * editor. Cancelling returns false and leaves my file as it was. Copying block 1 to the left and
 * accepting writes theirs into my file. SetSvnWindows with an empty value clears the registration
 * at the end.
 */
#include "tests/vcs/ui/SvnFormsFixture.h"
#include "vcs/ui/FrmDiffingEditor.h"
#include "vcs/ui/QZSvnWindowsInstall.h"
#include "vcs/ui/SvnClientStatusForm.h"
#include "vcs/ui/SvnFileUpdateForm.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes AData to a file in ADir and returns its path, so ReadFile can later check what the editor
// saved.
QString WriteFile(const QTemporaryDir& ADir, const QString& AName, const QByteArray& AData)
{
    const QString path = ADir.filePath(AName);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(AData);
    return path;
}

QByteArray ReadFile(const QString& APath)
{
    QFile file(APath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(SvnWindowsInstall, InstallsTheFormsAndTheConflictEditorKeepsMyFileOnCancel)
{
    InstallSvnWindows();
    const TQZSvnWindows& windows = SvnWindows();
    EXPECT_NE(dynamic_cast<TSvnClientStatusForm*>(windows.CreateStatusWindow().get()), nullptr);
    EXPECT_NE(dynamic_cast<TSvnFileUpdateForm*>(windows.CreateFileUpdateWindow().get()), nullptr);
    ASSERT_TRUE(windows.LoginPrompt && windows.ServerTrustPrompt && windows.ClientCertPrompt &&
                windows.ClientPasswordPrompt);

    QTemporaryDir dir;
    const QString mine = WriteFile(dir, QStringLiteral("a.xml"), "one\nmine\n");
    const QString theirs = WriteFile(dir, QStringLiteral("a.xml.r3"), "one\ntheirs\n");
    QString leftLabel;
    WhenModalShows<TFrmDiffingEditor>([&leftLabel](TFrmDiffingEditor* AEditor) {
        leftLabel = AEditor->lblLeftFile->text();
        AEditor->reject();
    });
    EXPECT_FALSE(windows.EditConflict(mine, theirs));
    // The left label names my file by its file name alone, without the folder.
    EXPECT_EQ(leftLabel, QStringLiteral("My file: a.xml"));
    EXPECT_EQ(ReadFile(mine), QByteArray("one\nmine\n"));

    WhenModalShows<TFrmDiffingEditor>([](TFrmDiffingEditor* AEditor) {
        // Block 1 is the differing second line, so copying it left turns mine into theirs.
        AEditor->CopyBlockToLeft(1);
        AEditor->acFileAcceptLeftSide->trigger();
    });
    EXPECT_TRUE(windows.EditConflict(mine, theirs));
    EXPECT_EQ(ReadFile(mine), QByteArray("one\ntheirs\n"));
    SetSvnWindows({});
}
