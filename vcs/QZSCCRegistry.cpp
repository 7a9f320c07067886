/*
 * Reads the source-code-control providers registered under a fixed key of the local-machine
 * registry root. The value names of that key are the provider names. Each value's string names a
 * second key, and that key's "SccServerPath" value is the provider's server path.
 */
#include "vcs/QZSCCRegistry.h"

#include "platform/registry/Registry.h"

namespace {
QString SccInstalledProvidersKey()
{
    return QStringLiteral("Software\\SourceCodeControlProvider\\InstalledSCCProviders");
}

platform::registry::TRegistry SccMachineRegistry()
{
    platform::registry::TRegistry registry(false);
    registry.setRootKey(platform::registry::RootKey::LocalMachine);
    return registry;
}
} // namespace

QStringList ReadSCCProviderNames()
{
    platform::registry::TRegistry registry = SccMachineRegistry();
    // When the key cannot be opened, no provider is reported.
    if (!registry.OpenKeyReadOnly(SccInstalledProvidersKey()))
        return {};
    return registry.GetValueNames();
}

bool AnySCCProviderInstalled()
{
    return !ReadSCCProviderNames().isEmpty();
}

QString ReadSCCProviderServerPath(const QString& AProviderName)
{
    platform::registry::TRegistry registry = SccMachineRegistry();
    if (!registry.OpenKeyReadOnly(SccInstalledProvidersKey()))
        return {};
    // The provider's value is read and the key is closed before a second key is opened on the same
    // registry object. A missing or empty value ends with an empty path.
    const QString providerKey = registry.ReadString(AProviderName).value_or(QString());
    registry.CloseKey();
    if (providerKey.isEmpty())
        return {};
    // A leading backslash is added when it is absent, e.g. "A\B" is opened as "\A\B".
    if (!registry.OpenKeyReadOnly(providerKey.startsWith(u'\\') ? providerKey : u'\\' + providerKey))
        return {};
    return registry.ReadString(QStringLiteral("SccServerPath")).value_or(QString());
}
