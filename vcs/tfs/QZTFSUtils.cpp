/*
 * Keeps server credentials in the session secret store under keys built from server and
 * collection, and moves credentials held in the registry into that store on first read. It also
 * reads filed server URIs from the registry. Login prompts go to a dialog that the window layer
 * installs; the dialog is guarded by a mutex and run on the main thread.
 */
#include "vcs/tfs/QZTFSUtils.h"

#include "core/MainThread.h"
#include "core/QZPasswordCipher.h"
#include "core/delphi/Exceptions.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/SecretStore.h"
#include "vcs/tfs/QZTFSConnector.h"

#include <QUrl>
#include <mutex>

using platform::registry::TRegistry;
using platform::secrets::SecretStorage;
using platform::secrets::SecretStore;

const QString kTFSRegistryKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 8\\TeamFoundationServer");

namespace {

constexpr QChar kUserSeparator = u'\b';
constexpr qsizetype kMaxUserDataBytes = 1024;
const QString kUserDataValue = QStringLiteral("UserData");

// For server "srv" and collection "c" the key is kTFSRegistryKey followed by "\srv\c"; an empty
// collection leaves only "\srv".
QString ServerKey(const QString& AServer, const QString& ACollection)
{
    QString key = kTFSRegistryKey + u'\\' + AServer;
    if (!ACollection.isEmpty())
        key += u'\\' + ACollection;
    return key;
}

// User name, backspace, password: the password may hold any character, the user name no backspace.
bool SplitUserData(const QString& AText, QString& AUser, QString& APassword)
{
    // Both -1 (no separator) and 0 (empty user name) fail, and the outputs are then left
    // untouched. Only the first backspace splits, so "bob", backspace, backspace, "x" gives user
    // "bob" and a password of backspace followed by "x".
    const qsizetype separator = AText.indexOf(kUserSeparator);
    if (separator <= 0)
        return false;
    AUser = AText.left(separator);
    APassword = AText.mid(separator + 1);
    return true;
}

// The plain text of an older "UserData" value: after a tab enciphered, else scrambled.
QString DecodeLegacyUserData(const QByteArray& AData)
{
    // Oversized values and any decoding exception give an empty string, which SplitUserData then
    // rejects, so a damaged value makes the move report false instead of throwing.
    if (AData.size() > kMaxUserDataBytes)
        return QString();
    const QString text = QString::fromUtf8(AData);
    try {
        if (text.startsWith(u'\t'))
            return CryptString(text.mid(1), GetCryptKey(), false);
        return UnscrambleText(text, GetCryptKey());
    } catch (const std::exception&) {
        return QString();
    }
}

bool MoveLegacyUserData(const QString& AServer, const QString& ACollection, QString& AUser,
                        QString& APassword)
{
    TRegistry registry(true);
    if (!registry.OpenKeyReadOnly(ServerKey(AServer, ACollection)))
        return false;
    const std::optional<QByteArray> data = registry.ReadBinaryData(kUserDataValue);
    if (!data)
        return false;
    const QString text = DecodeLegacyUserData(*data);
    if (!SplitUserData(text, AUser, APassword))
        return false;
    // The whole decoded text, separator included, is stored; this is the same form
    // WriteTFSUserData writes.
    const SecretStorage storage =
        SecretStore::session().setSecret(TFSCredentialKey(AServer, ACollection), text);
    // A copy kept only for this session must not cost the user the old one.
    if (storage == SecretStorage::Keyring && registry.OpenKey(ServerKey(AServer, ACollection), false))
        registry.DeleteValue(kUserDataValue);
    return true;
}

std::mutex& LoginDialogMutex()
{
    static std::mutex mutex;
    return mutex;
}

TQZTFSLoginPromptProc& LoginDialog()
{
    static TQZTFSLoginPromptProc dialog;
    return dialog;
}

} // namespace

QString URLPathOf(const QString& AURI)
{
    QString path = QUrl(AURI).path();
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

QString ReadTFSServerURI(const QString& AServer)
{
    TRegistry registry(false);
    // The root key is opened before the server key; if either fails, the function returns before
    // any read.
    if (!registry.OpenKeyReadOnly(kTFSRegistryKey) ||
        !registry.OpenKeyReadOnly(ServerKey(AServer, QString())))
        return QString();
    return registry.ReadString(QStringLiteral("URI")).value_or(QString());
}

QString TFSCredentialKey(const QString& AServer, const QString& ACollection)
{
    QString key = QStringLiteral("tfs:") + AServer;
    if (!ACollection.isEmpty())
        key += u'/' + ACollection;
    return key;
}

bool ReadTFSUserData(const QString& AServer, const QString& ACollection, QString& AUser, QString& APassword)
{
    // A stored but malformed entry returns false without falling back to the registry.
    if (const std::optional<QString> stored =
            SecretStore::session().secret(TFSCredentialKey(AServer, ACollection)))
        return SplitUserData(*stored, AUser, APassword);
    return MoveLegacyUserData(AServer, ACollection, AUser, APassword);
}

bool WriteTFSUserData(const QString& AServer, const QString& ACollection, const QString& AUser,
                      const QString& APassword)
{
    // An empty user name or one holding a backspace would not split back on read, so both are
    // refused before anything is stored. True means only that the entry was handed to the store;
    // setSecret's reply, which tells session-only from keyring storage, is not looked at.
    if (AUser.isEmpty() || AUser.contains(kUserSeparator))
        return false;
    SecretStore::session().setSecret(TFSCredentialKey(AServer, ACollection),
                                     AUser + kUserSeparator + APassword);
    return true;
}

bool IsDirectoryUnderTFS(const QString& ADirectory)
{
    if (ADirectory.isEmpty())
        throw EQZAssertion(QStringLiteral("QZTFSUtils"), QStringLiteral("A directory is required."));
    return TQZTFSConnector::IsDirectoryVersionised(ADirectory);
}

void SetTFSLoginDialog(TQZTFSLoginPromptProc ADialog)
{
    const std::lock_guard lock(LoginDialogMutex());
    LoginDialog() = std::move(ADialog);
}

bool ShowTFSLoginPrompt(const QString& Realm, QString& UserName, QString& Password, bool& Save,
                        TLoginPromptOptions Options)
{
    // The dialog is copied under the lock and called after the lock is released, so a dialog that
    // stays open does not block SetTFSLoginDialog or another prompt's lookup.
    TQZTFSLoginPromptProc dialog;
    {
        const std::lock_guard lock(LoginDialogMutex());
        dialog = LoginDialog();
    }
    if (!dialog)
        return false;
    if (!Options)
        Options = TLoginPromptOptions(lpoUserName | lpoPassword);
    bool given = false;
    // The lambda captures the caller's locals by reference, which works only because the caller
    // waits until the main thread has run it.
    runOnMainThread([&] { given = dialog(Realm, UserName, Password, Save, Options); });
    return given;
}
