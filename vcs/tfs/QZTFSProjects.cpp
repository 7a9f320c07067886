/*
 * Project items and their collection. Each project owns a file collection and passes on its
 * connector, root name and local path to it. Server operations run through Forward, which fetches
 * the connector's worker, runs one worker call and copies any failure into the project's
 * ErrorHandler. The collection keeps project names unique without regard to letter case. It also
 * tracks an active project, which is dropped when that project leaves.
 */
#include "vcs/tfs/QZTFSProjects.h"

#include "platform/fs/FileSystem.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSWorkspace.h"

#include <algorithm>

namespace {

// With rtFull this pattern covers every file of the project.
const QString kAllFiles = QStringLiteral("*.*");

} // namespace

// Every project gets its file collection here, so Files() can dereference FFiles.
TQZTFSProjectItem::TQZTFSProjectItem() : FFiles(std::make_unique<TQZTFSFileCollection>())
{
    FErrorHandler.Clear();
}

TQZTFSProjectItem::~TQZTFSProjectItem() = default;

void TQZTFSProjectItem::SetConnector(TQZTFSConnector* Value)
{
    FConnector = Value;
    // The file collection uses the same connector for its own server calls.
    FFiles->SetConnector(Value);
}

void TQZTFSProjectItem::SetName(const QString& Value)
{
    FName = Value;
    // The root name follows the name, so "Alpha" gives "$/Alpha". File items use this root to
    // derive their relative names.
    FFiles->SetRootName(ProjectIdentifier());
}

void TQZTFSProjectItem::SetLocalPath(const QString& Value)
{
    FLocalPath = Value;
    FFiles->SetLocalPath(Value);
}

template <class Operation> bool TQZTFSProjectItem::Forward(Operation AOperation)
{
    // There are three failure sources, checked in order. Without a connector a fixed message is
    // recorded. Without a worker the connector's error is copied. A failed operation copies the
    // worker's error.
    FErrorHandler.Clear();
    TQZTFSWorker* worker = FConnector ? FConnector->GetTFSWorker() : nullptr;
    if (!worker)
        return FConnector ? FErrorHandler.False(FConnector->ErrorHandler())
                          : FErrorHandler.False(QStringLiteral("The project is not bound to a server."));
    if (!AOperation(*worker))
        return FErrorHandler.False(worker->ErrorHandler());
    return true;
}

TQZTFSWorkspace& TQZTFSProjectItem::WorkspaceOrDefault(TQZTFSWorkspace* AWorkspace) const
{
    // This dereferences FConnector when no workspace is given. Each call sits inside a Forward
    // lambda, which runs only once a connector exists.
    return AWorkspace ? *AWorkspace : FConnector->Workspace();
}

bool TQZTFSProjectItem::LoadFileList(TQZTFSWorkspace* AWorkspace)
{
    return LoadFileList(AWorkspace, kAllFiles, rtFull);
}

bool TQZTFSProjectItem::LoadFileList(TQZTFSWorkspace* AWorkspace, const QString& ARelativePath,
                                     TQZTFSRecursionType ARecursionType)
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FileLoadFileList(WorkspaceOrDefault(AWorkspace), *FFiles, ProjectIdentifier(),
                                       ARelativePath, ARecursionType);
    });
}

bool TQZTFSProjectItem::LoadFileList(TQZTFSWorkspace* AWorkspace, const TQZTFSFileItemArray& AFileArray)
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FileLoadFileList(WorkspaceOrDefault(AWorkspace), *FFiles, ProjectIdentifier(),
                                       AFileArray);
    });
}

bool TQZTFSProjectItem::UpdateFileList(TQZTFSWorkspace* AWorkspace, TQZTFSUpdateFileStates Update)
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FileUpdateFileList(WorkspaceOrDefault(AWorkspace), *FFiles, ProjectIdentifier(),
                                         kAllFiles, rtFull, Update);
    });
}

bool TQZTFSProjectItem::UpdateFileList(TQZTFSWorkspace* AWorkspace, const TQZTFSFileItemArray& AFileArray,
                                       TQZTFSUpdateFileStates Update)
{
    // The array is copied into the list type that this worker overload takes.
    const TQZTFSFileItemList list(AFileArray.begin(), AFileArray.end());
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FileUpdateFileList(WorkspaceOrDefault(AWorkspace), *FFiles, ProjectIdentifier(), list,
                                         Update);
    });
}

bool TQZTFSProjectItem::QueryPendingSets()
{
    return Forward([&](TQZTFSWorker& worker) {
        return worker.FileQueryPendingSets(*FFiles, ProjectIdentifier(), kAllFiles, rtFull);
    });
}

bool TQZTFSProjectItem::QueryHashValues()
{
    return Forward([&](TQZTFSWorker& worker) {
        // Hash values are fetched only for items with a pending change of their own.
        return worker.FileGetItems(*FFiles, ProjectIdentifier(), FFiles->GetArrayOfChangedItems());
    });
}

bool TQZTFSProjectItem::ReconcileWorkspace()
{
    return Forward([&](TQZTFSWorker& worker) {
        TQZTFSWorkspace& workspace = FConnector->Workspace();
        // The steps run in order, and the first failure stops the chain: refresh the workspace,
        // reconcile it with this project, then reload the file collection.
        return workspace.QueryWorkspace() && worker.ReconcileLocalWorkspace(workspace, *this) &&
               FFiles->UpdateFromServer();
    });
}

