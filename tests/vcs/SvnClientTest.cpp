#include "platform/secrets/SecretStore.h"
#include "platform/svn/SvnError.h"
#include "vcs/QZSvnClient.h"
#include "vcs/QZSvnSideFiles.h"
#include "vcs/QZSvnSupport.h"

#include "tests/support/RunBesideEventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

using platform::secrets::SecretStore;
using platform::svn::ESvnCancelled;
using platform::svn::ESvnError;
using platform::svn::TSvnNotification;

namespace {

// Creates missing parent folders first. The ASSERT inside this void helper only returns from the
// helper, so a failed open does not stop the calling test.
void WriteFile(const QString& AFileName, const QByteArray& AContent)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
}

QByteArray ReadFile(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the process finished within 20 s, exited normally and returned code 0; a tool that
// cannot be started gives false.
bool RunTool(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A file:// repository and libsvn configuration in a temporary folder, the switch on and
// no windows installed.
class SvnClientTest : public ::testing::Test
{
protected:
    // The switch is turned on before any client is built, because each client copies it at
    // construction.
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        SvnSupportSwitch() = true;
        ASSERT_TRUE(
            RunTool(QStringLiteral("svnadmin"), {QStringLiteral("create"), Path(QStringLiteral("repo"))}));
        FUrl = QUrl::fromLocalFile(Path(QStringLiteral("repo"))).toString();
    }
    // Clears the window callbacks, which capture test locals by reference, and turns the switch
    // off again so later tests start from the default.
    void TearDown() override
    {
        SetSvnWindows({});
        SvnSupportSwitch() = false;
    }

    QString Path(const QString& AName) const { return FTemp.filePath(AName); }
    QString ConfigDir() const { return Path(QStringLiteral("config")); }

    // A working copy of the repository, checked out by the client.
    std::unique_ptr<TQZSvnClient> CheckOut(const QString& AName)
    {
        auto client = std::make_unique<TQZSvnClient>(ConfigDir());
        client->SvnCheckout(FUrl, Path(AName));
        client->SetSvnPath(Path(AName));
        return client;
    }

    QTemporaryDir FTemp;
    QString FUrl;
};

// Records each AddFile as "name status". SetStatus appends to the last row, so it needs at least
// one AddFile before it.
class TRecordingStatusWindow : public IQZSvnStatusWindow
{
public:
    explicit TRecordingStatusWindow(QStringList& ARows) : FRows(ARows) {}
    void AddFile(const QString& AFileName, const QString& AStatus, const QString&) override
    {
        FRows << AFileName + QLatin1Char(' ') + AStatus;
    }
    void SetStatus(const QString& AStatus) override { FRows.last() += QLatin1Char(' ') + AStatus; }
    void ShowStatusForm() override {}
    void UpdateDisplay() override {}
    void Finalize() override {}

private:
    QStringList& FRows;
};

// Every other member of the window set stays default-constructed, and the whole set is replaced,
// so only one callback is installed at a time.
template <typename Handler, typename Value> void SetSvnWindow(Handler TQZSvnWindows::*AMember, Value AValue)
{
    TQZSvnWindows windows;
    windows.*AMember = std::move(AValue);
    SetSvnWindows(std::move(windows));
}

} // namespace

