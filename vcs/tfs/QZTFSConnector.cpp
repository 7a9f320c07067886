/*
 * Holds one server connection's address parts, credentials and service table, and carries every
 * HTTP request to that server. The address is split into protocol, host, port, path and
 * collection, then rebuilt by URI and ConfigURI. Any change of host, path, port or login drops the
 * worker and registration client through ResetConnection. InitServers fills the realm values,
 * picks a server version from the registration service, builds the worker for that version, and
 * then connects and loads projects. SendRequest answers 401 and 407 challenges by resending with
 * Basic credentials taken from the settings, the stored credential data or the login prompt.
 */
#include "vcs/tfs/QZTFSConnector.h"

#include "core/QZIniFile.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "vcs/tfs/QZMultiPartFormDataStream.h"
#include "vcs/tfs/QZRegistrationSoap.h"
#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSRecords.h"
#include "vcs/tfs/QZTFSWorkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

namespace {

// Secure by default: the server is reached over TLS unless its address says otherwise.
const QString kDefaultProtocol = QStringLiteral("https");
const QString kDefaultPort = QStringLiteral("443");
const QString kDefaultPath = QStringLiteral("tfs");

const QString kConfigFolder = QStringLiteral(".tfs");
const QString kConfigFile = QStringLiteral(".config");
const QString kServerSection = QStringLiteral("Team Foundation Server");
const QString kVariablesSection = QStringLiteral("TFS Variables");

const QString kRealmServerName = QStringLiteral("Server Name");
const QString kRealmCollection = QStringLiteral("Collection");
const QString kRealmServerURI = QStringLiteral("Server URI");

constexpr int kStatusOk = 200;
constexpr int kStatusUnauthorized = 401;
constexpr int kStatusProxyUnauthorized = 407;
// The upload handler reports a refused upload with its text under this status.
constexpr int kStatusServerError = 500;

// Returns the port a scheme implies when none is given, or -1 for any other scheme. ComposeURI and
// SetConfigUriParts therefore treat only 443 for https and 80 for http as implicit.
int DefaultPortOf(const QString& AProtocol)
{
    if (AProtocol.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return 443;
    if (AProtocol.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return 80;
    return -1;
}

QString ComposeURI(const QString& AProtocol, const QString& AHost, const QString& APort, const QString& APath)
{
    QUrl url;
    url.setScheme(AProtocol);
    url.setHost(AHost);
    bool numeric = false;
    const int port = APort.toInt(&numeric);
    if (numeric && port != DefaultPortOf(AProtocol))
        url.setPort(port);
    url.setPath(APath);
    return url.isValid() ? url.toString() : QString();
}

// Builds the HTTP Basic header value: user and password joined by a colon, encoded as UTF-8, then
// Base64.
QByteArray BasicAuthorization(const QString& AUser, const QString& APassword)
{
    return "Basic " + (AUser + u':' + APassword).toUtf8().toBase64();
}

QString ConfigFileName(const QString& ADirectory)
{
    return QDir(ADirectory).filePath(kConfigFolder + u'/' + kConfigFile);
}

} // namespace

TQZTFSConnector::TQZTFSConnector()
    : FServerPath(kDefaultPath), FServerPort(kDefaultPort), FServerProtocol(kDefaultProtocol),
      FUserInformation(std::make_unique<TQZTFSIdentity>()),
      FRepository(std::make_unique<TQZTFSRepository>(this)),
      FWorkspace(std::make_unique<TQZTFSWorkspace>(this)),
      FProjects(std::make_unique<TQZTFSProjectCollection>(this))
{
    FErrorHandler.Clear();
}

TQZTFSConnector::~TQZTFSConnector()
{
    ResetConnection();
}

TQZTFSWorker* TQZTFSConnector::GetTFSWorker()
{
    // A worker built for another version is discarded, so a version changed by RegisterServices
    // gets a new worker on the next call. A failing factory leaves no worker and puts the
    // exception in the error record, and the caller then receives a null pointer.
    if (FTFSWorker && FTFSWorkerVersion() != FTFSVersion)
        FTFSWorker.reset();
    if (!FTFSWorker) {
        FErrorHandler.Clear();
        try {
            const TQZTFSWorkerFactory& factory = TFSWorkerFactory();
            FTFSWorker = factory.CreateWorker(FTFSVersion, this);
            FTFSWorkerVersion = factory.FindWorkerClass(FTFSVersion)->GetVersionNumber;
        } catch (const std::exception& E) {
            FTFSWorker.reset();
            FErrorHandler.ApplyFrom(E);
        }
    }
    return FTFSWorker.get();
}

void TQZTFSConnector::SetConnected(bool Value)
{
    // An unchanged state does nothing. Disconnecting cannot fail, but connecting throws with the
    // reason text when InitServers fails, so callers of the setter must expect an exception.
    if (Value == Connected())
        return;
    if (!Value) {
        Disconnect();
        return;
    }
    if (!InitServers(false))
        throw QZTFSException(delphi::Format(QStringLiteral("Could not connect to TFS Server: %s"),
                                            {FErrorHandler.ExceptionText}));
}

// Forgets everything tied to the current login and server, including the challenge flags. The next
// request therefore goes out without credentials until the server asks for them.
void TQZTFSConnector::ResetConnection()
{
    FTFSWorker.reset();
    FRegistrationSoap.reset();
    FUserInformation->Clear();
    FAuthenticatedUser.clear();
    FFirstAuthCall = true;
    FFirstProxyAuthCall = true;
    FSendCredentials = false;
    FSendProxyCredentials = false;
}

bool TQZTFSConnector::Disconnect()
{
    // Unlike ResetConnection alone, this also restarts the prompt count and empties the realm
    // values.
    FAuthRetryCount = 0;
    FAuthRealmVars.clear();
    ResetConnection();
    return true;
}

void TQZTFSConnector::Clear()
{
    // Restores the default address parts and forgets projects and configuration name. Credentials,
    // collection and the connection itself are kept.
    FProjects->Clear();
    FAuthRealmVars.clear();
    FServerName.clear();
    FServerPath = kDefaultPath;
    FServerPort = kDefaultPort;
    FServerProtocol = kDefaultProtocol;
    FConfigName.clear();
}

bool TQZTFSConnector::GetCollectionList(QStringList& AList)
{
    if (!Connected())
        return FErrorHandler.False(QStringLiteral("The connection isn't active."));
    // The worker's failure is copied into this connector's error record so callers read one place.
    return FTFSWorker->GetCollectionList(AList) || FErrorHandler.False(FTFSWorker->ErrorHandler());
}

void TQZTFSConnector::SetServerName(const QString& Value)
{
    // Each setter from here on ignores an unchanged value. A real change ends the connection, so a
    // worker or registration client built for the old value is not reused.
    if (Value == FServerName)
        return;
    FServerName = Value;
    ResetConnection();
}

void TQZTFSConnector::SetServerPath(const QString& Value)
{
    if (Value == FServerPath)
        return;
    FServerPath = Value;
    ResetConnection();
}

void TQZTFSConnector::SetServerPort(const QString& Value)
{
    if (Value == FServerPort)
        return;
    FServerPort = Value;
    ResetConnection();
}

void TQZTFSConnector::SetUsername(const QString& Value)
{
    if (Value == FUsername)
        return;
    FUsername = Value;
    ResetConnection();
}

void TQZTFSConnector::SetPassword(const QString& Value)
{
    if (Value == FPassword)
        return;
    FPassword = Value;
    ResetConnection();
}

void TQZTFSConnector::SetProxyUsername(const QString& Value)
{
    if (Value == FProxyUsername)
        return;
    FProxyUsername = Value;
    ResetConnection();
}

void TQZTFSConnector::SetProxyPassword(const QString& Value)
{
    if (Value == FProxyPassword)
        return;
    FProxyPassword = Value;
    ResetConnection();
}

void TQZTFSConnector::SetCollectionName(const QString& Value)
{
    if (Value == FCollectionName)
        return;
    FCollectionName = Value;
    // The collection also keeps the realm's Collection line in step.
    SetRealmValue(kRealmCollection, Value);
    ResetConnection();
}

void TQZTFSConnector::SetConfigName(const QString& Value)
{
    if (Value == FConfigName)
        return;
    FConfigName = Value;
    // Loads the address stored under the new name, reading a single path segment as the
    // collection, together with the stored credentials. Unlike the other setters, this one does
    // not end the connection.
    const QString uri = ReadTFSServerURI(Value);
    if (!uri.isEmpty())
        SetConfigURI(uri);
    // Without stored credentials the server's first challenge goes to the prompt.
    if (!ReadTFSUserData(Value, QString(), FUsername, FPassword)) {
        FUsername.clear();
        FPassword.clear();
    }
}

QString TQZTFSConnector::ActiveProjectName() const
{
    // Before connecting, the name is kept in this object; once connected, the project collection
    // holds it. InitServers moves the kept name across after loading projects.
    return Connected() ? FProjects->ActiveProjectName() : FActiveProjectName;
}

void TQZTFSConnector::SetActiveProjectName(const QString& Value)
{
    if (Connected())
        FProjects->SetActiveProjectName(Value);
    else
        FActiveProjectName = Value;
}

void TQZTFSConnector::SetAuthRealm(const QString& Value)
{
    // Keeps one "Name=Value" line per realm value and drops empty lines.
    FAuthRealmVars = Value.split(u'\n', Qt::SkipEmptyParts);
}

QString TQZTFSConnector::GetRealmValue(const QString& AName) const
{
    // Names match case-insensitively, and the first matching line wins. An unknown name gives an
    // empty string.
    const QString prefix = AName + u'=';
    for (const QString& line : FAuthRealmVars) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return QString();
}

// Replaces the first matching line or appends a new one, so a name set only through here appears
// once.
void TQZTFSConnector::SetRealmValue(const QString& AName, const QString& AValue)
{
    const QString prefix = AName + u'=';
    for (QString& line : FAuthRealmVars) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + AValue;
            return;
        }
    }
    FAuthRealmVars << prefix + AValue;
}

