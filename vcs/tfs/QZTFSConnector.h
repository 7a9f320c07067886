#pragma once

#include "core/QZErrorHandler.h"
#include "platform/http/HttpTransport.h"
#include "vcs/tfs/QZRegistrationTypes.h"
#include "vcs/tfs/QZTFSUtils.h"
#include "vcs/tfs/QZTFSWorker.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class RegistrationSoap;
class TQZMultiPartFormDataStream;
class TQZTFSProjectCollection;
struct TQZTFSIdentity;
class TQZTFSRepository;
class TQZTFSWorkspace;

// A request the connector sent that failed: the transport's reason, the login the server
// refused, or the cancel code when no credentials were given.
class EQZTFSHttpError : public QZTFSException
{
public:
    EQZTFSHttpError(const QString& AMessage, qint32 ACode) : QZTFSException(AMessage), FCode(ACode) {}
    qint32 Code() const { return FCode; }

private:
    qint32 FCode;
};

// The code of a request that ended because no credentials were given.
constexpr qint32 QZTFSCancelledCode = 1223;
// How often the user is asked again after the server refused the credentials.
constexpr qint32 QZTFSMaxLoginPrompts = 5;

// The connection to one server and collection: its address, credentials and service table,
// the server version and its worker while connected; it answers the authentication
// challenges of every request it sends, reads and writes the project's TFS settings and
// owns the workspace, the repository descriptor, the team projects and the user information.
class TQZTFSConnector
{
public:
    using TServiceLines = QStringList;
    using TVariables = std::vector<std::pair<QString, QString>>;

    TQZTFSConnector();
    virtual ~TQZTFSConnector();
    TQZTFSConnector(const TQZTFSConnector&) = delete;
    TQZTFSConnector& operator=(const TQZTFSConnector&) = delete;

    TQZTFSWorkspace& Workspace() const { return *FWorkspace; }
    TQZTFSRepository& Repository() const { return *FRepository; }
    TQZTFSProjectCollection& Projects() const { return *FProjects; }
    TQZTFSIdentity& UserInformation() const { return *FUserInformation; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }
    double TFSVersion() const { return FTFSVersion; }
    void SetTFSVersion(double Value) { FTFSVersion = Value; }
    const QString& AuthenticatedUser() const { return FAuthenticatedUser; }

    // The worker of TFSVersion, made by the process-wide factory when missing; none, with
    // the factory's message in the error, when no class serves the version.
    TQZTFSWorker* GetTFSWorker();
    bool Connected() const { return FTFSWorker != nullptr; }
    // Raises QZTFSException "Could not connect to TFS Server: ..." when connecting fails.
    void SetConnected(bool Value);
    void ResetConnection();
    bool Disconnect();
    // Forgets the server, its realm values and the configuration name; collection,
    // credentials and version stay.
    void Clear();
    bool GetCollectionList(QStringList& AList);

