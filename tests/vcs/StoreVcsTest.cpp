/*
 * Tests the XML project store (TQZXmlDAL) and the qzproj command-line tool against a
 * version-controlled project copied into a temporary folder. Each test starts with a local copy
 * whose files are read-only, a server copy beside it, and a registry seeded so the test provider
 * is found before InstallVersionControlServices runs. Provider activity is checked through
 * calls.log in the server folder, whose lines begin with an export name and a space. A test can
 * set provider return values by writing state.json there. QZAskQuestionHook is a global that tests
 * set with lambdas capturing their locals, so TearDown clears it after every test.
 */
#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicInfoCache.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZXMLSource.h"
#include "tests/support/RegistrySeed.h"
#include "vcs/QZVersionControlInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Root of the test data, holding the project folder, the registry seed and new.xml, the
// replacement topic content.
const QString kFixture = QStringLiteral(LINGROVE_TEST_DATA "/vcs/scc/manual");

// Gives an empty array when the file cannot be opened, so a calls.log that does not exist yet
// reads as no calls at all.
QByteArray ReadAll(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture project as a provider leaves it: a local copy with its files read-only, the
// server's copy beside it, the test provider registered.
class StoreVcs : public ::testing::Test
{
protected:
    // The local files are made read-only only after both copies exist, so any write to them has to
    // go through a check-out first. The registry folder is set before the services are installed.
    void SetUp() override
    {
        CopyProject(Local(), QStringLiteral("QZ Test SCC"));
        CopyProject(Server(), QStringLiteral("QZ Test SCC"));
        for (QDirIterator it(Local(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            platform::fs::setReadOnly(it.next(), true);
        ASSERT_TRUE(CopyRegistrySeed(kFixture + QStringLiteral("/registry"), Registry(),
                                     QFileInfo(QStringLiteral(QZTESTSCC)).absolutePath()));
        platform::registry::setRegistryFolder(Registry());
        InstallVersionControlServices();
    }
    // Clears the hook so the next test never calls a lambda whose captured locals are gone.
    void TearDown() override { QZAskQuestionHook = nullptr; }

    // Copies every project file to the same relative path under ATarget, replacing @SERVER@ with
    // the server folder and the provider name "QZ Test SCC" with AProvider. In SetUp that name
    // replacement changes nothing.
    void CopyProject(const QString& ATarget, const QString& AProvider)
    {
        const QString source = kFixture + QStringLiteral("/project");
        for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            // mid keeps the leading slash, so for example source + "/Topics/intro.xml" becomes
            // ATarget + "/Topics/intro.xml".
            const QString target = ATarget + file.mid(source.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            // Removing first lets a second copy, such as the one in
            // UnregisteredProviderFailsTheOpen, replace files that SetUp made read-only.
            QFile::remove(target);
            QFile out(target);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(ReadAll(file)
                          .replace("@SERVER@", QFile::encodeName(Server()))
                          .replace("QZ Test SCC", AProvider.toUtf8()));
        }
    }
    QString Local() const { return m_dir.path() + QStringLiteral("/local"); }
    QString Server() const { return m_dir.path() + QStringLiteral("/server"); }
    // Lies under config/lingrove/registry, and Qzproj points XDG_CONFIG_HOME at m_dir + "/config",
    // so the child process reads this same seeded registry.
    QString Registry() const { return m_dir.path() + QStringLiteral("/config/lingrove/registry"); }
    QString ProjectFile() const { return Local() + QStringLiteral("/manual.qzxp"); }
    // Keeps only lines whose first word is exactly AExport. The trailing space means "SccCheckin"
    // does not also match a longer export name that starts with it.
    QStringList Calls(const QString& AExport) const
    {
        QStringList lines;
        for (const QString& line :
             QString::fromUtf8(ReadAll(Server() + QStringLiteral("/calls.log"))).split(u'\n'))
            if (line.startsWith(AExport + u' '))
                lines << line;
        return lines;
    }
    // Runs the qzproj tool with the test's configuration for up to 60 s. It returns standard
    // output followed by standard error and reports the exit code through AExit.
    QString Qzproj(const QStringList& AArguments, int& AExit) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QZPROJ), AArguments);
        process.waitForFinished(60000);
        AExit = process.exitCode();
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }

    // Every path used by a test lies under this folder, and the folder is deleted together with
    // the fixture.
    QTemporaryDir m_dir;
};

// Replacing a topic must check the file out, check it in afterwards, update the server copy and
// leave the local file read-only again.
TEST_F(StoreVcs, QzprojSummaryAndReplaceTopicCheckOutAndIn)
{
    int exit = 0;
    EXPECT_TRUE(
        Qzproj({QStringLiteral("summary"), ProjectFile()}, exit)
            .contains(QStringLiteral("version control: provider \"QZ Test SCC\" active, vendor unknown, "
                                     "manual check-out off\n")));
    EXPECT_EQ(exit, 0);
    const QString newFile = kFixture + QStringLiteral("/new.xml");
    EXPECT_EQ(
        Qzproj({QStringLiteral("replace-topic"), ProjectFile(), QStringLiteral("Topics/intro.xml"), newFile},
               exit),
        QStringLiteral("saved Topics/intro.xml\n"));
    const QString topic = Local() + QStringLiteral("/Topics/intro.xml");
    const QString log = QString::fromUtf8(ReadAll(Server() + QStringLiteral("/calls.log")));
    // The path is matched together with its newline so that a longer path which begins with it
    // cannot match. indexOf returns -1 when the line is missing, which the EXPECT_GE below
    // catches.
    const qsizetype checkout = log.indexOf(QStringLiteral("SccCheckout ") + topic + u'\n');
    const qsizetype checkin = log.indexOf(QStringLiteral("SccCheckin ") + topic + u'\n');
    EXPECT_GE(checkout, 0) << log.toStdString();
    EXPECT_GT(checkin, checkout) << log.toStdString();
    EXPECT_EQ(ReadAll(Server() + QStringLiteral("/Topics/intro.xml")), ReadAll(newFile));
    // After the check-in the local copy is read-only again.
    EXPECT_FALSE(QFile::permissions(topic) & QFileDevice::WriteOwner);
}

// The project is rewritten to name the provider "Nope", which the seeded registry does not hold.
// Opening must fail with this message and leave version control inactive.
TEST_F(StoreVcs, UnregisteredProviderFailsTheOpen)
{
    CopyProject(Local(), QStringLiteral("Nope"));
    TQZXmlDAL store;
    EXPECT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcError);
    EXPECT_EQ(store.LastError(), QStringLiteral("Version Control System Provider \"Nope\" seems not to be "
                                                "installed on your system. Please check installation."));
    EXPECT_FALSE(store.VcsActive());
}

