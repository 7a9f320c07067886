#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <variant>

namespace platform::registry {

using RegistryData = std::variant<QString, qint32, QByteArray>;

struct RegistryValue
{
    QString name;
    RegistryData data;
};

struct RegistryKey
{
    QString path;
    QList<RegistryValue> values;

    const RegistryValue* findValue(const QString& name) const;
    void setValue(const QString& name, const RegistryData& data);
    bool removeValue(const QString& name);
};

// The keys of one root. Paths are "\"-separated, without a leading "\"; the root itself
// is the empty path and always exists. Lookups ignore letter case; stored names keep
// the case they were created with.
class RegistryHive
{
public:
    RegistryHive();

    const RegistryKey* findKey(const QString& path) const;
    RegistryKey* findKey(const QString& path);
    // Creates the key and any missing parents.
    RegistryKey& createKey(const QString& path);
    // Removes the key with all keys below it; the root cannot be removed.
    bool removeKey(const QString& path);
    // Names of the keys right below the path, in case-insensitive order.
    QStringList childNames(const QString& path) const;

    QList<const RegistryKey*> keys() const;

private:
    QMap<QString, RegistryKey> m_keys;
};

// Drops empty components, so "a\\b\" and "a\b" name the same key.
QString normalizedKeyPath(const QString& path);

} // namespace platform::registry
