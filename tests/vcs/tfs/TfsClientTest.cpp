/*
 * Tests TQZTFSClient on copies of fixture folders, mostly offline. The fixture opens a fresh copy
 * of the "bound" folder for each test and checks the settings it reads, the file cache, and how
 * local, relative and server names map. It also checks how pending edits, deletes and adds
 * combine, and which errors fail an offline open. Online opens must first pass a local-path check
 * and a security-code check, and then stop because no worker exists for the server's version. The
 * last tests open the same folders through TQZXmlDAL and check the TFS status it reports per file
 * and the deletes it records.
 */
#include "vcs/tfs/QZTFSClient.h"

#include "core/QZExternalAsyncHelper.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicIDs.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"
#include "vcs/QZVersionControlInstall.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSWorkspaceName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// LINGROVE_TEST_DATA comes from the build as a string literal and is joined to the subfolder at
// compile time.
const QString kClientFixtures = QStringLiteral(LINGROVE_TEST_DATA "/vcs/tfs");

// A copy of a fixture folder, hidden ".tfs" included.
QString CopyClientFixture(const QString& AName, const QString& ATarget)
{
    const QString source = kClientFixtures + QLatin1Char('/') + AName;
    // QDir::Hidden is needed so the ".tfs" folder's files are copied; folders themselves are not
    // listed, so mkpath creates each parent. QFile::copy does not overwrite, so the target must be
    // new.
    for (QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        // mid keeps the path below source with its leading slash, e.g. source ".../bound" and file
        // ".../bound/.tfs/.config" give ATarget + "/.tfs/.config".
        const QString target = ATarget + file.mid(source.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
    return ATarget;
}

class TfsClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Each test works on its own copy, so writes to settings or cache never reach the
        // fixtures.
        FFolder = CopyClientFixture(QStringLiteral("bound"), FDir.path() + QStringLiteral("/bound"));
        ASSERT_TRUE(FClient.OpenSettingsOffline(FFolder))
            << FClient.ErrorHandler().ExceptionText.toStdString();
    }

    QTemporaryDir FDir;
    QString FFolder;
    TQZTFSClient FClient;
};

