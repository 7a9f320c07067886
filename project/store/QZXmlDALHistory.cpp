#include "project/store/QZXmlDAL.h"

#include "core/QZCRC32.h"
#include "core/QZFileUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

#include <QDir>

// History copies keep the stored file's folders below the history folder, so
// that files of the same name in different folders keep their own copies.

namespace {

// Lists of copies go to callers newest first.
void sortNewestFirst(TQZStringList& AList)
{
    AList.SetSorted(false);
    AList.CustomSort(CompareNumericValuesDesc);
}

// The entries of an archive listing whose name starts with APrefix, oldest first.
QStringList archiveCopiesOldestFirst(TQZZipArchive& AArchive, const QString& APrefix)
{
    TQZStringList list;
    AArchive.ReadDirectoryEx(APrefix, list, true);
    list.CustomSort(CompareNumericValues);
    QStringList names;
    for (int index = 0; index < list.Count(); ++index)
        names << list.Names(index);
    return names;
}

} // namespace

QString TQZXmlDAL::HistoryBasePath()
{
    if (FFileType == qzpftFileBased)
        return IncludeTrailingSlash(FProjectPath) + kQZHistoryFolder;
    if (FFileType == qzpftZipBased)
        return kQZHistoryFolder;
    return QString();
}

// The part of a copy's name up to and including ".~": on disk the full path,
// in an archive the entry name.
QString TQZXmlDAL::HistoryPrefix(const QString& AFileName) const
{
    QString relative = EntryName(AFileName);
    if (!IsRelativePath(relative) && FFileType == qzpftFileBased) {
        const QString root = IncludeTrailingSlash(QDir::fromNativeSeparators(FProjectPath));
        if (relative.startsWith(root, Qt::CaseInsensitive))
            relative = relative.mid(root.size());
    }
    relative = NormalizeRelativePath(relative);
    if (FFileType == qzpftZipBased)
        return kQZHistoryFolder + u'/' + relative + QStringLiteral(".~");
    return IncludeTrailingSlash(FProjectPath) + kQZHistoryFolder + u'/' + relative + QStringLiteral(".~");
}

// The name under which the file exists on disk, in its actual letter case; empty when missing.
QString TQZXmlDAL::DiskName(const QString& AFullName) const
{
    const QString resolved = platform::fs::resolvePath(AFullName);
    return platform::fs::isFile(resolved) ? resolved : QString();
}

namespace {

// Every copy on disk whose full name starts with APrefix.
QStringList folderCopies(const QString& APrefix)
{
    const QString folder = ExtractFilePathEx(APrefix);
    const QString namePrefix = ExtractFileNameEx(APrefix);
    QStringList copies;
    for (const QString& name : platform::fs::entryNames(folder, QDir::Files))
        if (name.startsWith(namePrefix, Qt::CaseInsensitive))
            copies << folder + name;
    return copies;
}

void copyToHistory(const QString& ADiskName, const QString& APrefix, int AKeepCount)
{
    platform::fs::makePath(ExtractFilePathEx(APrefix));
    const QString copyName = APrefix + CRC32FileAsHex(ADiskName);
    platform::fs::copyFile(ADiskName, copyName, true);
    PruneHistoryFiles(APrefix + u'*', AKeepCount);
}

void moveHistory(const QString& AOldPrefix, const QString& ANewPrefix)
{
    platform::fs::makePath(ExtractFilePathEx(ANewPrefix));
    for (const QString& copy : folderCopies(AOldPrefix)) {
        const QString target = ANewPrefix + copy.mid(AOldPrefix.size());
        platform::fs::removeFile(target);
        platform::fs::renameFile(copy, target);
    }
}

} // namespace

// Copying, renaming and pruning failures are not reported: the commit goes on.
void TQZXmlDAL::MakeFolderHistoryCopy(IQZFile& AFile, const QString& AFullName)
{
    const QString prefix = HistoryPrefix(AFile.GetFileName());
    const QString diskName = DiskName(AFullName);
    const bool keepDeleted = HistoryKeepDeletedFiles();
    if (!AFile.GetOldFileName().isEmpty()) {
        const QString oldPrefix = HistoryPrefix(AFile.GetOldFileName());
        if (keepDeleted)
            moveHistory(oldPrefix, prefix);
        else
            DeleteHistoryFiles(oldPrefix + u'*');
        AFile.SetOldFileName(QString());
    }
    if (AFile.GetFileStatus() != qzfsDeleted) {
        if (!diskName.isEmpty())
            copyToHistory(diskName, prefix, HistoryMaxCount());
        return;
    }
    if (!keepDeleted) {
        DeleteHistoryFiles(prefix + u'*');
        return;
    }
    if (diskName.isEmpty())
        return;
    if (AFile.GetNewFileName().isEmpty()) {
        copyToHistory(diskName, prefix, HistoryMaxCount());
        return;
    }
    const QString newPrefix = HistoryPrefix(AFile.GetNewFileName());
    moveHistory(prefix, newPrefix);
    copyToHistory(diskName, newPrefix, HistoryMaxCount());
    AFile.SetNewFileName(QString());
}

