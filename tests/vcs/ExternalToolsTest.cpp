/*
 * Tests the registry of external version control tools and how an action runs them. Each tool is a
 * code with a command file, an optional executable and merge tool, and an optional test that says
 * whether a path belongs to it. The command line is built from these and run as a separate
 * process, and its output lines go to a callback, a data list or a status sink. The echo script
 * used here prints its argument count and then each argument, so the output shows exactly what the
 * process received.
 */
#include "vcs/QZVersionControlManager.h"
#include "vcs/QZVersionControlStatusSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kToolsProgramDir = QStringLiteral(LINGROVE_TEST_DATA "/vcs/progdir");

// A command file that prints its argument count and then each argument on a line.
QString writeEchoScript(const QTemporaryDir& AFolder, bool AExecutable)
{
    // The executable variant gets the owner execute bit, and the other stays plain, so the manager
    // must run it through /bin/sh.
    const QString name =
        AFolder.filePath(AExecutable ? QStringLiteral("echo.sh") : QStringLiteral("echo.cmd"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\necho $#\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
    file.close();
    if (AExecutable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return name;
}

TQZVersionControlToolItem echoToolItem(const QString& ACommandFile, const QString& AExe, const QString& AMerge)
{
    return {QStringLiteral("X"), QString(), ACommandFile, AExe, AMerge, QString(), nullptr};
}

// Records every console line and error. When asked, it reports cancellation once a third line has
// arrived, which in the timeout test is the script's first own output, after the shown command and
// a blank line.
struct ToolStatusRecorder : IQZVersionControlStatusSink
{
    QStringList shown;
    bool cancelAtFirstLine = false;
    bool cancelled = false;
    void ConsoleLine(const QString& ALine) override
    {
        shown << ALine;
        if (cancelAtFirstLine && shown.size() > 2)
            cancelled = true;
    }
    void ConsoleError(const QString& AError) override { shown << QStringLiteral("! ") + AError; }
    void ConsoleDone(int) override {}
    bool Cancelled() const override { return cancelled; }
};

} // namespace

TEST(ExternalToolsCommand, EachActionGivesItsArgumentsAndTheQuotedLineItShows)
{
    QTemporaryDir folder;
    const QString script = writeEchoScript(folder, true);
    // The arguments are the action word, then the executable when one is given, then the path
    // without its trailing slash, and last the merge tool, only for SYNC and CHECKIN and only when
    // given. The shown line quotes every argument after the action, and an empty merge tool leaves
    // a trailing space in the SYNC line.
    const struct
    {
        TQZVersionControlActionKind kind;
        QString exe;
        QString merge;
        QStringList arguments;
        QString shown;
    } cases[] = {
        {qzvakGet, "svn", "meld", {"GET", "svn", "/p"}, script + " GET \"svn\" \"/p\""},
        {qzvakGet, "", "meld", {"GET", "/p"}, script + " GET \"/p\""},
        {qzvakSync, "svn", "meld", {"SYNC", "svn", "/p", "meld"}, script + " SYNC \"svn\" \"/p\" \"meld\""},
        {qzvakSync, "svn", "", {"SYNC", "svn", "/p"}, script + " SYNC \"svn\" \"/p\" "},
        {qzvakCheckout, "", "meld", {"CHECKOUT", "/p"}, script + " CHECKOUT \"/p\""},
        {qzvakCheckin,
         "svn",
         "meld",
         {"CHECKIN", "svn", "/p", "meld"},
         script + " CHECKIN \"svn\" \"/p\" \"meld\""},
        {qzvakStatus, "svn", "meld", {"STATUS", "svn", "/p"}, script + " STATUS \"svn\" \"/p\""},
    };
    for (const auto& c : cases) {
        const TQZVersionControlCommandLine line =
            BuildVersionControlCommand(echoToolItem(script, c.exe, c.merge), QStringLiteral("/p/"), c.kind);
        EXPECT_EQ(line.Program, script);
        EXPECT_EQ(line.Arguments, c.arguments) << c.shown.toStdString();
        EXPECT_EQ(line.Shown, c.shown);
    }
    // A command file without execute permission is run by /bin/sh with the file as its first
    // argument, and a path given without a slash is passed unchanged.
    const TQZVersionControlCommandLine plain = BuildVersionControlCommand(
        echoToolItem(writeEchoScript(folder, false), QString(), QString()), QStringLiteral("/p"), qzvakGet);
    EXPECT_EQ(plain.Program, QStringLiteral("/bin/sh"));
    EXPECT_EQ(plain.Arguments, (QStringList{folder.filePath(QStringLiteral("echo.cmd")), "GET", "/p"}));
}

TEST(ExternalTools, AHostilePathReachesTheScriptAsOneArgumentAndRunsNothing)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("ran"));
    // Both the direct route and the /bin/sh route must deliver the folder name, with its quotes,
    // substitutions and separators, as one argument.
    for (const bool executable : {true, false}) {
        const QString path =
            folder.filePath(QStringLiteral("a \"b\" $(touch %1) `touch %1` ; touch %1 'c'").arg(marker));
        ASSERT_TRUE(QDir().mkpath(path));
        TQZVersionControlManager manager;
        manager.AddExternalVersionControl(QStringLiteral("X"), QString(), writeEchoScript(folder, executable),
                                          QString(), QString(), QString(), nullptr);
        QStringList data;
        const TQZErrorHandler result =
            manager.ExecuteAction(QStringLiteral("X"), path + u'/', qzvakStatus, nullptr, &data, nullptr);
        EXPECT_TRUE(result.IsOk()) << result.ExceptionText.toStdString();
        // Two arguments, STATUS and the path without its trailing slash, together with no marker
        // file, show that nothing inside the name was run as a command.
        EXPECT_EQ(data, (QStringList{QStringLiteral("2"), QStringLiteral("STATUS"), path}));
        EXPECT_FALSE(QFile::exists(marker));
    }
}