// Names joined by ';' and relative to the project folder reach the provider as a single SccCheckin
// call, with absolute paths joined the same way. Once the project is closed, the same operation
// fails.
TEST_F(StoreVcs, OperationsTakeSeveralNamesInOneCallAndFailWithoutBinding)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    ASSERT_TRUE(store.SupportsVCS());
    // Empty files are enough, because only their names are passed on.
    for (const char* name : {"/a.xml", "/b.xml"}) {
        QFile file(Local() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(store.VCSOperation(QStringLiteral("a.xml;b.xml"), qzopVCSCheckIn), qzrcOk);
    EXPECT_EQ(Calls(QStringLiteral("SccCheckin")),
              QStringList{QStringLiteral("SccCheckin %1/a.xml;%1/b.xml").arg(Local())});
    store.ProjectClose();
    EXPECT_FALSE(store.VcsActive());
    EXPECT_EQ(store.VCSOperation(QStringLiteral("a.xml"), qzopVCSCheckIn), qzrcError);
    EXPECT_EQ(store.LastError(), QStringLiteral("Version Control System is not active."));
}

// A writable topic counts as already checked out. The hook's answer of 2 is taken as a cancel, so
// the lock fails, the file stays out of the lock list and no check-out is attempted.
TEST_F(StoreVcs, LockOfAFileCheckedOutAlreadyAsksAndCancelKeepsItUnlocked)
{
    const QString topic = Local() + QStringLiteral("/Topics/intro.xml");
    platform::fs::setReadOnly(topic, false);
    QString question;
    QZAskQuestionHook = [&](void*, int, const QString&, const QStringList&, const QString& AText) {
        question = AText;
        return 2;
    };
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    // The topic is made writable again after the open, so it is still writable when the lock is
    // requested.
    platform::fs::setReadOnly(topic, false);
    EXPECT_EQ(store.FileAccessSetLockState(QStringLiteral("Topics/intro.xml"), qzlsLocked), qzrcError);
    EXPECT_EQ(question, QStringLiteral("The file \"%1\" is already checked out. Would you like to discard "
                                       "changes and revert the checkout?")
                            .arg(topic));
    EXPECT_EQ(store.LastError(), QStringLiteral("Lock operation cancelled by user."));
    EXPECT_FALSE(store.FileInLockList(topic));
    EXPECT_TRUE(Calls(QStringLiteral("SccCheckout")).isEmpty());
}

// With VCSMANUALLYCHECKOUT set to 1 and reevaluated, the save writes the table of contents the
// user made writable. It does not check that file in.
TEST_F(StoreVcs, ManualCheckOutLeavesChildSourcesToTheUser)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    store.Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("VCSMANUALLYCHECKOUT"),
                                QStringLiteral("1"));
    store.VCSEvalManuallyCheckOut(false);
    ASSERT_TRUE(store.VCSManuallyCheckOut());
    const QString toc = Local() + QStringLiteral("/Maps/table_of_contents.xml");
    // The user checked the table of contents out.
    platform::fs::setReadOnly(toc, false);
    TQZXMLSource* main = store.Project().MainXMLSource();
    ASSERT_GT(main->Count(), 0);
    // Marking an item modified and the project modified gives ProjectSave something to write into
    // the table of contents.
    main->Items(0)->SetModified(true);
    store.ProjectModify(true);
    ASSERT_EQ(store.ProjectSave(false), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(ReadAll(toc).contains("Introduction"));
    for (const QString& line : Calls(QStringLiteral("SccCheckin")))
        EXPECT_FALSE(line.contains(QStringLiteral("table_of_contents.xml"))) << line.toStdString();
}