void TQZXmlDAL::MakeArchiveHistoryCopy(IQZFile& AFile)
{
    const QString prefix = HistoryPrefix(AFile.GetFileName());
    const bool keepDeleted = HistoryKeepDeletedFiles();
    if (!AFile.GetOldFileName().isEmpty()) {
        const QString oldPrefix = HistoryPrefix(AFile.GetOldFileName());
        if (keepDeleted)
            RenameArchiveHistory(oldPrefix, prefix);
        else
            DeleteArchiveHistory(oldPrefix);
        AFile.SetOldFileName(QString());
    }
    DeleteArchiveEntry(*FProjectArchive, prefix);
    delphi::TMemoryStream& previous = AFile.TemporaryData();
    if (previous.Size() > 0) {
        const QString time = AFile.TemporaryVariables().Values(QStringLiteral("time"));
        FProjectArchive->AddFromStream(prefix + CRC32StreamAsHex(previous), previous,
                                       delphi::StrToFloatDef(time, 0));
    }
    QString newPrefix;
    if (AFile.GetFileStatus() == qzfsDeleted) {
        if (keepDeleted && !AFile.GetNewFileName().isEmpty()) {
            newPrefix = HistoryPrefix(AFile.GetNewFileName());
            RenameArchiveHistory(prefix, newPrefix);
        } else if (!keepDeleted) {
            DeleteArchiveHistory(prefix);
        }
    }
    PruneArchiveHistory(prefix);
    if (!newPrefix.isEmpty())
        PruneArchiveHistory(newPrefix);
}

void TQZXmlDAL::PruneArchiveHistory(const QString& APrefix)
{
    QStringList copies = archiveCopiesOldestFirst(*FProjectArchive, APrefix);
    while (copies.size() > HistoryMaxCount())
        FProjectArchive->DeleteFile(copies.takeFirst());
}

void TQZXmlDAL::RenameArchiveHistory(const QString& AOldPrefix, const QString& ANewPrefix)
{
    for (const QString& copy : archiveCopiesOldestFirst(*FProjectArchive, AOldPrefix))
        FProjectArchive->RenameFile(copy, ANewPrefix + copy.mid(AOldPrefix.size()));
}

void TQZXmlDAL::DeleteArchiveHistory(const QString& APrefix)
{
    for (const QString& copy : archiveCopiesOldestFirst(*FProjectArchive, APrefix))
        FProjectArchive->DeleteFile(copy);
}

// Listings

TQZResultCode TQZXmlDAL::HistoryGetFileList(const QString& AFileName, TQZStringList& AList)
{
    const QString prefix = HistoryPrefix(AFileName);
    if (FFileType == qzpftFileBased) {
        for (const QString& copy : folderCopies(prefix)) {
            const std::optional<QDateTime> modified = platform::fs::lastModified(copy);
            AList.Add(copy + u'=' + delphi::FloatToStr(modified ? delphi::FromQDateTime(*modified) : 0));
        }
    } else if (FFileType == qzpftZipBased) {
        FProjectArchive->ReadDirectoryEx(prefix, AList, true);
    } else {
        throw EQZAssertion(QStringLiteral("QZDAL"), QStringLiteral("Unsupported project file type."));
    }
    sortNewestFirst(AList);
    return qzrcOk;
}

bool TQZXmlDAL::HistoryForFileExists(const QString& AFileName)
{
    TQZStringList list;
    HistoryGetFileList(AFileName, list);
    return list.Count() > 0;
}

TQZResultCode TQZXmlDAL::HistoryGetCompleteFileList(TQZStringList& AList)
{
    if (FFileType == qzpftFileBased) {
        TQZErrorHandler error;
        ScanDirFilesEx(HistoryBasePath() + u'/', QStringLiteral("*.~*"), &AList, true, true, true, false,
                       error);
    } else if (FFileType == qzpftZipBased) {
        FProjectArchive->ReadDirectoryWildcard(kQZHistoryFolder + QStringLiteral("/*.~*"), AList, true);
    } else {
        throw EQZAssertion(QStringLiteral("QZDAL"), QStringLiteral("Unsupported project file type."));
    }
    sortNewestFirst(AList);
    return qzrcOk;
}

int TQZXmlDAL::HistoryGetCompleteFileCount()
{
    TQZStringList list;
    HistoryGetCompleteFileList(list);
    return list.Count();
}

TQZResultCode TQZXmlDAL::HistoryGetFile(const QString& AFileName,
                                        std::unique_ptr<delphi::TMemoryStream>& AStream)
{
    if (!FileAccessReadRaw(AFileName, AStream))
        return qzrcOk;
    SetError(QStringLiteral("File not found."));
    return qzrcError;
}

TQZResultCode TQZXmlDAL::HistoryRemoveFile(const QString& AFileName)
{
    IQZFile* file = nullptr;
    TQZResultCode result = FileGet(AFileName, file);
    if (result != qzrcOk)
        return result;
    result = FileAccessDelete(file);
    if (result == qzrcOk)
        SetDirty(true);
    return result;
}

TQZResultCode TQZXmlDAL::HistoryRemove()
{
    TQZStringList list;
    HistoryGetCompleteFileList(list);
    TQZResultCode result = qzrcOk;
    for (int index = 0; index < list.Count() && result == qzrcOk; ++index)
        result = HistoryRemoveFile(list.Names(index));
    return result;
}
