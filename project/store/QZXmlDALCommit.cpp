/*
 * Writes a modified file item back to the project's storage when a commit asks for it: into the
 * project folder for file-based projects, or into the project zip archive for zip-based ones.
 * FileAccessCommit picks the path from FFileType, turns any exception into qzrcError and clears
 * the modified flag only after a requested write has succeeded. A folder commit checks whether the
 * file changed on disk since its checksum was taken and asks the user first. It then releases
 * stored-file locks and the exclusive project lock around the write and takes a history copy
 * before overwriting or deleting.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

namespace {

const QString kUnsupportedType = QStringLiteral("This file type is not accepted in internal access routines");

} // namespace

// Commits run in up to two steps chosen by Options: qzcoWriteToMedia stores the content, and
// qzcoClearTempFile drops the modified flag; both only act on a modified file.
TQZResultCode TQZXmlDAL::FileAccessCommit(IQZFile* AFile, TQZAccessCommitOptions Options)
{
    TQZResultCode result = qzrcOk;
    // An unmodified file, or a commit without qzcoWriteToMedia, writes nothing and keeps result at
    // qzrcOk.
    if (AFile->GetModified() && Options.Contains(qzcoWriteToMedia)) {
        try {
            if (FFileType == qzpftFileBased)
                result = CommitToFolder(*AFile);
            else if (FFileType == qzpftZipBased)
                result = CommitToArchive(*AFile);
            else {
                DoShowMessage(this, QZKindError, kUnsupportedType);
                return qzrcError;
            }
        } catch (const std::exception& e) {
            ReportException(&e, QString());
            return qzrcError;
        }
        // A failed write returns before the flag is cleared, so the change stays pending and a
        // later commit can retry it.
        if (result != qzrcOk)
            return result;
    }
    // Clearing also runs when no write was asked for, so a caller can write in one commit and
    // clear in a later one.
    if (AFile->GetModified() && Options.Contains(qzcoClearTempFile))
        AFile->SetModified(false);
    return result;
}

// Only an explicit answer decides: overwrite (true), keep the disk version
// (false, the local version is dropped at the clearing commit). No answer
// fails the commit and keeps the user's change.
std::optional<bool> TQZXmlDAL::AskOverwriteChangedOriginal(const QString& AFullName)
{
    // Any return value other than 1 or 2, such as 0 from a closed dialog, falls through to no
    // answer.
    const int answer = DoAskQuestion(
        this, QZKindWarning, QStringLiteral("The original file has changed"),
        {QStringLiteral("Overwrite with your local version"),
         QStringLiteral("Keep the original version on the disk")},
        QStringLiteral("The original file has changed since you last saved it:\r\n\"%1\"").arg(AFullName));
    if (answer == 1)
        return true;
    if (answer == 2)
        return false;
    return std::nullopt;
}

TQZResultCode TQZXmlDAL::CommitToFolder(IQZFile& AFile)
{
    // An empty full name marks a file name that lies outside the project folder; nothing is
    // written then.
    const QString fullName = FullName(AFile.GetFileName());
    if (fullName.isEmpty()) {
        SetError(QStringLiteral("File \"%1\" lies outside the project folder.").arg(AFile.GetFileName()));
        return qzrcError;
    }
    const bool deleted = AFile.GetFileStatus() == qzfsDeleted;
    // A file whose checksum was never taken has no version to compare with.
    if (AFile.GetCheckChanged() && !deleted && AFile.CheckSum() != 0 && AFile.SourceFileChanged()) {
        // Reached only for a file that is not being deleted, whose checksum was taken and whose
        // disk version no longer matches it.
        const std::optional<bool> overwrite = AskOverwriteChangedOriginal(fullName);
        if (!overwrite) {
            SetError(QStringLiteral("The file \"%1\" changed on disk; it was not saved.").arg(fullName));
            return qzrcError;
        }
        // Keeping the disk version returns success without writing, so the caller's clearing
        // commit then drops the local change.
        if (!*overwrite)
            return qzrcOk;
    }
    // A deleted file is unlocked, copied to history while it still exists, and then removed from
    // disk.
    if (deleted) {
        if (FileInLockList(fullName))
            UnlockStoredFile(fullName, 1, AFile.GetIsProjectFile());
        if (HistoryActive())
            MakeFolderHistoryCopy(AFile, fullName);
        // The file is removed only when DiskName resolves it to a name; otherwise there is nothing
        // on disk to delete.
        const QString diskName = DiskName(fullName);
        if (!diskName.isEmpty())
            platform::fs::removeFile(diskName);
        return qzrcOk;
    }
    // Creates the target folder chain first, so that a new file in a new subfolder can be written.
    platform::fs::makePath(ExtractFilePathEx(fullName));
    if (FileInLockList(fullName))
        UnlockStoredFile(fullName, 0, AFile.GetIsProjectFile());
    // The exclusive lock is released only when the committed file is the project file itself,
    // compared without regard to letter case; otherwise the write would be blocked.
    const bool releaseExclusive =
        FProjectOpenFlags.Contains(qzofExclusive) && fullName.compare(FProjectName, Qt::CaseInsensitive) == 0;
    if (releaseExclusive)
        UnlockProjectFile();
    if (HistoryActive())
        MakeFolderHistoryCopy(AFile, fullName);
    const QString diskName = DiskName(fullName);
    // A copy stored under a name other than fullName is removed first, so that after the write
    // only the copy under fullName remains.
    if (!diskName.isEmpty() && diskName != fullName)
        platform::fs::removeFile(diskName);
    delphi::TMemoryStream data;
    // Virtualized mode reads the content including its pending changes.
    TQZResultCode result = AFile.ReadDataStream(data, qzrmVirtualized);
    if (result == qzrcOk) {
        // The modification time is stamped only after a successful write and taken from the file
        // item, not from the clock.
        if (platform::fs::writeFile(fullName, data.Memory()))
            platform::fs::setLastModified(fullName, delphi::ToQDateTime(AFile.GetLastModified()));
        else {
            SetError(QStringLiteral("Cannot create file \"%1\".").arg(fullName));
            result = qzrcError;
        }
    }
    // The exclusive lock is taken back whether or not the write succeeded.
    if (releaseExclusive)
        LockProjectFile();
    return result;
}

// Replaces or removes one archive entry. A history copy is taken only when the entry already
// exists, since a new file has no earlier version.
TQZResultCode TQZXmlDAL::CommitToArchive(IQZFile& AFile)
{
    const QString entry = EntryName(AFile.GetFileName());
    if (HistoryActive() && FProjectArchive->ExistsFile(entry))
        MakeArchiveHistoryCopy(AFile);
    if (AFile.GetFileStatus() == qzfsDeleted) {
        DeleteArchiveEntry(*FProjectArchive, entry);
        return qzrcOk;
    }
    std::unique_ptr<delphi::TStream> data;
    // A failed read or a null stream leaves the archive untouched.
    if (AFile.GetDataStream(data, qzrmVirtualized) != qzrcOk || !data) {
        DoShowMessage(this, QZKindError, QStringLiteral("Zip archive could not be updated."));
        return qzrcError;
    }
    // The old entry is removed before the new one is added, so the archive keeps one entry per
    // name; the stream is rewound because the read may have left it at its end.
    DeleteArchiveEntry(*FProjectArchive, entry);
    data->SetPosition(0);
    FProjectArchive->AddFromStream(entry, *data, AFile.GetLastModified());
    return qzrcOk;
}
