/*
 * Implements the tfs actions that talk to a server. RunTfsConnect starts the fake server directly.
 * For connect, download and upload it first builds a connector from --uri and --collection, then
 * checks the arguments left for that action. Download and upload each build a short-lived file
 * collection rooted at $/Docs, holding one item that carries the transfer. Operation failures
 * print error text on standard output and exit 1; malformed arguments exit 2.
 */
#include "tests/support/FakeTfs.h"
#include "tools/vcsdrv/Command.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSFileItem.h"
#include "vcs/tfs/QZTFSWorkspace.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// The connector of --uri and --collection, asking through the program's login prompt.
bool SetUpConnector(TQZTFSConnector& AConnector, QStringList& AOptions, QTextStream& err)
{
    // Both options are removed from AOptions so the caller can check what is left; without
    // --collection, SetCollectionName is not called at all.
    const QString uri = TakeOption(AOptions, QStringLiteral("--uri"));
    const QString collection = TakeOption(AOptions, QStringLiteral("--collection"));
    if (uri.isEmpty()) {
        err << "tfs: --uri is required\n";
        return false;
    }
    AConnector.SetURI(uri);
    if (!collection.isEmpty())
        AConnector.SetCollectionName(collection);
    AConnector.OnLoginPromptProc = ShowTFSLoginPrompt;
    return true;
}

int Connect(TQZTFSConnector& AConnector, QTextStream& out)
{
    // The exception is caught so the version and service names print whether or not connecting
    // succeeded; the failure text then follows them.
    QString failure;
    try {
        AConnector.SetConnected(true);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The version prints with two decimals, for example 12.0 as "12.00".
    out << "version " << QString::number(AConnector.TFSVersion(), 'f', 2) << '\n';
    for (const QString& line : AConnector.ServiceNames())
        out << line << '\n';
    if (failure.isEmpty()) {
        out << "connected\n";
        return 0;
    }
    out << failure << '\n';
    return 1;
}

int Download(TQZTFSConnector& AConnector, const QStringList& AArguments, QTextStream& out)
{
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    files.SetConnector(&AConnector);
    // The item is named after the target file's base name under $/Docs, so saving to out/a.xml
    // creates $/Docs/a.xml; AArguments[0], the query, becomes the download URL.
    TQZTFSFileItem* item = files.Add(QStringLiteral("$/Docs/") + QFileInfo(AArguments[1]).fileName());
    item->DownloadUrl = AArguments[0];
    if (!item->SaveContentToFile(AConnector, AArguments[1], 0)) {
        out << item->ErrorHandler().ExceptionText << '\n';
        return 1;
    }
    // The byte count is read back from the saved file on disk.
    out << "saved " << QFileInfo(AArguments[1]).size() << " bytes\n";
    return 0;
}

int Upload(TQZTFSConnector& AConnector, QStringList AArguments, QTextStream& out)
{
    // Workspace and owner are set from the options before the argument count is checked, so they
    // are assigned even when the call then returns 2.
    AConnector.Workspace().Name = TakeOption(AArguments, QStringLiteral("--workspace"));
    AConnector.Workspace().OwnerName = TakeOption(AArguments, QStringLiteral("--owner"));
    if (AArguments.size() != 2)
        return 2;
    TQZTFSFileCollection files(QStringLiteral("$/Docs"));
    // ITEM is both the item's name and its target server path; FILE is the local file sent.
    TQZTFSFileItem* item = files.Add(AArguments[0]);
    item->TargetServerItem = AArguments[0];
    if (!item->UploadFile(AConnector, AArguments[1])) {
        out << item->ErrorHandler().ExceptionText << '\n';
        return 1;
    }
    out << "uploaded\n";
    return 0;
}

// Serves until the fake has been idle for its time-out.
int Fake(QStringList AOptions, QTextStream& out, QTextStream& err)
{
    const QString portFile = TakeOption(AOptions, QStringLiteral("--port-file"));
    const QString registration = TakeOption(AOptions, QStringLiteral("--registration"));
    FakeTfs fake;
    // Without --registration the fake keeps its own default; any other word is wrong arguments.
    if (registration == QLatin1String("none"))
        fake.setRegistration(FakeTfs::Registration::None);
    else if (registration == QLatin1String("fault"))
        fake.setRegistration(FakeTfs::Registration::Fault);
    else if (registration == QLatin1String("empty"))
        fake.setRegistration(FakeTfs::Registration::Empty);
    else if (!registration.isEmpty())
        return 2;
    // Options are removed one by one, so anything left over, or a missing --port-file, is wrong
    // arguments.
    if (portFile.isEmpty() || !AOptions.isEmpty())
        return 2;
    if (!fake.start()) {
        err << "tfs fake: no port could be opened\n";
        return 1;
    }
    QFile file(portFile);
    // The port is written as decimal text; both a failed open and a write of no bytes count as
    // failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(fake.server().port())) <= 0) {
        err << "tfs fake: cannot write " << portFile << '\n';
        return 1;
    }
    file.close();
    // The URI is flushed at once, so a parent process reading standard output can connect while
    // the loop below is still polling.
    out << fake.serverUri() << '\n';
    out.flush();
    // Polls every 100 ms until the fake server stops running.
    while (fake.server().running())
        QThread::msleep(100);
    return 0;
}

} // namespace

int RunTfsConnect(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList options = arguments;
    const QString action = options.takeFirst();
    // fake is handled before any connector is built, so it needs no --uri.
    if (action == QLatin1String("fake"))
        return Fake(options, out, err);
    TQZTFSConnector connector;
    if (!SetUpConnector(connector, options, err))
        return 2;
    // connect takes no further arguments and download exactly QUERY and FILE; upload checks its
    // own count after removing its options.
    if (action == QLatin1String("connect") && options.isEmpty())
        return Connect(connector, out);
    if (action == QLatin1String("download") && options.size() == 2)
        return Download(connector, options, out);
    if (action == QLatin1String("upload"))
        return Upload(connector, options, out);
    err << "tfs " << action << ": wrong arguments\n";
    return 2;
}
