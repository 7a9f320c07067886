/*
 * Deciphers an old stored secret by the form it was saved in and hands the plain value to the
 * session's secret store, reporting whether the store kept it in the keyring.
 */
#include "core/QZLegacySecrets.h"

#include "core/QZPasswordCipher.h"
#include "platform/secrets/SecretStore.h"

using platform::secrets::SecretStorage;
using platform::secrets::SecretStore;

TMovedSecret MoveLegacySecret(const QString& ASecretKey, const QString& AStoredText, TLegacySecretForm AForm,
                              const QByteArray& ACryptKey)
{
    if (AStoredText.isEmpty())
        return {};
    TMovedSecret moved;
    moved.Value = AForm == TLegacySecretForm::Enciphered ? CryptString(AStoredText, ACryptKey, false)
                                                         : UnscrambleText(AStoredText, ACryptKey);
    moved.Persisted = SecretStore::session().setSecret(ASecretKey, moved.Value) == SecretStorage::Keyring;
    return moved;
}
