/*
 * Tests TQZTFSConnector on its own and through the vcsdrv command-line driver. It checks how a URI
 * splits into server, path and collection, and how the server's registration reply chooses a TFS
 * version and a service table. It also checks that connecting then fails because no worker class
 * exists for that version, both in-process and in the driver's output and exit code. Finally a
 * settings file is loaded, written and read back, and a load fails when a required parameter is
 * missing.
 */
#include "core/delphi/Exceptions.h"
#include "tests/support/FakeTfs.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSProjects.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixture folder with a ".tfs/.config" bound to "srv", collection DefaultCollection and project
// Docs.
const QString kBound = QStringLiteral(LINGROVE_TEST_DATA "/vcs/tfs/bound");

// Runs vcsdrv and gives its exit code and standard output.
std::pair<int, QString> RunVcsdrv(const QStringList& AArguments)
{
    // VCSDRV is the driver's path from the build; the run waits up to 30 seconds and only standard
    // output is read.
    QProcess process;
    process.start(QStringLiteral(VCSDRV), AArguments);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

} // namespace

TEST(TfsConnector, URIsSplitIntoServerPathAndCollection)
{
    TQZTFSConnector connector;
    // Before any URI is set the connector defaults to https on port 443.
    EXPECT_EQ(connector.ServerProtocol(), QStringLiteral("https"));
    EXPECT_EQ(connector.ServerPort(), QStringLiteral("443"));

    connector.SetURI(QStringLiteral("https://srv.example/tfs/DefaultCollection"));
    EXPECT_EQ(connector.ServerName(), QStringLiteral("srv.example"));
    EXPECT_EQ(connector.ServerPath(), QStringLiteral("tfs"));
    EXPECT_EQ(connector.CollectionName(), QStringLiteral("DefaultCollection"));
    EXPECT_EQ(connector.URI(), QStringLiteral("https://srv.example/tfs"));
    // The item URL joins URI, collection, the fixed VersionControl path and the query.
    EXPECT_EQ(
        connector.ItemGetURL(QStringLiteral("sfid=1")),
        QStringLiteral("https://srv.example/tfs/DefaultCollection/VersionControl/v1.0/item.ashx?sfid=1"));
    EXPECT_EQ(connector.ItemGetUploadUrl(),
              QStringLiteral("https://srv.example/tfs/DefaultCollection/VersionControl/v1.0/upload.ashx"));
    // The realm lists server name, collection and server URI, one per line; the prompt receives
    // this text.
    EXPECT_EQ(connector.AuthRealm(), QStringLiteral("Server Name=srv.example\nCollection=DefaultCollection\n"
                                                    "Server URI=https://srv.example/tfs"));

    // With no middle segment the server path is empty, the port comes from the URL, and ConfigURI
    // returns the text as given.
    connector.SetConfigURI(QStringLiteral("http://127.0.0.1:8080/Coll"));
    EXPECT_EQ(connector.ServerPath(), QString());
    EXPECT_EQ(connector.CollectionName(), QStringLiteral("Coll"));
    EXPECT_EQ(connector.ServerPort(), QStringLiteral("8080"));
    EXPECT_EQ(connector.ConfigURI(), QStringLiteral("http://127.0.0.1:8080/Coll"));

    // Nothing usable in the text: what was set stays.
    connector.SetURI(QStringLiteral("not a url"));
    EXPECT_EQ(connector.ServerName(), QStringLiteral("127.0.0.1"));
}

