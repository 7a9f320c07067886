#include "project/store/QZXmlDAL.h"

#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "platform/clock/Clock.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZStorePathHelpers.h"
#include "project/store/QZMemoryStream.h"
#include "project/store/QZProjectFolderFiles.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

#include <QSet>

namespace {

// The read-only bit of the file attributes.
constexpr qint32 kReadOnlyAttribute = 1;
const QString kFileNotFound = QStringLiteral("File not found.");
const QString kUnsupportedType = QStringLiteral("This file type is not accepted in internal access routines");

std::unique_ptr<delphi::TStream> extractEntry(TQZZipArchive& AArchive, const QString& AName)
{
    auto stream = std::make_unique<delphi::TMemoryStream>();
    AArchive.ExtractToStream(AName, *stream);
    stream->SetPosition(0);
    return stream;
}

// The path part of a mask, with a trailing "/" when it has one.
QString maskFolder(const QString& AMask)
{
    const QString mask = QString(AMask).replace(u'\\', u'/');
    const int slash = mask.lastIndexOf(u'/');
    return slash < 0 ? QString() : mask.left(slash + 1);
}

} // namespace

TQZResultCode TQZXmlDAL::FileAccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags,
                                        std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                        TQZAccessReadMode AMode)
{
    try {
        const QString entry = EntryName(AFile ? AFile->GetFileName() : AFileName);
        IQZFile* file = AFile ? AFile : EnvironmentFile(AFileName);
        if (file && file->GetModified() && AMode == qzrmVirtualized) {
            if (!FShadowCopy->ExistsFile(entry))
                throw EQZAssertion(
                    QStringLiteral("QZDAL"),
                    QStringLiteral("File %1 has disappeared from temp zip archive!").arg(entry));
            AStream = extractEntry(*FShadowCopy, entry);
            AFileCheckSum = 0;
            return qzrcOk;
        }
        if (AMode == qzrmVirtualized && FShadowCopy && FShadowCopy->ExistsFile(entry)) {
            AStream = extractEntry(*FShadowCopy, entry);
            return qzrcOk;
        }
        if (FFileType != qzpftFileBased && FFileType != qzpftZipBased)
            return qzrcError;
        std::unique_ptr<delphi::TMemoryStream> stream;
        if (FFileType == qzpftFileBased) {
            const QString fullName = FullName(AFileName);
            if (!fullName.isEmpty() && platform::fs::isFile(fullName))
                AFileCheckSum = FileCheckSum(fullName);
        } else {
            AFileCheckSum = 0;
        }
        if (FileAccessReadRaw(AFileName, stream))
            return qzrcError;
        AStream = std::move(stream);
        return qzrcOk;
    } catch (const std::exception& e) {
        SetError(QString::fromUtf8(e.what()));
        return qzrcError;
    }
}

