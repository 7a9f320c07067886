/*
 * Three commands that set, print and delete entries of the session's secret store by key. Printing
 * and deleting report a missing key on err and exit with 1.
 */
#include "tools/coredrv/Command.h"

#include "platform/secrets/SecretStore.h"

using platform::secrets::SecretStore;

namespace {

int SetSecret(const QStringList& arguments, QTextStream&, QTextStream&)
{
    // Returns 0 whatever setSecret does.
    SecretStore::session().setSecret(arguments[0], arguments[1]);
    return 0;
}

int PrintSecret(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // An empty optional means there is no entry for the key; an entry with empty text still prints
    // an empty line.
    const std::optional<QString> value = SecretStore::session().secret(arguments[0]);
    if (!value) {
        err << "no secret under " << arguments[0] << '\n';
        return 1;
    }
    out << *value << '\n';
    return 0;
}

int DeleteSecret(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    // A false result from deleteSecret is reported as a missing key.
    if (SecretStore::session().deleteSecret(arguments[0]))
        return 0;
    err << "no secret under " << arguments[0] << '\n';
    return 1;
}

const Command kSecretCommands[] = {
    {"secret-set", "<key> <value>    keeps a secret in the secret store", 2, 2, SetSecret},
    {"secret-get", "<key>    prints a secret of the secret store", 1, 1, PrintSecret},
    {"secret-delete", "<key>    removes a secret from the secret store", 1, 1, DeleteSecret},
};

} // namespace

std::span<const Command> SecretCommands()
{
    return kSecretCommands;
}