TEST(SvnSideFiles, ConflictSideFilesAreDroppedAndOthersKept)
{
    // Names dropped are those ending in ".r" plus digits (either case of r, from 2 to 6 digits
    // here), ".mine" or ".EDITED" after a file name. Names kept include digits with a leading
    // zero, a non-digit tail, a bare ".r", a plain "mine" and a negative number.
    const struct
    {
        const char* name;
        bool dropped;
    } cases[] = {
        {"topic.xml.r1234", true}, {"topic.xml.R12", true},     {"topic.xml.r123456", true},
        {"topic.xml.mine", true},  {"topic.xml.EDITED", true},  {"topic.r12x", false},
        {"topic.xml", false},      {"topic.xml.r0123", false},  {"topic.xml.r", false},
        {"mine", false},           {"/p/topic.xml.r-1", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(IsSvnConflictSideFile(QString::fromUtf8(entry.name)), entry.dropped) << entry.name;
    EXPECT_EQ(WithoutSvnConflictSideFiles(
                  {QStringLiteral("/p/a.xml"), QStringLiteral("/p/a.xml.r3"), QStringLiteral("/p/b.xml")}),
              QStringList({QStringLiteral("/p/a.xml"), QStringLiteral("/p/b.xml")}));
}

// Changing the switch afterwards does not affect a client that already exists; only a new client
// sees the new value.
TEST_F(SvnClientTest, TheSwitchIsCopiedAtConstruction)
{
    SvnSupportSwitch() = false;
    EXPECT_FALSE(TQZSvnClient(ConfigDir()).IsSVNAvailable());
    SvnSupportSwitch() = true;
    EXPECT_TRUE(TQZSvnClient(ConfigDir()).IsSVNAvailable());
}

TEST_F(SvnClientTest, AddingAFileBelowUnversionedFoldersAddsTheFoldersFirst)
{
    QStringList rows;
    SetSvnWindow(&TQZSvnWindows::CreateStatusWindow,
                 [&] { return std::make_unique<TRecordingStatusWindow>(rows); });
    const auto client = CheckOut(QStringLiteral("wc"));
    const QString file = Path(QStringLiteral("wc/a/b/f.xml"));
    WriteFile(file, "<topic/>\n");
    QStringList added;
    // The original handler is still forwarded to, so the status window keeps receiving its rows
    // while the test collects paths.
    const auto forward = client->SvnClient()->OnNotify;
    client->SvnClient()->OnNotify = [&](const TSvnNotification& ANotification) {
        added << ANotification.Path;
        forward(ANotification);
    };
    // Drops the rows the checkout produced, so only rows from the add are compared.
    rows.clear();

    client->SvnAdd(QStringList{file}, false, nullptr);

    // The add reports the outer folder before the inner one, then the file. The file's row has an
    // empty status, hence the two spaces before "done".
    EXPECT_EQ(added, QStringList({Path(QStringLiteral("wc/a")), Path(QStringLiteral("wc/a/b")), file}));
    EXPECT_EQ(rows, QStringList({Path(QStringLiteral("wc/a/b")) + " DIR done", file + "  done"}));
    EXPECT_EQ(client->ItemStatus(QStringLiteral("a/b/f.xml"), true), svnWcStatusAdded);
    EXPECT_EQ(client->ItemStatus(QStringLiteral("a"), false), svnWcStatusAdded);

    // A recursive check-in of the whole working copy puts the nested file on the server, and the
    // server list shows it relative to the root.
    client->SvnCheckin(Path(QStringLiteral("wc")), QStringLiteral("first"), true);
    EXPECT_TRUE(client->IsServerAvailable()) << client->LastError().toStdString();
    QStringList server;
    client->FillServerVersionizedList(server, false);
    EXPECT_EQ(server, QStringList{QStringLiteral("a/b/f.xml")});
}

TEST_F(SvnClientTest, ChangedAndUnversionedFilesAreListedWithoutSideFiles)
{
    const auto client = CheckOut(QStringLiteral("wc"));
    WriteFile(Path(QStringLiteral("wc/kept.xml")), "k\n");
    client->SvnAdd(Path(QStringLiteral("wc/kept.xml")), true);
    WriteFile(Path(QStringLiteral("wc/kept.xml")), "changed\n");
    WriteFile(Path(QStringLiteral("wc/new.xml")), "n\n");
    WriteFile(Path(QStringLiteral("wc/new.xml.r12")), "side\n");
    // Refreshed after the writes so that the status lists below reflect them.
    client->SvnRefreshItems();

    QStringList changed;
    client->FillLocalVersionizedList(changed, false, svnChangedKinds);
    QStringList unversioned;
    client->FillLocalUnversionizedList(unversioned, false);
    unversioned.sort();

    EXPECT_EQ(changed, QStringList{QStringLiteral("kept.xml")});
    // The side file is still reported as unversioned; only WithoutSvnConflictSideFiles removes it.
    EXPECT_EQ(unversioned, QStringList({QStringLiteral("new.xml"), QStringLiteral("new.xml.r12")}));
    EXPECT_EQ(WithoutSvnConflictSideFiles(unversioned), QStringList{QStringLiteral("new.xml")});
}

TEST_F(SvnClientTest, UpdateOpensTheConflictWithMyFileFirstAndCancelAbortsUntouched)
{
    const auto mine = CheckOut(QStringLiteral("mine"));
    const QString myFile = Path(QStringLiteral("mine/f.xml"));
    WriteFile(myFile, "base\n");
    mine->SvnAdd(myFile, true);
    const auto theirs = CheckOut(QStringLiteral("theirs"));
    WriteFile(Path(QStringLiteral("theirs/f.xml")), "theirs\n");
    theirs->SvnCheckin(Path(QStringLiteral("theirs/f.xml")), QStringLiteral("theirs"), false);
    WriteFile(myFile, "mine\n");

    QList<QByteArray> leftRight;
    bool accept = false;
    // The conflict window gets my file first and their file second. Returning false cancels, and
    // when accept is true it writes the merged result into my file first.
    SetSvnWindow(&TQZSvnWindows::EditConflict, [&](const QString& AMyFile, const QString& ATheirFile) {
        leftRight = {ReadFile(AMyFile), ReadFile(ATheirFile)};
        if (accept)
            WriteFile(AMyFile, "merged\n");
        return accept;
    });

    // A refused conflict throws ESvnCancelled and leaves my file untouched, but the item is still
    // marked conflicted.
    EXPECT_THROW(mine->SvnUpdate(Path(QStringLiteral("mine")), true), ESvnCancelled);
    EXPECT_EQ(leftRight, QList<QByteArray>({"mine\n", "theirs\n"}));
    EXPECT_EQ(ReadFile(myFile), "mine\n");

    EXPECT_EQ(mine->ItemStatus(QStringLiteral("f.xml"), true), svnWcStatusConflicted);

    // Resolved with my version, then in conflict again; this time the window's result stays.
    mine->SvnResolve(myFile, SvnWcConflictChooseMineFull);
    WriteFile(Path(QStringLiteral("theirs/f.xml")), "theirs again\n");
    theirs->SvnCheckin(Path(QStringLiteral("theirs/f.xml")), QStringLiteral("again"), false);
    accept = true;
    // This time the merged text written by the window stays, and the file ends up modified instead
    // of conflicted.
    mine->SvnUpdate(Path(QStringLiteral("mine")), true);
    EXPECT_EQ(leftRight, QList<QByteArray>({"mine\n", "theirs again\n"}));
    EXPECT_EQ(ReadFile(myFile), "merged\n");
    EXPECT_EQ(mine->ItemStatus(QStringLiteral("f.xml"), true), svnWcStatusModified);
}

namespace {

// Port and address are converted to network byte order, as sockaddr_in requires.
sockaddr_in Loopback(int APort)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(APort));
    return address;
}

// A successful connect means something is already listening on the port.
bool Accepts(int APort)
{
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(APort);
    const bool connected =
        ::connect(socketHandle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socketHandle);
    return connected;
}

// Binding to port 0 lets the system choose a free port, which is read back with getsockname. The
// socket is then closed so that svnserve can bind that port.
int FreePort()
{
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    ::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketHandle);
    return ntohs(address.sin_port);
}

