#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::registry {

enum class RootKey
{
    CurrentUser,
    LocalMachine,
    ClassesRoot
};

// Where the stores live; tests redirect it, an empty folder restores the default.
void setRegistryFolder(const QString& folder);
QString registryFolder();

// While off, every write and delete fails and changes nothing.
void setWritingEnabled(bool enabled);
bool writingEnabled();

// One open key at a time. Key paths use "\"; a leading "\" starts at the root, otherwise
// a path is relative to the open key. Names compare case-insensitively and keep the case
// they were first written with. Only the current user's root is written; the machine
// roots are read-only.
class TRegistry
{
public:
    explicit TRegistry(bool writable = true);

    void setRootKey(RootKey root);
    RootKey rootKey() const;

    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    QString CurrentPath() const;

    bool KeyExists(const QString& key);
    bool ValueExists(const QString& name);

    std::optional<QString> ReadString(const QString& name);
    bool WriteString(const QString& name, const QString& value);
    std::optional<qint32> ReadInteger(const QString& name);
    bool WriteInteger(const QString& name, qint32 value);
    std::optional<QByteArray> ReadBinaryData(const QString& name);
    bool WriteBinaryData(const QString& name, const QByteArray& value);

    bool DeleteValue(const QString& name);
    bool DeleteKey(const QString& key);

    QStringList GetKeyNames();
    QStringList GetValueNames();

private:
    QString absoluteKey(const QString& key) const;
    bool canWrite() const;

    bool m_writable;
    RootKey m_root = RootKey::CurrentUser;
    bool m_openReadOnly = false;
    QString m_currentPath;
};

} // namespace platform::registry