void TQZTFSConnector::FillRealmValues()
{
    SetRealmValue(kRealmServerName, FServerName);
    SetRealmValue(kRealmCollection, FCollectionName);
    SetRealmValue(kRealmServerURI, URI());
}

QString TQZTFSConnector::URI() const
{
    return ComposeURI(FServerProtocol, FServerName, FServerPort,
                      FServerPath.isEmpty() ? QString() : u'/' + FServerPath);
}

QString TQZTFSConnector::ConfigURI() const
{
    // A server without a path segment files its collection right below the host.
    QString path = FServerPath.isEmpty() ? QString() : u'/' + FServerPath;
    if (!FCollectionName.isEmpty())
        path += u'/' + FCollectionName;
    return ComposeURI(FServerProtocol, FServerName, FServerPort, path);
}

// Example: with the path segments "tfs" and "Coll", the path is "tfs" and the collection is
// "Coll". With the single segment "Coll", ACollectionFirst makes it the collection and empties the
// path, whereas SetURI keeps it as the path. A missing port becomes the scheme's default, and an
// unknown scheme gives "-1", which ComposeURI then leaves out. Fields are set directly without a
// reset. An invalid or hostless address changes nothing.
void TQZTFSConnector::SetConfigUriParts(const QString& Value, bool ACollectionFirst)
{
    const QUrl url(Value);
    if (!url.isValid() || url.host().isEmpty())
        return;
    FServerName = url.host();
    FServerPort = QString::number(url.port(DefaultPortOf(url.scheme())));
    const QStringList segments = URLPathOf(Value).split(u'/');
    FServerPath = segments.value(0);
    FCollectionName = segments.value(1);
    if (ACollectionFirst && FCollectionName.isEmpty()) {
        FCollectionName = FServerPath;
        FServerPath.clear();
    }
    FServerProtocol = url.scheme();
    FillRealmValues();
}