TEST_F(TfsClient, OfflineOpenReadsSettingsAndCache)
{
    EXPECT_TRUE(FClient.Offline());
    EXPECT_FALSE(FClient.Connected());
    EXPECT_EQ(FClient.ConfigName(), QStringLiteral("srv"));
    EXPECT_EQ(FClient.ServerName(), QStringLiteral("srv.example"));
    EXPECT_EQ(FClient.URI(), QStringLiteral("https://srv.example/tfs"));
    EXPECT_EQ(FClient.Collection(), QStringLiteral("DefaultCollection"));
    EXPECT_EQ(FClient.ProjectIdentifier(), QStringLiteral("$/Docs"));
    // The four variables are those in the fixture's config file.
    EXPECT_EQ(FClient.Variables().size(), 4);
    ASSERT_EQ(FClient.Files()->Count(), 2);
    // b's file has no server items of its own: both read back as its name.
    const TQZTFSFileItem* b = FClient.Files()->FindItem(QStringLiteral("$/Docs/Topics/b.xml"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TargetServerItem, b->FileName());
    EXPECT_EQ(b->SourceServerItem, b->FileName());
}

TEST_F(TfsClient, NamesMapBetweenLocalRelativeAndServer)
{
    // Backslashes become slashes and the project path "$/Docs" is prefixed; the case of the
    // relative name is kept, so "topics" stays lower case.
    EXPECT_EQ(FClient.ServerFileNameFromRelativeFileName(QStringLiteral("topics\\a.xml")),
              QStringLiteral("$/Docs/topics/a.xml"));
    EXPECT_EQ(FClient.TargetFileNameFromRelativeFileName(QStringLiteral("topics\\a.xml")),
              QStringLiteral("$/Docs/topics/a.xml"));
    EXPECT_EQ(FClient.LocalFileNameFromRelativeFileName(QStringLiteral("topics\\a.xml")),
              FFolder + QStringLiteral("/topics/a.xml"));
    EXPECT_EQ(FClient.ServerFileNameFromLocalFileName(FFolder + QStringLiteral("/Topics/b.xml")),
              QStringLiteral("$/Docs/Topics/b.xml"));
    // A sibling folder that shares the prefix, a ".." escape, an unrelated path and the local root
    // itself all map to an empty name and set the error text.
    for (const QString& outside :
         {FFolder + QStringLiteral("2/Topics/b.xml"), FFolder + QStringLiteral("/../b.xml"),
          QStringLiteral("/elsewhere/b.xml"), FFolder}) {
        EXPECT_TRUE(FClient.ServerFileNameFromLocalFileName(outside).isEmpty()) << outside.toStdString();
        EXPECT_TRUE(FClient.ErrorHandler().ExceptionText.contains(QStringLiteral("outside the local path")));
    }
}

TEST_F(TfsClient, PendingChangesAccumulate)
{
    const QString a = QStringLiteral("$/Docs/Topics/a.xml");
    // A second edit leaves the value at 2, so repeated edits do not stack; the delete after it
    // gives 18.
    EXPECT_TRUE(FClient.EditFile(a));
    EXPECT_TRUE(FClient.EditFile(a));
    EXPECT_EQ(FClient.Files()->FindItem(a)->ChangeEx(), 2);
    EXPECT_TRUE(FClient.DeleteFile(a));
    EXPECT_EQ(FClient.Files()->FindItem(a)->ChangeEx(), 18);
    // An add of a known file reuses its item and replaces its change.
    EXPECT_TRUE(FClient.AddFile(FFolder + QStringLiteral("/Topics/a.xml")));
    EXPECT_EQ(FClient.Files()->Count(), 2);
    EXPECT_EQ(FClient.Files()->FindItem(a)->ChangeEx(), 7);
    EXPECT_EQ(FClient.Files()->FindItem(a)->TargetLocalItem, FFolder + QStringLiteral("/Topics/a.xml"));

    // Both methods are called through member pointers with a file absent from the cache and must
    // fail with the same message.
    for (const auto& record : {&TQZTFSClient::EditFile, &TQZTFSClient::DeleteFile}) {
        EXPECT_FALSE((FClient.*record)(QStringLiteral("$/Docs/Topics/never.xml")));
        EXPECT_EQ(FClient.ErrorHandler().ExceptionText,
                  QStringLiteral("The file \"$/Docs/Topics/never.xml\" is not in the file cache."));
    }
    // A path outside the local folder is refused and the cache keeps two items.
    EXPECT_FALSE(FClient.AddFile(QStringLiteral("/elsewhere/c.xml")));
    EXPECT_EQ(FClient.Files()->Count(), 2);
}

TEST(TfsClientOpen, FoldersWithoutProjectCacheOrBindingFail)
{
    QTemporaryDir dir;
    TQZTFSClient client;
    // "noproject" lacks a required parameter: the open fails with code 0 and the client does not
    // count as offline.
    EXPECT_FALSE(
        client.OpenSettingsOffline(CopyClientFixture(QStringLiteral("noproject"), dir.path() + "/np")));
    EXPECT_EQ(client.ErrorHandler().ExceptionText, QStringLiteral("Missing parameters in config file."));
    EXPECT_EQ(client.ErrorHandler().ExceptionCode, 0);
    EXPECT_FALSE(client.Offline());

    // Clear resets the client between opens; the unbound case below ends with an empty project
    // identifier, so nothing carries over.
    client.Clear();
    EXPECT_FALSE(
        client.OpenSettingsOffline(CopyClientFixture(QStringLiteral("nocache"), dir.path() + "/nc")));
    EXPECT_TRUE(client.ErrorHandler().ExceptionText.contains(QStringLiteral(".filecache")));
    EXPECT_TRUE(client.Offline());
    EXPECT_EQ(client.ProjectIdentifier(), QStringLiteral("$/Docs"));

    client.Clear();
    EXPECT_FALSE(
        client.OpenSettingsOffline(CopyClientFixture(QStringLiteral("unbound"), dir.path() + "/ub")));
    // "unbound" has no binding at all; IsVersionised looks only at the binding, so "nc" still
    // counts as versioned while "ub" does not, and with no project the cache cannot be saved.
    EXPECT_TRUE(client.ErrorHandler().ExceptionText.contains(QStringLiteral("does not exist")));
    EXPECT_FALSE(client.IsVersionised(dir.path() + "/ub"));
    EXPECT_TRUE(client.IsVersionised(dir.path() + "/nc"));
    EXPECT_TRUE(client.ProjectIdentifier().isEmpty());
    EXPECT_FALSE(client.SaveFileCache());
}

// The workspace variables of the folder must match before a connection is tried; none
// can be made without a worker for the server's version.
TEST(TfsClientOpen, OnlinePathsNeedAWorker)
{
    QTemporaryDir dir;
    const QString folder = CopyClientFixture(QStringLiteral("nocache"), dir.path() + "/online");
    TQZTFSClient client;
    // The copied config still holds the "@DIR@" placeholder rather than this folder, so the
    // local-path check fails first.
    EXPECT_FALSE(client.ConnectFromLocalPath(folder, {}));
    EXPECT_EQ(client.ErrorHandler().ExceptionCode, TQZTFSClient::kErrorLocalPathMoved);

    // The code is derived from the computer's workspace base name and the folder, the same inputs
    // the security check compares against.
    const QString code =
        TFSUniqueWorkspaceCode(TFSWorkspaceBaseName(QString(), TQZTFSClient::GetComputerName()), folder);
    QFile config(folder + QStringLiteral("/.tfs/.config"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    QByteArray text = config.readAll();
    config.close();
    // encodeName turns the folder into its local 8-bit form so the placeholder can be replaced in
    // the raw bytes.
    text.replace("@DIR@", QFile::encodeName(folder));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The replacement runs on a copy, so text keeps the fixture's code for the next step; a code
    // of 1 passes the path check but fails the security check.
    config.write(QByteArray(text).replace("UniqueCode=3832889419", "UniqueCode=1"));
    config.close();
    EXPECT_FALSE(client.ConnectFromLocalPath(folder, {}));
    EXPECT_EQ(client.ErrorHandler().ExceptionCode, TQZTFSClient::kErrorSecurityCode);

    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // With the derived code both checks pass, and the connection stops only because no worker
    // class exists.
    config.write(text.replace("UniqueCode=3832889419", "UniqueCode=" + code.toLatin1()));
    config.close();
    EXPECT_FALSE(client.ConnectFromLocalPath(folder, {}));
    EXPECT_TRUE(client.ErrorHandler().ExceptionText.startsWith(
        QStringLiteral("There is no worker class registered for TFS Version")))
        << client.ErrorHandler().ExceptionText.toStdString();
    EXPECT_FALSE(client.Connected());
    // A workspace cannot be created without a connection.
    EXPECT_FALSE(client.CreateWorkspace());
}

// Saved settings carry the folder's workspace variables: a later open passes the moved-path
// and security-code checks and only the missing worker stops the connection.
TEST(TfsClientOpen, SavedSettingsPassTheOnlineChecks)
{
    QTemporaryDir dir;
    const QString folder = CopyClientFixture(QStringLiteral("bound"), dir.path() + "/saved");
    TQZTFSClient client;
    ASSERT_TRUE(client.OpenSettingsOffline(folder));
    // The code must be created before saving so the saved variables carry one that matches this
    // folder and computer.
    ASSERT_TRUE(client.CreateUniqueWorkspaceCode());
    ASSERT_TRUE(client.SaveTFSSettings()) << client.ErrorHandler().ExceptionText.toStdString();

    TQZTFSClient reopened;
    ASSERT_TRUE(reopened.OpenSettingsOffline(folder));
    EXPECT_EQ(reopened.ConfigName(), QStringLiteral("srv"));
    EXPECT_EQ(reopened.URI(), QStringLiteral("https://srv.example/tfs"));
    EXPECT_EQ(reopened.Collection(), QStringLiteral("DefaultCollection"));
    EXPECT_EQ(reopened.ProjectIdentifier(), QStringLiteral("$/Docs"));
    EXPECT_TRUE(reopened.Variables().contains(QStringLiteral("UniqueCode=") + client.UniqueCode()));
    // Clear drops the offline state before connecting from the folder's saved settings.
    reopened.Clear();
    EXPECT_FALSE(reopened.ConnectFromLocalPath(folder, {}));
    EXPECT_TRUE(reopened.ErrorHandler().ExceptionText.startsWith(
        QStringLiteral("There is no worker class registered for TFS Version")))
        << reopened.ErrorHandler().ExceptionText.toStdString();

    // Saving into a local path that does not exist fails with a "does not exist" message.
    client.SetLocalPath(dir.path() + "/missing");
    EXPECT_FALSE(client.SaveTFSSettings());
    EXPECT_TRUE(client.ErrorHandler().ExceptionText.contains(QStringLiteral("does not exist")));
}

// Keeps only the progress label and discards status texts, so the test can see which progress
// label the store set.
class TfsLabelRecorder : public IQZExternalAsyncHelper
{
public:
    QString ActiveProgressLabel() const override { return Label; }
    void SetActiveProgressLabel(const QString& AText) override { Label = AText; }
    void AddStatusText(const QString&) override {}
    void ClearStatusTexts() override {}
    QString Label;
};

// The store of a bound folder project: its TFS answers and the changes its commits record.
TEST(TfsStore, BoundProjectAnswersAndRecords)
{
    InstallVersionControlServices();
    QTemporaryDir dir;
    const QString folder = CopyClientFixture(QStringLiteral("bound"), dir.path() + "/store");
    TQZXmlDAL store;
    TfsLabelRecorder helper;
    store.SetExternalAsyncHelper(&helper);
    // Opening the project of a bound folder creates the store's TFS client from the folder's
    // settings and cache.
    ASSERT_EQ(store.ProjectOpen(folder + QStringLiteral("/project.qzxp"), {}, QString()), qzrcOk)
        << store.LastError().toStdString();
    EXPECT_EQ(helper.Label, QStringLiteral("Connecting to TFS"));
    EXPECT_TRUE(store.IsTFSVersioned());
    EXPECT_TRUE(store.IsVersioned());
    EXPECT_TRUE(store.Project().TFSIsOnline());
    EXPECT_EQ(store.TFSGetURI(), QStringLiteral("https://srv.example/tfs"));
    EXPECT_EQ(store.TFSGetCollection(), QStringLiteral("DefaultCollection"));
    ASSERT_NE(store.TFSClient(), nullptr);
    // A leading "$" is not kept in a topic ID of a TFS project.
    EXPECT_EQ(ValidateTopicID(QStringLiteral("$Topic"), true, false, store.IsTFSVersioned()),
              QStringLiteral("Topic"));

    // After the edit, a.xml is looked up with forward and back slashes and in other letter case,
    // all giving ctEdit; unchanged b.xml gives an empty set and an unknown file gives
    // ctUnversionized. Each name is checked bare, with a leading slash, and through the project.
    store.TFSClient()->EditFile(QStringLiteral("$/Docs/Topics/a.xml"));
    const struct
    {
        const char* name;
        TQZTFSChangeTypes status;
    } cases[] = {
        {"Topics/a.xml", TQZTFSChangeTypes{ctEdit}},
        {"Topics\\a.xml", TQZTFSChangeTypes{ctEdit}},
        {"topics/A.XML", TQZTFSChangeTypes{ctEdit}},
        {"Topics/b.xml", TQZTFSChangeTypes{}},
        {"Topics/none.xml", TQZTFSChangeTypes{ctUnversionized}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(store.TFSFileStatus(name), c.status) << c.name;
        EXPECT_EQ(store.TFSFileStatus(QLatin1Char('/') + name), c.status) << c.name;
        EXPECT_EQ(store.Project().TFSFileStatus(name), c.status) << c.name;
    }
    EXPECT_EQ(store.TFSFileStatus(folder + QStringLiteral("/Topics/a.xml")), TQZTFSChangeTypes{ctEdit});

    // A deleted file the cache never knew is deleted all the same.
    QFile(folder + QStringLiteral("/Topics/c.xml")).open(QIODevice::WriteOnly);
    EXPECT_EQ(store.VcsCommitDeleted(folder + QStringLiteral("/Topics/c.xml")), qzrcOk);
    EXPECT_FALSE(store.TFSClient()->ErrorHandler().IsOk());
    // A file the cache knows is recorded as a pending delete.
    EXPECT_EQ(store.VcsCommitDeleted(folder + QStringLiteral("/Topics/b.xml")), qzrcOk);
    EXPECT_EQ(store.TFSFileStatus(QStringLiteral("Topics/b.xml")), TQZTFSChangeTypes{ctDelete});
    // Closing drops the client, after which every file reports ctUnversionized.
    EXPECT_EQ(store.ProjectClose(), qzrcOk);
    EXPECT_FALSE(store.IsTFSVersioned());
    EXPECT_EQ(store.TFSClient(), nullptr);
    EXPECT_EQ(store.TFSFileStatus(QStringLiteral("Topics/a.xml")), TQZTFSChangeTypes{ctUnversionized});
}

TEST(TfsStore, UnboundAndCachelessFoldersAreNotTfs)
{
    InstallVersionControlServices();
    QTemporaryDir dir;
    // Each of these folders opens as a plain project without a TFS client, whatever part of the
    // binding it lacks.
    for (const char* name : {"unbound", "nocache", "noproject"}) {
        const QString folder =
            CopyClientFixture(QString::fromLatin1(name), dir.path() + QLatin1Char('/') + name);
        TQZXmlDAL store;
        ASSERT_EQ(store.ProjectOpen(folder + QStringLiteral("/project.qzxp"), {}, QString()), qzrcOk) << name;
        EXPECT_FALSE(store.IsTFSVersioned()) << name;
        EXPECT_FALSE(store.TFSIsOnline()) << name;
        EXPECT_EQ(store.TFSClient(), nullptr) << name;
        EXPECT_EQ(store.TFSFileStatus(QStringLiteral("Topics/a.xml")), TQZTFSChangeTypes{ctUnversionized});
    }
}

} // namespace
