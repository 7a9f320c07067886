/*
 * Exercises TQZSCCProject against the test SCC provider that the SccTestProject fixture loads,
 * with a local folder, a server folder and a state file that steers the provider. Each test opens
 * a project, acts on files through it, and then checks the files on disk, LastError and the lines
 * the provider appends to calls.log. The tests cover file-name joining, add/check-out/check-in
 * round trips, failure texts, buffer limits, the status cache and folder watch, batching,
 * optimized gets, callback exceptions and a crash inside the provider. ClearCalls before an action
 * lets a test count only the calls that action made.
 */
#include "SccTestProject.h"

#include "platform/crash/CrashReport.h"
#include "platform/crash/FatalSignals.h"
#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <optional>
#include <stdexcept>

using SccProject = SccTestProject;

// Each name is joined to the local folder with forward slashes: backslashes become slashes, a
// trailing separator is dropped, a name already starting with the local folder (here in upper
// case) is kept as given rather than joined again, and a non-ASCII name passes through unchanged.
TEST_F(SccProject, FullFileNamesJoinTheLocalFolderWithSlashes)
{
    TQZSCCProject& project = Open();
    const QString local = Local();
    struct Case
    {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("topics\\a.xml"), local + QStringLiteral("/topics/a.xml")},
        {local.toUpper() + QStringLiteral("/x.xml"), local.toUpper() + QStringLiteral("/x.xml")},
        {local + QStringLiteral("\\sub\\"), local + QStringLiteral("/sub")},
        {QStringLiteral("ä.xml"), local + QStringLiteral("/ä.xml")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project.MakeFullFileName(c.name), c.expected) << c.name.toStdString();
}

// Adding copies the file to the server and leaves the local copy read-only; check-out makes it
// writable and check-in makes it read-only again. The provider logs every name in full with
// slashes and as UTF-8.
TEST_F(SccProject, CheckOutCheckInAndAddWorkOnTheFilesAndLogUtf8NamesWithSlashes)
{
    TQZSCCProject& project = Open();
    Write(Local() + QStringLiteral("/topics/ä.xml"), "new");
    ASSERT_TRUE(project.AddFiles(QStringLiteral("topics\\ä.xml"), QString()))
        << project.LastError().toStdString();
    EXPECT_EQ(Read(Server() + QStringLiteral("/topics/ä.xml")), "new");
    EXPECT_TRUE(platform::fs::isReadOnly(Local() + QStringLiteral("/topics/ä.xml")));
    // Exactly one SccAdd line is expected, so a single AddFiles call reaches the provider once for
    // its one file.
    EXPECT_EQ(Calls(QStringLiteral("SccAdd")),
              QStringList{QStringLiteral("SccAdd ") + Local() + QStringLiteral("/topics/ä.xml")});

    Write(Local() + QStringLiteral("/b.xml"), "b");
    ASSERT_TRUE(project.AddFiles(QStringLiteral("b.xml"), QString()));
    // Names may be joined with ';' and may mix separators; both names go to the provider in a
    // single SccCheckout call, each made full.
    ASSERT_TRUE(project.CheckoutFiles(QStringLiteral("topics/ä.xml;b.xml"), QString()));
    EXPECT_EQ(Calls(QStringLiteral("SccCheckout")).value(0),
              QStringLiteral("SccCheckout %1/topics/ä.xml;%1/b.xml").arg(Local()));
    EXPECT_FALSE(platform::fs::isReadOnly(Local() + QStringLiteral("/b.xml")));
    // Bits() compares the whole flag set, so no flag beyond controlled and
    // checked-out-by-current-user may be set.
    EXPECT_EQ(project.GetFileStatus(QStringLiteral("b.xml")).Bits(),
              TQZSCCQueryStatus({sfControlled, sfCheckedOutByCurrentUser}).Bits());
    EXPECT_TRUE(project.CanCheckinFiles(QStringLiteral("b.xml")));

    Write(Local() + QStringLiteral("/b.xml"), "changed");
    ASSERT_TRUE(project.CheckInFiles(QStringLiteral("b.xml"), QString()));
    EXPECT_EQ(Read(Server() + QStringLiteral("/b.xml")), "changed");
    EXPECT_TRUE(platform::fs::isReadOnly(Local() + QStringLiteral("/b.xml")));
    // Check-in forgot the cached status.
    EXPECT_EQ(project.GetFileStatus(QStringLiteral("b.xml")).Bits(),
              TQZSCCQueryStatus({sfControlled}).Bits());
    EXPECT_FALSE(project.InVCSOperation());
}

