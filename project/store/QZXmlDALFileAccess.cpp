/*
 * Implements the file-access methods through which project files are read, written, listed,
 * deleted, reverted and committed. Pending changes live in the shadow copy archive FShadowCopy:
 * writes replace entries there and mark the file modified, deletes and reverts remove them, and
 * virtualized reads prefer it. Everything else goes to the storage medium FMedium.
 * FileAccessCommit later hands each modified file to the medium and clears its flag. Listings
 * merge both sources, then drop names that fold to the same form and files marked deleted.
 * Read-ahead scopes let the medium fetch many listed files at once.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZFileUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZFoldedName.h"

#include <QSet>

namespace {

const QString kFileNotFound = QStringLiteral("File not found.");

// Extracts the whole entry into memory and rewinds it, so the caller reads from the start.
std::unique_ptr<delphi::TStream> extractEntry(TQZZipArchive& AArchive, const QString& AName)
{
    auto stream = std::make_unique<delphi::TMemoryStream>();
    AArchive.ExtractToStream(AName, *stream);
    stream->SetPosition(0);
    return stream;
}

// The name of a stored file without its folder and query, as ExtractFileNameEx cuts it
// after the separators were made "/"; a view, since properties are read for every file.
QStringView bareName(const QString& AFileName)
{
    // Scans backward from the end and stops at the last separator. The first '?' met on the way
    // ends the name. Example: "docs/a.htm?x=1" stops at the '/' at index 4 and at the '?' at index
    // 10, giving the slice from 5 of length 5, "a.htm". A name without a separator is sliced from
    // index 0.
    qsizetype end = AFileName.size();
    qsizetype start = end;
    for (; start > 0; --start) {
        const QChar c = AFileName[start - 1];
        if (c == u'/' || c == u'\\')
            break;
        if (c == u'?' && end == AFileName.size())
            end = start - 1;
    }
    return QStringView(AFileName).sliced(start, end - start);
}

} // namespace

// Reads content from one of three sources in order: the shadow copy for a modified file, any
// shadow copy entry in virtualized mode, and otherwise the medium. Any exception, including the
// assertion, becomes qzrcError.
TQZResultCode TQZXmlDAL::FileAccessRead(const QString& AFileName, IQZFile* AFile, TQZProjectOpenFlags,
                                        std::unique_ptr<delphi::TStream>& AStream, quint32& AFileCheckSum,
                                        TQZAccessReadMode AMode)
{
    try {
        // The entry name comes from the file item when one is given, otherwise from AFileName.
        const QString entry = EntryName(AFile ? AFile->GetFileName() : AFileName);
        IQZFile* file = AFile ? AFile : EnvironmentFile(AFileName);
        if (file && file->GetModified() && AMode == qzrmVirtualized) {
            // A modified file must have its content in the shadow copy; its absence means the
            // pending change was lost.
            if (!FShadowCopy->ExistsFile(entry))
                throw EQZAssertion(
                    QStringLiteral("QZDAL"),
                    QStringLiteral("File %1 has disappeared from temp zip archive!").arg(entry));
            AStream = extractEntry(*FShadowCopy, entry);
            // The checksum is reported as 0 because this content does not come from the medium.
            AFileCheckSum = 0;
            return qzrcOk;
        }
        // An unmodified file may still have a shadow entry; AFileCheckSum is left as it was then.
        if (AMode == qzrmVirtualized && FShadowCopy && FShadowCopy->ExistsFile(entry)) {
            AStream = extractEntry(*FShadowCopy, entry);
            return qzrcOk;
        }
        // The medium fills in the checksum of the stored content; a null stream means the file
        // could not be read.
        std::unique_ptr<delphi::TMemoryStream> stream = FMedium->Read(AFileName, &AFileCheckSum);
        if (!stream)
            return qzrcError;
        AStream = std::move(stream);
        return qzrcOk;
    } catch (const std::exception& e) {
        ReportException(&e, QString());
        return qzrcError;
    }
}

// Reads straight from the medium, bypassing the shadow copy and not asking for a checksum. After
// an exception it returns whatever ReportException returns.
bool TQZXmlDAL::FileAccessReadRaw(const QString& AFileName, std::unique_ptr<delphi::TMemoryStream>& AStream)
{
    try {
        AStream = FMedium->Read(AFileName, nullptr);
        return AStream != nullptr;
    } catch (const std::exception& e) {
        return ReportException(&e, QString());
    }
}

bool TQZXmlDAL::FileAccessExists(const QString& AFileName)
{
    const QString entry = EntryName(AFileName);
    TQZFileItem* file = EnvironmentFile(entry);
    // For a modified file only the shadow copy counts, so a file with a pending delete reports
    // false.
    if (file && file->GetModified())
        return FShadowCopy && FShadowCopy->ExistsFile(entry);
    // The medium is asked with the file item's own name when one exists.
    return FMedium->Exists(file ? file->GetFileName() : entry);
}

TQZResultCode TQZXmlDAL::FileAccessWrite(IQZFile* AFile, delphi::TStream& AStream,
                                         delphi::TDateTime AModified)
{
    try {
        // A file that refuses modification is still written while FSaveAsMode is set.
        if (AFile->CanModify() != qzrcOk && !FSaveAsMode) {
            SetError(QStringLiteral("File %1 cannot be written to filesystem").arg(AFile->GetFileName()));
            return qzrcError;
        }
        // The time is set to now first. A nonzero AModified overrides it; AModified of 0 takes
        // that current time, which then also stamps the shadow entry.
        AFile->SetLastModified(delphi::Now());
        if (AModified != 0)
            AFile->SetLastModified(AModified);
        else
            AModified = AFile->GetLastModified();
        AFile->SetFileStatus(qzfsOpened);
        const QString entry = EntryName(AFile->GetFileName());
        AStream.SetPosition(0);
        // In copy mode the content goes straight to the medium; the file is neither marked
        // modified nor added to the shadow copy.
        if (CopyMode()) {
            FMedium->Write(entry, AStream.ReadAll(), AFile->GetLastModified());
            return qzrcOk;
        }
        FShadowCopy->ReplaceFromStream(entry, AStream, AModified);
        // The file's checksum is stored beside the entry only for media that keep checksums, so
        // that the rescue copy can restore it.
        if (FMedium->KeepsCheckSums())
            FShadowCopy->SetMetaInformation(RescueCopyChecksumName(entry),
                                            QString::number(AFile->CheckSum()));
        RescueCopyStartAction(rtaSaveShadowCopy);
        // The modified flag is what later makes FileAccessCommit write the entry to the medium.
        AFile->SetModified(true);
        SetDirty(true);
        return qzrcOk;
    } catch (const std::exception& e) {
        ReportException(&e, QString());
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
        return delphi::Variant(FileLockedByOther(fileName));
    case qzitCheckSum:
        // The checksum is reinterpreted as signed 32 bits before widening, so 0xFFFFFFFF is
        // returned as -1.
        return delphi::Variant(qint64(qint32(FMedium->CheckSum(fileName))));
    case qzitWriteDenyInfo: {
        // FileCanWrite also sets the error text as a side effect; an empty string means writing is
        // allowed.
        if (FileCanWrite(AFile))
            return delphi::Variant(QString());
        if (FProjectOpenFlags.Contains(qzofReadOnly) || FReadOnly)
            return delphi::Variant(QStringLiteral("Project is opened read only."));
        return delphi::Variant(FMedium->WriteDenyReason(*AFile));
    }
    case qzitFileExists:
        return delphi::Variant(FMedium->Exists(fileName));
    }
    // Any info type not handled above yields an empty Variant.
    return delphi::Variant();
}

// A file that may not be written says why, so that whoever asked can tell the user.
bool TQZXmlDAL::FileCanWrite(IQZFile* AFile)
{
    // A project opened read-only takes no writes, whatever its files allow.
    const bool readOnly = FReadOnly || FProjectOpenFlags.Contains(qzofReadOnly);
    if (!readOnly && FMedium->CanWrite(*AFile))
        return true;
    const QString reason =
        readOnly ? QStringLiteral("Project is opened read only.") : FMedium->WriteDenyReason(*AFile);
    SetError(QStringLiteral("File \"%1\" cannot be written: %2").arg(AFile->GetFileName(), reason));
    return false;
}

bool TQZXmlDAL::FileLockedByOther(const QString& AFileName)
{
    // With version control the lock state comes from it rather than from the medium.
    if (SupportsVCS())
        return VcsLockedByOther(AFileName);
    return FMedium->LockedByOther(AFileName);
}

quint32 TQZXmlDAL::FileCheckSum(const QString& AFullName)
{
    const quint32 checkSum = GetFileCheckSum(AFullName);
    // A checksum of 0 is taken as failure to open the file; the 0 is still returned to the caller.
    if (checkSum == 0)
        SetError(QStringLiteral("Could not open the file \"%1\".").arg(AFullName));
    return checkSum;
}

TQZResultCode TQZXmlDAL::FileAccessDelete(IQZFile* AFile)
{
    const QString entry = EntryName(AFile->GetFileName());
    // A matching topic or baggage entry of the project caches the removal under the bare file
    // name.
    if (TQZProjectFileItem* entryItem =
            Project().ProjectFiles().FindMatchingFile(entry, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}))
        entryItem->CacheChange(ExtractFileNameEx(entry), qzcoRemove);
    // Only the pending shadow entry is removed here; the deleted status and modified flag make the
    // next commit remove the stored file.
    FShadowCopy->DeleteFile(entry);
    RescueCopyStartAction(rtaSaveShadowCopy);
    AFile->SetFileStatus(qzfsDeleted);
    AFile->SetModified(true);
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::FileAccessRevert(IQZFile* AFile)
{
    const QString entry = EntryName(AFile->GetFileName());
    // Without a shadow entry there is nothing pending to drop, and the flag is left as it is.
    if (FShadowCopy->ExistsFile(entry)) {
        FShadowCopy->DeleteFile(entry);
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
    // A fresh file item for the old entry is created in the XML source of the new name and given
    // the new name, then recorded as a pending delete.
    TQZFileItem* file = source->NewFile(oldEntry);
    file->SetNewFileName(ANewFileName);
    return FileAccessDelete(file);
}

TQZResultCode TQZXmlDAL::FileAccessProperties(const QString& AFileName, TQZFileProperties& AProperties)
{
    // The file is looked up by its bare name; a modified file keeps AProperties unchanged and
    // still returns qzrcOk.
    TQZFileItem* file = Project().Environment().FindFile(bareName(AFileName));
    if (file && file->GetModified())
        return qzrcOk;
    FMedium->Properties(AFileName, AProperties);
    return qzrcOk;
}

TQZResultCode TQZXmlDAL::FileAccessReadList(const QString& AFileName, TQZStringList& AList)
{
    try {
        const QString folder = ExtractFilePathEx(TQZXmlDAL::EntryName(AFileName));
        // Taken before reading: only a list that starts empty, filled by a medium that lists
        // folded-unique names, can skip deduplication.
        const bool fromMediumAlone = AList.Count() == 0 && FMedium->ListsFoldedUniqueNames();
        FMedium->ReadList(AFileName, AList, FErrorHandler);
        const int listed = AList.Count();
        if (FShadowCopy)
            FShadowCopy->ReadDirectory(folder, AList);
        // A medium's own unique names need no second pass where the shadow copy added none.
        const bool unique = fromMediumAlone && AList.Count() == listed;
        // Walking from the end keeps the occurrence nearest the end and deletes earlier ones whose
        // folded name was already seen. Deleting while walking backward leaves the indices still
        // to be visited valid. A sorted list is left as it is.
        if (!AList.Sorted() && !unique) {
            QSet<QString> seen;
            seen.reserve(AList.Count());
            for (int index = AList.Count() - 1; index >= 0; --index) {
                const qsizetype before = seen.size();
                seen.insert(FoldedName(AList.Strings(index)));
                if (seen.size() == before)
                    AList.Delete(index);
            }
        }
        // Most listings meet no deleted file at all; then no name needs looking up.
        if (HasDeletedFiles()) {
            for (int index = AList.Count() - 1; index >= 0; --index) {
                // Listed names are bare, so the folder is prefixed to find their file items.
                TQZFileItem* file = EnvironmentFile(folder + AList.Strings(index));
                if (file && file->GetFileStatus() == qzfsDeleted)
                    AList.Delete(index);
            }
        }
        // Medium errors are collected in FErrorHandler instead of being thrown; the merged list is
        // still returned along with the error.
        if (FErrorHandler.IsOk())
            return qzrcOk;
        SetError(FErrorHandler.ExceptionText);
        return qzrcError;
    } catch (const std::exception& e) {
        ReportException(&e, QString());
        return qzrcError;
    }
}

// The scope ends the read-ahead of whatever medium the store has by then.
std::unique_ptr<TQZReadAheadScope> TQZXmlDAL::ReadAhead(const QStringList& AFileNames)
{
    // A medium that declines the read-ahead gives no scope, and callers must handle nullptr.
    if (!FMedium->BeginReadAhead(AFileNames))
        return nullptr;
    // The scope captures this, so it must not outlive the store.
    return std::make_unique<TQZReadAheadScope>([this] { FMedium->EndReadAhead(); });
}

// The names are those the project's file entries give, listed through the medium alone:
// right after an open no file is deleted in the store, and a name listed twice in other
// letter case is only read once more than needed.
void TQZXmlDAL::ReadListedFilesAhead()
{
    if (!FMedium->CanReadAhead())
        return;
    TQZProjectFileCollection& entries = Project().ProjectFiles();
    QStringList names;
    // All topic entries are collected before any baggage entry; each type makes its own pass over
    // the entries.
    for (const TQZProjectFileType type : {qzpftTopic, qzpftBaggage}) {
        for (int index = 0; index < entries.Count(); ++index) {
            TQZProjectFileItem* entry = entries.GetItem(index);
            if (entry->FileType() != type)
                continue;
            if (!entry->IsWildcard()) {
                // A plain entry contributes one expanded name and needs no listing.
                names << entry->ExpandFullFileNameOfFileName(entry->FileName());
                continue;
            }
            // A folder that cannot be listed is reported by the steps that list it; here it
            // is only not read ahead.
            TQZStringList listing;
            TQZErrorHandler error;
            FMedium->ReadList(entry->Href(), listing, error);
            // The entry's folder as it expands each name, trimmed once for all of them.
            const QString folder = entry->ExpandFullFileNameOfFileName(QString());
            const QString separator = QStringLiteral("/");
            names.reserve(names.size() + listing.Count());
            for (const QString& name : listing)
                names << ConcatWithSeparator(folder, name, separator);
        }
    }
    // Most of the files read ahead become file items of the project.
    Project().Environment().ReserveFiles(names.size());
    // The scope is kept in the member, so the read-ahead lasts as long as the member holds it.
    FListedFilesReadAhead = ReadAhead(names);
}

TQZResultCode TQZXmlDAL::FileAccessSetLockState(const QString& AFileName, TQZFileLockState ALockState)
{
    // SVN-versioned projects leave lock states to the version control and report success.
    if (IsSVNVersioned())
        return qzrcOk;
    return FMedium->SetLockState(AFileName, ALockState);
}

TQZResultCode TQZXmlDAL::FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options)
{
    if (AFile->GetModified() && Options.Contains(qzcoWriteToMedia)) {
        // The result starts as an error, so an exception that is reported is also returned as
        // failure.
        TQZResultCode result = qzrcError;
        try {
            result = FMedium->Commit(*AFile);
        } catch (const std::exception& e) {
            ReportException(&e, QString());
        }
        if (result != qzrcOk)
            return result;
    }
    // The flag is cleared only after any requested write succeeded; the method returns qzrcOk when
    // nothing needed doing.
    if (AFile->GetModified() && Options.Contains(qzcoClearTempFile))
        AFile->SetModified(false);
    return qzrcOk;
}

TQZNotificationResult TQZXmlDAL::FileAccessNotification(TQZNotificationType AType,
                                                        const TQZNotificationParams& AParams)
{
    TQZNotificationResult result;
    result.ResultCode = qzrcOk;
    if (AType == qzntXMLSourceChanged) {
        // A changed XML source schedules a rescue write of the project XML only when it is
        // modified, the store is writable and no update is running; this type is not passed on.
        if (AParams.Modified && !FReadOnly && !IsUpdating())
            RescueCopyStartAction(rtaWriteProjectXML);
        return result;
    }
    if (AType == qzntModifyChanged) {
        // A modify change always marks the project modified, but during an update it is not passed
        // to the handler.
        ProjectModify(true);
        if (IsUpdating())
            return result;
    }
    HandleNotification(this, AType, AParams, result);
    return result;
}
