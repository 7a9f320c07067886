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

const QString kFileNamesFile = QStringLiteral("FileNames");
const QString kDataStreamFile = QStringLiteral("DataStream");

QByteArray readWholeFile(const QString& APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(APath));
    return file.readAll();
}

void writeWholeFile(const QString& APath, const QByteArray& AData)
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
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names << folder.relativeFilePath(files.next());
    // Byte order, so that every build stores the files alike.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    for (const QString& name : names)
        AContainer.AddFile(QString(name).replace(u'/', u'\\'), readWholeFile(folder.filePath(name)), AAge);
}

void writeContainerFiles(const TFileContainer& AContainer, const QString& AFolder)
{
    if (!platform::fs::makePath(AFolder))
        throw EFCreateError(QStringLiteral("Cannot create folder \"%1\"").arg(AFolder));
    delphi::TMemoryStream fileNames;
    AContainer.WriteFileNames(fileNames);
    delphi::TMemoryStream data;
    AContainer.WriteDataStream(data);
    writeWholeFile(QDir(AFolder).filePath(kFileNamesFile), fileNames.Memory());
    writeWholeFile(QDir(AFolder).filePath(kDataStreamFile), data.Memory());
}

void readContainerFiles(TFileContainer& AContainer, const QString& AFolder)
{
    delphi::TMemoryStream fileNames(readWholeFile(QDir(AFolder).filePath(kFileNamesFile)));
    AContainer.ReadFileNames(fileNames);
    delphi::TMemoryStream data(readWholeFile(QDir(AFolder).filePath(kDataStreamFile)));
    AContainer.ReadDataStream(data);
}

} // namespace formats