TEST_F(SccProject, FailuresAndRefusalsLeaveTheReasonInLastError)
{
    // The state makes the provider return -7 from SccCheckout, which SCCCheck turns into the
    // exclusive-checkout text below.
    WriteState(R"({"returns": {"SccCheckout": -7}})");
    TQZSCCProject& project = Open();
    Write(Local() + QStringLiteral("/new.xml"), "x");
    EXPECT_FALSE(project.CheckoutFiles(QStringLiteral("new.xml"), QString()));
    EXPECT_EQ(project.LastError(),
              QStringLiteral("Someone else has done an exclusive checkout on this file"));

    // A file outside source control has the empty set, so it cannot be checked in.
    EXPECT_TRUE(project.GetFileStatus(QStringLiteral("new.xml")).IsEmpty());
    EXPECT_FALSE(project.CanCheckinFiles(QStringLiteral("new.xml")));
    EXPECT_TRUE(project.CanCheckoutFiles(QStringLiteral("new.xml")));
    EXPECT_FALSE(project.FileExistsOnServer(QStringLiteral("new.xml")));

    // More files than one call may name reach no provider.
    ClearCalls();
    // The loop runs from 0 to QZSccMaxFiles inclusive, so it makes one name more than one call may
    // carry; the message is expected to count them as 65537.
    QStringList many;
    for (int index = 0; index <= QZSccMaxFiles; ++index)
        many << QStringLiteral("f%1.xml").arg(index);
    EXPECT_FALSE(project.CheckInFiles(many.join(u';'), QString()));
    EXPECT_TRUE(project.LastError().contains(QStringLiteral("65537 files")));
    // The check fails before any export is called, so calls.log stays absent after ClearCalls.
    EXPECT_TRUE(Calls().isEmpty());

    // A state the provider cannot read fails inside it; nothing is thrown across.
    WriteState("{broken");
    // The broken state is written after Open and the name has not been asked before, so this query
    // reaches the provider; its failure gives the invalid flag and the -15 text instead of an
    // exception.
    EXPECT_TRUE(project.GetFileStatus(QStringLiteral("other.xml")).Contains(sfInvalid));
    EXPECT_EQ(project.LastError(), QStringLiteral("Non-specific failure, no action was taken"));
}

// Each value is one byte over its provider buffer and must be refused with its own name in
// LastError before any export is called; the last project shows that the value one byte shorter is
// accepted.
TEST_F(SccProject, ValuesLongerThanTheProviderBuffersAreRefusedNeverCut)
{
    Open();
    struct Case
    {
        QString server;
        QString project;
        QString user;
        const char* what;
    };
    // 300 bytes in folders short enough for the file system.
    QString server300 = Server() + u'/';
    // A slash goes in at every 100th character so that no single folder name gets too long for the
    // file system, while the whole path reaches 300 characters.
    while (server300.size() < 300)
        server300 += server300.size() % 100 == 0 ? u'/' : u's';
    // The last character is forced to 's' so that the name never ends in a separator.
    server300.back() = u's';
    const Case cases[] = {
        {server300 + u's', QStringLiteral("p"), QStringLiteral("u"), "server"},
        {Server(), QString(262, u'p'), QStringLiteral("u"), "project name"},
        // 17 two-byte characters are 34 bytes, one more than the user buffer holds with its zero.
        {Server(), QStringLiteral("p"), QString(17, QChar(0xE4)), "user name"},
    };
    for (const Case& c : cases) {
        // A fresh project is added for each case because a refused OpenProject leaves that project
        // unopened.
        TQZSCCProject* project = provider->AddProject(Local());
        ClearCalls();
        EXPECT_FALSE(project->OpenProject(c.server, c.project, c.user, QString())) << c.what;
        EXPECT_TRUE(project->LastError().contains(QLatin1String(c.what)))
            << project->LastError().toStdString();
        EXPECT_TRUE(Calls().isEmpty()) << c.what;
    }
    // These values are each one unit under the refused ones: 300 bytes of server path, 261
    // characters of project name and 16 two-byte characters (32 bytes) of user name.
    TQZSCCProject* fits = provider->AddProject(Local());
    EXPECT_TRUE(fits->OpenProject(server300, QString(261, u'p'), QString(16, QChar(0xE4)), QString()))
        << fits->LastError().toStdString();
    // The provider now logs into the server it was given.
    EXPECT_TRUE(Read(server300 + QStringLiteral("/calls.log")).startsWith("SccOpenProject "));
}

