/*
 * Checks the Subversion side of TQZXmlDAL through a fake IQZSvnClient that answers from a
 * StoreSvnState and logs each call as its name followed by its arguments. SetUp swaps in fresh
 * global version-control services whose CreateSvnClient counts and builds that fake, copies the
 * fixture project into a writable temporary folder, and catches shown messages through
 * QZShowMessageHook. Tests turn the Subversion switch on with SwitchOn, open the project and then
 * compare the store's answers, the fake's call log and the messages shown. TearDown restores the
 * saved services and clears the hook.
 */
#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The fixture project copied into each test's folder.
const QString kSvnProject = QStringLiteral(LINGROVE_TEST_DATA "/vcs/scc/manual/project");
// Only returned as the repository of the versioned folder; nothing is fetched from it.
const QString kSvnURL = QStringLiteral("file:///repos/manual/trunk");

// What the fake client knows of the working copy, and every call the store made of it.
struct StoreSvnState
{
    QString VersionedFolder;
    QString Repository;
    // Item kinds keyed by path relative to the project folder; a path missing from the map gives
    // no kind at all.
    QMap<QString, int> Kinds;
    bool ServerAvailable = true;
    // The call (its name) that throws, and what.
    QString Throwing;
    bool Cancels = false;
    // Each entry is one logged call, its name and arguments joined by single spaces, so an empty
    // argument shows as two spaces.
    QStringList Calls;
    // Counts the clients the services have built, to show whether the store asked for one.
    int Created = 0;
};

class StoreSvnClient : public IQZSvnClient
{
public:
    explicit StoreSvnClient(StoreSvnState& AState) : S(AState) {}

    void SetCanShowMessages(bool AValue) override { Log("SetCanShowMessages", {Flag(AValue)}); }
    bool SvnInitialize() override { return true; }
    bool SvnIsPathVersioned(const QString& APath) override { return APath == S.VersionedFolder; }
    QString SvnFindRepository(const QString& APath) override
    {
        return APath == S.VersionedFolder ? S.Repository : QString();
    }
    void SetSvnPath(const QString& APath) override { Log("SetSvnPath", {APath}); }
    // Returning nullopt for unknown paths lets the store tell "no entry" apart from any kind
    // number.
    std::optional<int> ItemStatus(const QString& ARelativePath, bool) override
    {
        if (!S.Kinds.contains(ARelativePath))
            return std::nullopt;
        return S.Kinds.value(ARelativePath);
    }
    void SvnRefreshItems() override { Log("SvnRefreshItems", {}); }
    void SvnAdd(const QString& AFile, bool ACommit) override { Log("SvnAdd", {AFile, Flag(ACommit)}); }
    void SvnDelete(const QString& AFile, bool ACommit) override { Log("SvnDelete", {AFile, Flag(ACommit)}); }
    void SvnRevert(const QString& AFile) override { Log("SvnRevert", {AFile}); }
    void SvnCheckin(const QString& APath, const QString& ALogMessage, bool ARecurse) override
    {
        Log("SvnCheckin", {APath, ALogMessage, Flag(ARecurse)});
    }
    void SvnUpdate(const QString& APath, bool ARecurse) override
    {
        Log("SvnUpdate", {APath, Flag(ARecurse)});
    }
    void SvnCheckout(const QString& AURL, const QString& ADestPath) override
    {
        Log("SvnCheckout", {AURL, ADestPath});
    }
    void CheckForUnversionizedFiles(bool AVersioned, bool AUnversioned) override
    {
        Log("CheckForUnversionizedFiles", {Flag(AVersioned), Flag(AUnversioned)});
    }
    bool IsServerAvailable() override
    {
        Log("IsServerAvailable", {});
        return S.ServerAvailable;
    }
    QString LastError() const override { return QString(); }
    QString SvnGetRepositoryPath() override { return S.Repository; }
    void StartStatusForm(bool AShowImmediate) override { Log("StartStatusForm", {Flag(AShowImmediate)}); }
    void StopStatusForm() override { Log("StopStatusForm", {}); }
    void ShowStatusFormMessage(const QString& AMessage) override { Log("ShowStatusFormMessage", {AMessage}); }

private:
    static QString Flag(bool AValue) { return AValue ? QStringLiteral("1") : QStringLiteral("0"); }
    // Every call is logged before any throw, so a failing step still shows in Calls. Only the call
    // named in Throwing fails: with Cancels it throws ESvnCancelled, otherwise a runtime_error
    // whose text the store is expected to put in its warning.
    void Log(const char* AName, const QStringList& AArguments)
    {
        const QString name = QString::fromLatin1(AName);
        S.Calls << (QStringList{name} + AArguments).join(u' ');
        if (name != S.Throwing)
            return;
        if (S.Cancels)
            throw platform::svn::ESvnCancelled(QStringLiteral("cancelled"));
        throw std::runtime_error("E170013: Unable to connect to a repository");
    }

