/*
 * Gives TRegistry its key-and-value API on top of the stores. An instance remembers only a root, a
 * current key path and a read-only flag. Every call reads the root's store afresh and every write
 * goes through store::update, so nothing is cached and each change lands on the latest file.
 * Relative key names resolve against the current path and names beginning with "\" against the
 * root. Writes need an instance made writable and a key opened with OpenKey rather than
 * OpenKeyReadOnly; they go to the current key, which is the root when none is open.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryStore.h"

namespace platform::registry {
namespace {
// A missing key, a missing value, an unreadable store or a value of another type all give nullopt;
// for example, ReadInteger on a string value gives nullopt without converting it.
template <typename T> std::optional<T> readData(RootKey root, const QString& keyPath, const QString& name)
{
    const std::optional<RegistryHive> hive = store::read(root);
    if (!hive)
        return std::nullopt;
    const RegistryKey* key = hive->findKey(keyPath);
    const RegistryValue* value = key ? key->findValue(name) : nullptr;
    if (!value)
        return std::nullopt;
    if (const T* data = std::get_if<T>(&value->data))
        return *data;
    return std::nullopt;
}

bool writeData(RootKey root, const QString& keyPath, const QString& name, const RegistryData& data)
{
    return store::update(root, [&](RegistryHive& hive) {
        // A key deleted meanwhile, here or by another process, takes no values.
        RegistryKey* key = hive.findKey(keyPath);
        if (!key)
            return false;
        // A name that matches an existing value in any letter case replaces that value's data.
        key->setValue(name, data);
        return true;
    });
}
} // namespace

TRegistry::TRegistry(bool writable) : m_writable(writable) {}

void TRegistry::setRootKey(RootKey root)
{
    // The open path belongs to the old root's hive, so it is dropped.
    CloseKey();
    m_root = root;
}

RootKey TRegistry::rootKey() const
{
    return m_root;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = absoluteKey(key);
    const std::optional<RegistryHive> hive = store::read(m_root);
    // An unreadable store counts as "not found"; the create attempt that may follow then fails
    // too, because update cannot read the store either.
    bool opened = hive && hive->findKey(path);
    if (!opened && canCreate && m_writable) {
        opened = store::update(m_root, [&path](RegistryHive& changed) {
            // The lambda always answers true, so the store is rewritten even when another process
            // created the key in the meantime; createKey is then a no-op.
            changed.createKey(path);
            return true;
        });
    }
    if (!opened)
        return false;
    // The stored path is normalized and absolute, so later relative names build on it.
    m_currentPath = path;
    m_openReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    // Set after OpenKey succeeds, because OpenKey clears the flag.
    m_openReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    // An empty path means the root, so later reads and writes go there.
    m_currentPath.clear();
    m_openReadOnly = false;
}

QString TRegistry::CurrentPath() const
{
    return m_currentPath;
}

bool TRegistry::KeyExists(const QString& key)
{
    const std::optional<RegistryHive> hive = store::read(m_root);
    return hive && hive->findKey(absoluteKey(key));
}

bool TRegistry::ValueExists(const QString& name)
{
    const std::optional<RegistryHive> hive = store::read(m_root);
    // With no key open this looks at the root.
    const RegistryKey* key = hive ? hive->findKey(m_currentPath) : nullptr;
    return key && key->findValue(name);
}

std::optional<QString> TRegistry::ReadString(const QString& name)
{
    return readData<QString>(m_root, m_currentPath, name);
}

std::optional<qint32> TRegistry::ReadInteger(const QString& name)
{
    return readData<qint32>(m_root, m_currentPath, name);
}

std::optional<QByteArray> TRegistry::ReadBinaryData(const QString& name)
{
    return readData<QByteArray>(m_root, m_currentPath, name);
}

bool TRegistry::WriteString(const QString& name, const QString& value)
{
    return canWrite() && writeData(m_root, m_currentPath, name, value);
}

bool TRegistry::WriteInteger(const QString& name, qint32 value)
{
    return canWrite() && writeData(m_root, m_currentPath, name, value);
}

bool TRegistry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    return canWrite() && writeData(m_root, m_currentPath, name, value);
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!canWrite())
        return false;
    return store::update(m_root, [&](RegistryHive& hive) {
        RegistryKey* key = hive.findKey(m_currentPath);
        // False when the key or the value is missing, and then nothing is written.
        return key && key->removeValue(name);
    });
}

bool TRegistry::DeleteKey(const QString& key)
{
    if (!canWrite())
        return false;
    const QString path = absoluteKey(key);
    // removeKey refuses the root, so DeleteKey("\\") answers false.
    return store::update(m_root, [&path](RegistryHive& hive) { return hive.removeKey(path); });
}

QStringList TRegistry::GetKeyNames()
{
    const std::optional<RegistryHive> hive = store::read(m_root);
    return hive ? hive->childNames(m_currentPath) : QStringList();
}

QStringList TRegistry::GetValueNames()
{
    const std::optional<RegistryHive> hive = store::read(m_root);
    const RegistryKey* key = hive ? hive->findKey(m_currentPath) : nullptr;
    QStringList names;
    if (!key)
        return names;
    // Names come back in the order the values were first added.
    for (const RegistryValue& value : key->values)
        names.append(value.name);
    return names;
}

QString TRegistry::absoluteKey(const QString& key) const
{
    // Otherwise the name is joined to the current path: with "Software\\App" open, "Sub\\" becomes
    // "Software\\App\\Sub"; with nothing open, the leading separator from the join is dropped.
    if (key.startsWith(u'\\'))
        return normalizedKeyPath(key);
    return normalizedKeyPath(m_currentPath + u'\\' + key);
}

bool TRegistry::canWrite() const
{
    // Both the instance and the open key must allow writing.
    return m_writable && !m_openReadOnly;
}

} // namespace platform::registry
