/*
 * Tests the platform::shell functions with the process launcher swapped for a lambda that records
 * each program and argument list and returns launcherResult. showInFileManager opens the folder of
 * an existing file, and openUrl passes on only http, https and mailto addresses. openDocument
 * opens only existing regular files without execute bits, and startProgram hands its arguments
 * over unchanged. A missing or refused input returns false without any launch, and a launcher
 * failure returns false after its one call.
 */
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Shell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so calls and launcherResult belong to the running test.
        platform::shell::setLauncher([this](const QString& program, const QStringList& arguments) {
            calls.append(QStringList{program} + arguments);
            return launcherResult;
        });
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Project/Topics")));
        // Creates Intro.xml as an empty file, so the file-based calls have an existing target.
        QFile(root.filePath(QStringLiteral("Project/Topics/Intro.xml"))).open(QIODevice::WriteOnly);
    }
    // Resetting to an empty launcher stops later code from calling a lambda that refers to a
    // destroyed fixture.
    void TearDown() override { platform::shell::setLauncher({}); }

    QTemporaryDir root;
    QList<QStringList> calls;
    bool launcherResult = true;
};

} // namespace

TEST_F(Shell, OpensTheFolderOfAFileGivenWithBackslashesAndOtherCase)
{
    // The stored path uses backslashes and other letter case. It is expected to resolve to the
    // folder's real spelling on disk, Project/Topics, and the folder is opened rather than the
    // file.
    const QString stored = QString(root.path() + QStringLiteral("/project/topics/intro.XML"))
                               .replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_TRUE(platform::shell::showInFileManager(stored));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.front(),
              (QStringList{QStringLiteral("xdg-open"), root.filePath(QStringLiteral("Project/Topics"))}));
}

TEST_F(Shell, MissingPathsStartNothing)
{
    EXPECT_FALSE(platform::shell::showInFileManager(root.filePath(QStringLiteral("Project/missing.xml"))));
    EXPECT_FALSE(platform::shell::showInFileManager(QString()));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(Shell, ALauncherFailureIsReported)
{
    // With the launcher failing, the call is still made once but reported as false.
    launcherResult = false;
    EXPECT_FALSE(
        platform::shell::showInFileManager(root.filePath(QStringLiteral("Project/Topics/Intro.xml"))));
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(Shell, OpensOnlyWebAndMailAddresses)
{
    // Only http and https, in any letter case, and mailto are opened. A file URL, a script scheme,
    // a plain path, an option-like "--help" and an empty string start nothing.
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/help?page=1", true},
        {"HTTP://example.org/", true},
        {"mailto:bugs@example.org?subject=Report", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& entry : cases) {
        calls.clear();
        EXPECT_EQ(platform::shell::openUrl(QString::fromUtf8(entry.address)), entry.opened) << entry.address;
        EXPECT_EQ(calls.size(), entry.opened ? 1 : 0) << entry.address;
    }
    // The space is sent as %20, so the launcher gets an encoded URL.
    platform::shell::openUrl(QStringLiteral("https://example.org/a b"));
    EXPECT_EQ(calls.front(),
              (QStringList{QStringLiteral("xdg-open"), QStringLiteral("https://example.org/a%20b")}));
}

TEST_F(Shell, OpensOnlyExistingRegularFilesWithoutExecuteBits)
{
    const QString script = root.filePath(QStringLiteral("Project/run.sh"));
    QFile(script).open(QIODevice::WriteOnly);
    // The owner execute bit makes run.sh a file that openDocument must refuse.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct
    {
        QString path;
        bool opened;
    } cases[] = {
        {root.filePath(QStringLiteral("project/topics/INTRO.xml")), true},
        {script, false},
        {root.filePath(QStringLiteral("Project/Topics")), false},
        {root.filePath(QStringLiteral("Project/missing.txt")), false},
        {QString(), false},
    };
    for (const auto& entry : cases) {
        calls.clear();
        EXPECT_EQ(platform::shell::openDocument(entry.path), entry.opened) << entry.path.toStdString();
        EXPECT_EQ(calls.size(), entry.opened ? 1 : 0) << entry.path.toStdString();
    }
    // A path in other letter case reaches the launcher spelled as on disk.
    platform::shell::openDocument(root.filePath(QStringLiteral("project/topics/INTRO.xml")));
    EXPECT_EQ(calls.front(), (QStringList{QStringLiteral("xdg-open"),
                                          root.filePath(QStringLiteral("Project/Topics/Intro.xml"))}));
}

TEST_F(Shell, StartsAProgramWithItsArgumentsUntouched)
{
    // Spaces and shell characters stay single list items and are passed to the launcher exactly as
    // given.
    const QStringList arguments{QStringLiteral("a b"), QStringLiteral("; rm -rf ~"), QStringLiteral("$(id)")};
    EXPECT_TRUE(platform::shell::startProgram(QStringLiteral("/usr/bin/tool"), arguments));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.front(), QStringList{QStringLiteral("/usr/bin/tool")} + arguments);

    // A blank program name is refused before the launcher. The total of 2 calls shows that only
    // /usr/bin/tool and tool reached it.
    EXPECT_FALSE(platform::shell::startProgram(QStringLiteral(" "), arguments));
    launcherResult = false;
    EXPECT_FALSE(platform::shell::startProgram(QStringLiteral("tool"), {}));
    EXPECT_EQ(calls.size(), 2);
}