TEST(TfsConnector, RegistrationChoosesTheVersionAndConnectingFailsWithoutWorker)
{
    // Lines is -1 when only Line is checked; otherwise the whole table must equal the default
    // table of 27 lines.
    struct Case
    {
        FakeTfs::Registration Reply;
        double Version;
        qsizetype Lines;
        const char* Line;
    };
    // An Authorization5 reply gives 5.0 and no registration gives 1.0; a fault or an empty reply
    // falls back to the default table and 7.0.
    const Case cases[] = {
        {FakeTfs::Registration::Authorization5, 5.0, -1,
         "IdentityManagement52=Services/v4.0/IdentityManagementService2.asmx"},
        {FakeTfs::Registration::None, 1.0, -1, "Repository=VersionControl/v1.0/Repository.asmx"},
        {FakeTfs::Registration::Fault, 7.0, 27,
         "IdentityManagement62=Services/v4.0/IdentityManagementService2.asmx"},
        {FakeTfs::Registration::Empty, 7.0, 27, "Authorization=Services/v1.0/AuthorizationService.asmx"},
    };
    FakeTfs fake;
    ASSERT_TRUE(fake.start());
    for (const Case& c : cases) {
        fake.setRegistration(c.Reply);
        TQZTFSConnector connector;
        connector.SetURI(QString::fromUtf8(fake.collectionUrl()));
        // InitServers fails in every case, yet still sets the version and service names checked
        // next.
        EXPECT_FALSE(connector.InitServers(false));
        EXPECT_FALSE(connector.Connected());
        EXPECT_EQ(connector.TFSVersion(), c.Version);
        EXPECT_TRUE(connector.ServiceNames().contains(QLatin1String(c.Line))) << c.Line;
        if (c.Lines >= 0) {
            EXPECT_EQ(connector.ServiceNames(), TQZTFSConnector::DefaultTFSServiceTable());
        }
        // The version is printed with two decimals, e.g. 5.0 as "5.00".
        const QString expected = QStringLiteral("Could not connect to TFS Server: There is no worker class "
                                                "registered for TFS Version %1")
                                     .arg(c.Version, 0, 'f', 2);
        try {
            // Connecting throws QZTFSException because no worker class exists for the version.
            connector.SetConnected(true);
            ADD_FAILURE() << "connected";
        } catch (const QZTFSException& error) {
            EXPECT_EQ(error.Message(), expected);
        }
    }
}

TEST(TfsConnector, VcsdrvConnectsToTheFakeAndServesOne)
{
    FakeTfs fake;
    ASSERT_TRUE(fake.start());
    // The driver prints the service names one per line and ends with the connection error, exiting
    // with 1.
    const auto [code, output] =
        RunVcsdrv({QStringLiteral("tfs"), QStringLiteral("connect"), QStringLiteral("--uri"),
                   QString::fromUtf8(fake.serverUri()), QStringLiteral("--collection"),
                   QStringLiteral("DefaultCollection")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(output.contains(
        QStringLiteral("\nIdentityManagement52=Services/v4.0/IdentityManagementService2.asmx\n")))
        << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral(
        "Could not connect to TFS Server: There is no worker class registered for TFS Version 5.00\n")))
        << output.toStdString();

    // The driver's own fake, answering the registration with a fault.
    QTemporaryDir dir;
    // In fake mode the driver writes its port into this file; the test reads the file after the
    // driver's first output.
    const QString portFile = dir.filePath(QStringLiteral("port"));
    QProcess served;
    served.start(QStringLiteral(VCSDRV),
                 {QStringLiteral("tfs"), QStringLiteral("fake"), QStringLiteral("--port-file"), portFile,
                  QStringLiteral("--registration"), QStringLiteral("fault")});
    ASSERT_TRUE(served.waitForReadyRead(10000));
    QFile port(portFile);
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    const auto [faultCode, faultOutput] =
        RunVcsdrv({QStringLiteral("tfs"), QStringLiteral("connect"), QStringLiteral("--uri"),
                   QStringLiteral("http://127.0.0.1:%1/tfs").arg(QString::fromUtf8(port.readAll())),
                   QStringLiteral("--collection"), QStringLiteral("DefaultCollection")});
    // The served fake is stopped once the connect run has finished.
    served.kill();
    served.waitForFinished();
    const QStringList lines = faultOutput.split(u'\n', Qt::SkipEmptyParts);
    // 29 lines: a first line, the 27 default service names, and the error.
    ASSERT_EQ(lines.size(), 29) << faultOutput.toStdString();
    EXPECT_EQ(lines.mid(1, 27), TQZTFSConnector::DefaultTFSServiceTable());
    EXPECT_EQ(
        lines.last(),
        QStringLiteral(
            "Could not connect to TFS Server: There is no worker class registered for TFS Version 7.00"));
    EXPECT_EQ(faultCode, 1);
}

