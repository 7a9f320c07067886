/*
 * TQZTFSClient fronts a TQZTFSConnector for one working copy. It loads and saves the copy's
 * settings under the local path, opens or binds the copy, connects it with a workspace, maps local
 * and relative names to server names and records pending changes in the active project's file
 * cache. Settings live in FVariables as "name=value" lines with case-insensitive names and are
 * converted to and from the connector's pairs. Most operations report through FErrorHandler and
 * return its result. Opening runs OpenSettings, which loads settings, computes the unique code and
 * validates both, and then SetConnected(true).
 */
#include "vcs/tfs/QZTFSClient.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSRecords.h"
#include "vcs/tfs/QZTFSUtils.h"
#include "vcs/tfs/QZTFSWorkspace.h"
#include "vcs/tfs/QZTFSWorkspaceName.h"

namespace {

// Turns every backslash into a slash, so "a\\b" becomes "a/b".
QString ToSlashes(QString AName)
{
    return AName.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// The client owns its connector, and login prompts go to ShowTFSLoginPrompt.
TQZTFSClient::TQZTFSClient() : FConnector(std::make_unique<TQZTFSConnector>())
{
    FConnector->OnLoginPromptProc = ShowTFSLoginPrompt;
}

TQZTFSClient::~TQZTFSClient() = default;

void TQZTFSClient::Clear()
{
    FOffline = false;
    SetConnected(false);
    FAutoCreateWorkspace = false;
    FVariables.clear();
    FAliasName.clear();
    FConnector->Clear();
    FConnector->SetCollectionName(QString());
    FConnector->SetActiveProjectName(QString());
    FLocalPath.clear();
    FPredefinedWorkspaceName.clear();
    FUniqueCode.clear();
    FWorkspaceBaseName.clear();
    FErrorHandler.Clear();
}

bool TQZTFSClient::Connected() const
{
    return FConnector->Connected();
}

QString TQZTFSClient::Collection() const
{
    return FConnector->CollectionName();
}

QString TQZTFSClient::URI() const
{
    return FConnector->URI();
}

const QString& TQZTFSClient::ServerName() const
{
    return FConnector->ServerName();
}

// Setting the same value does nothing. Otherwise the config name follows the server name.
void TQZTFSClient::SetServerName(const QString& Value)
{
    if (Value == FConnector->ServerName())
        return;
    FConnector->SetServerName(Value);
    FConnector->SetConfigName(Value);
}

const QString& TQZTFSClient::ConfigName() const
{
    return FConnector->ConfigName();
}

void TQZTFSClient::SetCollection(const QString& Value)
{
    FConnector->SetCollectionName(Value);
}

TQZTFSWorkspace& TQZTFSClient::Workspace() const
{
    return FConnector->Workspace();
}

TQZTFSProjectItem* TQZTFSClient::Project() const
{
    return FConnector->Projects().ActiveProject();
}

// Returns null when no project is active.
TQZTFSFileCollection* TQZTFSClient::Files() const
{
    TQZTFSProjectItem* project = Project();
    return project ? &project->Files() : nullptr;
}

// Records an error when no project is active and returns the handler's false result.
bool TQZTFSClient::NeedFiles()
{
    if (Files())
        return true;
    return FErrorHandler.False(QStringLiteral("No Team Foundation Server project is active."));
}

QString TQZTFSClient::ProjectIdentifier() const
{
    TQZTFSProjectItem* project = Project();
    return project ? project->ProjectIdentifier() : QString();
}

// Returns nullopt both when no project is active and when the item is unknown, so an unknown file
// differs from a known one with no change.
std::optional<TQZTFSChangeTypes> TQZTFSClient::FileChange(const QString& AServerName) const
{
    TQZTFSFileCollection* files = Files();
    TQZTFSFileItem* item = files ? files->FindItem(AServerName) : nullptr;
    if (!item)
        return std::nullopt;
    return item->Change();
}

bool TQZTFSClient::ExistsFileItem(const QString& AServerName) const
{
    TQZTFSFileCollection* files = Files();
    return files && files->ExistsFileItem(AServerName);
}

// Keeps the LocalPath variable in step with the field. An unchanged value skips the update.
void TQZTFSClient::SetLocalPath(const QString& Value)
{
    if (FLocalPath == Value)
        return;
    FLocalPath = Value;
    SetVariable(QStringLiteral("LocalPath"), Value);
}

// Matches "name=" case-insensitively and the first line wins. "localpath=/w" answers
// Variable("LocalPath") with "/w". A missing name gives an empty string, the same as an empty
// value.
QString TQZTFSClient::Variable(const QString& AName) const
{
    const QString prefix = AName + QLatin1Char('=');
    for (const QString& line : FVariables)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return QString();
}

// Replaces the first matching line, which then takes the caller's spelling of the name. Otherwise
// the pair is appended.
void TQZTFSClient::SetVariable(const QString& AName, const QString& AValue)
{
    const QString prefix = AName + QLatin1Char('=');
    for (QString& line : FVariables)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + AValue;
            return;
        }
    FVariables << prefix + AValue;
}

bool TQZTFSClient::IsVersionised(const QString& ALocalPath)
{
    if (ALocalPath.isEmpty())
        return FErrorHandler.False(QStringLiteral("The local path is empty."));
    return TQZTFSConnector::IsDirectoryVersionised(ALocalPath);
}

bool TQZTFSClient::LoadTFSSettings(const QString& ALocalPath)
{
    FLocalPath = ALocalPath;
    return LoadTFSSettings();
}

// FVariables and the alias are replaced even when loading fails, and the predefined workspace name
// is always cleared.
bool TQZTFSClient::LoadTFSSettings()
{
    if (FLocalPath.isEmpty())
        return FErrorHandler.False(QStringLiteral("The local path is empty."));
    TQZTFSConnector::TVariables variables;
    const bool loaded = FConnector->LoadConfigFromFile(FLocalPath, &variables);
    FVariables.clear();
    for (const auto& [name, value] : variables)
        FVariables << name + QLatin1Char('=') + value;
    FAliasName = FConnector->ConfigName();
    FPredefinedWorkspaceName.clear();
    if (!loaded)
        return FErrorHandler.False(FConnector->ErrorHandler());
    return FErrorHandler.True();
}

// The workspace variables are refreshed first. Each line is split at its first "=", so values may
// contain "=": "A=b=c" gives name "A" and value "b=c".
bool TQZTFSClient::SaveTFSSettings()
{
    if (FLocalPath.isEmpty())
        return FErrorHandler.False(QStringLiteral("The local path is empty."));
    StoreWorkspaceVariables();
    TQZTFSConnector::TVariables variables;
    for (const QString& line : FVariables) {
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        variables.emplace_back(line.left(separator), line.mid(separator + 1));
    }
    if (!FConnector->StoreConfigToFile(FLocalPath, variables))
        return FErrorHandler.False(FConnector->ErrorHandler());
    return FErrorHandler.True();
}

void TQZTFSClient::StoreWorkspaceVariables()
{
    // WorkspaceExtension and UniqueCode both store FUniqueCode.
    SetVariable(QStringLiteral("WorkspaceExtension"), FUniqueCode);
    SetVariable(QStringLiteral("LocalPath"), FLocalPath);
    SetVariable(QStringLiteral("UniqueCode"), FUniqueCode);
    SetVariable(QStringLiteral("WorkspaceBaseName"), FWorkspaceBaseName);
}

QString TQZTFSClient::GetComputerName()
{
    return TQZTFSConnector::ComputerName();
}

QString TQZTFSClient::GetWorkspaceName(const QString& APostCode) const
{
    return TFSWorkspaceName(FPredefinedWorkspaceName, GetComputerName(), APostCode);
}

// The code is derived from the base name and the local path. OpenSettings later compares it with
// the stored UniqueCode.
bool TQZTFSClient::CreateUniqueWorkspaceCode()
{
    if (FLocalPath.isEmpty())
        return FErrorHandler.False(QStringLiteral("The local path is empty."));
    FWorkspaceBaseName = TFSWorkspaceBaseName(FPredefinedWorkspaceName, GetComputerName());
    FUniqueCode = TFSUniqueWorkspaceCode(FWorkspaceBaseName, FLocalPath);
    return true;
}

// With FLocalPath "/w" and ".filecache" this gives "/w/.tfs/.filecache".
QString TQZTFSClient::GetConfigFileName(const QString& AFileName) const
{
    return IncludeTrailingSlash(FLocalPath) + QStringLiteral(".tfs/") + AFileName;
}

QString TQZTFSClient::LocalFileNameFromRelativeFileName(const QString& AFileName) const
{
    return IncludeTrailingSlash(FLocalPath) + ToSlashes(AFileName);
}

// Slashes are normalised after joining, so backslashes in the project identifier change too. "$/P"
// with "a\\b.txt" gives "$/P/a/b.txt".
QString TQZTFSClient::ServerFileNameFromRelativeFileName(const QString& AFileName) const
{
    return ToSlashes(ProjectIdentifier() + QLatin1Char('\\') + AFileName);
}

QString TQZTFSClient::TargetFileNameFromRelativeFileName(const QString& AFileName) const
{
    return ProjectIdentifier() + QLatin1Char('/') + ToSlashes(AFileName);
}

// A name that only shares the folder's spelling ("/p/x2" for "/p/x") or climbs out of it
// is outside.
QString TQZTFSClient::ServerFileNameFromLocalFileName(const QString& AFileName)
{
    // Both sides are normalised so that mixed separators still compare.
    const QString name = ToSlashes(AFileName);
    const QString folder = IncludeTrailingSlash(ToSlashes(FLocalPath));
    // The folder carries a trailing slash, so "/p/x2/f" does not match "/p/x/". The folder itself
    // leaves an empty rest and is refused.
    const QString rest = name.startsWith(folder) ? name.mid(folder.size()) : QString();
    if (FLocalPath.isEmpty() || rest.isEmpty() || !platform::fs::isConfinableName(rest)) {
        FErrorHandler.False(QStringLiteral("The file \"%s\" is outside the local path \"%s\"."),
                            {AFileName, FLocalPath}, 0);
        return QString();
    }
    // A server name needs the active project's identifier.
    if (!NeedFiles())
        return QString();
    return ProjectIdentifier() + QLatin1Char('/') + rest;
}

bool TQZTFSClient::AddFile(const QString& AFileName)
{
    if (!NeedFiles())
        return false;
    const QString serverName = ServerFileNameFromLocalFileName(AFileName);
    if (serverName.isEmpty())
        return false;
    // The new item is marked for add, edit and encoding, with its local and server targets set to
    // the given names.
    TQZTFSFileItem* item = Files()->Add(serverName);
    item->TargetServerItem = serverName;
    item->TargetLocalItem = AFileName;
    item->SetChange(TQZTFSChangeTypes{ctAdd, ctEdit, ctEncoding});
    item->FileItemType = fitFile;
    item->Encoding = 65001;
    return FErrorHandler.True();
}

bool TQZTFSClient::EditFile(const QString& AFileName)
{
    return PendChange(AFileName, ctEdit);
}

bool TQZTFSClient::DeleteFile(const QString& AFileName)
{
    return PendChange(AFileName, ctDelete);
}

// AFileName is looked up in the file cache as given. The change is added to the item's existing
// change types instead of replacing them.
bool TQZTFSClient::PendChange(const QString& AFileName, TQZTFSChangeType AChange)
{
    if (!NeedFiles())
        return false;
    TQZTFSFileItem* item = Files()->FindItem(AFileName);
    if (!item)
        return FErrorHandler.False(QStringLiteral("The file \"%s\" is not in the file cache."), {AFileName},
                                   0);
    item->SetChange(item->Change() + TQZTFSChangeTypes{AChange});
    return FErrorHandler.True();
}

// An exception while writing is turned into the handler's error result.
bool TQZTFSClient::SaveFileCache()
{
    if (!NeedFiles())
        return false;
    try {
        Files()->SaveFileStateToXml(GetConfigFileName(QStringLiteral(".filecache")));
        return FErrorHandler.True();
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

// Returns whether the name resolved to an active project.
bool TQZTFSClient::SelectProject(const QString& AProjectName)
{
    if (!Connected())
        return FErrorHandler.False(QStringLiteral("The connection isn't active."));
    FConnector->Projects().SetActiveProjectName(AProjectName);
    return Project() != nullptr;
}

bool TQZTFSClient::IsProjectValid(const QString& AName) const
{
    return FConnector->Projects().FindItem(AName) != nullptr;
}

// Opens the copy without any server. The project named in the settings is added to the collection
// and made active, and its file cache is read from disk.
bool TQZTFSClient::OpenSettingsOffline(const QString& ALocalPath)
{
    if (!LoadTFSSettings(ALocalPath))
        return false;
    FLocalPath = ALocalPath;
    FOffline = true;
    const QString projectName = FConnector->ActiveProjectName();
    if (projectName.isEmpty())
        return FErrorHandler.False(
            QStringLiteral("There is no project name defined. Please rebind the Quorvel project."),
            kErrorNoProjectName);
    TQZTFSProjectCollection& projects = FConnector->Projects();
    projects.SetActiveProject(projects.Add(projectName));
    if (!Project())
        return FErrorHandler.False(
            QStringLiteral("The project name \"%s\" could not be used. Please rebind the Quorvel project."),
            {projectName}, kErrorProjectUnusable);
    try {
        // True() runs only after a successful read. A false read returns false without touching
        // the handler here.
        return Files()->ReadFileStateFromXml(GetConfigFileName(QStringLiteral(".filecache")), true) &&
               FErrorHandler.True();
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

// Asks the connector for its worker and passes on the connector's error when there is none.
bool TQZTFSClient::HaveWorker()
{
    if (FConnector->GetTFSWorker())
        return true;
    return FErrorHandler.False(FConnector->ErrorHandler());
}

// The stored LocalPath must equal the current path, and the stored UniqueCode must equal the code
// just computed. Each check has its own error code.
bool TQZTFSClient::OpenSettings(const QString& ALocalPath)
{
    if (!LoadTFSSettings(ALocalPath))
        return false;
    FLocalPath = ALocalPath;
    if (!CreateUniqueWorkspaceCode())
        return false;
    if (Variable(QStringLiteral("LocalPath")) != FLocalPath)
        return FErrorHandler.False(
            QStringLiteral("The local path has been moved. You must delete the local Path "
                           "with TFS Explorer and rebind the project again."),
            kErrorLocalPathMoved);
    if (Variable(QStringLiteral("UniqueCode")) != FUniqueCode)
        return FErrorHandler.False(QStringLiteral("The security code differs from the local path."),
                                   kErrorSecurityCode);
    // The servers are known once the version's worker answers; the connection stays down.
    const bool initialised = HaveWorker();
    FConnector->ResetConnection();
    return initialised;
}

// The moved working copy would be rebound after asking the user; this headless client asks
// nobody, so the move stays an error.
bool TQZTFSClient::ConnectFromLocalPath(const QString& ALocalPath, TQZTFSClientConnectOptions)
{
    if (!OpenSettings(ALocalPath))
        return false;
    SetConnected(true);
    return Connected();
}

// Connecting needs the worker, and then a workspace for this computer and user. The workspace is
// found first and is created only when FAutoCreateWorkspace is set. A failed creation records the
// workspace's error and resets the connection.
void TQZTFSClient::SetConnected(bool Value)
{
    if (Value == Connected())
        return;
    if (!Value) {
        FConnector->ResetConnection();
        return;
    }
    if (!HaveWorker())
        return;
    TQZTFSIdentity& user = FConnector->UserInformation();
    bool ready = Workspace().FindWorkspace(GetComputerName(), GetWorkspaceName(), user.AccountName,
                                           user.AccountName, false);
    if (!ready && FAutoCreateWorkspace)
        ready = Workspace().CreateWorkspace(GetComputerName(), GetWorkspaceName(), user.AccountName,
                                            user.DisplayName);
    if (!ready && FAutoCreateWorkspace) {
        FErrorHandler.False(Workspace().ErrorHandler());
        FConnector->ResetConnection();
    }
}

// Prepares a new binding. It disconnects, sets the server, collection, workspace name, local path
// and unique code, and then refuses a path that is already versioned.
bool TQZTFSClient::NewSettings(const QString& AServerName, const QString& ACollection,
                               const QString& AProjectName, const QString& ALocalPath)
{
    SetConnected(false);
    SetServerName(AServerName);
    SetCollection(ACollection);
    FPredefinedWorkspaceName = AProjectName;
    SetLocalPath(ALocalPath);
    if (!CreateUniqueWorkspaceCode())
        return false;
    if (IsVersionised(ALocalPath))
        return FErrorHandler.False(
            QStringLiteral("The local path \"%s\" is already under Team Foundation Server control!"),
            {ALocalPath}, 0);
    if (!HaveWorker())
        return false;
    QStringList byPath;
    QStringList byProject;
    const TQZTFSWorkspaceList workspaces = FConnector->GetTFSWorker()->GetWorkspaces(QStringLiteral("."));
    const QString ownName = GetWorkspaceName();
    // Skips workspaces of other computers (compared case-insensitively) and the client's own
    // workspace. A folder whose local item matches the path lists the workspace in byPath, and a
    // folder mapping "$/"+AProjectName lists it in byProject, so "Alpha" matches "$/alpha".
    for (const std::unique_ptr<TQZTFSWorkspace>& workspace : workspaces) {
        if (workspace->Computer.compare(GetComputerName(), Qt::CaseInsensitive) != 0 ||
            workspace->Name == ownName)
            continue;
        for (const TQZWorkingFolder& folder : workspace->Folders) {
            if (folder.LocalItem.compare(ALocalPath, Qt::CaseInsensitive) == 0)
                byPath << workspace->Name;
            if (folder.ServerItem.compare(QStringLiteral("$/") + AProjectName, Qt::CaseInsensitive) == 0)
                byProject << workspace->Name;
        }
    }
    // A project conflict is reported before a path conflict.
    if (!byProject.isEmpty())
        return FErrorHandler.False(
            QStringLiteral("The Project \"%s\" is already in use on this PC by this Workspace(s): \"%s\""),
            {AProjectName, byProject.join(QStringLiteral(", "))}, 0);
    if (!byPath.isEmpty())
        return FErrorHandler.False(
            QStringLiteral("The local path \"%s\" is already in use: \"%s\" by this Workspace(s)"),
            {ALocalPath, byPath.join(QStringLiteral(", "))}, 0);
    return FErrorHandler.True();
}

// Creates the workspace for this computer under the user's account and display name, passing on
// the workspace's error on failure.
bool TQZTFSClient::CreateWorkspace()
{
    if (!HaveWorker())
        return false;
    TQZTFSIdentity& user = FConnector->UserInformation();
    if (!Workspace().CreateWorkspace(GetComputerName(), GetWorkspaceName(), user.AccountName,
                                     user.DisplayName))
        return FErrorHandler.False(Workspace().ErrorHandler());
    return FErrorHandler.True();
}
