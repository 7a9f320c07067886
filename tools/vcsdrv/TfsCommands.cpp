#include "project/store/QZTFSPendingChanges.h"
#include "tools/vcsdrv/Command.h"
#include "vcs/tfs/QZTFSClient.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSProjects.h"

#include <QFileInfo>

// tfs ACTION DIR ...: a bound folder's Team Foundation Server client, offline, as the
// project store uses it.
//   open DIR                            server, collection, project, then "<server name> <ChangeEx>"
//   pend DIR ACTION NAME... [ACTION NAME...]   ACTION add|edit|delete: records the changes of a
//                                       save's commits, then saves the cache
// NAME is a stored name below DIR, such as Topics/a.xml. The other actions (connect, download,
// upload, fake) talk to a server: TfsConnectCommands.cpp.
namespace {

bool OpenFolder(TQZTFSClient& AClient, const QString& ADirectory, QTextStream& err)
{
    if (AClient.OpenSettingsOffline(QFileInfo(ADirectory).absoluteFilePath()))
        return true;
    err << "tfs: " << AClient.ErrorHandler().ExceptionText << '\n';
    return false;
}

int RunOpen(TQZTFSClient& AClient, const QStringList& AArguments, QTextStream& out, QTextStream& err)
{
    if (AArguments.size() != 1)
        return 2;
    if (!OpenFolder(AClient, AArguments[0], err))
        return 1;
    out << "server " << AClient.ConfigName() << '\n';
    out << "collection " << AClient.Collection() << '\n';
    out << "project " << AClient.Project()->Name() << '\n';
    const TQZTFSFileCollection& files = *AClient.Files();
    for (int index = 0; index < files.Count(); ++index)
        out << files.GetItem(index)->FileName() << ' ' << files.GetItem(index)->ChangeEx() << '\n';
    return 0;
}

bool IsPendAction(const QString& AWord)
{
    return AWord == QLatin1String("add") || AWord == QLatin1String("edit") ||
           AWord == QLatin1String("delete");
}

// Each name is recorded as the commit of a written (add, edit) or deleted file records it.
int RunPend(TQZTFSClient& AClient, const QStringList& AArguments, QTextStream& err)
{
    if (AArguments.size() < 3 || !IsPendAction(AArguments[1]) || IsPendAction(AArguments.last()))
        return 2;
    if (!OpenFolder(AClient, AArguments[0], err))
        return 1;
    int result = 0;
    bool deleting = false;
    for (const QString& word : AArguments.mid(1)) {
        if (IsPendAction(word)) {
            deleting = word == QLatin1String("delete");
            continue;
        }
        const bool recorded = deleting
                                  ? TFSRecordDeleted(AClient, AClient.LocalFileNameFromRelativeFileName(word))
                                  : TFSRecordWritten(AClient, word);
        if (!recorded) {
            err << "tfs pend " << word << ": " << AClient.ErrorHandler().ExceptionText << '\n';
            result = 1;
        }
    }
    if (!AClient.SaveFileCache()) {
        err << "tfs: " << AClient.ErrorHandler().ExceptionText << '\n';
        return 1;
    }
    return result;
}

int RunTfs(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString action = arguments.first();
    if (action != QLatin1String("open") && action != QLatin1String("pend"))
        return RunTfsConnect(arguments, out, err);
    const QStringList rest = arguments.mid(1);
    TQZTFSClient client;
    int result = 2;
    if (action == QLatin1String("open"))
        result = RunOpen(client, rest, out, err);
    else if (action == QLatin1String("pend"))
        result = RunPend(client, rest, err);
    if (result == 2)
        err << "tfs " << action << ": wrong arguments\n";
    return result;
}

const Command kTfsCommands[] = {
    {"tfs",
     "open DIR | pend DIR add|edit|delete NAME... [add|edit|delete NAME...] | "
     "connect --uri U --collection C | download --uri U --collection C QUERY FILE | "
     "upload --uri U --collection C [--workspace W] [--owner O] ITEM FILE | "
     "fake --port-file F [--registration none|fault|empty]",
     1, 1000, RunTfs},
};

} // namespace

std::span<const Command> TfsCommands()
{
    return kTfsCommands;
}