    const QString& ServerName() const { return FServerName; }
    void SetServerName(const QString& Value);
    const QString& ServerPath() const { return FServerPath; }
    void SetServerPath(const QString& Value);
    const QString& ServerPort() const { return FServerPort; }
    void SetServerPort(const QString& Value);
    const QString& ServerProtocol() const { return FServerProtocol; }
    void SetServerProtocol(const QString& Value) { FServerProtocol = Value; }
    const QString& Username() const { return FUsername; }
    void SetUsername(const QString& Value);
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& Value);
    const QString& ProxyUsername() const { return FProxyUsername; }
    void SetProxyUsername(const QString& Value);
    const QString& ProxyPassword() const { return FProxyPassword; }
    void SetProxyPassword(const QString& Value);
    const QString& CollectionName() const { return FCollectionName; }
    void SetCollectionName(const QString& Value);
    // The name under which settings and credentials are filed; setting it applies the
    // server URI and the credentials filed for it.
    const QString& ConfigName() const { return FConfigName; }
    void SetConfigName(const QString& Value);
    QString ActiveProjectName() const;
    void SetActiveProjectName(const QString& Value);

    // "Server Name", "Collection" and "Server URI" as name=value lines for the login prompt.
    QString AuthRealm() const { return FAuthRealmVars.join(u'\n'); }
    void SetAuthRealm(const QString& Value);
    QString GetRealmValue(const QString& AName) const;
    void SetRealmValue(const QString& AName, const QString& AValue);
    void ClearRealm() { FAuthRealmVars.clear(); }

    // protocol://server[:port]/path; the port is left out when it is the protocol's own.
    QString URI() const;
    void SetURI(const QString& Value);
    // The URI with the collection appended; setting a one-segment path takes it as the collection.
    QString ConfigURI() const;
    void SetConfigURI(const QString& Value);

    QString AssembleServerURL(const QString& AService) const;
    QString AssembleURL(const QString& ACollection, const QString& AService) const;
    QString ItemGetUploadUrl() const;
    QString ItemGetURL(const QString& AURLParams) const;

    // name=relative URL lines of the collection's services.
    const TServiceLines& ServiceNames() const { return FServiceNames; }
    static const TServiceLines& DefaultTFSServiceTable();
    // The registration service of the collection, made on first use.
    RegistrationSoap& ServerRegistrationSoap();
    void RegisterServices();
    void SelectTFSServerVersion(const FrameworkRegistrationEntry& AEntry);

    bool InitServers(bool DoClear);
    bool InitServers(const QString& AURI, const QString& ACollection, const QString& AUserName,
                     const QString& APassword, bool DoClear);
    bool InitRegistrations(bool DoClear);
    bool InitWorkspace(const QString& AComputer, const QString& AName, const QString& AOwner,
                       const QString& AOwnerDisp, bool CreateIfNew);
    bool GetWorkspaceListOfLocalPath(const QString& AComputer, const QString& ALocalPath, QStringList& AList);

    static QString ComputerName();
    // Whether ADirectory/.tfs/.config names a server.
    static bool IsDirectoryVersionised(const QString& ADirectory);
    bool LoadConfigFromFile(const QString& ADirectory, TVariables* AVariables);
    bool StoreConfigToFile(const QString& ADirectory, const TVariables& AVariables);

    // Sends the request with the connector's credentials and answers the server's
    // authentication challenges: 401 is retried with the stored credentials, then with the
    // prompt's, at most QZTFSMaxLoginPrompts times. Raises EQZTFSHttpError when the login
    // fails or is cancelled; transport failures come back in the reply.
    platform::http::Reply SendRequest(const platform::http::Request& ARequest);
    // The download handler's answer to the query part; raises when the request fails.
    virtual QByteArray GetItemContent(const QString& AURLParams);
    // Posts the form to the upload handler and gives its answer; raises when the request fails.
    QByteArray PostUploadForm(TQZMultiPartFormDataStream& AForm);

    // Asks for credentials through OnLoginPrompt or else OnLoginPromptProc; the answer
    // replaces the connector's credentials and is filed when the user asks to save it.
    bool ShowLoginPrompt(const QString& ARealm);
    TQZTFSLoginPromptProc OnLoginPrompt;
    TQZTFSLoginPromptProc OnLoginPromptProc;

private:
    QString GetCredentialKey() const;
    bool CredentialsDiffer(const QString& AUser, const QString& APassword) const;
    void FillRealmValues();
    void RequestSucceeded();
    // Answers one 401 or 407 reply; false when the request must not be sent again.
    bool AnswerChallenge(int AStatus);
    platform::http::Request WithCredentials(const platform::http::Request& ARequest) const;
    void SetConfigUriParts(const QString& Value, bool ACollectionFirst);

    QString FServerName;
    QString FServerPath;
    QString FServerPort;
    QString FServerProtocol;
    QString FUsername;
    QString FPassword;
    std::unique_ptr<RegistrationSoap> FRegistrationSoap;
    QString FCollectionName;
    TServiceLines FServiceNames;
    QString FAuthenticatedUser;
    std::unique_ptr<TQZTFSIdentity> FUserInformation;
    std::unique_ptr<TQZTFSRepository> FRepository;
    std::unique_ptr<TQZTFSWorkspace> FWorkspace;
    std::unique_ptr<TQZTFSProjectCollection> FProjects;
    TQZErrorHandler FErrorHandler;
    double FTFSVersion = 4.0;
    std::unique_ptr<TQZTFSWorker> FTFSWorker;
    double (*FTFSWorkerVersion)() = nullptr;
    bool FFirstAuthCall = true;
    QString FProxyPassword;
    bool FFirstProxyAuthCall = true;
    QString FProxyUsername;
    QString FActiveProjectName;
    qint32 FAuthRetryCount = 0;
    QStringList FAuthRealmVars;
    QString FConfigName;
    // Whether requests carry the credentials; not before the server asked for them.
    bool FSendCredentials = false;
    bool FSendProxyCredentials = false;
};