void TQZTFSConnector::SetURI(const QString& Value)
{
    SetConfigUriParts(Value, false);
}

void TQZTFSConnector::SetConfigURI(const QString& Value)
{
    SetConfigUriParts(Value, true);
}

QString TQZTFSConnector::AssembleServerURL(const QString& AService) const
{
    return URI() + u'/' + AService;
}

// An empty collection addresses a server-level service. Otherwise the collection sits between the
// server address and the service path.
QString TQZTFSConnector::AssembleURL(const QString& ACollection, const QString& AService) const
{
    if (ACollection.isEmpty())
        return AssembleServerURL(AService);
    return URI() + u'/' + ACollection + u'/' + AService;
}

QString TQZTFSConnector::ItemGetUploadUrl() const
{
    return AssembleURL(FCollectionName, QStringLiteral("VersionControl/v1.0/upload.ashx"));
}

QString TQZTFSConnector::ItemGetURL(const QString& AURLParams) const
{
    // AURLParams is appended after "?" as given, without further encoding.
    return AssembleURL(FCollectionName, QStringLiteral("VersionControl/v1.0/item.ashx")) + u'?' + AURLParams;
}

const TQZTFSConnector::TServiceLines& TQZTFSConnector::DefaultTFSServiceTable()
{
    // The fallback list of "Name=Path" service lines, used when the registration service can't be
    // asked.
    static const TServiceLines table = {
        QStringLiteral("Authorization=Services/v1.0/AuthorizationService.asmx"),
        QStringLiteral("Authorization3=Services/v3.0/AuthorizationService3.asmx"),
        QStringLiteral("Authorization4=Services/v4.0/AuthorizationService4.asmx"),
        QStringLiteral("Authorization5=Services/v5.0/AuthorizationService5.asmx"),
        QStringLiteral("Authorization6=Services/v6.0/AuthorizationService6.asmx"),
        QStringLiteral("Authorization7=Services/v7.0/AuthorizationService7.asmx"),
        QStringLiteral("CommonStructure=Services/v1.0/CommonStructureService.asmx"),
        QStringLiteral("CommonStructure3=Services/v3.0/CommonStructureService.asmx"),
        QStringLiteral("CommonStructure4=Services/v4.0/CommonStructureService.asmx"),
        QStringLiteral("Eventing=Services/v1.0/EventService.asmx"),
        QStringLiteral("GroupSecurity=Services/v1.0/GroupSecurityService.asmx"),
        QStringLiteral("GroupSecurity2=Services/v2.0/GroupSecurityService2.asmx"),
        QStringLiteral("IProjectMaintenance=Services/v1.0/ProjectMaintenance.asmx"),
        QStringLiteral("Methodology=Services/v1.0/Methodology.ashx"),
        QStringLiteral("MethodologyUpload=Services/v1.0/MethodologyUpload.ashx"),
        QStringLiteral("ProcessConfigurationService=Services/v1.0/ProcessConfigurationService.asmx"),
        QStringLiteral("ProcessConfigurationService2=Services/v2.0/ProcessConfigurationService.asmx"),
        QStringLiteral("ProcessConfigurationService3=Services/v3.0/ProcessConfigurationService.asmx"),
        QStringLiteral("ProcessConfigurationService4=Services/v4.0/ProcessConfigurationService.asmx"),
        QStringLiteral("ProcessTemplate=Services/v1.0/ProcessTemplate.asmx"),
        QStringLiteral("RegistrationService=Services/v1.0/Registration.asmx"),
        QStringLiteral("ServerStatus=Services/v1.0/ServerStatus.asmx"),
        QStringLiteral("TeamConfigurationService=Services/v1.0/TeamConfigurationService.asmx"),
        QStringLiteral("RepositoryV1=VersionControl/v1.0/Repository.asmx"),
        QStringLiteral("LocationService=Services/v3.0/LocationService.asmx"),
        QStringLiteral("Repository=VersionControl/v4.0/Repository.asmx"),
        QStringLiteral("IdentityManagement62=Services/v4.0/IdentityManagementService2.asmx"),
    };
    return table;
}