TEST(ExternalTools, TheDefaultCommandFileIsFoundInAnyCaseAndItsFailureCarriesTheLines)
{
    QTemporaryDir folder;
    TQZVersionControlManager manager;
    manager.SetProgramDirectory(kToolsProgramDir);
    manager.AddExternalVersionControl(QStringLiteral("test"), QStringLiteral("Test"), QString(), QString(),
                                      QString(), QString(), nullptr);
    // The default command file for a code is placed under Tools in the program directory, with the
    // code in upper case in its name.
    EXPECT_EQ(manager.DefaultCommandFile(QStringLiteral("GIT")),
              kToolsProgramDir + QStringLiteral("/Tools/VCS_COMMANDS_GIT.CMD"));
    QStringList data;
    QStringList received;
    // Asking with TEST reaches the tool registered as test, so codes match without regard to case.
    // Having no command file of its own, the tool runs the default file from the program
    // directory.
    const TQZErrorHandler result = manager.ExecuteAction(
        QStringLiteral("TEST"), folder.path() + u'/', qzvakGet,
        [&](const QString& AText, int ACode, int AKind) {
            // Each callback entry records kind, text and code. Output lines arrive with kind 0 and
            // code 0, and the failure arrives last with kind 2, empty text and exit code 1, which
            // also becomes the result's code.
            received << QStringLiteral("%1:%2:%3").arg(AKind).arg(AText).arg(ACode);
        },
        &data, nullptr);
    EXPECT_FALSE(result.IsOk());
    EXPECT_EQ(result.ExceptionCode, 1);
    EXPECT_EQ(data, (QStringList{QStringLiteral("GET"), folder.path()}));
    EXPECT_EQ(received, (QStringList{QStringLiteral("0:GET:0"),
                                     QStringLiteral("0:") + folder.path() + QStringLiteral(":0"),
                                     QStringLiteral("2::1")}));
}

