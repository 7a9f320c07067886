#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform::fs {

// What one look at a file tells.
struct FileFacts
{
    qint64 size = 0;
    // The last write in milliseconds since 1970 (UTC).
    qint64 modifiedMSecs = 0;
    // The owner write bit is off.
    bool readOnly = false;

    QDateTime modified() const { return QDateTime::fromMSecsSinceEpoch(modifiedMSecs); }
};

// A folder that names from outside are joined to, held open so that a name costs one
// confined open: the kernel itself refuses names that climb out or leave through a
// symlink. A name not found as spelled, and every name while faults are injected, goes the
// way of confinedJoin and the path functions, which resolve letter case and consult the
// fault seam; both ways reach the same files.
class ConfinedFolder
{
public:
    explicit ConfinedFolder(const QString& root);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    const QString& root() const { return m_root; }
    // The disk path of the name, as confinedJoin gives it.
    std::optional<QString> path(const QString& name) const;
    // The facts of the file (not a folder) of that name; nullopt when there is none.
    std::optional<FileFacts> facts(const QString& name) const;
    // The whole file, and its facts when asked for; nullopt when it cannot be read.
    std::optional<QByteArray> read(const QString& name, FileFacts* facts = nullptr) const;
    // Creates the file of that name with the data and last write (milliseconds since 1970)
    // in place: no replacement file and no flush to the disk, for files thrown away soon.
    // nullopt, having changed nothing, where the path functions must decide: a name not
    // found as spelled, an existing entry, a symlink, injected faults.
    std::optional<bool> createInPlace(const QString& name, const QByteArray& data,
                                      qint64 modifiedMSecs) const;

private:
    // A descriptor of the name opened below the root, or -1 when the slow way must decide.
    int openBeneath(const QString& name, int flags) const;
    // The path, followed through its symlinks, is the folder held open.
    bool leadsToRoot(const QString& path) const;

    QString m_root;
    int m_rootHandle = -1;
    quint64 m_rootDevice = 0;
    quint64 m_rootInode = 0;
    // The root's canonical path when the folder was opened.
    QString m_canonicalRoot;
};

} // namespace platform::fs