RegistrationSoap& TQZTFSConnector::ServerRegistrationSoap()
{
    // The client is built on first use with the collection current at that moment, and
    // ResetConnection drops it so the next use takes the new address. Its requests go through
    // SendRequest and share the challenge handling.
    if (!FRegistrationSoap)
        FRegistrationSoap = std::make_unique<RegistrationSoap>(
            AssembleURL(FCollectionName, QStringLiteral("Services/v1.0/Registration.asmx")),
            [this](const platform::http::Request& ARequest) { return SendRequest(ARequest); });
    return *FRegistrationSoap;
}

void TQZTFSConnector::RegisterServices()
{
    // Any failure, including an empty answer, falls back to the default table and version 7.0. The
    // fallback appends to FServiceNames, while a successful selection replaces the list.
    try {
        const ArrayOfFrameworkRegistrationEntry entries =
            ServerRegistrationSoap().GetRegistrationEntries(QStringLiteral("vstfs"));
        if (entries.empty())
            throw QZTFSException(QStringLiteral("The registration service answered no entries."));
        SelectTFSServerVersion(entries.front());
    } catch (const std::exception&) {
        FServiceNames += DefaultTFSServiceTable();
        FTFSVersion = 7.0;
    }
}

// The version follows the newest authorization service offered. Versions 7, 6 and 5 add the
// location service; 7, 6, 5 and 4 use the v4.0 repository; 3 uses the v3.0 one; anything older
// uses v1.0. Example: Authorization5 without 6 or 7 gives 5.0 with IdentityManagement52.
void TQZTFSConnector::SelectTFSServerVersion(const FrameworkRegistrationEntry& AEntry)
{
    FServiceNames.clear();
    // Every offered interface becomes a "Name=Url" line, and the version-specific lines are
    // appended after them.
    for (const RegistrationServiceInterface& service : AEntry.ServiceInterfaces.Items)
        FServiceNames << service.Name_.Value + u'=' + service.Url.Value;
    FServiceNames << QStringLiteral("RepositoryV1=VersionControl/v1.0/Repository.asmx");
    const auto offers = [&](const char* AName) {
        for (const RegistrationServiceInterface& service : AEntry.ServiceInterfaces.Items) {
            if (service.Name_.Value == QLatin1String(AName))
                return true;
        }
        return false;
    };
    const QString location = QStringLiteral("LocationService=Services/v3.0/LocationService.asmx");
    const QString repository4 = QStringLiteral("Repository=VersionControl/v4.0/Repository.asmx");
    const QString identities = QStringLiteral("=Services/v4.0/IdentityManagementService2.asmx");
    if (offers("Authorization7") || offers("Authorization6")) {
        FServiceNames << location << repository4 << QStringLiteral("IdentityManagement62") + identities;
        FTFSVersion = offers("Authorization7") ? 7.0 : 6.0;
    } else if (offers("Authorization5")) {
        FServiceNames << location << repository4 << QStringLiteral("IdentityManagement52") + identities;
        FTFSVersion = 5.0;
    } else if (offers("Authorization4")) {
        FServiceNames << repository4 << QStringLiteral("IdentityManagement42") + identities;
        FTFSVersion = 4.0;
    } else if (offers("Authorization3")) {
        FServiceNames << QStringLiteral("Repository=VersionControl/v3.0/Repository.asmx");
        FTFSVersion = 3.0;
    } else {
        FServiceNames << QStringLiteral("Repository=VersionControl/v1.0/Repository.asmx");
        FTFSVersion = 1.0;
    }
}