// svnserve over the repository with one user; stopped when the test ends, however it ends.
class SvnServe
{
public:
    // Writes a configuration with anonymous access off, write access for authenticated users, the
    // given user and password, and the realm "lingrove test", which the login prompt later
    // reports.
    SvnServe(const QString& ARepository, const QString& AUser, const QString& APassword)
    {
        WriteFile(ARepository + "/conf/svnserve.conf", "[general]\nanon-access = none\nauth-access = write\n"
                                                       "password-db = passwd\nrealm = lingrove test\n");
        WriteFile(ARepository + "/conf/passwd", ("[users]\n" + AUser + " = " + APassword + "\n").toUtf8());
        Port = FreePort();
        // The server goes with the test even when an abort skips the destructor; it would
        // otherwise keep ctest's output pipe open.
        FProcess.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        FProcess.start(QStringLiteral("svnserve"),
                       {QStringLiteral("-d"), QStringLiteral("--foreground"), QStringLiteral("--listen-host"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("--listen-port"), QString::number(Port),
                        QStringLiteral("-r"), ARepository});
        FProcess.waitForStarted(5000);
        // Waits up to 100 × 20 ms = 2 s for the port to accept connections, and returns without
        // error even if it never does.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (Accepts(Port))
                return;
            QThread::msleep(20);
        }
    }
    // Kills the server and waits up to 5 s for it to exit.
    ~SvnServe()
    {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    QString Url() const { return QStringLiteral("svn://127.0.0.1:%1/").arg(Port); }

    int Port = 0;

private:
    QProcess FProcess;
};

// Includes hidden files, so configuration or auth files under dot-folders are searched too.
bool AnyFileContains(const QString& AFolder, const QByteArray& AText)
{
    QDirIterator files(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (ReadFile(files.next()).contains(AText))
            return true;
    return false;
}

} // namespace

TEST_F(SvnClientTest, AWorkersLoginIsAskedOnTheMainThreadAndSavedInTheSecretStoreOnly)
{
    // The session's secret store stays in this process's memory.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Path(QStringLiteral("no-bus"))).toUtf8());
    // The notice handler is replaced with one that does nothing, so store notices do not reach the
    // test output.
    SecretStore::session().setNoticeHandler([](const QString&) {});
    const QByteArray password = "s3cret-w0rd";
    SvnServe server(Path(QStringLiteral("repo")), QStringLiteral("translator"), QString::fromUtf8(password));
    QString realm;
    bool onMainThread = false;
    int prompts = 0;
    // Answers the first prompt with the right credentials and asks for them to be saved. It also
    // records the realm, the prompt count and whether the prompt ran on the main thread.
    SetSvnWindow(&TQZSvnWindows::LoginPrompt, [&](TSvnLoginPrompt& APrompt) {
        ++prompts;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        realm = APrompt.Realm;
        APrompt.UserName = QStringLiteral("translator");
        APrompt.Password = QString::fromUtf8(password);
        APrompt.Save = true;
        return true;
    });
    TQZSvnClient client(ConfigDir());
    QString failure;

    // The checkout runs through RunBesideEventLoop while the test requires the prompt to run on
    // the main thread. Exceptions are caught here and stored in failure so they can be reported
    // below.
    RunBesideEventLoop([&] {
        try {
            client.SvnCheckout(server.Url(), Path(QStringLiteral("wc")));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    });

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(realm.contains(QStringLiteral("lingrove test"))) << realm.toStdString();
    // The password is stored under "svn:" followed by the realm, and no file in the config folder
    // contains it.
    EXPECT_EQ(SecretStore::session().secret(QStringLiteral("svn:") + realm), QString::fromUtf8(password));
    EXPECT_FALSE(AnyFileContains(ConfigDir(), password));

    // The saved password answers the next client without a prompt.
    TQZSvnClient second(ConfigDir());
    second.SetSvnPath(Path(QStringLiteral("wc")));
    // A second client reaches the server without a second prompt.
    EXPECT_TRUE(second.IsServerAvailable()) << second.LastError().toStdString();
    EXPECT_EQ(prompts, 1);
}

TEST_F(SvnClientTest, AWrongPasswordOrACancelledLoginFailsWithSubversionsMessage)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Path(QStringLiteral("no-bus"))).toUtf8());
    SecretStore::session().setNoticeHandler([](const QString&) {});
    SvnServe server(Path(QStringLiteral("repo")), QStringLiteral("translator"), QStringLiteral("right"));
    SetSvnWindow(&TQZSvnWindows::LoginPrompt, [&](TSvnLoginPrompt& APrompt) {
        APrompt.UserName = QStringLiteral("translator");
        APrompt.Password = QStringLiteral("wrong");
        return true;
    });
    TQZSvnClient client(ConfigDir());
    try {
        client.SvnCheckout(server.Url(), Path(QStringLiteral("wc")));
        ADD_FAILURE() << "a wrong password checked out";
    } catch (const ESvnError& error) {
        // The check matches "uthentication", so either capitalisation of the first letter is
        // accepted.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("uthentication"))) << error.what();
    }

    // With no login window installed, the login cannot be answered, and the checkout fails with
    // ESvnError.
    SetSvnWindows({});
    TQZSvnClient cancelled(ConfigDir());
    EXPECT_THROW(cancelled.SvnCheckout(server.Url(), Path(QStringLiteral("wc2"))), ESvnError);
}
