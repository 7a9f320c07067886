/*
 * Keeps one root's keys in a map indexed by the normalized, case-folded path, while each
 * RegistryKey keeps its path in the case it was first created with. Every lookup, creation and
 * removal normalizes and folds the path first, so "A\\b\" and "a\B" reach the same entry. Because
 * the map is ordered on folded paths, removeKey and childNames can find descendants by prefix, and
 * children come out in case-insensitive order. Value names inside a key are matched the same
 * case-insensitive way but stay in a list in insertion order.
 */
#include "platform/registry/RegistryHive.h"

namespace platform::registry {
namespace {
QString foldedName(const QString& name)
{
    return name.toCaseFolded();
}

bool sameName(const QString& a, const QString& b)
{
    return foldedName(a) == foldedName(b);
}
} // namespace

QString normalizedKeyPath(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

const RegistryValue* RegistryKey::findValue(const QString& name) const
{
    // A linear scan that returns the first match.
    for (const RegistryValue& value : values) {
        if (sameName(value.name, name))
            return &value;
    }
    return nullptr;
}

void RegistryKey::setValue(const QString& name, const RegistryData& data)
{
    for (RegistryValue& value : values) {
        // Replacing in place keeps the value's first spelling and its position: writing "Size"
        // after "size" changes the data, but the name stays "size".
        if (sameName(value.name, name)) {
            value.data = data;
            return;
        }
    }
    values.append({name, data});
}

bool RegistryKey::removeValue(const QString& name)
{
    // removeIf answers the number of values it removed, so this is true when at least one went.
    return values.removeIf([&name](const RegistryValue& value) { return sameName(value.name, name); }) > 0;
}

RegistryHive::RegistryHive()
{
    // The root is the entry with an empty map key and an empty path, present from construction;
    // removeKey refuses the empty path.
    m_keys.insert(QString(), RegistryKey{});
}

const RegistryKey* RegistryHive::findKey(const QString& path) const
{
    const auto found = m_keys.constFind(foldedName(normalizedKeyPath(path)));
    return found == m_keys.constEnd() ? nullptr : &*found;
}

RegistryKey* RegistryHive::findKey(const QString& path)
{
    const auto found = m_keys.find(foldedName(normalizedKeyPath(path)));
    return found == m_keys.end() ? nullptr : &*found;
}

RegistryKey& RegistryHive::createKey(const QString& path)
{
    // Starts at the root, so an empty or all-separator path answers the root itself.
    RegistryKey* key = &m_keys[QString()];
    QString storedPath;
    for (const QString& component : normalizedKeyPath(path).split(u'\\', Qt::SkipEmptyParts)) {
        const QString wanted = storedPath.isEmpty() ? component : storedPath + u'\\' + component;
        // operator[] default-constructs a missing entry with an empty path, which then gets the
        // wanted spelling. An existing entry keeps its spelling, and storedPath takes it on so
        // that children follow their parent: after createKey("A\\b"), createKey("a\\B\\c") stores
        // "A\\b\\c".
        key = &m_keys[foldedName(wanted)];
        if (key->path.isEmpty())
            key->path = wanted;
        storedPath = key->path;
    }
    return *key;
}

bool RegistryHive::removeKey(const QString& path)
{
    const QString folded = foldedName(normalizedKeyPath(path));
    if (folded.isEmpty() || !m_keys.contains(folded))
        return false;
    // The trailing separator keeps "ab" from being removed along with "a".
    const QString below = folded + u'\\';
    m_keys.removeIf(
        [&](const auto& entry) { return entry.key() == folded || entry.key().startsWith(below); });
    return true;
}

QStringList RegistryHive::childNames(const QString& path) const
{
    const QString folded = foldedName(normalizedKeyPath(path));
    // For the root the prefix is empty, so every key passes the prefix test.
    const QString prefix = folded.isEmpty() ? QString() : folded + u'\\';
    QStringList names;
    for (auto entry = m_keys.constBegin(); entry != m_keys.constEnd(); ++entry) {
        if (entry.key().isEmpty() || !entry.key().startsWith(prefix))
            continue;
        // A separator after the prefix means a grandchild or deeper: under "a", "a\\b" is kept and
        // "a\\b\\c" is skipped.
        if (entry.key().indexOf(u'\\', prefix.size()) >= 0)
            continue;
        // The name is cut from the stored path, so it keeps its original case.
        names.append(entry->path.mid(entry->path.lastIndexOf(u'\\') + 1));
    }
    return names;
}

QList<const RegistryKey*> RegistryHive::keys() const
{
    QList<const RegistryKey*> result;
    // The list is in folded-path order, so the root comes first.
    for (const RegistryKey& key : m_keys)
        result.append(&key);
    return result;
}

} // namespace platform::registry
