/*
 * Implements the manager's load and save of its registry list: loading adds entries without
 * opening their stores, and saving rewrites every entry and prunes the rest.
 */
#include "project/model/QZRepositoryManager.h"

#include "core/QZRegistryUtils.h"
#include "platform/registry/Registry.h"
#include "project/model/QZRegistryKeys.h"

// The list of repositories in the current user's registry: one subkey per
// repository. It is read from the older product's key when the current one is
// missing, and written to the current one only.

namespace {

const QString kOlderRepositoriesKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 8\\Repositories");
const QString kNameValue = QStringLiteral("RepositoryName");
const QString kLocationValue = QStringLiteral("RepositoryLocation");

} // namespace

void TQZRepositoryManager::LoadRepositories()
{
    platform::registry::TRegistry registry;
    QString openedKey;
    // openedKey receives whichever key was opened, so the subkeys are read under the same one.
    if (!OpenRegistryKeyWithFallback(registry, RepositoriesRegistryKey, kOlderRepositoriesKey, openedKey))
        return;
    for (const QString& subkey : registry.GetKeyNames()) {
        platform::registry::TRegistry entry;
        if (!entry.OpenKeyReadOnly(openedKey + QLatin1Char('\\') + subkey))
            continue;
        const QString location = entry.ReadString(kLocationValue).value_or(QString());
        // Missing values become empty strings, and a name the manager already holds keeps its
        // entry in memory, location included.
        Add(entry.ReadString(kNameValue).value_or(QString()), location, false);
    }
}

void TQZRepositoryManager::SaveRepositories() const
{
    platform::registry::TRegistry registry;
    if (!registry.OpenKey(RepositoriesRegistryKey, true))
        return;
    // The subkeys present before writing are noted so that those of removed entries can be deleted
    // afterwards.
    const QStringList before = registry.GetKeyNames();
    for (int i = 0; i < Count(); ++i) {
        const TQZRepositoryItem* item = GetItem(i);
        platform::registry::TRegistry entry;
        // Each entry is written under a subkey named after the repository.
        if (!entry.OpenKey(RepositoriesRegistryKey + QLatin1Char('\\') + item->RepositoryName(), true))
            continue;
        entry.WriteString(kNameValue, item->RepositoryName());
        entry.WriteString(kLocationValue, item->RepositoryFileName());
    }
    for (const QString& subkey : before) {
        // FindItemIndex ignores ASCII case, so a subkey differing from an entry's name only in
        // letter case is kept.
        if (FindItemIndex(subkey) < 0)
            registry.DeleteKey(subkey);
    }
}
