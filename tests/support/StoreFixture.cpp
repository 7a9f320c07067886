/*
 * Supports store tests by giving each fixture a temporary root that holds the registry folder and
 * the rescue-copy folder. Fresh copies of a fixture project are made there, either as a folder or
 * packed into a compressed archive. Helpers write and read topics through a TQZXmlDAL store, and
 * read or change the stored files on the medium to compare against it.
 * RunChildThatWritesAndIsKilled forks a process that writes through a store and is then killed, so
 * tests can check the rescue copy it left and its registry entry. The destructor undoes the
 * constructor's steps in reverse order.
 */
#include "tests/support/StoreFixture.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "platform/registry/Registry.h"
#include "project/store/QZRepositoryStores.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"
#include "tests/support/FileTree.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kFixture = QStringLiteral(LINGROVE_TEST_DATA "/project/store/folder");
const QString kRescueKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 9\\RescueCopies");

QStringList fixtureFiles()
{
    return FilesBelow(kFixture);
}

bool isCompressed(const QString& AProject)
{
    return AProject.endsWith(QStringLiteral(".qzxz"));
}

} // namespace

StoreFixture::StoreFixture()
{
    // The registry and rescue folders point below Root() before the store registers and services
    // start, so the tests' registry entries and rescue copies land in the temporary root.
    platform::registry::setRegistryFolder(Root() + "/registry");
    TQZXmlDAL::SetRescueCopyFolder(Root() + "/rescue");
    TQZXmlDAL::Register();
    StartRepositoryServices();
}

StoreFixture::~StoreFixture()
{
    StopRepositoryServices();
    TQZXmlDAL::SetRescueCopyFolder(QString());
    platform::registry::setRegistryFolder(QString());
}

QString StoreFixture::FolderProject()
{
    // FCopies grows on each call, so every copy gets its own folder (folder1, folder2, …); a
    // failed copy is recorded as a test failure, but the path is still returned.
    const QString folder = Root() + QStringLiteral("/folder%1").arg(++FCopies);
    EXPECT_TRUE(CopyTree(kFixture, folder));
    return folder + "/project.qzxp";
}

QString StoreFixture::CopyOfFixture(const QString& AFolder)
{
    const QString folder = Root() + QStringLiteral("/copy%1").arg(++FCopies);
    EXPECT_TRUE(CopyTree(QStringLiteral(LINGROVE_TEST_DATA "/") + AFolder, folder));
    return folder + u'/';
}

QString StoreFixture::CompressedProject()
{
    // The archive's folder must exist before the archive is created; each fixture file is added
    // under its relative name.
    const QString project = Root() + QStringLiteral("/compressed%1/project.qzxz").arg(++FCopies);
    platform::fs::makePath(ExtractFilePathEx(project));
    TQZZipArchive archive(project, kZipModeCreateShareRead, false);
    archive.BeginUpdate();
    for (const QString& name : fixtureFiles()) {
        delphi::TMemoryStream data(FixtureBytes(name));
        archive.AddFromStream(name, data, 46000.5);
    }
    archive.EndUpdate();
    return project;
}

QByteArray StoreFixture::FixtureBytes(const QString& AName)
{
    // A missing file yields an empty array rather than a failure.
    return platform::fs::readFile(kFixture + "/" + AName).value_or(QByteArray());
}

TQZResultCode StoreFixture::WriteTopic(TQZXmlDAL& AStore, const QString& AName, const QByteArray& AData)
{
    IQZFile* file = nullptr;
    // Fails when the store gives no file for the name.
    if (AStore.FileGet(AName, file) != qzrcOk || !file)
        return qzrcError;
    // As an editor does before the first change: it locks the file.
    if (file->StartModify() != qzrcOk)
        return qzrcError;
    delphi::TMemoryStream data(AData);
    return file->WriteDataStream(data, 0);
}

QByteArray StoreFixture::ReadTopic(TQZXmlDAL& AStore, const QString& AName, TQZAccessReadMode AMode)
{
    IQZFile* file = nullptr;
    if (AStore.FileGet(AName, file) != qzrcOk || !file)
        return QByteArray();
    std::unique_ptr<delphi::TStream> data;
    if (file->GetDataStream(data, AMode) != qzrcOk || !data)
        return QByteArray();
    // Rewinds so that the whole stream is read, wherever GetDataStream left its position.
    data->SetPosition(0);
    return data->ReadAll();
}