bool TQZTFSProjectItem::AfterQueryWorkspace()
{
    // This uses FConnector unchecked. It is called only from Forward lambdas, after the connector
    // has been checked.
    TQZTFSWorkspace& workspace = FConnector->Workspace();
    if (workspace.QueryWorkspace())
        return true;
    FErrorHandler.False(workspace.ErrorHandler());
    return false;
}

bool TQZTFSProjectItem::PendChangesInLocalWorkspace()
{
    return Forward([&](TQZTFSWorker& worker) {
        return AfterQueryWorkspace() &&
               worker.WorkspacePendChangesInLocalWorkspace(FConnector->Workspace(), *this);
    });
}

bool TQZTFSProjectItem::UndoPendingChangesInLocalWorkspace()
{
    return Forward([&](TQZTFSWorker& worker) {
        return AfterQueryWorkspace() &&
               worker.WorkspaceUndoPendingChangesInLocalWorkspace(FConnector->Workspace(), *this);
    });
}

bool TQZTFSProjectItem::UndoPendingChangesInLocalWorkspace(TQZTFSFileItem& AFile)
{
    return Forward([&](TQZTFSWorker& worker) {
        return AfterQueryWorkspace() &&
               worker.WorkspaceUndoPendingChangesInLocalWorkspace(FConnector->Workspace(), *this, AFile);
    });
}

bool TQZTFSProjectItem::GetLatestVersion(const QStringList& AFiles, const QString& ADestPath,
                                         const TQZTFSStatusNotificationProc&)
{
    namespace fs = platform::fs;
    // A separate collection receives the listing, so the project's own items stay untouched.
    TQZTFSFileCollection latest;
    latest.SetConnector(FConnector);
    if (!Forward([&](TQZTFSWorker& worker) {
            // An empty relative path is passed along with the list of names.
            return worker.FileLoadFileList(FConnector->Workspace(), latest, ProjectIdentifier(), QString(),
                                           AFiles);
        }))
        return false;
    try {
        // The files are saved under the names asked for; an item beyond them has no name.
        for (int i = 0; i < latest.Count() && i < AFiles.size(); ++i) {
            const QString& name = AFiles[i];
            // A name that would leave ADestPath fails the whole call. Files saved before it remain
            // on disk.
            const std::optional<QString> target = fs::confinedJoin(ADestPath, name);
            if (!target)
                return FErrorHandler.False(QStringLiteral("The file \"%s\" lies outside of \"%s\"."),
                                           {name, ADestPath}, 0);
            // Download or unpack exceptions are caught below and end the loop with that error.
            const QByteArray content = latest.GetItem(i)->GetContentToStream(*FConnector);
            const QString path = fs::toSlashes(*target);
            fs::makePath(path.left(path.lastIndexOf(QLatin1Char('/'))));
            if (!fs::writeFile(path, content))
                return FErrorHandler.False(QStringLiteral("The file \"%s\" could not be written."), {*target},
                                           0);
        }
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
    return true;
}

TQZTFSProjectCollection::TQZTFSProjectCollection(TQZTFSConnector* AConnector)
    : TQZCustomCollection([] { return std::make_unique<TQZTFSProjectItem>(); }), FConnector(AConnector)
{
    FErrorHandler.Clear();
}

TQZTFSProjectItem* TQZTFSProjectCollection::Add(const QString& AName)
{
    // Returning the existing project keeps names unique, for example "alpha" after "Alpha". A new
    // project gets the connector before its name.
    if (TQZTFSProjectItem* existing = FindItem(AName))
        return existing;
    auto* project = static_cast<TQZTFSProjectItem*>(TQZCustomCollection::Add());
    project->SetConnector(FConnector);
    project->SetName(AName);
    return project;
}

TQZTFSProjectItem* TQZTFSProjectCollection::Insert(int Index)
{
    TQZCustomCollectionItem* item = TQZCustomCollection::Add();
    // The item is appended, then moved to Index. It gets no connector or name here.
    Move(Count() - 1, Index);
    return static_cast<TQZTFSProjectItem*>(item);
}

TQZCustomCollectionItem* TQZTFSProjectCollection::AddEx(const TQZCustomCollectionItem& Sample)
{
    // Only the sample's name is used, so a sample whose name already exists yields that existing
    // project.
    return Add(static_cast<const TQZTFSProjectItem&>(Sample).Name());
}

int TQZTFSProjectCollection::FindItemIndex(const QString& AName) const
{
    // A linear scan returns the first case-insensitive match, or -1.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQZTFSProjectItem* TQZTFSProjectCollection::FindItem(const QString& AName) const
{
    const int index = FindItemIndex(AName);
    return index >= 0 ? GetItem(index) : nullptr;
}

void TQZTFSProjectCollection::RemoveItem(const QString& AName)
{
    const int index = FindItemIndex(AName);
    if (index >= 0)
        Delete(index);
}

void TQZTFSProjectCollection::FillList(QStringList& AList) const
{
    AList.clear();
    for (int i = 0; i < Count(); ++i)
        AList.append(GetItem(i)->Name());
    // Names are sorted by their case-folded form. The order of names that fold equal is not fixed.
    std::sort(AList.begin(), AList.end(),
              [](const QString& a, const QString& b) { return a.toCaseFolded() < b.toCaseFolded(); });
}

void TQZTFSProjectCollection::Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action)
{
    // Any notification other than Added for the active project clears it, so the pointer never
    // outlives the item.
    if (Action != TCollectionNotification::Added && Item == FActiveProject)
        FActiveProject = nullptr;
    TQZCustomCollection::Notify(Item, Action);
}
