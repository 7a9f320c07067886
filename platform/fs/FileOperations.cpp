/*
 * Carries out the file operations declared in FileSystem.h. Each one resolves letter case, asks
 * the fault seam whether it may go ahead, tells the change hook, and only then touches the disk.
 * writeFile and copyFile write through ReplacementFile, so new content is made beside the target
 * and then committed. Listings of plain files take FileListing's single directory read, and other
 * listings use QDir.
 */
#include "platform/fs/FileSystem.h"

#include "platform/fs/EntryProbe.h"
#include "platform/fs/FileListing.h"
#include "platform/fs/ReplacementFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace platform::fs {
namespace {
bool isRealDirectory(const QString& resolved)
{
    const QFileInfo info(resolved);
    // A symlink to a folder is not a real directory, so removeTreeEntry removes the link itself
    // and never descends into what it points to.
    return info.isDir() && !info.isSymLink();
}

bool mayOpen(const QString& resolved, QIODevice::OpenMode mode)
{
    if (isFaulted(resolved, Operation::Open))
        return false;
    if (mode.testFlag(QIODevice::ReadOnly) && isFaulted(resolved, Operation::Read))
        return false;
    // The write rules are tested only for modes that write; ReadWrite goes through both the Read
    // fault and mayWrite.
    return !mode.testFlag(QIODevice::WriteOnly) || mayWrite(resolved);
}

QString parentOf(const QString& resolved)
{
    const qsizetype slash = resolved.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    // An entry just under the root keeps "/" as its parent: "/a" gives "/", not an empty string. A
    // name without a slash lives in ".".
    return slash == 0 ? QStringLiteral("/") : resolved.left(slash);
}

QString fileNameOf(const QString& path)
{
    const QString slashed = toSlashes(path);
    return slashed.mid(slashed.lastIndexOf(u'/') + 1);
}

bool sameEntry(const QString& first, const QString& second)
{
    struct stat a = {};
    struct stat b = {};
    if (::lstat(QFile::encodeName(first).constData(), &a) != 0 ||
        ::lstat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool copyContent(QFile& source, ReplacementFile& target)
{
    constexpr qint64 chunkSize = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        // A failed read ends the copy at once, whatever atEnd says.
        if (source.error() != QFileDevice::NoError)
            return false;
        if (!target.write(chunk))
            return false;
    }
    return true;
}

bool removeTreeEntry(const QString& resolved)
{
    if (isFaulted(resolved, Operation::Delete))
        return false;
    aboutToChange(Operation::Delete, resolved);
    if (!isRealDirectory(resolved))
        return QFile::remove(resolved);
    bool removed = true;
    const QStringList names =
        QDir(resolved).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The recursive call comes first, so every entry is tried even after one fails; the folder
    // itself goes only when all of them went.
    for (const QString& name : names)
        removed = removeTreeEntry(resolved + u'/' + name) && removed;
    return removed && QDir().rmdir(resolved);
}
} // namespace

std::unique_ptr<QFile> openFile(const QString& path, QIODevice::OpenMode mode)
{
    const QString resolved = resolvePath(path);
    if (!mayOpen(resolved, mode))
        return nullptr;
    auto file = std::make_unique<QFile>(resolved);
    if (!file->open(mode))
        return nullptr;
    return file;
}

std::optional<QByteArray> readFile(const QString& path, QDateTime* modified)
{
    const std::unique_ptr<QFile> file = openFile(path, QIODevice::ReadOnly);
    if (!file)
        return std::nullopt;
    QByteArray content = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return std::nullopt;
    if (modified)
        *modified = file->fileTime(QFileDevice::FileModificationTime);
    return content;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    ReplacementFile file(path);
    return file.open() && file.write(data) && file.commit();
}

bool removeFile(const QString& path)
{
    const QString resolved = resolvePath(path);
    // Folders are refused here and are left to removeDirectory and removeTree.
    if (isFaulted(resolved, Operation::Delete) || isRealDirectory(resolved))
        return false;
    aboutToChange(Operation::Delete, resolved);
    return QFile::remove(resolved);
}

bool renameFile(const QString& from, const QString& to)
{
    const QString source = resolvePath(from);
    const QString target = resolvePath(to);
    if (isFaulted(source, Operation::Rename) || isFaulted(target, Operation::Rename))
        return false;
    if (!entryExists(source))
        return false;
    aboutToChange(Operation::Rename, target);
    if (!entryExists(target))
        return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
    // The target resolved to the source itself: a change of letter case only.
    if (!sameEntry(source, target))
        return false;
    // The new name takes the letter case the caller wrote. For example, "Dir/README" that resolved
    // to the existing "dir/readme" renames that file to "dir/README".
    const QString renamed = parentOf(target) + u'/' + fileNameOf(to);
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(renamed).constData()) == 0;
}