bool TQZTFSConnector::InitServers(bool DoClear)
{
    FErrorHandler.Clear();
    if (FCollectionName.isEmpty())
        return FErrorHandler.False(
            EQZAssertion(QStringLiteral("QZTFSClasses"), QStringLiteral("No collection is set.")));
    // Order matters here. Registrations pick the version and build the worker, which must exist
    // before Connect and project loading. The kept project name is applied only once projects are
    // loaded.
    if (!InitRegistrations(DoClear))
        return false;
    // InitRegistrations returns true only with a clean error record, and a failed worker creation
    // is recorded, so that case has already returned false.
    TQZTFSWorker* worker = FTFSWorker.get();
    if (!worker->Connect(FAuthenticatedUser, *FUserInformation))
        return FErrorHandler.False(worker->ErrorHandler());
    if (!worker->ProjectLoadProjects(DoClear))
        return FErrorHandler.False(worker->ErrorHandler());
    if (!FActiveProjectName.isEmpty())
        FProjects->SetActiveProjectName(FActiveProjectName);
    return true;
}

bool TQZTFSConnector::InitServers(const QString& AURI, const QString& ACollection, const QString& AUserName,
                                  const QString& APassword, bool DoClear)
{
    // Each setter may end the current connection before InitServers connects anew.
    SetURI(AURI);
    SetCollectionName(ACollection);
    SetUsername(AUserName);
    SetPassword(APassword);
    return InitServers(DoClear);
}

bool TQZTFSConnector::InitRegistrations(bool)
{
    FErrorHandler.Clear();
    try {
        // The realm values are rebuilt from the current fields before registration, so they
        // describe the address being connected.
        FAuthRealmVars.clear();
        FillRealmValues();
        RegisterServices();
        GetTFSWorker();
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
    return FErrorHandler.IsOk();
}

bool TQZTFSConnector::InitWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                                    const QString& AOwnerDisp, bool CreateIfNew)
{
    if (!Connected())
        return FErrorHandler.False(EQZAssertion(
            QStringLiteral("QZTFSClasses"), QStringLiteral("Connect before you initialize the workspace")));
    FErrorHandler.Clear();
    // Finds, or with CreateIfNew creates, the workspace through the worker, then loads the
    // connection settings; either failure is copied from the worker.
    if (!FTFSWorker->FindWorkspace(*FWorkspace, AComputer, AName, AOwner, AOwnerDisp, CreateIfNew))
        return FErrorHandler.False(FTFSWorker->ErrorHandler());
    return FTFSWorker->ConnectLoadSettings() || FErrorHandler.False(FTFSWorker->ErrorHandler());
}

