#pragma once

#include <QFlags>
#include <QString>
#include <functional>

enum TLoginPromptOption
{
    lpoUserName = 0x1,
    lpoPassword = 0x2,
};
Q_DECLARE_FLAGS(TLoginPromptOptions, TLoginPromptOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLoginPromptOptions)

// Asks the user for credentials; true when given. Realm describes the server, either as
// "name=value" lines or as free text.
using TQZTFSLoginPromptProc = std::function<bool(const QString& Realm, QString& UserName, QString& Password,
                                                 bool& Save, TLoginPromptOptions Options)>;

// The registry key below which server URIs are filed, one key per server name.
extern const QString kTFSRegistryKey;

// The URL's path without its leading "/".
QString URLPathOf(const QString& AURI);

// The "URI" value filed for the server name; empty when there is none.
QString ReadTFSServerURI(const QString& AServer);

// The secret store's key of a server's credentials: "tfs:<server>" or "tfs:<server>/<collection>".
QString TFSCredentialKey(const QString& AServer, const QString& ACollection);
// The stored credentials of the server (and collection). Credentials that an older version
// kept enciphered in the registry move into the secret store on the first read; their
// registry copy goes once the secret store keeps them beyond the session.
bool ReadTFSUserData(const QString& AServer, const QString& ACollection, QString& AUser, QString& APassword);
// Keeps the credentials in the secret store as they are typed.
bool WriteTFSUserData(const QString& AServer, const QString& ACollection, const QString& AUser,
                      const QString& APassword);

// Whether the folder holds the settings of a bound TFS project. Raises EQZAssertion for an
// empty folder.
bool IsDirectoryUnderTFS(const QString& ADirectory);

// The dialog behind ShowTFSLoginPrompt; the window layer installs it at start-up. Without
// one the prompt answers false.
void SetTFSLoginDialog(TQZTFSLoginPromptProc ADialog);
// Shows the installed dialog on the main thread while the caller waits; callable from any
// thread. Empty options stand for user name and password.
bool ShowTFSLoginPrompt(const QString& Realm, QString& UserName, QString& Password, bool& Save,
                        TLoginPromptOptions Options);