// The model's views ask the descriptor; it answers with the store's binding and statuses.
TEST_F(StoreVcs, DescriptorAnswersWithTheStoresBinding)
{
    // The descriptor's status for a name must equal the store's. The table of contents is
    // controlled but not checked out, so it cannot be modified until the check-out below.
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    TQZProjectDescriptor& project = store.Project();
    store.Project().SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("VCSMANUALLYCHECKOUT"),
                                QStringLiteral("1"));
    store.VCSEvalManuallyCheckOut(false);
    ASSERT_TRUE(project.SupportsVCS());

    const QString tocName = QStringLiteral("Maps/table_of_contents.xml");
    const TQZSCCQueryStatus stored = store.VCSStatus(tocName);
    EXPECT_TRUE(stored.Contains(sfControlled));
    EXPECT_FALSE(stored.Contains(sfCheckedOutByCurrentUser));
    EXPECT_EQ(project.VCSStatus(tocName), stored);
    EXPECT_TRUE(
        project.GetTopicInfoByTopicID(QStringLiteral("intro"), false)->GetVCSStatus().Contains(sfControlled));

    TQZTopicRef* toc = project.TableOfContents();
    ASSERT_NE(toc, nullptr);
    EXPECT_FALSE(toc->CanModifyTOC());
    ASSERT_EQ(store.VCSOperation(tocName, qzopVCSCheckOut), qzrcOk) << store.LastError().toStdString();
    // The status is cleared between the check-out and the next query, and that query then reports
    // the file as checked out by the current user.
    store.VCSClearStatus(tocName);
    EXPECT_TRUE(project.VCSStatus(tocName).Contains(sfCheckedOutByCurrentUser));
    EXPECT_TRUE(toc->CanModifyTOC());

    store.ProjectClose();
    EXPECT_FALSE(store.Project().SupportsVCS());
}

