/*
 * Serves files from a resource folder by name. Each look-up lists the folder anew, finds the
 * stored path and reads the file whole. Extraction writes that data to a given path or into a
 * temporary folder the container creates on first use. GetFile wraps the data in the one stream
 * the container owns.
 */
#include "shell/TFileContainer.h"

#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

TFileContainer::TFileContainer(const QString& AResourceFolder, delphi::TDateTime AStoredDate)
    : FFolder(AResourceFolder), FStoredDate(AStoredDate)
{}

// Defined here, where QTemporaryDir and TMemoryStream are complete types, so the unique_ptr
// members can delete them.
TFileContainer::~TFileContainer() = default;

QStringList TFileContainer::FileNames() const
{
    QStringList names;
    QDirIterator files(FFolder, QDir::Files, QDirIterator::Subdirectories);
    // Names become relative by cutting the folder and its separator, and sorting fixes which of
    // several matches ResourcePath returns.
    while (files.hasNext())
        names << files.next().mid(FFolder.size() + 1);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TFileContainer::ResourcePath(const QString& AName) const
{
    const QString wanted = BackslashesToSlashes(AName);
    const QStringList names = FileNames();
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return FFolder + u'/' + name;
    }
    // In the second pass "LOGO.PNG" finds "img/logo.png"; when two folders hold that name, the
    // first in sorted order wins.
    for (const QString& name : names) {
        if (ExtractFileNameEx(name).compare(wanted, Qt::CaseInsensitive) == 0)
            return FFolder + u'/' + name;
    }
    return QString();
}

bool TFileContainer::ContainsFile(const QString& AName) const
{
    return !ResourcePath(AName).isEmpty();
}

QByteArray TFileContainer::FileData(const QString& AName) const
{
    const QString path = ResourcePath(AName);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

delphi::TDateTime TFileContainer::FileDate(const QString&) const
{
    return FStoredDate;
}

bool TFileContainer::ExtractFile(const QString& AName, const QString& ATargetPath) const
{
    return ContainsFile(AName) && platform::fs::writeFile(ATargetPath, FileData(AName));
}

QString TFileContainer::ExtractFileTemp(const QString& AName, const QString& ATargetName)
{
    const QString fileName = ExtractFileNameEx(ATargetName);
    // An empty name, "." or ".." would not name a file inside the temporary folder.
    if (!ContainsFile(AName) || fileName.isEmpty() || fileName == QLatin1String(".") ||
        fileName == QLatin1String(".."))
        return QString();
    if (!FTempFolder)
        FTempFolder = std::make_unique<QTemporaryDir>();
    if (!FTempFolder->isValid())
        return QString();
    const QString target = FTempFolder->filePath(fileName);
    return ExtractFile(AName, target) ? target : QString();
}

delphi::TMemoryStream* TFileContainer::GetFile(const QString& AName)
{
    if (!ContainsFile(AName))
        return nullptr;
    // Each call replaces the stream, so a pointer returned by an earlier call dangles.
    FStream = std::make_unique<delphi::TMemoryStream>(FileData(AName));
    return FStream.get();
}