bool TQZXmlDAL::FileAccessReadRaw(const QString& AFileName, std::unique_ptr<delphi::TMemoryStream>& AStream)
{
    try {
        if (FFileType == qzpftFileBased) {
            const QString fullName = FullName(AFileName);
            if (fullName.isEmpty() || !platform::fs::isFile(fullName)) {
                SetError(kFileNotFound);
                return true;
            }
            auto stream = std::make_unique<TQZMemoryStream>();
            stream->LoadFromFileReadOnly(fullName);
            AStream = std::move(stream);
            return false;
        }
        if (FFileType == qzpftZipBased) {
            if (!FProjectArchive)
                throw EQZAssertion(QStringLiteral("QZDAL"), QStringLiteral("FProjectArchive ist nil!"));
            const QString entry = EntryName(AFileName);
            if (!FProjectArchive->ExistsFile(entry)) {
                SetError(kFileNotFound);
                return true;
            }
            auto stream = std::make_unique<delphi::TMemoryStream>();
            FProjectArchive->ExtractToStream(entry, *stream);
            stream->SetPosition(0);
            AStream = std::move(stream);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        SetError(QString::fromUtf8(e.what()));
        return true;
    }
}

bool TQZXmlDAL::FileAccessExists(const QString& AFileName)
{
    const QString entry = EntryName(AFileName);
    TQZFileItem* file = EnvironmentFile(entry);
    if (file && file->GetModified())
        return FShadowCopy && FShadowCopy->ExistsFile(entry);
    if (FFileType == qzpftFileBased) {
        const QString fullName = FullName(entry);
        return !fullName.isEmpty() && platform::fs::isFile(fullName);
    }
    if (FFileType == qzpftZipBased)
        return FProjectArchive && FProjectArchive->ExistsFile(file ? EntryName(file->GetFileName()) : entry);
    DoShowMessage(this, 2000, kUnsupportedType);
    return true;
}

TQZResultCode TQZXmlDAL::FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                         delphi::TDateTime AModified)
{
    try {
        if (AFile->CanModify() != qzrcOk && !FSaveAsMode) {
            SetError(QStringLiteral("File %1 cannot be written to filesystem").arg(AFile->GetFileName()));
            return qzrcError;
        }
        AFile->SetLastModified(delphi::Now());
        if (AModified != 0)
            AFile->SetLastModified(AModified);
        else
            AModified = AFile->GetLastModified();
        AFile->SetFileStatus(qzfsOpened);
        const QString entry = EntryName(AFile->GetFileName());
        if (CopyMode()) {
            AStream.SetPosition(0);
            if (FFileType == qzpftFileBased) {
                const QString fullName = FullName(entry);
                if (fullName.isEmpty())
                    throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(entry));
                platform::fs::makePath(ExtractFilePathEx(fullName));
                if (!platform::fs::writeFile(fullName, AStream.ReadAll()))
                    throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(fullName));
                platform::fs::setLastModified(fullName, delphi::ToQDateTime(AFile->GetLastModified()));
            } else {
                DeleteArchiveEntry(*FProjectArchive, entry);
                FProjectArchive->AddFromStream(entry, AStream, AFile->GetLastModified());
            }
            return qzrcOk;
        }
        DeleteArchiveEntry(*FShadowCopy, entry);
        AStream.SetPosition(0);
        FShadowCopy->AddFromStream(entry, AStream, AModified);
        if (FFileType == qzpftFileBased)
            FShadowCopy->SetMetaInformation(RescueCopyChecksumName(entry),
                                            QString::number(AFile->CheckSum()));
        RescueCopyStartAction(rtaSaveShadowCopy);
        AFile->SetModified(true);
        SetDirty(true);
        return qzrcOk;
    } catch (const std::exception& e) {
        SetError(QString::fromUtf8(e.what()));
        return qzrcError;
    }
}

delphi::Variant TQZXmlDAL::FileAccessFileInfo(IQZFile* AFile, TQZFileInfoType AInfo)
{
    const QString fileName = AFile->GetFileName();
    switch (AInfo) {
    case qzitCanWrite:
        return delphi::Variant(FileCanWrite(AFile));
    case qzitIsLocked:
        return delphi::Variant(FFileType == qzpftFileBased && FileLockedByOther(fileName));
    case qzitCheckSum:
        if (FFileType != qzpftFileBased)
            return delphi::Variant(qint64(0));
        return delphi::Variant(qint64(qint32(FileCheckSum(FullName(fileName)))));
    case qzitWriteDenyInfo: {
        if (FileCanWrite(AFile))
            return delphi::Variant(QString());
        if (FProjectOpenFlags.Contains(qzofReadOnly) || FReadOnly)
            return delphi::Variant(QStringLiteral("Project is opened read only."));
        if (FFileType == qzpftFileBased) {
            const QString fullName = FullName(fileName);
            if (fullName.isEmpty() || !platform::fs::isFile(fullName) || platform::fs::isReadOnly(fullName))
                return delphi::Variant(QStringLiteral("File is write protected."));
            if (FileLockedByOther(fileName))
                return delphi::Variant(
                    QStringLiteral("File \"%1\" is locked by another user.").arg(fileName));
        }
        return delphi::Variant(QStringLiteral("Unknown reason"));
    }
    case qzitFileExists:
        if (FFileType == qzpftFileBased) {
            const QString fullName = FullName(fileName);
            return delphi::Variant(!fullName.isEmpty() && platform::fs::isFile(fullName));
        }
        if (FFileType == qzpftZipBased)
            return delphi::Variant(FProjectArchive && FProjectArchive->ExistsFile(EntryName(fileName)));
        return delphi::Variant(false);
    }
    return delphi::Variant();
}

