/*
 * Tests the version-control status form and an external tool action that TQZVersionControlManager
 * runs into that form. It also tests how user settings for external tools are read from and saved
 * to the registry. The status form reads and writes the global UserSettings.
 * StatusFormSettingsScope therefore points that global at a local settings object for one test and
 * restores the old pointer afterwards. The registry test redirects the registry to a temporary
 * folder and writes the tool values. It then loads them into settings and lets
 * ApplyVersionControlSettings register the tools with a manager.
 */
#include "core/QZRegistryUtils.h"
#include "platform/registry/Registry.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"
#include "vcs/QZVersionControlManager.h"
#include "vcs/ui/FrmVersionControlStatus.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A settings object the form reads and writes while a test runs.
struct StatusFormSettingsScope
{
    TQZUserRegSettings settings;
    // This is captured before the constructor swaps in settings, so the destructor can put the old
    // pointer back.
    TQZUserRegSettings* previous = UserSettings;
    StatusFormSettingsScope() { UserSettings = &settings; }
    ~StatusFormSettingsScope() { UserSettings = previous; }
};

} // namespace

TEST(ExternalToolsStatusForm, TheButtonCancelsWhileRunningAndClosesAfterwards)
{
    StatusFormSettingsScope scope;
    scope.settings.VersionControlAutoClose = true;
    TFrmVersionControlStatus form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Version Control Status"));
    EXPECT_TRUE(form.cbAutoClose->isChecked());
    // Clicking the box writes straight through to the settings.
    form.cbAutoClose->click();
    EXPECT_FALSE(scope.settings.VersionControlAutoClose);

    form.show();
    form.meOutput->appendPlainText(QStringLiteral("old"));
    form.StatusInit();
    EXPECT_TRUE(form.meOutput->toPlainText().isEmpty());
    EXPECT_EQ(form.btnClose->text(), QStringLiteral("Cancel"));
    // While an action runs, Escape neither closes the form nor cancels.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Cancelled());
    // During a run, the button only sets Cancelled and leaves the form open.
    form.btnClose->click();
    EXPECT_TRUE(form.Cancelled());
    EXPECT_TRUE(form.isVisible());

    // StatusFinish turns the button back into Close, which then hides the form.
    form.StatusFinish();
    EXPECT_EQ(form.btnClose->text(), QStringLiteral("Close"));
    form.btnClose->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(ExternalToolsStatusForm, ShowsTheCommandLineThenTheOutputOfAnAction)
{
    StatusFormSettingsScope scope;
    QTemporaryDir folder;
    TQZVersionControlManager manager;
    // The test data folder supplies the command file that the action runs.
    manager.SetProgramDirectory(QStringLiteral(LINGROVE_TEST_DATA "/vcs/progdir"));
    manager.AddExternalVersionControl(QStringLiteral("TEST"), QString(), QString(), QStringLiteral("svn"),
                                      QStringLiteral("my merge"), QString(), nullptr);
    TFrmVersionControlStatus form;
    form.StatusInit();
    const TQZErrorHandler result =
        manager.ExecuteAction(QStringLiteral("TEST"), folder.path(), qzvakCheckin, nullptr, nullptr, &form);
    form.StatusFinish();
    EXPECT_EQ(result.ExceptionCode, 1);
    const QString commandFile = manager.DefaultCommandFile(QStringLiteral("TEST"));
    // The output starts with the command line: the command file, the action name and each argument
    // quoted. A blank line follows, then the lines the command file printed.
    EXPECT_EQ(form.meOutput->toPlainText(), commandFile + QStringLiteral(" CHECKIN \"svn\" \"") +
                                                folder.path() +
                                                QStringLiteral("\" \"my merge\"\n\nCHECKIN\nsvn\n") +
                                                folder.path() + QStringLiteral("\nmy merge"));
}

TEST(ExternalToolsSettings, ToolFieldsAreReadByNameNeverWrittenAndRegisteredWhenComplete)
{
    QTemporaryDir folder;
    // All registry reads and writes below go to a folder inside the temporary directory, and the
    // empty path at the end undoes this.
    platform::registry::setRegistryFolder(folder.filePath(QStringLiteral("registry")));
    const QString script = folder.filePath(QStringLiteral("git.cmd"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // The script succeeds only when its first argument is STATUS.
    file.write("test \"$1\" = STATUS\n");
    file.close();
    WriteUserRegistryString(RegistryRootKey, QStringLiteral("VersionControlGITenabled"), QStringLiteral("1"));
    WriteUserRegistryString(RegistryRootKey, QStringLiteral("VersionControlGITexe"), QStringLiteral("git"));
    WriteUserRegistryString(RegistryRootKey, QStringLiteral("VersionControlGITcmd"), script);
    // SVN has only its exe written, so its enabled flag stays false.
    WriteUserRegistryString(RegistryRootKey, QStringLiteral("VersionControlSVNexe"), QStringLiteral("svn"));

    TQZUserRegSettings settings;
    platform::registry::TRegistry registry(true);
    settings.LoadFromRegistry(registry, RegistryRootKey);
    EXPECT_TRUE(settings.VersionControlGITenabled);
    EXPECT_EQ(settings.VersionControlGITcmd, script);
    EXPECT_FALSE(settings.VersionControlSVNenabled);

    TQZVersionControlManager manager;
    SetVersionControlToolManager(&manager);
    // The manager is installed only around this call. Of the tools written above, only GIT ends up
    // registered.
    settings.ApplyVersionControlSettings();
    SetVersionControlToolManager(nullptr);
    EXPECT_EQ(manager.Codes(), QStringList{QStringLiteral("GIT")});
    QDir(folder.path()).mkpath(QStringLiteral("work/.git"));
    QDir(folder.path()).mkpath(QStringLiteral("plain"));
    QString code;
    // work holds a .git folder and plain does not.
    EXPECT_TRUE(manager.IsPathVersionized(folder.filePath(QStringLiteral("work")), code));
    EXPECT_EQ(code, QStringLiteral("GIT"));
    code.clear();
    EXPECT_FALSE(manager.IsPathVersionized(folder.filePath(QStringLiteral("plain")), code));

    settings.VersionControlGITcmd = QStringLiteral("changed");
    // Saving does not write the tool fields back, so the registry keeps the script path instead of
    // "changed".
    settings.SaveToRegistry(registry, RegistryRootKey);
    EXPECT_EQ(ReadUserRegistryString(RegistryRootKey, QStringLiteral("VersionControlGITcmd")), script);
    platform::registry::setRegistryFolder(QString());
}