bool copyFile(const QString& from, const QString& to, bool overwrite)
{
    const QString target = resolvePath(to);
    // A folder at the target is never replaced, even when overwrite is asked.
    if (entryExists(target) && (!overwrite || isRealDirectory(target)))
        return false;
    const std::unique_ptr<QFile> source = openFile(from, QIODevice::ReadOnly);
    if (!source)
        return false;
    ReplacementFile copy(target);
    if (!copy.open() || !copyContent(*source, copy) || !copy.commit())
        return false;
    // A copy keeps the time of its original, as the platform's copy does.
    QFile written(target);
    // The file is opened again by its final name after the commit. Failing to set the time still
    // counts the copy as done.
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(source->fileTime(QFileDevice::FileModificationTime),
                            QFileDevice::FileModificationTime);
    return true;
}

bool makeDirectory(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (isFaulted(resolved, Operation::MakeDirectory))
        return false;
    aboutToChange(Operation::MakeDirectory, resolved);
    return QDir().mkdir(resolved);
}

bool makePrivateFolder(const QString& path)
{
    if (!makePath(path))
        return false;
    // Only the last folder gets mode 0700 (owner read, write and search); parents made on the way
    // keep their default modes.
    return ::chmod(QFile::encodeName(resolvePath(path)).constData(), 0700) == 0;
}

bool makePath(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (QFileInfo(resolved).isDir())
        return true;
    QString missing = resolved;
    // Walks up to the first existing ancestor and tests MakeDirectory on each folder that would be
    // made, so a fault on any of them fails the call before anything is created.
    while (!missing.isEmpty() && !entryExists(missing)) {
        if (isFaulted(missing, Operation::MakeDirectory))
            return false;
        const QString parent = parentOf(missing);
        if (parent == missing)
            break;
        missing = parent;
    }
    aboutToChange(Operation::MakeDirectory, resolved);
    return QDir().mkpath(resolved);
}

bool removeDirectory(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (isFaulted(resolved, Operation::Delete))
        return false;
    aboutToChange(Operation::Delete, resolved);
    return QDir().rmdir(resolved);
}

bool removeTree(const QString& path)
{
    const QString resolved = resolvePath(path);
    if (!entryExists(resolved))
        return true;
    return removeTreeEntry(resolved);
}

QStringList entryNames(const QString& folder, QDir::Filters filters)
{
    const QString resolved = resolvePath(folder);
    if (isFaulted(resolved, Operation::List))
        return {};
    // Files alone, the common listing, skip QDir's stat of every entry.
    const QDir::Filters kind = filters & ~QDir::Filters(QDir::NoDotAndDotDot | QDir::Hidden);
    std::optional<QStringList> fast =
        kind == QDir::Files ? regularFileNames(resolved, filters.testFlag(QDir::Hidden)) : std::nullopt;
    if (fast)
        return std::move(*fast);
    // Sorting QStrings after NoSort orders by UTF-16 code units, the same order the fast path
    // gives.
    QStringList names = QDir(resolved).entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform::fs