// FileExistsOnServer and GetFileStatus share one cached status, even when the second asks with the
// full name in upper case, so only one SccQueryInfo is logged until the watch or
// ClearFileStatusCache drops the entry.
TEST_F(SccProject, TheStatusCacheAsksOnceUntilTheWatchOrAnOperationClearsIt)
{
    TQZSCCProject& project = Open();
    Write(Server() + QStringLiteral("/a.xml"), "a");
    Write(Local() + QStringLiteral("/a.xml"), "a");
    platform::fs::setReadOnly(Local() + QStringLiteral("/a.xml"), true);
    ClearCalls();
    EXPECT_TRUE(project.FileExistsOnServer(QStringLiteral("a.xml")));
    EXPECT_TRUE(project.GetFileStatus(Local() + QStringLiteral("/A.XML")).Contains(sfControlled));
    EXPECT_EQ(Calls(QStringLiteral("SccQueryInfo")).size(), 1);

    // The folder watch names the changed file in full; the next question goes to the provider.
    project.FileWatchChanged(Local() + QStringLiteral("/a.xml"), 3);
    project.GetFileStatus(QStringLiteral("a.xml"));
    EXPECT_EQ(Calls(QStringLiteral("SccQueryInfo")).size(), 2);

    // Clearing the cache makes the first CanCheckoutFiles ask the provider; the second is answered
    // from the refilled cache, so the count becomes 3, not 4.
    project.ClearFileStatusCache();
    EXPECT_TRUE(project.CanCheckoutFiles(QStringLiteral("a.xml")));
    EXPECT_TRUE(project.CanCheckoutFiles(QStringLiteral("a.xml")));
    EXPECT_EQ(Calls(QStringLiteral("SccQueryInfo")).size(), 3);
}

// Here the real folder watch, not a direct FileWatchChanged call, must notice the write and drop
// the cached status.
TEST_F(SccProject, AnOpenProjectWatchesItsFolderAndForgetsTheStatusOfAChangedFile)
{
    // A name without "." is watched too.
    Write(Server() + QStringLiteral("/README"), "a");
    Write(Local() + QStringLiteral("/README"), "a");
    TQZSCCProject& project = Open();
    ASSERT_TRUE(project.FileWatchRunning());
    ClearCalls();
    project.GetFileStatus(QStringLiteral("README"));
    ASSERT_EQ(Calls(QStringLiteral("SccQueryInfo")).size(), 1);

    Write(Local() + QStringLiteral("/README"), "changed");
    // qWaitFor keeps polling because the watch reports the change asynchronously; each poll asks
    // the status again, and the count reaches 2 only once the cached entry has been dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        project.GetFileStatus(QStringLiteral("README"));
        return Calls(QStringLiteral("SccQueryInfo")).size() == 2;
    }));
    // Closing the project stops its folder watch.
    EXPECT_TRUE(project.CloseProject());
    EXPECT_FALSE(project.FileWatchRunning());
}

// Nested BeginBatch/EndBatch pairs reach the provider only at the outermost level, and only when
// it exports the batch functions; a 1.1 provider has none, so both succeed without any call.
TEST_F(SccProject, BatchesCallTheProviderOnceOuterOnlyFromInterface12)
{
    // A fresh provider is loaded per version, because the interface version is read from the state
    // when the provider is loaded.
    for (const char* version : {"1.1", "1.2"}) {
        WriteState(QStringLiteral("{\"version\": \"%1\"}").arg(QLatin1String(version)).toUtf8());
        TQZSCCProject& project = Open();
        ClearCalls();
        EXPECT_TRUE(project.BeginBatch());
        EXPECT_TRUE(project.BeginBatch());
        EXPECT_TRUE(project.EndBatch());
        EXPECT_TRUE(project.EndBatch());
        const int expected = QLatin1String(version) == QLatin1String("1.1") ? 0 : 1;
        EXPECT_EQ(Calls(QStringLiteral("SccBeginBatch")).size(), expected) << version;
        EXPECT_EQ(Calls(QStringLiteral("SccEndBatch")).size(), expected) << version;
    }
}

