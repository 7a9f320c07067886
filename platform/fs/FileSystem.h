#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace platform::fs {

// Path policy: stored names may use "\" or "/" and letter case from a case-insensitive
// system; every call below converts and resolves them before touching the disk.

QString toSlashes(const QString& path);

// Resolves letter case per component against what exists: exact name first, then the
// first case-folded match in name order. From the first missing component on, the
// rest stays as given.
QString resolvePath(const QString& path);

bool exists(const QString& path);
bool isFile(const QString& path);
bool isDirectory(const QString& path);
std::optional<qint64> fileSize(const QString& path);
std::optional<QDateTime> lastModified(const QString& path);
bool setLastModified(const QString& path, const QDateTime& moment);

// Read-only means the owner write bit (access(2) says "writable" to root). A read-only
// file refuses new content: openFile for writing, writeFile and copyFile onto it fail.
bool isReadOnly(const QString& path);
bool setReadOnly(const QString& path, bool readOnly);

std::unique_ptr<QFile> openFile(const QString& path, QIODevice::OpenMode mode);
// The whole file, and its last write when asked for.
std::optional<QByteArray> readFile(const QString& path, QDateTime* modified = nullptr);
// Writes through a temporary file in the same folder, then renames it over the target.
bool writeFile(const QString& path, const QByteArray& data);
bool removeFile(const QString& path);
// Fails when the target exists, unless it is the source itself in other letter case.
bool renameFile(const QString& from, const QString& to);
// The copy keeps the original's last-write time.
bool copyFile(const QString& from, const QString& to, bool overwrite);
bool makeDirectory(const QString& path);
bool makePath(const QString& path);
// Makes the folder when missing and leaves it readable by its owner only.
bool makePrivateFolder(const QString& path);
bool removeDirectory(const QString& path);
// Removes symlinks inside the tree, never what they point to.
bool removeTree(const QString& path);
// Names in the folder (no "." or ".."), sorted.
QStringList entryNames(const QString& folder, QDir::Filters filters);

// Fault seam: tests make an operation on a path fail instead of using chmod. Paths match
// after resolvePath, without regard to letter case. openFile consults Open, plus Read or
// Write by its mode; readFile Open and Read; writing Write, and Create for a new file;
// removing Delete; renameFile Rename on either name; copyFile those of reading and writing;
// makeDirectory and makePath MakeDirectory on each folder they make; entryNames List.
enum class Operation
{
    Open,
    Read,
    Write,
    Create,
    Delete,
    Rename,
    MakeDirectory,
    List
};

void injectFault(const QString& path, Operation op);
void clearFaults();
bool isFaulted(const QString& path, Operation op);
// False while no fault is injected; a fast path may skip its checks then.
bool hasFaults();

// Called before every call that changes the disk: creating a file, writing a piece of one,
// renaming, removing, making a folder. A test stops the process there to see what a crash
// at that point leaves behind.
using ChangeHook = std::function<void(Operation op, const QString& path)>;
void setChangeHook(ChangeHook hook);
void aboutToChange(Operation op, const QString& path);

class ScopedFault
{
public:
    ScopedFault(const QString& path, Operation op);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

private:
    QString m_path;
    Operation m_op;
};

// Joins a name that came from outside (project file, archive, package, network) to its
// root. Refuses absolute, drive, UNC and climbing names and anything that would leave the
// root through a symlink; an empty name gives the root.
std::optional<QString> confinedJoin(const QString& root, const QString& name);
// The same join where the caller knows that root exists as spelled (resolvePath would keep
// it) and passes its canonical path.
std::optional<QString> confinedJoinBelow(const QString& root, const QString& canonicalRoot,
                                         const QString& name);

// The form test of confinedJoin alone, without touching the disk: true for a relative
// name without drive, UNC or ".." parts that confinedJoin could join to some root.
bool isConfinableName(const QString& name);

} // namespace platform::fs