QByteArray StoreFixture::StoredTopic(const QString& AProject, const QString& AName)
{
    // A folder project keeps its topics as files beside the project file; for a compressed one the
    // archive is loaded into memory and the entry is extracted.
    if (!isCompressed(AProject))
        return platform::fs::readFile(ExtractFilePathEx(AProject) + AName).value_or(QByteArray());
    TQZZipArchive archive(QString(), kZipModeCreateExclusive, true);
    archive.MemoryLoadFromFile(AProject);
    delphi::TMemoryStream data;
    archive.ExtractToStream(AName, data);
    return data.Memory();
}

QByteArray StoreFixture::MediumBytes(const QString& AProject)
{
    if (isCompressed(AProject))
        return platform::fs::readFile(AProject).value_or(QByteArray());
    // For a folder, each file's relative name and content, each followed by a newline, in sorted
    // order, so two snapshots are equal only when names and contents match.
    QByteArray all;
    for (const QString& name : ListTree(ExtractFileDirEx(AProject)))
        all += name.toUtf8() + '\n' +
               platform::fs::readFile(ExtractFilePathEx(AProject) + name).value_or("") + '\n';
    return all;
}

void StoreFixture::WriteMedium(const QString& AProject, const QString& AName, const QByteArray& AData)
{
    const QString path = ExtractFilePathEx(AProject) + AName;
    platform::fs::makePath(ExtractFilePathEx(path));
    platform::fs::writeFile(path, AData);
    // A later time than the copy that was read, whatever the clock's resolution.
    platform::fs::setLastModified(path, QDateTime::currentDateTime().addSecs(5));
}

QStringList StoreFixture::ListTree(const QString& AFolder)
{
    QStringList names;
    // Hidden files are listed too; names are made relative by cutting the folder and its
    // separator, so /r/a/b.xml under /r gives a/b.xml.
    QDirIterator files(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << files.next().mid(AFolder.size() + 1);
    names.sort();
    return names;
}

void StoreFixture::PumpEvents(int AMilliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Spins the event loop for the whole span, waiting at most 5 ms per round, so timers and
    // queued events get handled.
    while (clock.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void StoreFixture::WaitUntilExists(const QString& APath)
{
    QElapsedTimer clock;
    clock.start();
    // Gives up after 5 s without failing, then waits another 100 ms whether or not the file
    // appeared.
    while (!platform::fs::exists(APath) && clock.elapsed() < 5000)
        QThread::msleep(10);
    QThread::msleep(100);
}

QString StoreFixture::RunChildThatWritesAndIsKilled(const QString& AProject, const QString& AName,
                                                    const QByteArray& AData)
{
    // The child reports over this pipe: the parent reads channel[0] and the child writes
    // channel[1].
    int channel[2];
    if (::pipe(channel) != 0)
        return QString();
    const pid_t child = ::fork();
    // In the child, the store opens the project, writes the topic and pumps events for 400 ms. It
    // then sends the rescue copy's name (empty if none) ended by a newline and blocks until it is
    // killed.
    if (child == 0) {
        ::close(channel[0]);
        TQZXmlDAL store;
        QByteArray rescueFile;
        if (store.ProjectOpen(AProject, {}, QString()) == qzrcOk &&
            WriteTopic(store, AName, AData) == qzrcOk) {
            PumpEvents(400);
            if (store.RescueCopyExists())
                rescueFile = store.RescueCopyFileNameValue().toUtf8();
        }
        rescueFile += '\n';
        (void)::write(channel[1], rescueFile.constData(), size_t(rescueFile.size()));
        // The child never returns into the test framework; it waits for the parent's SIGKILL.
        for (;;)
            ::pause();
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t count = 0;
    // Reads until a newline arrives or the pipe ends, so the loop also stops if the child dies
    // without writing.
    while (!answer.contains('\n') && (count = ::read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, int(count));
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return QString::fromUtf8(answer.trimmed());
}

QString StoreFixture::RegisteredRescueProject(const QString& ARescueFile)
{
    // Looks up the value named by the rescue file's bare name under the rescue-copies key; empty
    // when the key or the value is missing.
    platform::registry::TRegistry registry(false);
    if (!registry.OpenKeyReadOnly(kRescueKey))
        return QString();
    return registry.ReadString(ExtractFileNameEx(ARescueFile)).value_or(QString());
}