TEST(TfsConnector, SettingsFileRoundTripsAndNeedsEveryParameter)
{
    TQZTFSConnector bound;
    TQZTFSConnector::TVariables variables;
    // The folder's settings come from ".tfs/.config", the file this test later rewrites and reads
    // back.
    ASSERT_TRUE(bound.LoadConfigFromFile(kBound, &variables))
        << bound.ErrorHandler().ExceptionText.toStdString();
    EXPECT_EQ(bound.ConfigName(), QStringLiteral("srv"));
    EXPECT_EQ(bound.URI(), QStringLiteral("https://srv.example/tfs"));
    EXPECT_EQ(bound.CollectionName(), QStringLiteral("DefaultCollection"));
    EXPECT_EQ(bound.ActiveProjectName(), QStringLiteral("Docs"));
    // Variables keep their file order; LocalPath holds the fixture's "@DIR@" placeholder.
    ASSERT_EQ(variables.size(), 4u);
    EXPECT_EQ(variables[1].first, QStringLiteral("LocalPath"));
    EXPECT_EQ(variables[1].second, QStringLiteral("@DIR@"));
    EXPECT_TRUE(IsDirectoryUnderTFS(kBound));

    QTemporaryDir dir;
    // Spaces at both ends, separators such as ";", "=" and "\" and non-ASCII letters check how a
    // value survives writing and reading.
    variables.emplace_back(QStringLiteral("Note"), QStringLiteral(" a;b=c\\d \u00e9\u4e2d "));
    // The folder is given with a trailing slash here and without one below; both work.
    ASSERT_TRUE(bound.StoreConfigToFile(dir.path() + u'/', variables))
        << bound.ErrorHandler().ExceptionText.toStdString();
    TQZTFSConnector copy;
    TQZTFSConnector::TVariables read;
    ASSERT_TRUE(copy.LoadConfigFromFile(dir.path(), &read));
    EXPECT_EQ(copy.URI(), bound.URI());
    EXPECT_EQ(copy.ActiveProjectName(), QStringLiteral("Docs"));
    // Values keep their inner characters; the reader trims the ends of a line.
    EXPECT_EQ(read.back().second, QStringLiteral("a;b=c\\d \u00e9\u4e2d"));
    QFile written(dir.filePath(QStringLiteral(".tfs/.config")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The written file starts with a UTF-8 byte order mark and the section header, uses CRLF line
    // ends, and puts the project name before the variables section.
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF[Team Foundation Server]\r\nServerName=srv\r\n"))
        << text.toStdString();
    EXPECT_LT(text.indexOf("ProjectName=Docs"), text.indexOf("[TFS Variables]"));

    // An empty project name is written, so the next load fails as missing a parameter, although
    // the collection was already read.
    bound.SetActiveProjectName(QString());
    ASSERT_TRUE(bound.StoreConfigToFile(dir.path(), variables));
    EXPECT_FALSE(copy.LoadConfigFromFile(dir.path(), nullptr));
    EXPECT_EQ(copy.ErrorHandler().ExceptionText, QStringLiteral("Missing parameters in config file."));
    EXPECT_EQ(copy.CollectionName(), QStringLiteral("DefaultCollection"));

    // Storing into a missing folder fails, and such a folder is not under TFS.
    EXPECT_FALSE(bound.StoreConfigToFile(dir.filePath(QStringLiteral("missing")), variables));
    EXPECT_FALSE(IsDirectoryUnderTFS(dir.filePath(QStringLiteral("missing"))));
    // An empty path throws EQZAssertion instead of returning false.
    EXPECT_THROW(IsDirectoryUnderTFS(QString()), EQZAssertion);
}