bool TQZXmlDAL::FileCanWrite(IQZFile* AFile)
{
    // A project opened read-only takes no writes, whatever its files allow.
    if (FReadOnly || FProjectOpenFlags.Contains(qzofReadOnly))
        return false;
    if (FFileType == qzpftZipBased)
        return ProjectCanModify();
    if (FFileType != qzpftFileBased)
        return false;
    const QString fullName = FullName(AFile->GetFileName());
    if (fullName.isEmpty())
        return false;
    if (FProjectOpenFlags.Contains(qzofExclusive) && fullName.compare(FProjectName, Qt::CaseInsensitive) == 0)
        return true;
    const QString folder = ExtractFilePathEx(fullName);
    if (!platform::fs::isDirectory(folder))
        return true;
    if (!platform::fs::isFile(fullName))
        return !platform::fs::isReadOnly(folder);
    if (platform::fs::isReadOnly(fullName))
        return false;
    return !FileLockedByOther(AFile->GetFileName());
}

bool TQZXmlDAL::FileLockedByOther(const QString& AFileName)
{
    if (FFileType != qzpftFileBased)
        return false;
    const QString fullName = FullName(AFileName);
    if (fullName.isEmpty() || FileInLockList(fullName))
        return false;
    return platform::fs::isFile(fullName) && platform::filelock::isLockedByOther(fullName);
}

quint32 TQZXmlDAL::FileCheckSum(const QString& AFullName)
{
    const quint32 checkSum = GetFileCheckSum(AFullName);
    if (checkSum == 0)
        SetError(QStringLiteral("Could not open the file \"%1\".").arg(AFullName));
    return checkSum;
}