TEST(ExternalTools, RegistryKeepsOneEntryPerCodeAndTriesTestsInRegistrationOrder)
{
    TQZVersionControlManager manager;
    QStringList tried;
    // Each test records its code when it is tried and returns a fixed answer, so the order and
    // number of calls show how the lookup proceeds.
    const auto test = [&](const QString& ACode, bool AAnswer) {
        return [&tried, ACode, AAnswer](const QString&) {
            tried << ACode;
            return AAnswer;
        };
    };
    manager.AddExternalVersionControl(QStringLiteral("SVN"), QStringLiteral("Subversion"),
                                      QStringLiteral("a"), QString(), QString(), QString(),
                                      test("SVN", false));
    manager.AddExternalVersionControl(QStringLiteral("ZED"), QString(), QStringLiteral("z"), QString(),
                                      QString(), QString(), test("ZED", true));
    manager.AddExternalVersionControl(QStringLiteral("AAA"), QString(), QStringLiteral("b"), QString(),
                                      QString(), QString(), test("AAA", true));
    // Registering svn again replaces SVN in its place, so codes match without regard to case while
    // the newest spelling and display name win.
    manager.AddExternalVersionControl(QStringLiteral("svn"), QStringLiteral("Sub"), QStringLiteral("c"),
                                      QString(), QString(), QString(), test("svn", false));
    EXPECT_EQ(manager.Codes(), (QStringList{"svn", "ZED", "AAA"}));
    EXPECT_EQ(manager.DisplayNameFromCode(QStringLiteral("SVN")), QStringLiteral("Sub"));

    QString code;
    // With an empty code, the tests run in registration order and stop at the first that answers
    // true, so AAA is never tried.
    EXPECT_TRUE(manager.IsPathVersionized(QStringLiteral("/p"), code));
    EXPECT_EQ(code, QStringLiteral("ZED"));
    EXPECT_EQ(tried, (QStringList{"svn", "ZED"}));

    tried.clear();
    // A code given in advance limits the check to that one tool, and its false answer becomes the
    // result.
    code = QStringLiteral("SVN");
    EXPECT_FALSE(manager.IsPathVersionized(QStringLiteral("/p"), code));
    EXPECT_EQ(tried, QStringList{"svn"});

    const TQZErrorHandler unknown =
        manager.ExecuteAction(QStringLiteral("NOPE"), QStringLiteral("/p"), qzvakGet);
    EXPECT_EQ(unknown.ExceptionCode, -1);
    EXPECT_EQ(unknown.ExceptionText,
              QStringLiteral("The External Version Control Tool \"NOPE\" is not registered"));

    // Removal also ignores case, and an empty code removes every tool.
    manager.RemoveExternalVersionControl(QStringLiteral("Zed"));
    EXPECT_EQ(manager.Codes(), (QStringList{"svn", "AAA"}));
    manager.RemoveExternalVersionControl(QString());
    EXPECT_FALSE(manager.AnyToolInstalled());
}

TEST(ExternalTools, WithoutAWindowAnActionTimesOutAndAWindowCancelsIt)
{
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("slow.cmd")));
    script.open(QIODevice::WriteOnly);
    script.write("echo started\nsleep 30\n");
    script.close();
    TQZVersionControlManager manager;
    // With no sink to cancel it, the action ends at this limit, and the message below gives the
    // 300 set here as 1 second.
    manager.SetActionTimeout(300);
    manager.AddExternalVersionControl(QStringLiteral("SLOW"), QString(), script.fileName(), QString(),
                                      QString(), QString(), nullptr);
    const TQZErrorHandler timedOut =
        manager.ExecuteAction(QStringLiteral("SLOW"), folder.path(), qzvakStatus);
    EXPECT_EQ(timedOut.ExceptionCode, -1);
    EXPECT_EQ(timedOut.ExceptionText,
              QStringLiteral("The External Version Control Tool \"SLOW\" did not finish within 1 seconds"));

    ToolStatusRecorder sink;
    sink.cancelAtFirstLine = true;
    const TQZErrorHandler cancelled =
        manager.ExecuteAction(QStringLiteral("SLOW"), folder.path(), qzvakGet, nullptr, nullptr, &sink);
    // Cancelling through the sink gives code 0 with its own text, while a timeout gives -1.
    EXPECT_EQ(cancelled.ExceptionText, QStringLiteral("Aborted by user."));
    EXPECT_EQ(cancelled.ExceptionCode, 0);
    // The sink first gets the shown command line, then an empty line, then the script's output.
    EXPECT_EQ(sink.shown.mid(0, 3),
              (QStringList{script.fileName() + QStringLiteral(" GET \"") + folder.path() + u'"', QString(),
                           QStringLiteral("started")}));
}

TEST(ExternalTools, AnActionAskedForWhileOneRunsIsRefused)
{
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("one.cmd")));
    script.open(QIODevice::WriteOnly);
    script.write("echo line\n");
    script.close();
    TQZVersionControlManager manager;
    manager.AddExternalVersionControl(QStringLiteral("ONE"), QString(), script.fileName(), QString(),
                                      QString(), QString(), nullptr);
    TQZErrorHandler nested;
    const TQZErrorHandler outer = manager.ExecuteAction(
        QStringLiteral("ONE"), folder.path(), qzvakGet,
        [&](const QString&, int, int AKind) {
            // The nested call is made while the outer process is still running, at its first
            // output line.
            if (AKind == 0)
                nested = manager.ExecuteAction(QStringLiteral("ONE"), folder.path(), qzvakGet);
        },
        nullptr, nullptr);
    EXPECT_TRUE(outer.IsOk());
    // Only the nested call is refused, and the outer action still completes normally.
    EXPECT_EQ(nested.ExceptionCode, -1);
    EXPECT_TRUE(nested.ExceptionText.contains(QStringLiteral("another command runs")));
}