// Status 65 is 0x41, which SCCStatusToQueryStatus maps to controlled and deleted from project, so
// GetFilesOptimized deletes each such local file, but only when its name resolves inside the local
// folder.
TEST_F(SccProject, GetOptimizedDeletesFilesRemovedOnTheServerOnlyInsideTheFolder)
{
    // gone.xml is deleted from the project; outside.txt, the file behind the symlink and an
    // absolute name are named by the provider too, but lie outside the local folder.
    Write(Outside() + QStringLiteral("/outside.txt"), "keep");
    Write(Outside() + QStringLiteral("/elsewhere/victim.txt"), "keep");
    Write(Outside() + QStringLiteral("/absolute.txt"), "keep");
    // The last key is an absolute path outside the local folder, filled in through arg.
    WriteState(QStringLiteral(
                   R"({"status": {"gone.xml": 65, "../outside.txt": 65, "link/victim.txt": 65, "%1": 65}})")
                   .arg(Outside() + QStringLiteral("/absolute.txt"))
                   .toUtf8());
    TQZSCCProject& project = Open();
    // The link is made after Open, so link/victim.txt resolves through it to a file outside the
    // local folder.
    ASSERT_TRUE(QFile::link(Outside() + QStringLiteral("/elsewhere"), Local() + QStringLiteral("/link")));
    Write(Local() + QStringLiteral("/gone.xml"), "old");
    platform::fs::setReadOnly(Local() + QStringLiteral("/gone.xml"), true);
    Write(Server() + QStringLiteral("/kept.xml"), "server");

    // The call reports failure because some names were refused, yet it still deletes gone.xml and
    // gets the remaining files.
    EXPECT_FALSE(project.GetFilesOptimized(Local() + u'/'));
    EXPECT_FALSE(QFileInfo::exists(Local() + QStringLiteral("/gone.xml")));
    EXPECT_EQ(Read(Outside() + QStringLiteral("/outside.txt")), "keep");
    EXPECT_EQ(Read(Outside() + QStringLiteral("/elsewhere/victim.txt")), "keep");
    EXPECT_TRUE(project.LastError().contains(QStringLiteral("../outside.txt")))
        << project.LastError().toStdString();
    EXPECT_TRUE(project.LastError().contains(QStringLiteral("link/victim.txt")));
    EXPECT_EQ(Read(Outside() + QStringLiteral("/absolute.txt")), "keep");
    EXPECT_TRUE(project.LastError().contains(Outside() + QStringLiteral("/absolute.txt")));
    // The rest was still got, and no name outside reached the provider again.
    EXPECT_EQ(Read(Local() + QStringLiteral("/kept.xml")), "server") << Calls().join(u'\n').toStdString();
    // The refused names must not be passed back to the provider in later status queries or gets.
    for (const QString& call : Calls(QStringLiteral("SccQueryInfo")) + Calls(QStringLiteral("SccGet")))
        EXPECT_FALSE(call.contains(QStringLiteral("outside")) || call.contains(QStringLiteral("victim")))
            << call.toStdString();
    EXPECT_FALSE(project.InVCSOperation());
}

