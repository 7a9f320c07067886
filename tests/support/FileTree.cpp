/*
 * Small file helpers for tests: listing a folder's files as sorted relative paths, copying a tree
 * file by file, and reading or writing whole files.
 */
#include "tests/support/FileTree.h"

#include "platform/fs/FileSystem.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QStringList FilesBelow(const QString& AFolder)
{
    QStringList names;
    QDirIterator files(AFolder, QDir::Files, QDirIterator::Subdirectories);
    // Cutting the folder's length plus one drops the folder and its slash: "/tmp/a" and
    // "/tmp/a/x/y.txt" give "x/y.txt".
    while (files.hasNext())
        names << files.next().mid(AFolder.size() + 1);
    names.sort();
    return names;
}

bool CopyTree(const QString& AFrom, const QString& ATo)
{
    for (const QString& name : FilesBelow(AFrom)) {
        const QString copy = ATo + u'/' + name;
        // Parent folders are made before each copy. The first failure stops the copy and leaves
        // the files already copied in place.
        if (!platform::fs::makePath(QFileInfo(copy).path()) ||
            !platform::fs::copyFile(AFrom + u'/' + name, copy, true))
            return false;
    }
    return true;
}

QString WriteFileBytes(const QString& APath, const QByteArray& AData)
{
    QFile file(APath);
    // A failed open or write is not reported; the path is returned either way.
    if (file.open(QIODevice::WriteOnly))
        file.write(AData);
    return APath;
}

QByteArray ReadFileBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
