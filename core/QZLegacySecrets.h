#pragma once

// Secrets that older settings keep enciphered move into the secret store the first time
// they are read; nothing new is enciphered.

#include <QByteArray>
#include <QString>

enum class TLegacySecretForm
{
    // CryptString's Base64 form.
    Enciphered,
    // UnscrambleText's substitution form.
    Scrambled,
};

struct TMovedSecret
{
    QString Value;
    // True when the secret store keeps the value beyond this session; only then may the
    // caller remove its old enciphered copy.
    bool Persisted = false;
};

// Deciphers AStoredText with ACryptKey and keeps the result in the secret store under
// ASecretKey. An empty stored text moves nothing.
TMovedSecret MoveLegacySecret(const QString& ASecretKey, const QString& AStoredText, TLegacySecretForm AForm,
                              const QByteArray& ACryptKey);
