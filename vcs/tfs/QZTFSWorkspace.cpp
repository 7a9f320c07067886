/*
 * Holds a workspace's description and working-folder list, and passes each server operation to the
 * worker that the connector supplies. Every operation goes through Forward. Forward clears the
 * stored error, fetches the worker and runs the call with this workspace as its argument. On
 * failure it copies the connector's or the worker's error into the workspace's own handler. The
 * folder methods edit the public Folders vector in place. They match local and server paths
 * without regard to letter case, so the same pair is kept once however it is spelled.
 */
#include "vcs/tfs/QZTFSWorkspace.h"

#include "vcs/tfs/QZTFSConnector.h"

TQZTFSWorkspace::TQZTFSWorkspace(TQZTFSConnector* AConnector) : FConnector(AConnector)
{
    // Starts with an empty error state, so ErrorHandler reports nothing before the first
    // operation.
    FErrorHandler.Clear();
}

template <class Operation> bool TQZTFSWorkspace::Forward(Operation AOperation)
{
    // Cleared first, so an error left by an earlier call is not reported after this one succeeds.
    FErrorHandler.Clear();
    TQZTFSWorker* worker = FConnector->GetTFSWorker();
    // Without a worker the call fails with the connector's error, and the operation never runs.
    if (!worker)
        return FErrorHandler.False(FConnector->ErrorHandler());
    // A failing operation is reported with the worker's own error instead.
    if (!AOperation(*worker))
        return FErrorHandler.False(worker->ErrorHandler());
    return true;
}

bool TQZTFSWorkspace::CreateWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                                      const QString& AOwnerDisp)
{
    return Forward([&](TQZTFSWorker& worker) {
        // The last argument is fixed at false here. FindWorkspace passes the caller's CreateIfNew
        // in the same place.
        return worker.CreateWorkspace(*this, AComputer, AName, AOwner, AOwnerDisp, false);
    });
}

bool TQZTFSWorkspace::FindWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                                    const QString& AOwnerDisp, bool CreateIfNew)
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FindWorkspace(*this, AComputer, AName, AOwner, AOwnerDisp, CreateIfNew);
    });
}

bool TQZTFSWorkspace::QueryWorkspace()
{
    return Forward([&](TQZTFSWorker& worker) { return worker.QueryWorkspace(*this); });
}

bool TQZTFSWorkspace::UpdateWorkspace()
{
    return Forward([&](TQZTFSWorker& worker) { return worker.UpdateWorkspace(*this); });
}

bool TQZTFSWorkspace::QueryPendingChangeSignature()
{
    return Forward([&](TQZTFSWorker& worker) { return worker.QueryPendingChangeSignature(*this); });
}

bool TQZTFSWorkspace::ReconcileLocalWorkspace(TQZTFSFileCollection& AFiles,
                                              const TQZTFSFileItemArray& AFileArray, bool SendChanges)
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.ReconcileLocalWorkspace(*this, AFiles, AFileArray, SendChanges);
    });
}

// Linear search for the first entry whose local and server paths both match, ignoring case, or -1
// when none does. When entries are added only through AddLocalFolder, at most one entry can match.
int TQZTFSWorkspace::IndexOfFolder(const QString& AServerItem, const QString& AFolderPath) const
{
    for (size_t i = 0; i < Folders.size(); ++i)
        if (Folders[i].LocalItem.compare(AFolderPath, Qt::CaseInsensitive) == 0 &&
            Folders[i].ServerItem.compare(AServerItem, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TQZTFSWorkspace::ExistsLocalFolder(const QString& AFolderPath) const
{
    // Matches on the local path alone, so a local folder mapped from any server path counts as
    // existing.
    for (const TQZWorkingFolder& folder : Folders)
        if (folder.LocalItem.compare(AFolderPath, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TQZTFSWorkspace::ExistsLocalFolder(const QString& AServerItem, const QString& AFolderPath) const
{
    return IndexOfFolder(AServerItem, AFolderPath) >= 0;
}

void TQZTFSWorkspace::AddLocalFolder(const QString& AServerItem, const QString& AFolderPath,
                                     TQZWorkingFolderType AType)
{
    // An existing pair in any letter case is kept as it is, and the new type is not applied to it.
    // For example, adding ("$/A", "C:\W") after ("$/a", "c:\w") adds nothing. New entries always
    // get Depth 0.
    if (!ExistsLocalFolder(AServerItem, AFolderPath))
        Folders.push_back({0, AFolderPath, AServerItem, AType});
}

void TQZTFSWorkspace::SetLocalFolder(const QString& AServerItem, const QString& AFolderPath)
{
    // Drops every entry, cloaks included, so the workspace is left with exactly this one mapped
    // folder.
    Folders.clear();
    AddLocalFolder(AServerItem, AFolderPath, wftMap);
}

void TQZTFSWorkspace::RemoveLocalFolder(const QString& AServerItem, const QString& AFolderPath)
{
    // Removes only the first matching pair. AddLocalFolder keeps pairs unique, so this is normally
    // the only one.
    const int index = IndexOfFolder(AServerItem, AFolderPath);
    if (index >= 0)
        Folders.erase(Folders.begin() + index);
}

void TQZTFSWorkspace::RemoveAllLocalFolder(const QString& AFolderPath)
{
    // Removes every entry with this local path, whatever its server path or type.
    // RemoveLocalFolder, by contrast, needs both paths to match.
    std::erase_if(Folders, [&](const TQZWorkingFolder& folder) {
        return folder.LocalItem.compare(AFolderPath, Qt::CaseInsensitive) == 0;
    });
}