TQZResultCode TQZXmlDAL::FileAccessDelete(IQZFile* AFile)
{
    const QString entry = EntryName(AFile->GetFileName());
    if (TQZProjectFileItem* entryItem =
            Project().ProjectFiles().FindMatchingFile(entry, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}))
        entryItem->CacheChange(ExtractFileNameEx(entry), qzcoRemove);
    DeleteArchiveEntry(*FShadowCopy, entry);
    RescueCopyStartAction(rtaSaveShadowCopy);
    AFile->SetFileStatus(qzfsDeleted);
    AFile->SetModified(true);
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::FileAccessRevert(IQZFile* AFile)
{
    const QString entry = EntryName(AFile->GetFileName());
    if (FShadowCopy->ExistsFile(entry)) {
        DeleteArchiveEntry(*FShadowCopy, entry);
        RescueCopyStartAction(rtaSaveShadowCopy);
        AFile->SetModified(false);
    }
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::FileAccessRename(const QString& AOldFileName, const QString& ANewFileName)
{
    const QString oldEntry = EntryName(AOldFileName);
    if (EnvironmentFile(oldEntry)) {
        SetError(kFileNotFound);
        return qzrcError;
    }
    TQZXMLSource* source = BaseXMLSource()->FindFileXMLSource(EntryName(ANewFileName));
    TQZFileItem* file = source->NewFile(oldEntry);
    file->SetNewFileName(ANewFileName);
    return FileAccessDelete(file);
}

TQZResultCode TQZXmlDAL::FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties)
{
    TQZFileItem* file = EnvironmentFile(ExtractFileNameEx(EntryName(AFileName)));
    if (file && file->GetModified())
        return qzrcOk;
    if (FFileType == qzpftFileBased) {
        const QString fullName = FullName(AFileName);
        if (fullName.isEmpty() || !platform::fs::isFile(fullName)) {
            AProperties.FileAttrs = 0;
            AProperties.FileSize = 0;
            return qzrcOk;
        }
        AProperties.FileAttrs = platform::fs::isReadOnly(fullName) ? kReadOnlyAttribute : 0;
        AProperties.FileSize = quint32(platform::fs::fileSize(fullName).value_or(0));
        if (const std::optional<QDateTime> modified = platform::fs::lastModified(fullName))
            AProperties.FileModified = delphi::FromQDateTime(*modified);
    } else if (FFileType == qzpftZipBased && FProjectArchive) {
        FProjectArchive->GetFileProperties(EntryName(AFileName), AProperties);
    }
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::FileAccessReadList(const QString& AFileName, TQZStringList& AList)
{
    try {
        const QString folder = maskFolder(AFileName);
        if (FFileType == qzpftFileBased) {
            TQZProjectFolderFiles folderFiles(FProjectPath);
            if (folderFiles.ReadList(AFileName, AList) != qzrcOk)
                FErrorHandler.False(QStringLiteral("The folder of \"%1\" could not be read.").arg(AFileName));
        } else {
            FErrorHandler.Clear();
            if (FProjectArchive)
                FProjectArchive->ReadDirectory(folder, AList);
        }
        if (FShadowCopy)
            FShadowCopy->ReadDirectory(folder, AList);
        if (!AList.Sorted()) {
            QSet<QString> seen;
            for (int index = AList.Count() - 1; index >= 0; --index) {
                const QString key = AList.Strings(index).toCaseFolded();
                if (seen.contains(key))
                    AList.Delete(index);
                else
                    seen.insert(key);
            }
        }
        for (int index = AList.Count() - 1; index >= 0; --index) {
            TQZFileItem* file = EnvironmentFile(folder + AList.Strings(index));
            if (file && file->GetFileStatus() == qzfsDeleted)
                AList.Delete(index);
        }
        return FErrorHandler.IsOk() ? qzrcOk : qzrcError;
    } catch (const std::exception& e) {
        SetError(QString::fromUtf8(e.what()));
        return qzrcError;
    }
}

TQZResultCode TQZXmlDAL::FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState)
{
    if (FFileType != qzpftFileBased || IsSVNVersioned())
        return qzrcOk;
    const QString fullName = FullName(AFileName);
    if (fullName.isEmpty() || !platform::fs::isFile(fullName)) {
        SetError(QStringLiteral("Cannot lock not existing file \"%1\".")
                     .arg(fullName.isEmpty() ? AFileName : fullName));
        return qzrcError;
    }
    const TQZFileItem* file = EnvironmentFile(AFileName);
    const bool isProjectFile = file && file->GetIsProjectFile();
    const bool done = ALockState == qzlsLocked ? LockStoredFile(fullName, isProjectFile)
                                               : UnlockStoredFile(fullName, 0, isProjectFile);
    return done ? qzrcOk : qzrcError;
}

TQZNotificationResult TQZXmlDAL::FileAccessNotification(TQZNotificationType AType,
                                                        const TQZNotificationParams& AParams)
{
    TQZNotificationResult result;
    result.ResultCode = qzrcOk;
    if (AType == qzntXMLSourceChanged) {
        if (AParams.Modified && !FReadOnly && !IsUpdating())
            RescueCopyStartAction(rtaWriteProjectXML);
        return result;
    }
    if (AType == qzntModifyChanged) {
        ProjectModify(true);
        if (IsUpdating())
            return result;
    }
    HandleNotification(this, AType, AParams, result);
    return result;
}

void TQZXmlDAL::DeleteArchiveEntry(TQZZipArchive& Archive, const QString& AName)
{
    if (Archive.ExistsFile(AName))
        Archive.DeleteFile(AName);
}
