/*
 * Finds the DeepL key: a non-empty LINGROVE_DEEPL_KEY wins, else the session secret store's entry,
 * else an empty string.
 */
#include "tools/driver/DeepLKey.h"

#include "mt/QZPluginSecrets.h"
#include "platform/secrets/SecretStore.h"

QString DeepLKeySecret()
{
    return PluginApiKeySecret(QStringLiteral("DeepL"));
}

QString ToolDeepLKey()
{
    const QString fromEnvironment = qEnvironmentVariable("LINGROVE_DEEPL_KEY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return platform::secrets::SecretStore::session().secret(DeepLKeySecret()).value_or(QString());
}