bool TQZTFSConnector::GetWorkspaceListOfLocalPath(const QString& AComputer, const QString& ALocalPath,
                                                  QStringList& AList)
{
    if (!Connected())
        return FErrorHandler.False(QStringLiteral("The connection isn't active."));
    AList.clear();
    // Example: workspace "WS1" mapping "C:\src" to "$/Proj" adds "WS1.$/Proj" when ALocalPath is
    // "c:\SRC". An empty computer name matches every workspace. Paths are compared as plain text,
    // so a trailing separator on one side prevents a match.
    const TQZTFSWorkspaceList workspaces = FTFSWorker->GetWorkspaces(QStringLiteral("."));
    for (const auto& workspace : workspaces) {
        if (!AComputer.isEmpty() && workspace->Computer.compare(AComputer, Qt::CaseInsensitive) != 0)
            continue;
        for (const TQZWorkingFolder& folder : workspace->Folders) {
            if (folder.LocalItem.compare(ALocalPath, Qt::CaseInsensitive) == 0)
                AList << workspace->Name + u'.' + folder.ServerItem;
        }
    }
    return true;
}

QString TQZTFSConnector::ComputerName()
{
    return QSysInfo::machineHostName();
}

bool TQZTFSConnector::IsDirectoryVersionised(const QString& ADirectory)
{
    const QString fileName = ConfigFileName(ADirectory);
    // A folder counts as bound only when its settings file exists and has a non-empty ServerName.
    return QFileInfo(fileName).isFile() &&
           !TQZIniFile(fileName)
                .ReadString(kServerSection, QStringLiteral("ServerName"), QString())
                .isEmpty();
}