// Closing gives every locked file back: its check-out is undone under the name it was locked by.
TEST_F(StoreVcs, CloseUndoesTheCheckOutOfEveryLockedFile)
{
    // Locking checks the topic out and makes it writable. Closing must call SccUncheckout exactly
    // once under the absolute path, drop the file from the lock list and make it read-only again.
    const QString topic = Local() + QStringLiteral("/Topics/intro.xml");
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    ASSERT_EQ(store.FileAccessSetLockState(QStringLiteral("Topics/intro.xml"), qzlsLocked), qzrcOk)
        << store.LastError().toStdString();
    ASSERT_TRUE(store.FileInLockList(topic));
    EXPECT_TRUE(QFile::permissions(topic) & QFileDevice::WriteOwner);
    EXPECT_EQ(store.ProjectClose(), qzrcOk);
    EXPECT_EQ(Calls(QStringLiteral("SccUncheckout")), QStringList{QStringLiteral("SccUncheckout ") + topic});
    EXPECT_FALSE(store.FileInLockList(topic));
    EXPECT_FALSE(QFile::permissions(topic) & QFileDevice::WriteOwner);
}

// A save whose check-in failed wrote the work into the checked-out file. Editing the file
// again and closing keep it checked out with that work: nothing asks to undo the check-out.
TEST_F(StoreVcs, AFileWhoseCheckInFailedKeepsItsSavedWorkCheckedOut)
{
    const QString topic = Local() + QStringLiteral("/Topics/intro.xml");
    int questions = 0;
    // The hook only counts calls; the test expects zero, so its return value is never used.
    QZAskQuestionHook = [&](void*, int, const QString&, const QStringList&, const QString&) {
        ++questions;
        return 1;
    };
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(ProjectFile(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    IQZFile* file = nullptr;
    ASSERT_EQ(store.FileGet(QStringLiteral("Topics/intro.xml"), file), qzrcOk);
    ASSERT_EQ(file->StartModify(), qzrcOk) << store.LastError().toStdString();
    const QByteArray work = ReadAll(kFixture + QStringLiteral("/new.xml"));
    delphi::TMemoryStream stream;
    stream.WriteBuffer(work);
    ASSERT_EQ(file->WriteDataStream(stream, 0), qzrcOk) << store.LastError().toStdString();
    // The return value configured for SccCheckin makes the save fail after the work has already
    // been written into the local checked-out file.
    QFile state(Server() + QStringLiteral("/state.json"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(R"({"returns": {"SccCheckin": -15}})");
    state.close();
    EXPECT_EQ(store.ProjectSave(false), qzrcError);
    EXPECT_EQ(ReadAll(topic), work);

    // A second StartModify on the same file succeeds and keeps the lock. Closing then asks nothing
    // and undoes no check-out, so the work survives in a writable file.
    EXPECT_EQ(file->StartModify(), qzrcOk) << store.LastError().toStdString();
    EXPECT_TRUE(store.FileInLockList(topic));
    EXPECT_EQ(store.ProjectClose(), qzrcOk);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(Calls(QStringLiteral("SccUncheckout")).isEmpty())
        << Calls(QStringLiteral("SccUncheckout")).join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(topic), work);
    EXPECT_TRUE(QFile::permissions(topic) & QFileDevice::WriteOwner);
}

} // namespace