    StoreSvnState& S;
};

// The fixture's folder project (its version-control settings unused: no provider is
// installed), with the Subversion switch off until a test turns it on.
class StoreSvn : public ::testing::Test
{
protected:
    // The global services are copied out before they are reset, so that TearDown can put them back
    // for later tests.
    void SetUp() override
    {
        m_saved = VersionControlServices();
        VersionControlServices() = TQZVersionControlServices{};
        VersionControlServices().CreateSvnClient = [this] {
            ++m_svn.Created;
            return std::make_unique<StoreSvnClient>(m_svn);
        };
        // Files are copied one by one so that the fixture's layout is kept under Folder(); the
        // owner write bit is added because fixture copies may be read-only, and the saves below
        // must overwrite them.
        for (QDirIterator it(kSvnProject, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            const QString target = Folder() + file.mid(kSvnProject.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(file, target));
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
        // Each message is recorded as its kind number followed by its text, which is the form the
        // expected warnings use.
        QZShowMessageHook = [this](void*, int AKind, const QString& AText) {
            m_messages << QStringLiteral("%1 %2").arg(AKind).arg(AText);
        };
    }
    void TearDown() override
    {
        QZShowMessageHook = nullptr;
        VersionControlServices() = m_saved;
    }

    // With AVersioned false the fake knows no versioned folder, so the project folder lies outside
    // any working copy.
    void SwitchOn(bool AVersioned = true)
    {
        VersionControlServices().SvnSupported = [] {
            return true;
        };
        m_svn.VersionedFolder = AVersioned ? Folder() : QString();
        m_svn.Repository = kSvnURL;
    }
    void Open()
    {
        ASSERT_EQ(m_store.ProjectOpen(Folder() + QStringLiteral("/manual.qzxp"), {}, QString()), qzrcOk)
            << m_store.LastError().toStdString();
    }
    QString Folder() const { return m_dir.path() + QStringLiteral("/local"); }
    QString Topic() const { return Folder() + QStringLiteral("/Topics/intro.xml"); }

    QTemporaryDir m_dir;
    TQZVersionControlServices m_saved;
    StoreSvnState m_svn;
    QStringList m_messages;
    TQZXmlDAL m_store;
};

// Even with a versioned folder known to the fake, no client is created while SvnSupported is
// unset, every Subversion call on the store does nothing, and an item reads as unversioned.
TEST_F(StoreSvn, WithTheSwitchOffNothingIsBoundAndNoClientMade)
{
    m_svn.VersionedFolder = Folder();
    m_svn.Repository = kSvnURL;
    Open();
    m_store.SvnInitialize();
    m_store.SvnStartMessages(true);
    m_store.SvnShowMessage(QStringLiteral("line"));
    m_store.SvnEndMessages();
    m_store.SvnCommitProject();
    m_store.SvnUpdateProject();
    m_store.SvnCheckoutProject();
    m_store.SvnBuildStatusItems();
    EXPECT_FALSE(m_store.IsSVNVersioned());
    EXPECT_FALSE(m_store.SvnIsOnline());
    EXPECT_FALSE(m_store.Project().SvnIsOnline());
    EXPECT_TRUE(m_store.SvnGetURL().isEmpty());
    EXPECT_EQ(m_store.SvnStatus(QStringLiteral("Topics/intro.xml")), svnStatusUnversioned);
    EXPECT_EQ(m_svn.Created, 0);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(StoreSvn, OpenBindsAVersionedFolderAndCloseUnbindsIt)
{
    SwitchOn();
    Open();
    EXPECT_TRUE(m_store.IsSVNVersioned());
    EXPECT_TRUE(m_store.Project().SvnIsOnline());
    EXPECT_EQ(m_store.SvnGetURL(), kSvnURL);
    // Opening a versioned folder enables messages, points the client at the folder and refreshes
    // its items, in that order.
    EXPECT_EQ(m_svn.Calls,
              (QStringList{QStringLiteral("SetCanShowMessages 1"), QStringLiteral("SetSvnPath ") + Folder(),
                           QStringLiteral("SvnRefreshItems")}));
    m_store.SvnStartMessages(false);
    m_store.SvnShowMessage(QStringLiteral("Adding files"));
    m_store.SvnEndMessages();
    // mid(3) skips the three calls made while opening.
    EXPECT_EQ(m_svn.Calls.mid(3), (QStringList{QStringLiteral("StartStatusForm 0"),
                                               QStringLiteral("ShowStatusFormMessage Adding files"),
                                               QStringLiteral("StopStatusForm")}));
    EXPECT_EQ(m_store.ProjectClose(), qzrcOk);
    EXPECT_FALSE(m_store.SvnIsOnline());
    EXPECT_TRUE(m_store.SvnGetURL().isEmpty());
    // Closing points the client at an empty path, while the same client stays in use: only one was
    // ever created.
    EXPECT_EQ(m_svn.Calls.last(), QStringLiteral("SetSvnPath "));
    EXPECT_EQ(m_svn.Created, 1);
}

// Outside a working copy the client is created and told it may show messages, but it is never
// pointed at the folder, and commits do not reach it.
TEST_F(StoreSvn, AFolderOutsideAWorkingCopyIsNotVersioned)
{
    SwitchOn(false);
    Open();
    EXPECT_FALSE(m_store.SvnIsOnline());
    EXPECT_TRUE(m_store.SvnGetURL().isEmpty());
    EXPECT_EQ(m_store.SvnStatus(QStringLiteral("Topics/intro.xml")), svnStatusUnversioned);
    m_store.SvnCommitProject();
    EXPECT_EQ(m_svn.Calls, QStringList{QStringLiteral("SetCanShowMessages 1")});
}

// Kinds 1 to 14 map to statuses, several to the same one (10 and 12 to conflicted, 3 and 13 to
// normal, 5 and 14 to missing); an unlisted kind such as 99 gives none. A relative name with
// slashes or backslashes and the full path all reach the same item.
TEST_F(StoreSvn, StatusFollowsTheClientsKindOfTheItem)
{
    SwitchOn();
    Open();
    const struct
    {
        int Kind;
        TQZSvnFileStatus Status;
    } cases[] = {{1, svnStatusNone},        {2, svnStatusUnversioned}, {3, svnStatusNormal},
                 {4, svnStatusAdded},       {5, svnStatusMissing},     {6, svnStatusDeleted},
                 {7, svnStatusReplaced},    {8, svnStatusModified},    {9, svnStatusMerged},
                 {10, svnStatusConflicted}, {11, svnStatusIgnored},    {12, svnStatusConflicted},
                 {13, svnStatusNormal},     {14, svnStatusMissing},    {99, svnStatusNone}};
    for (const auto& c : cases) {
        m_svn.Kinds[QStringLiteral("Topics/intro.xml")] = c.Kind;
        EXPECT_EQ(m_store.SvnStatus(QStringLiteral("Topics/intro.xml")), c.Status) << c.Kind;
        EXPECT_EQ(m_store.SvnStatus(QStringLiteral("Topics\\intro.xml")), c.Status) << c.Kind;
        EXPECT_EQ(m_store.SvnStatus(Topic()), c.Status) << c.Kind;
    }
    // Once the folder is bound, an item the client has no kind for reads as normal, unlike the
    // unversioned answer given when unbound.
    EXPECT_EQ(m_store.SvnStatus(QStringLiteral("Topics/unknown.xml")), svnStatusNormal);
    m_svn.Kinds[QStringLiteral("Topics/intro.xml")] = 5;
    EXPECT_EQ(m_store.Project().SvnStatus(QStringLiteral("Topics/intro.xml")), svnStatusMissing);
}

// Commit and check-out ask the server first; a failure of any step is a warning naming the
// repository; a cancelled step says nothing.
TEST_F(StoreSvn, ProjectOperationsWarnOfTheServerAndStayQuietWhenCancelled)
{
    // The leading 2000 is the message kind as recorded by the hook, followed by the text.
    const QString unavailable =
        QStringLiteral("2000 The SVN Server \"%1\" is currently not available. Please "
                       "check your network connections and try again.")
            .arg(kSvnURL);
    const QString failed = QStringLiteral("2000 The communication to the SVN Server \"%1\" failed:\r\n\r\n"
                                          "E170013: Unable to connect to a repository")
                               .arg(kSvnURL);
    // Each row gives the operation, how the fake behaves and the message and calls expected.
    // Commit and check-out call IsServerAvailable first and stop with the unavailable warning when
    // it answers no; update does not ask. Commit and update always end with SvnRefreshItems, even
    // after a failure or cancel, while check-out does not.
    const struct
    {
        void (TQZXmlDAL::*Operation)();
        bool ServerAvailable;
        const char* Throwing;
        bool Cancels;
        QString Message;
        QStringList Calls;
    } cases[] = {
        {&TQZXmlDAL::SvnCommitProject,
         true,
         "",
         false,
         QString(),
         {QStringLiteral("IsServerAvailable"), QStringLiteral("CheckForUnversionizedFiles 1 1"),
          QStringLiteral("SvnCheckin %1  1").arg(Folder()), QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnCommitProject,
         false,
         "",
         false,
         unavailable,
         {QStringLiteral("IsServerAvailable"), QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnCommitProject,
         true,
         "SvnCheckin",
         false,
         failed,
         {QStringLiteral("IsServerAvailable"), QStringLiteral("CheckForUnversionizedFiles 1 1"),
          QStringLiteral("SvnCheckin %1  1").arg(Folder()), QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnCommitProject,
         true,
         "CheckForUnversionizedFiles",
         true,
         QString(),
         {QStringLiteral("IsServerAvailable"), QStringLiteral("CheckForUnversionizedFiles 1 1"),
          QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnCheckoutProject,
         false,
         "",
         false,
         unavailable,
         {QStringLiteral("IsServerAvailable")}},
        {&TQZXmlDAL::SvnCheckoutProject,
         true,
         "",
         false,
         QString(),
         {QStringLiteral("IsServerAvailable"), QStringLiteral("SvnCheckout %1 %2").arg(kSvnURL, Folder()),
          QStringLiteral("CheckForUnversionizedFiles 1 1")}},
        {&TQZXmlDAL::SvnUpdateProject,
         true,
         "",
         false,
         QString(),
         {QStringLiteral("SvnUpdate %1 1").arg(Folder()), QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnUpdateProject,
         true,
         "SvnUpdate",
         true,
         QString(),
         {QStringLiteral("SvnUpdate %1 1").arg(Folder()), QStringLiteral("SvnRefreshItems")}},
        {&TQZXmlDAL::SvnUpdateProject,
         true,
         "SvnUpdate",
         false,
         failed,
         {QStringLiteral("SvnUpdate %1 1").arg(Folder()), QStringLiteral("SvnRefreshItems")}},
    };
    SwitchOn();
    Open();
    // row is streamed into each failure so that the case that failed can be told apart.
    int row = 0;
    for (const auto& c : cases) {
        m_svn.ServerAvailable = c.ServerAvailable;
        m_svn.Throwing = QString::fromLatin1(c.Throwing);
        m_svn.Cancels = c.Cancels;
        // Calls and messages are cleared before each row so that only that operation's effects are
        // compared.
        m_svn.Calls.clear();
        m_messages.clear();
        (m_store.*c.Operation)();
        EXPECT_EQ(m_messages, c.Message.isEmpty() ? QStringList() : QStringList{c.Message}) << row;
        EXPECT_EQ(m_svn.Calls, c.Calls) << row;
        ++row;
    }
}

// A save schedules a file new to the working copy for adding, a deleted versioned file for
// deletion and reverts the adding of one that never reached the repository; nothing is locked.
TEST_F(StoreSvn, SavesScheduleTheirFilesInTheWorkingCopy)
{
    // extra.xml is written before Open so that the project finds it as one of its files.
    const QString extra = Folder() + QStringLiteral("/Topics/extra.xml");
    {
        QFile out(extra);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<topic id=\"extra\"/>");
    }
    SwitchOn();
    Open();
    m_svn.Kinds[QStringLiteral("Topics/intro.xml")] = 2;
    IQZFile* file = nullptr;
    ASSERT_EQ(m_store.FileGet(QStringLiteral("Topics/intro.xml"), file), qzrcOk);
    ASSERT_EQ(file->StartModify(), qzrcOk) << m_store.LastError().toStdString();
    // Starting to modify a file under Subversion does not lock it.
    EXPECT_FALSE(m_store.FileInLockList(Topic()));
    delphi::TMemoryStream stream;
    stream.WriteBuffer(QByteArrayLiteral("<topic id=\"intro\"><title>New</title></topic>"));
    ASSERT_EQ(file->WriteDataStream(stream, 0), qzrcOk);
    m_svn.Calls.clear();
    ASSERT_EQ(m_store.ProjectSave(false), qzrcOk) << m_store.LastError().toStdString();
    EXPECT_EQ(m_svn.Calls,
              (QStringList{QStringLiteral("SvnAdd %1 0").arg(Topic()), QStringLiteral("SvnRefreshItems")}));

    const struct
    {
        QString Name;
        int Kind;
        QString Call;
    } deletions[] = {
        {QStringLiteral("Topics/intro.xml"), 4, QStringLiteral("SvnRevert %1").arg(Topic())},
        {QStringLiteral("Topics/extra.xml"), 3, QStringLiteral("SvnDelete %1 0").arg(extra)},
    };
    for (const auto& d : deletions) {
        m_svn.Kinds[d.Name] = d.Kind;
        ASSERT_EQ(m_store.FileGet(d.Name, file), qzrcOk);
        ASSERT_EQ(file->DeleteFile(), qzrcOk);
        // The project is marked modified so that the following save runs and processes the
        // deletion.
        m_store.ProjectModify(true);
        m_svn.Calls.clear();
        EXPECT_EQ(m_store.ProjectSave(false), qzrcOk) << m_store.LastError().toStdString();
        EXPECT_TRUE(m_svn.Calls.contains(d.Call)) << m_svn.Calls.join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(Folder() + u'/' + d.Name));
    }
}

// A project saved elsewhere is tested in its new folder: bound there when it is a working
// copy, unbound otherwise.
TEST_F(StoreSvn, SaveAsTestsTheNewFolder)
{
    for (const bool versioned : {true, false}) {
        SwitchOn();
        Open();
        const QString target = m_dir.path() + (versioned ? QStringLiteral("/wc") : QStringLiteral("/plain"));
        if (versioned)
            m_svn.VersionedFolder = target;
        m_svn.Calls.clear();
        ASSERT_EQ(m_store.ProjectSaveAs(target + QStringLiteral("/manual.qzxp"), false, qzpftFileBased),
                  qzrcOk)
            << m_store.LastError().toStdString();
        EXPECT_EQ(m_store.SvnIsOnline(), versioned);
        EXPECT_EQ(m_store.SvnGetURL(), versioned ? kSvnURL : QString());
        EXPECT_EQ(m_svn.Calls.contains(QStringLiteral("SetSvnPath ") + target), versioned)
            << m_svn.Calls.join(u'\n').toStdString();
        // Closing between rounds lets the second Open start from the original project.
        m_store.ProjectClose();
    }
}

} // namespace
