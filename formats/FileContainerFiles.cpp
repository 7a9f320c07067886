/*
 * Moves a container's content between a folder tree and two files. packContainerFolder adds every
 * file below a folder in a fixed order. writeContainerFiles serializes the container's file names
 * and data stream into FileNames and DataStream, and readContainerFiles loads them back, names
 * before data.
 */
#include "formats/FileContainerFiles.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "formats/TFileContainer.h"
#include "platform/fs/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace formats {

namespace {

const QString kContainerFileNamesFile = QStringLiteral("FileNames");
const QString kContainerDataStreamFile = QStringLiteral("DataStream");

// Reads the whole file or raises EFOpenError.
QByteArray readContainerFile(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(APath));
    return file.readAll();
}

// A false result from platform::fs::writeFile becomes EFCreateError.
void writeContainerFile(const QString& APath, const QByteArray& AData)
{
    if (!platform::fs::writeFile(APath, AData))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(APath));
}

} // namespace

void packContainerFolder(TFileContainer& AContainer, const QString& AFolder, quint32 AAge)
{
    const QFileInfo info(AFolder);
    if (!info.isDir())
        throw EFOpenError(QStringLiteral("Cannot open folder \"%1\"").arg(AFolder));
    const QDir folder(info.absoluteFilePath());
    QStringList names;
    // Lists files at every depth, named relative to the folder with "/" delimiters, which the add
    // then turns into "\".
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << folder.relativeFilePath(files.next());
    // Byte order, so that every build stores the files alike.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    // Each file is read whole as it is added, and all files get the same age.
    for (const QString& name : names)
        AContainer.AddFile(QString(name).replace(u'/', u'\\'), readContainerFile(folder.filePath(name)),
                           AAge);
}

void writeContainerFiles(const TFileContainer& AContainer, const QString& AFolder)
{
    if (!platform::fs::makePath(AFolder))
        throw EFCreateError(QStringLiteral("Cannot create folder \"%1\"").arg(AFolder));
    // Both streams are built in memory before either file is written.
    delphi::TMemoryStream fileNames;
    AContainer.WriteFileNames(fileNames);
    delphi::TMemoryStream data;
    AContainer.WriteDataStream(data);
    writeContainerFile(QDir(AFolder).filePath(kContainerFileNamesFile), fileNames.Memory());
    writeContainerFile(QDir(AFolder).filePath(kContainerDataStreamFile), data.Memory());
}

void readContainerFiles(TFileContainer& AContainer, const QString& AFolder)
{
    // File names are read before the data stream, in the same order writeContainerFiles produces
    // them.
    delphi::TMemoryStream fileNames(readContainerFile(QDir(AFolder).filePath(kContainerFileNamesFile)));
    AContainer.ReadFileNames(fileNames);
    delphi::TMemoryStream data(readContainerFile(QDir(AFolder).filePath(kContainerDataStreamFile)));
    AContainer.ReadDataStream(data);
}

} // namespace formats