// Rebuilds the settings from the folder's file without ending the connection, because fields are
// set directly. Credentials stored under the configuration name are loaded, and they are cleared
// when none are stored. The project name is cleared first, so a missing file leaves none.
bool TQZTFSConnector::LoadConfigFromFile(const QString& ADirectory, TVariables* AVariables)
{
    FActiveProjectName.clear();
    FErrorHandler.Clear();
    const QString fileName = ConfigFileName(ADirectory);
    if (!QFileInfo(fileName).isFile())
        return FErrorHandler.False(QStringLiteral("The configuration file \"%s\" does not exist"), {fileName},
                                   0);
    try {
        const TQZIniFile ini(fileName);
        FConfigName = ini.ReadString(kServerSection, QStringLiteral("ServerName"), QString());
        if (!FConfigName.isEmpty() && !ReadTFSUserData(FConfigName, QString(), FUsername, FPassword)) {
            FUsername.clear();
            FPassword.clear();
        }
        FServerName = FConfigName;
        // The address sets host, port, path and collection, and the Collection key then replaces
        // that collection. ServerName stays the configuration name when the address is missing or
        // has no host.
        SetURI(ini.ReadString(kServerSection, QStringLiteral("ServerURI"), QString()));
        FCollectionName = ini.ReadString(kServerSection, QStringLiteral("Collection"), QString());
        FActiveProjectName = ini.ReadString(kServerSection, QStringLiteral("ProjectName"), QString());
        FProjects->SetActiveProjectName(FActiveProjectName);
        if (AVariables)
            *AVariables = ini.ReadSectionValues(kVariablesSection);
        FillRealmValues();
        FErrorHandler.Clear();
        // URI() is empty when the stored parts don't compose a valid address, so this check also
        // rejects an unusable address.
        if (FServerName.isEmpty() || URI().isEmpty() || FCollectionName.isEmpty() ||
            FActiveProjectName.isEmpty())
            return FErrorHandler.False(QStringLiteral("Missing parameters in config file."));
        return true;
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

bool TQZTFSConnector::StoreConfigToFile(const QString& ADirectory, const TVariables& AVariables)
{
    FErrorHandler.Clear();
    QString directory = ADirectory;
    // Trailing separators are trimmed, but a one-character path such as "/" is kept, so the folder
    // test runs on the folder itself.
    while (directory.size() > 1 && (directory.endsWith(u'/') || directory.endsWith(u'\\')))
        directory.chop(1);
    if (!QFileInfo(directory).isDir())
        return FErrorHandler.False(QStringLiteral("The configuration directory \"%s\" does not exist"),
                                   {directory}, 0);
    const QString folder = QDir(directory).filePath(kConfigFolder);
    // mkpath also succeeds when ".tfs" already exists.
    if (!QDir().mkpath(folder))
        return FErrorHandler.False(
            QStringLiteral("The directory \"%s\" could not be created. Please check the permissions."),
            {folder}, 0);
    const QString fileName = ConfigFileName(directory);
    TQZIniFile ini(fileName);
    // The configuration name is preferred over the host so that credentials filed under it are
    // found again on the next load.
    ini.WriteString(kServerSection, QStringLiteral("ServerName"),
                    FConfigName.isEmpty() ? FServerName : FConfigName);
    ini.WriteString(kServerSection, QStringLiteral("ServerURI"), URI());
    ini.WriteString(kServerSection, QStringLiteral("Collection"), FCollectionName);
    ini.WriteString(kServerSection, QStringLiteral("ProjectName"), ActiveProjectName());
    // The variables section is rewritten from AVariables alone, so names no longer passed
    // disappear from the file.
    ini.EraseSection(kVariablesSection);
    for (const auto& [name, value] : AVariables)
        ini.WriteString(kVariablesSection, name, value);
    if (!ini.UpdateFile(fileName))
        return FErrorHandler.False(QStringLiteral("The configuration file \"%s\" could not be written."),
                                   {fileName}, 0);
    return true;
}

// Credentials are filed under the configuration name, else the host, else a fixed key, so there is
// always some key to file them under.
QString TQZTFSConnector::GetCredentialKey() const
{
    if (!FConfigName.isEmpty())
        return FConfigName;
    if (!FServerName.isEmpty())
        return FServerName;
    return QStringLiteral("QZTFS");
}

bool TQZTFSConnector::CredentialsDiffer(const QString& AUser, const QString& APassword) const
{
    return AUser != FUsername || APassword != FPassword;
}

bool TQZTFSConnector::ShowLoginPrompt(const QString& ARealm)
{
    // The instance's handler wins over the shared one. Without either no prompt can be shown, and
    // AnswerChallenge treats that as a cancelled login.
    const TQZTFSLoginPromptProc& prompt = OnLoginPrompt ? OnLoginPrompt : OnLoginPromptProc;
    if (!prompt)
        return false;
    QString user;
    QString password;
    bool save = false;
    // An empty realm falls back to the connector's realm text. The credentials are written to
    // storage only when the user chose to save them.
    if (!prompt(ARealm.isEmpty() ? AuthRealm() : ARealm, user, password, save, {}))
        return false;
    FUsername = user;
    FPassword = password;
    if (save)
        WriteTFSUserData(GetCredentialKey(), QString(), user, password);
    return true;
}

void TQZTFSConnector::RequestSucceeded()
{
    // A 200 answer resets the challenge state. The next challenge then tries the known credentials
    // once before anything else, and the prompt count starts over.
    FFirstAuthCall = true;
    FFirstProxyAuthCall = true;
    FAuthRetryCount = 0;
}

// Sets up a resend for a 401 or 407, or throws to stop. The first server challenge resends with
// the known user, if there is one. Each later challenge takes stored credentials that differ from
// those just refused, or prompts, up to QZTFSMaxLoginPrompts times. With a limit of 3, the known
// user gets one try, three replacements follow, and the next challenge throws.
bool TQZTFSConnector::AnswerChallenge(int AStatus)
{
    if (AStatus == kStatusProxyUnauthorized) {
        // No proxy prompt exists: the proxy credentials of the settings are offered once.
        if (FFirstProxyAuthCall && !FProxyUsername.isEmpty()) {
            FSendProxyCredentials = true;
            FFirstProxyAuthCall = false;
            return true;
        }
        throw EQZTFSHttpError(QStringLiteral("The proxy server refused the login."), AStatus);
    }
    if (FFirstAuthCall && !FUsername.isEmpty()) {
        FSendCredentials = true;
        FFirstAuthCall = false;
        return true;
    }
    if (FAuthRetryCount >= QZTFSMaxLoginPrompts)
        throw EQZTFSHttpError(QStringLiteral("The server refused the login."), AStatus);
    QString user;
    QString password;
    // The fields are set directly: the setters would end the connection whose request this is.
    if (ReadTFSUserData(GetCredentialKey(), QString(), user, password) && CredentialsDiffer(user, password)) {
        FUsername = user;
        FPassword = password;
    } else if (!ShowLoginPrompt(QString())) {
        throw EQZTFSHttpError(QStringLiteral("The login was cancelled."), QZTFSCancelledCode);
    }
    FSendCredentials = true;
    FFirstAuthCall = false;
    ++FAuthRetryCount;
    return true;
}

platform::http::Request TQZTFSConnector::WithCredentials(const platform::http::Request& ARequest) const
{
    // Headers are added to a copy, so the built request stays unchanged and each resend carries
    // the credentials current at that moment.
    platform::http::Request request = ARequest;
    if (FSendCredentials)
        request.headers.append({"Authorization", BasicAuthorization(FUsername, FPassword)});
    if (FSendProxyCredentials)
        request.headers.append({"Proxy-Authorization", BasicAuthorization(FProxyUsername, FProxyPassword)});
    return request;
}

platform::http::Reply TQZTFSConnector::SendRequest(const platform::http::Request& ARequest)
{
    // Each pass sends once. A 401 or 407 makes AnswerChallenge either arrange new credentials, so
    // the loop continues, or throw; the loop ends only with a reply or an exception. A streamed
    // body must rewind before being sent again.
    for (bool first = true;; first = false) {
        if (!first && ARequest.bodySource.rewind && !ARequest.bodySource.rewind())
            throw EQZTFSHttpError(QStringLiteral("The request body could not be sent again."), 0);
        platform::http::Reply reply = platform::http::send(WithCredentials(ARequest));
        // A transport failure is returned as is, so callers check failed() before the status.
        if (reply.failed())
            return reply;
        if (reply.statusCode == kStatusUnauthorized || reply.statusCode == kStatusProxyUnauthorized) {
            AnswerChallenge(reply.statusCode);
            continue;
        }
        // Only a 200 clears the challenge state. Other statuses are returned for the caller to
        // judge.
        if (reply.statusCode == kStatusOk)
            RequestSucceeded();
        return reply;
    }
}

// A transport failure or any status other than 200 throws with that error or status as the code.
QByteArray TQZTFSConnector::GetItemContent(const QString& AURLParams)
{
    platform::http::Request request;
    request.url = ItemGetURL(AURLParams);
    const platform::http::Reply reply = SendRequest(request);
    if (reply.failed())
        throw EQZTFSHttpError(reply.error, reply.errorCode);
    if (reply.statusCode != kStatusOk)
        throw EQZTFSHttpError(
            QStringLiteral("The server answered with HTTP status %1.").arg(reply.statusCode),
            reply.statusCode);
    return reply.body;
}

QByteArray TQZTFSConnector::PostUploadForm(TQZMultiPartFormDataStream& AForm)
{
    platform::http::Request request;
    request.method = "POST";
    request.url = ItemGetUploadUrl();
    // The session header carries the workspace's pending-change signature.
    request.headers = {
        {"Content-Type", AForm.RequestContentType()},
        {"X-TFS-Version", "1.0.0.0"},
        {"Accept-Language", "de-DE"},
        {"X-TFS-Session", FWorkspace->PendingChangeSignature.toUtf8()},
        {"User-Agent", "Quorvel 7.0"},
    };
    // The body is streamed from AForm by reference, starting at its beginning. A resend after a
    // challenge seeks it back to the start, and a failed seek ends the request.
    AForm.Seek(0, delphi::TSeekOrigin::Beginning);
    request.bodySource.size = AForm.Size();
    request.bodySource.read = [&AForm](char* AData, qint64 AMaxSize) {
        return AForm.Read(AData, AMaxSize);
    };
    request.bodySource.rewind = [&AForm] {
        return AForm.Seek(0, delphi::TSeekOrigin::Beginning) == 0;
    };
    const platform::http::Reply reply = SendRequest(request);
    if (reply.failed())
        throw EQZTFSHttpError(reply.error, reply.errorCode);
    // A 500 is returned like a 200 so the caller can read the upload handler's refusal from the
    // body.
    if (reply.statusCode != kStatusOk && reply.statusCode != kStatusServerError)
        throw EQZTFSHttpError(
            QStringLiteral("The server answered with HTTP status %1.").arg(reply.statusCode),
            reply.statusCode);
    return reply.body;
}