// At interface 1.3 the provider's changed-file listing picks what to get, so only changed.xml is
// fetched; at 1.2 every read-only local file is fetched again, so same.xml goes too. In both cases
// the writable mine.xml is left alone.
TEST_F(SccProject, GetOptimizedFetchesChangedFilesAtInterface13AndEveryRemainingOneBelow)
{
    for (const char* version : {"1.3", "1.2"}) {
        // Both folders are emptied so that each version starts from the same files and no state or
        // log carries over.
        QDir(Local()).removeRecursively();
        QDir(Server()).removeRecursively();
        WriteState(QStringLiteral("{\"version\": \"%1\"}").arg(QLatin1String(version)).toUtf8());
        Write(Server() + QStringLiteral("/same.xml"), "same");
        Write(Server() + QStringLiteral("/changed.xml"), "new");
        Write(Server() + QStringLiteral("/mine.xml"), "server");
        Write(Local() + QStringLiteral("/same.xml"), "same");
        Write(Local() + QStringLiteral("/changed.xml"), "old");
        Write(Local() + QStringLiteral("/mine.xml"), "my edit");
        platform::fs::setReadOnly(Local() + QStringLiteral("/same.xml"), true);
        platform::fs::setReadOnly(Local() + QStringLiteral("/changed.xml"), true);
        TQZSCCProject& project = Open();
        ClearCalls();

        ASSERT_TRUE(project.GetFilesOptimized(Local() + u'/')) << project.LastError().toStdString();
        EXPECT_EQ(Read(Local() + QStringLiteral("/changed.xml")), "new");
        // A checked-out copy (owner write bit set) is kept.
        EXPECT_EQ(Read(Local() + QStringLiteral("/mine.xml")), "my edit");
        // Exactly one SccGet is expected for each version, so all files fetched go in one call,
        // joined with ';'.
        const QStringList gets = Calls(QStringLiteral("SccGet"));
        ASSERT_EQ(gets.size(), 1) << version;
        const QString expected = QLatin1String(version) == QLatin1String("1.3")
                                     ? QStringLiteral("SccGet %1/changed.xml").arg(Local())
                                     : QStringLiteral("SccGet %1/changed.xml;%1/same.xml").arg(Local());
        EXPECT_EQ(gets.front(), expected) << version;
        EXPECT_EQ(Calls(QStringLiteral("SccEnumChangedFiles")).size(),
                  QLatin1String(version) == QLatin1String("1.3") ? 1 : 0);
    }
}

// SCCPopulateListCallback returns 1 to let the listing go on; when the target's Add throws, it
// catches the exception, stores it in target.Error and returns 0, so nothing propagates into the
// provider.
TEST(SccCallbacks, AnExceptionInTheListingStopsItAndStaysOnOurSide)
{
    TQZSCCListTarget target;
    QStringList names;
    target.Add = [&names](const QString& AFileName, qint32) {
        if (AFileName == QLatin1String("bad"))
            throw std::runtime_error("no room");
        names << AFileName;
    };
    EXPECT_EQ(SCCPopulateListCallback(&target, 1, 0, "ä.xml"), 1);
    // Only the first name reached the list; the throwing call added nothing.
    EXPECT_EQ(SCCPopulateListCallback(&target, 1, 0, "bad"), 0);
    EXPECT_EQ(names, QStringList{QStringLiteral("ä.xml")});
    ASSERT_TRUE(target.Error);
    // The stored exception_ptr keeps the original type, so rethrowing gives back the
    // runtime_error.
    EXPECT_THROW(std::rethrow_exception(target.Error), std::runtime_error);
}

// A provider that faults with SIGSEGV inside an export must end the process through the installed
// fatal-signal handler, which writes one report file into the chosen folder.
TEST_F(SccProject, AFaultInsideTheProviderReachesTheFatalSignalReport)
{
    // The dying copy runs this test again from the start; the variable hands it the folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child of the threadsafe death test starts the test body again from the beginning, so the
    // folder is passed through the environment so that both processes use the same one.
    const char* variable = "LINGROVE_TEST_SCC_CRASH_FOLDER";
    QString folder = qEnvironmentVariable(variable);
    std::optional<QTemporaryDir> made;
    // Only the parent finds the variable empty and creates the temporary folder; the child reuses
    // that path and, with made left empty, never removes it.
    if (folder.isEmpty()) {
        made.emplace();
        folder = made->path();
        qputenv(variable, QFile::encodeName(folder));
    }
    // The state makes the test provider crash inside SccCheckout.
    WriteState(R"({"crash": "SccCheckout"})");
    TQZSCCProject& project = Open();
    // The report folder and handler are installed inside the child only, so the parent's signal
    // handling is left unchanged.
    EXPECT_EXIT(
        {
            platform::crash::setReportFolder(folder);
            platform::crash::installFatalSignalReport(QStringLiteral("scctest"));
            project.CheckoutFiles(QStringLiteral("a.xml"), QString());
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // The variable is unset before the folder is read so that later tests in this process do not
    // see it.
    qunsetenv(variable);
    const QStringList names = QDir(folder).entryList({QStringLiteral("fatal-*.txt")}, QDir::Files);
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(Read(folder + u'/' + names.front()).startsWith("scctest: ended by SIGSEGV"));
}
