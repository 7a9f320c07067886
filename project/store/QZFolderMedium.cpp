/*
 * Maps the project's stored names to files inside the project folder and serves them to the store:
 * reading, listing, checking whether a file may be written, writing, committing and keeping
 * history copies. Reads come from an active read-ahead when it covers the name, and otherwise from
 * the confined folder. Folder listings can be cached while listings are kept. Every method that
 * changes the disk first ends the read-ahead and forgets kept listings, because neither describes
 * the disk any longer. A commit first asks about a file changed outside, then deletes the file or
 * writes its content, with history copies and version control steps in a fixed order around the
 * disk change.
 */
#include "project/store/QZFolderMedium.h"

#include "core/QZCRC32.h"
#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/MemoryStream.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/ReplacementFile.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZProjectFolderFiles.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZFoldedName.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace {

// The read-only bit of the file attributes.
constexpr qint32 kReadOnlyAttribute = 1;

// Every copy on disk whose full name starts with APrefix.
QStringList folderCopies(const QString& APrefix)
{
    // The prefix is split into its folder and the start of a file name, so "dir/a.txt.~" lists
    // every file in "dir" whose name starts with "a.txt.~", ignoring letter case.
    const QString folder = ExtractFilePathEx(APrefix);
    const QString namePrefix = ExtractFileNameEx(APrefix);
    QStringList copies;
    for (const QString& name : platform::fs::entryNames(folder, QDir::Files))
        if (name.startsWith(namePrefix, Qt::CaseInsensitive))
            copies << folder + name;
    return copies;
}

// The copy is named by the prefix plus the CRC32 of the file's content, so saving identical
// content again yields the same copy name instead of a new entry; pruning then trims the copies
// matching the prefix down to AKeepCount.
void copyToHistory(const QString& ADiskName, const QString& APrefix, int AKeepCount)
{
    platform::fs::makePath(ExtractFilePathEx(APrefix));
    const QString copyName = APrefix + CRC32FileAsHex(ADiskName);
    platform::fs::copyFile(ADiskName, copyName, true);
    PruneHistoryFiles(APrefix + u'*', AKeepCount);
}

// Renames each copy so that its suffix after the old prefix is kept: with old prefix "P/x" and new
// prefix "Q/y", the copy "P/x123" becomes "Q/y123".
void moveHistory(const QString& AOldPrefix, const QString& ANewPrefix)
{
    platform::fs::makePath(ExtractFilePathEx(ANewPrefix));
    for (const QString& copy : folderCopies(AOldPrefix)) {
        const QString target = ANewPrefix + copy.mid(AOldPrefix.size());
        // An existing copy at the target is removed first, so the rename does not collide with it.
        platform::fs::removeFile(target);
        platform::fs::renameFile(copy, target);
    }
}

// The owner write bit, or the fault seam's refusal to write, which tests set instead of it.
bool writeProtected(const platform::fs::FileFacts& AFacts, const QString& AFullName)
{
    return AFacts.readOnly || platform::fs::isFaulted(AFullName, platform::fs::Operation::Write);
}

// The name under which the file exists on disk, in its actual letter case; empty when missing.
QString diskName(const QString& AFullName)
{
    // The resolved name can differ from AFullName in letter case, and only a regular file counts
    // as present.
    const QString resolved = platform::fs::resolvePath(AFullName);
    return platform::fs::isFile(resolved) ? resolved : QString();
}

// Only an explicit answer decides: overwrite (true), keep the disk version (false, the
// local version is dropped at the clearing commit). No answer fails the commit and keeps
// the user's change.
std::optional<bool> askOverwriteChangedOriginal(TQZXmlDAL& AStore, const QString& AFullName)
{
    // Answer 1 is the first button and answer 2 the second; any other value, such as a closed
    // dialog, falls through to no answer.
    const int answer = DoAskQuestion(
        &AStore, QZKindWarning, QStringLiteral("The original file has changed"),
        {QStringLiteral("Overwrite with your local version"),
         QStringLiteral("Keep the original version on the disk")},
        QStringLiteral("The original file has changed since you last saved it:\r\n\"%1\"").arg(AFullName));
    if (answer == 1)
        return true;
    if (answer == 2)
        return false;
    return std::nullopt;
}

// The names matching the mask, of those that differ in letter case only the last.
QStringList uniqueMatching(const QString& AMask, const QStringList& ANames)
{
    // The result keeps the original order of the matches and drops names that fold to a name
    // already kept.
    const QStringList matching = TQZProjectFolderFiles::Matching(AMask, ANames);
    QSet<QString> seen;
    seen.reserve(matching.size());
    QStringList unique;
    unique.reserve(matching.size());
    // Walking backwards lets the last of each folded group win: for ["A.txt","b.txt","a.TXT"],
    // a.TXT and b.txt are kept, A.txt is dropped, and the reverse gives ["b.txt","a.TXT"].
    for (qsizetype index = matching.size() - 1; index >= 0; --index) {
        const qsizetype before = seen.size();
        seen.insert(FoldedName(matching[index]));
        // A name is new exactly when inserting its folded form grew the set.
        if (seen.size() != before)
            unique.append(matching[index]);
    }
    std::reverse(unique.begin(), unique.end());
    return unique;
}

} // namespace

// The confined folder is opened on the project path once, and every stored name is resolved
// through it.
TQZFolderMedium::TQZFolderMedium(TQZXmlDAL& AStore, const QString& AProjectFile)
    : TQZStoreMedium(AStore, AProjectFile), FFolder(ProjectPath())
{}

QString TQZFolderMedium::MainFileName() const
{
    return ExtractFileNameEx(ProjectFile());
}

bool TQZFolderMedium::ProjectFileReadOnly() const
{
    return platform::fs::isReadOnly(ProjectFile());
}

bool TQZFolderMedium::CanSupportVCS() const
{
    return VersionControlServices().AnySCCProviderInstalled();
}

std::optional<QString> TQZFolderMedium::ExternalVersionControl() const
{
    // IsPathVersionized fills code, which is returned only when a tool is installed and the
    // project path is under its control.
    QString code;
    if (VersionControlServices().AnyToolInstalled() &&
        VersionControlServices().IsPathVersionized(ProjectPath(), code))
        return code;
    return std::nullopt;
}

bool TQZFolderMedium::SourcesChangedOutside(TQZXMLSource& AMainSource) const
{
    return AMainSource.AnySourceExternalChanged();
}

// A name from a project file may be a drive, UNC or absolute name of another system; such a
// name is taken only where it lies in the project folder, or it would reach any file.
std::optional<QString> TQZFolderMedium::InsideName(const QString& AName) const
{
    // Example: with root "/home/p/", the name "/home/p/src/a.xml" gives "src/a.xml", and
    // "/home/q/a.xml" gives nothing.
    const QString name = TQZXmlDAL::EntryName(AName);
    if (IsRelativePath(name))
        return name;
    const QString root = IncludeTrailingSlash(TQZXmlDAL::EntryName(ProjectPath()));
    if (name.startsWith(u'/') && name.startsWith(root, Qt::CaseInsensitive))
        return name.mid(root.size());
    return std::nullopt;
}

QString TQZFolderMedium::FullName(const QString& AName) const
{
    const std::optional<QString> name = InsideName(AName);
    // The confined folder can refuse the name as well, which also gives an empty name.
    return name ? FFolder.path(*name).value_or(QString()) : QString();
}

std::optional<QByteArray> TQZFolderMedium::ReadDisk(const QString& AName, platform::fs::FileFacts& AFacts,
                                                    std::optional<quint32>& ACheckSum) const
{
    const QString name = TQZXmlDAL::EntryName(AName);
    std::optional<QByteArray> data;
    quint32 checkSum = 0;
    const qsizetype position = ReadAheadPosition(name);
    // A name that is read ahead is answered only from the read-ahead: when it reports no data, the
    // result is nothing and there is no second disk read.
    if (position >= 0 && FReadAhead->take(position, data, AFacts, &checkSum)) {
        // A checksum is only passed on for data that was actually read.
        if (data)
            ACheckSum = checkSum;
        return data;
    }
    const std::optional<QString> inside = InsideName(name);
    return inside ? FFolder.read(*inside, &AFacts) : std::nullopt;
}

std::optional<platform::fs::FileFacts> TQZFolderMedium::Facts(const QString& AName) const
{
    const QString name = TQZXmlDAL::EntryName(AName);
    // Facts for a read-ahead name also come from that read, so they match the bytes and checksum
    // it delivers.
    if (const qsizetype position = ReadAheadPosition(name); position >= 0)
        return FReadAhead->facts(position);
    const std::optional<QString> inside = InsideName(name);
    return inside ? FFolder.facts(*inside) : std::nullopt;
}

qsizetype TQZFolderMedium::ReadAheadPosition(const QString& AEntry) const
{
    return FReadAhead ? FReadAhead->position(AEntry) : -1;
}

// The files are read as the folder reads them one by one, through the fault seam too.
bool TQZFolderMedium::BeginReadAhead(const QStringList& ANames)
{
    // Only one read-ahead runs at a time; a second begin is refused until EndReadAhead.
    if (FReadAhead)
        return false;
    QStringList entries;
    for (const QString& name : ANames) {
        const QString entry = TQZXmlDAL::EntryName(name);
        // Only relative names are read ahead; full names are left to ordinary reads.
        if (IsRelativePath(entry))
            entries << entry;
    }
    FReadAhead = std::make_unique<platform::fs::ReadAhead>(
        FFolder, entries, [](const QByteArray& AData, const platform::fs::FileFacts& AFacts) {
            // The checksum combines the bytes with their modified time, the same formula Read
            // uses, so both paths give equal checksums for the same file.
            return GetDataCheckSum(AData, delphi::FromEpochMSecs(AFacts.modifiedMSecs));
        });
    return true;
}

void TQZFolderMedium::EndReadAhead()
{
    FReadAhead.reset();
}

bool TQZFolderMedium::Exists(const QString& AName) const
{
    return Facts(AName).has_value();
}

std::unique_ptr<delphi::TMemoryStream> TQZFolderMedium::Read(const QString& AName, quint32* ACheckSum)
{
    platform::fs::FileFacts facts;
    std::optional<quint32> checkSum;
    std::optional<QByteArray> data = ReadDisk(AName, facts, checkSum);
    // A missing or refused file sets the store error and yields no stream; a caller's checksum is
    // then left untouched.
    if (!data) {
        FStore.SetError(QStringLiteral("File not found."));
        return nullptr;
    }
    if (ACheckSum) {
        *ACheckSum =
            checkSum ? *checkSum : GetDataCheckSum(*data, delphi::FromEpochMSecs(facts.modifiedMSecs));
        // A zero checksum is reported as failure to open, yet the stream is still returned.
        if (*ACheckSum == 0)
            FStore.SetError(QStringLiteral("Could not open the file \"%1\".").arg(FullName(AName)));
    }
    return std::make_unique<delphi::TMemoryStream>(std::move(*data));
}

quint32 TQZFolderMedium::CheckSum(const QString& AName)
{
    // Reads the whole file to get its checksum; a missing file leaves it at 0.
    quint32 checkSum = 0;
    Read(AName, &checkSum);
    return checkSum;
}

void TQZFolderMedium::Properties(const QString& AName, TQZFileProperties& AProperties) const
{
    const std::optional<platform::fs::FileFacts> facts = Facts(AName);
    if (!facts) {
        // For a missing file, FileModified keeps whatever value it held before.
        AProperties.FileAttrs = 0;
        AProperties.FileSize = 0;
        return;
    }
    AProperties.FileAttrs = facts->readOnly ? kReadOnlyAttribute : 0;
    // The size is cut to 32 bits.
    AProperties.FileSize = quint32(facts->size);
    AProperties.FileModified = delphi::FromEpochMSecs(facts->modifiedMSecs);
}

void TQZFolderMedium::ReadList(const QString& AMask, TQZStringList& AList, TQZErrorHandler& AError) const
{
    const std::optional<QString> folder = TQZProjectFolderFiles(ProjectPath()).ListedFolder(AMask);
    if (!folder) {
        AError.False(QStringLiteral("The folder of \"%1\" could not be read.").arg(AMask));
        return;
    }
    // Without kept listings, every call lists the folder afresh.
    if (!FKeptListings) {
        for (const QString& name : uniqueMatching(AMask, platform::fs::entryNames(*folder, QDir::Files)))
            AList.Add(name);
        return;
    }
    auto listing = FKeptListings->find(*folder);
    // A folder is listed once while listings are kept; later masks on it reuse its names.
    if (listing == FKeptListings->end())
        listing = FKeptListings->insert(*folder, {platform::fs::entryNames(*folder, QDir::Files), {}});
    // The same folder is listed for several steps of an open, mostly with the same mask.
    const QString maskName = ExtractFileNameEx(AMask);
    // Only the file-name part of the mask keys the matches, since the folder already keys the
    // listing.
    auto matching = listing->Matching.find(maskName);
    if (matching == listing->Matching.end())
        matching = listing->Matching.insert(maskName, uniqueMatching(AMask, listing->Names));
    for (const QString& name : *matching)
        AList.Add(name);
}

void TQZFolderMedium::KeepListings()
{
    // Starts caching with an empty cache, replacing any listings kept before.
    FKeptListings.emplace();
}

void TQZFolderMedium::DropListings()
{
    // Stops caching, whereas ForgetListings only empties the cache and keeps caching on.
    FKeptListings.reset();
}

void TQZFolderMedium::ForgetListings()
{
    if (FKeptListings)
        FKeptListings->clear();
}

bool TQZFolderMedium::CanWrite(IQZFile& AFile)
{
    const QString fullName = FullName(AFile.GetFileName());
    // A name outside the project folder is never writable.
    if (fullName.isEmpty())
        return false;
    // The project file opened exclusively is locked by this store itself, so it counts as
    // writable.
    if (FStore.GetProjectOpenFlags().Contains(qzofExclusive) &&
        fullName.compare(FStore.ProjectName(), Qt::CaseInsensitive) == 0)
        return true;
    if (const std::optional<platform::fs::FileFacts> facts = Facts(AFile.GetFileName())) {
        // Under version control a read-only file is one not checked out yet.
        if (FStore.VcsActive())
            return !FStore.FileLockedByOther(AFile.GetFileName());
        // Outside version control, a file must be neither write protected nor locked by someone
        // else.
        return !writeProtected(*facts, fullName) && !LockedByOtherAt(fullName);
    }
    // A missing file can be created where its folder takes new files, or with its folder.
    const QString folder = ExtractFilePathEx(fullName);
    // A missing folder is created at commit, so only an existing read-only folder stops the write.
    return !platform::fs::isDirectory(folder) || !platform::fs::isReadOnly(folder);
}

QString TQZFolderMedium::WriteDenyReason(IQZFile& AFile)
{
    const std::optional<platform::fs::FileFacts> facts = Facts(AFile.GetFileName());
    const QString fullName = FullName(AFile.GetFileName());
    // The checks follow the order used by CanWrite, and the version control refusal reports the
    // store's own last error.
    if (facts && FStore.VcsActive() && FStore.FileLockedByOther(AFile.GetFileName()))
        return FStore.LastError();
    // A missing file is reported as write protected too.
    if (!facts || writeProtected(*facts, fullName))
        return QStringLiteral("File is write protected.");
    if (LockedByOtherAt(fullName))
        return QStringLiteral("File \"%1\" is locked by another user.").arg(AFile.GetFileName());
    return QStringLiteral("Unknown reason");
}

bool TQZFolderMedium::LockedByOther(const QString& AName)
{
    return LockedByOtherAt(FullName(AName));
}

bool TQZFolderMedium::LockedByOtherAt(const QString& AFullName)
{
    // Files in the store's own lock list are held by this store, so they never count as locked by
    // another.
    if (AFullName.isEmpty() || FStore.FileInLockList(AFullName))
        return false;
    return platform::fs::isFile(AFullName) && platform::filelock::isLockedByOther(AFullName);
}

TQZResultCode TQZFolderMedium::SetLockState(const QString& AName, TQZFileLockState ALockState)
{
    const QString fullName = FullName(AName);
    // The error names the stored name when it does not resolve to a disk name.
    if (fullName.isEmpty() || !platform::fs::isFile(fullName)) {
        FStore.SetError(QStringLiteral("Cannot lock not existing file \"%1\".")
                            .arg(fullName.isEmpty() ? AName : fullName));
        return qzrcError;
    }
    const TQZFileItem* file = FStore.Project().Environment().FindFile(TQZXmlDAL::EntryName(AName));
    const bool isProjectFile = file && file->GetIsProjectFile();
    // The project-file flag from the environment entry is passed to the store's lock handling.
    const bool done = ALockState == qzlsLocked ? FStore.LockStoredFile(fullName, isProjectFile)
                                               : FStore.UnlockStoredFile(fullName, 0, isProjectFile);
    return done ? qzrcOk : qzrcError;
}

void TQZFolderMedium::Write(const QString& AName, const QByteArray& AData, delphi::TDateTime AModified)
{
    // What was read ahead or listed no longer tells what the disk holds.
    EndReadAhead();
    ForgetListings();
    const QString fullName = FullName(AName);
    // A name outside the project folder cannot be written.
    if (fullName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(AName));
    // Missing folders on the path are created before writing.
    platform::fs::makePath(ExtractFilePathEx(fullName));
    if (!platform::fs::writeFile(fullName, AData))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(fullName));
    // Setting the given modified time keeps later checksums, which include the time, matching the
    // data written.
    platform::fs::setLastModified(fullName, delphi::ToQDateTime(AModified));
}

void TQZFolderMedium::MakeFolder(const QString& AName)
{
    // Creating a folder changes what any kept listing shows.
    ForgetListings();
    if (const std::optional<QString> folder = FFolder.path(AName))
        ForceDirectoriesEx(*folder);
}

TQZResultCode TQZFolderMedium::Commit(IQZFile& AFile)
{
    EndReadAhead();
    ForgetListings();
    const QString fullName = FullName(AFile.GetFileName());
    // Such a file is refused before any question or disk change.
    if (fullName.isEmpty()) {
        FStore.SetError(
            QStringLiteral("File \"%1\" lies outside the project folder.").arg(AFile.GetFileName()));
        return qzrcError;
    }
    const bool deleted = AFile.GetFileStatus() == qzfsDeleted;
    // A file whose checksum was never taken has no version to compare with.
    if (AFile.GetCheckChanged() && !deleted && AFile.CheckSum() != 0 && AFile.SourceFileChanged()) {
        const std::optional<bool> overwrite = askOverwriteChangedOriginal(FStore, fullName);
        if (!overwrite) {
            FStore.SetError(
                QStringLiteral("The file \"%1\" changed on disk; it was not saved.").arg(fullName));
            return qzrcError;
        }
        // The disk version stays as it is and the commit still succeeds.
        if (!*overwrite)
            return qzrcOk;
        // Under version control the file may be read-only until it is checked out, which would
        // stop the overwrite.
        if (FStore.VcsActive())
            platform::fs::setReadOnly(fullName, false);
    }
    return deleted ? CommitDeletion(AFile, fullName) : CommitContent(AFile, fullName);
}

TQZResultCode TQZFolderMedium::CommitDeletion(IQZFile& AFile, const QString& AFullName)
{
    // The store's own lock entry is released before the file goes away.
    if (FStore.FileInLockList(AFullName))
        FStore.UnlockStoredFile(AFullName, 1, AFile.GetIsProjectFile());
    // A version control failure stops the deletion before any history copy is made or anything is
    // removed.
    if (FStore.VcsCommitDeleted(AFullName) != qzrcOk)
        return qzrcError;
    // The history copy is taken before removal, so the last content survives.
    if (FStore.HistoryActive())
        MakeHistoryCopy(AFile, AFullName);
    const QString onDisk = diskName(AFullName);
    // The file is removed under its disk letter case; an already missing file counts as deleted.
    if (!onDisk.isEmpty() && !platform::fs::removeFile(onDisk)) {
        FStore.SetError(QStringLiteral("Cannot delete file \"%1\".").arg(onDisk));
        return qzrcError;
    }
    return qzrcOk;
}

TQZResultCode TQZFolderMedium::CommitContent(IQZFile& AFile, const QString& AFullName)
{
    platform::fs::makePath(ExtractFilePathEx(AFullName));
    // The store's own lock entry is released so that the file can be rewritten.
    if (FStore.FileInLockList(AFullName))
        FStore.UnlockStoredFile(AFullName, 0, AFile.GetIsProjectFile());
    // The exclusive lock on the project file is released around the write and taken again
    // afterwards, even when the write failed.
    const bool releaseExclusive = FStore.GetProjectOpenFlags().Contains(qzofExclusive) &&
                                  AFullName.compare(FStore.ProjectName(), Qt::CaseInsensitive) == 0;
    if (releaseExclusive)
        FStore.UnlockProjectFile();
    // Taken before the write, the history copy holds the previous content.
    if (FStore.HistoryActive())
        MakeHistoryCopy(AFile, AFullName);
    delphi::TMemoryStream data;
    // The content is asked for in virtualized form and written as a whole.
    TQZResultCode result = AFile.ReadDataStream(data, qzrmVirtualized);
    if (result == qzrcOk) {
        if (platform::fs::writeFile(AFullName, data.Memory())) {
            // The file's own modified time is stamped on, so the checksum taken later matches.
            platform::fs::setLastModified(AFullName, delphi::ToQDateTime(AFile.GetLastModified()));
        } else {
            FStore.SetError(QStringLiteral("Cannot create file \"%1\".").arg(AFullName));
            result = qzrcError;
        }
    }
    if (releaseExclusive)
        FStore.LockProjectFile();
    // The version control step runs only after a successful write.
    if (result == qzrcOk)
        result = FStore.VcsCommitWritten(AFile, AFullName);
    return result;
}

QString TQZFolderMedium::HistoryBasePath() const
{
    return IncludeTrailingSlash(ProjectPath()) + kQZHistoryFolder;
}

QString TQZFolderMedium::DiskHistoryPrefix(const QString& AFileName) const
{
    return IncludeTrailingSlash(ProjectPath()) + HistoryPrefix(AFileName);
}

// Copying, renaming and pruning failures are not reported: the commit goes on.
void TQZFolderMedium::MakeHistoryCopy(IQZFile& AFile, const QString& AFullName)
{
    // Renames are handled first: the old name's copies move to the new prefix when deleted files
    // keep their history, or are deleted otherwise, and the old name is cleared so this runs only
    // once.
    const QString prefix = DiskHistoryPrefix(AFile.GetFileName());
    const QString onDisk = diskName(AFullName);
    const bool keepDeleted = FStore.HistoryKeepDeletedFiles();
    if (!AFile.GetOldFileName().isEmpty()) {
        const QString oldPrefix = DiskHistoryPrefix(AFile.GetOldFileName());
        if (keepDeleted)
            moveHistory(oldPrefix, prefix);
        else
            DeleteHistoryFiles(oldPrefix + u'*');
        AFile.SetOldFileName(QString());
    }
    // A file that is kept gets a copy of its current disk content, when there is any.
    if (AFile.GetFileStatus() != qzfsDeleted) {
        if (!onDisk.isEmpty())
            copyToHistory(onDisk, prefix, FStore.HistoryMaxCount());
        return;
    }
    if (!keepDeleted) {
        // Deleting a file without keeping deleted history drops all of its copies.
        DeleteHistoryFiles(prefix + u'*');
        return;
    }
    if (onDisk.isEmpty())
        return;
    // A file deleted on its own keeps a last copy under its own prefix.
    if (AFile.GetNewFileName().isEmpty()) {
        copyToHistory(onDisk, prefix, FStore.HistoryMaxCount());
        return;
    }
    // A file deleted as part of a rename hands its copies to the new name, adds its last content
    // there and clears the new name.
    const QString newPrefix = DiskHistoryPrefix(AFile.GetNewFileName());
    moveHistory(prefix, newPrefix);
    copyToHistory(onDisk, newPrefix, FStore.HistoryMaxCount());
    AFile.SetNewFileName(QString());
}

void TQZFolderMedium::HistoryList(const QString& AFileName, TQZStringList& AList) const
{
    for (const QString& copy : folderCopies(DiskHistoryPrefix(AFileName))) {
        const std::optional<QDateTime> modified = platform::fs::lastModified(copy);
        // Each line reads "copy=time", with the time as a floating-point date and 0 when the copy
        // has no readable time.
        AList.Add(copy + u'=' + delphi::FloatToStr(modified ? delphi::FromQDateTime(*modified) : 0));
    }
}

void TQZFolderMedium::HistoryCompleteList(TQZStringList& AList) const
{
    TQZErrorHandler error;
    // Errors of this scan are dropped; the mask picks the history copies by their ".~" part.
    ScanDirFilesEx(HistoryBasePath() + u'/', QStringLiteral("*.~*"), &AList, true, true, true, false, error);
}

QStringList TQZFolderMedium::HistoryEntries(TQZErrorHandler& AError) const
{
    TQZStringList copies;
    ScanDirFiles(HistoryBasePath() + u'/', QStringLiteral("*.*"), &copies, true, false, AError);
    // A project without history copies has no folder for them.
    if (!AError.IsOk() && !platform::fs::isDirectory(HistoryBasePath()))
        AError.Clear();
    QStringList entries;
    for (int index = 0; index < copies.Count(); ++index)
        entries << kQZHistoryFolder + u'/' + TQZXmlDAL::EntryName(copies.Strings(index));
    return entries;
}

// A leftover belongs to this project when it replaced one of the project's own files:
// the project file, a template, a file of a source or of a project-files entry, or a
// history copy.
bool TQZFolderMedium::IsOwnTarget(const QString& AFolder, const QString& ATarget) const
{
    // Inside a history folder, only names containing ".~" count as copies that belong to the
    // project.
    if (AFolder.startsWith(kQZHistoryFolder + u'/'))
        return ATarget.contains(QStringLiteral(".~"));
    const QString name = AFolder + ATarget;
    TQZProjectDescriptor& project = FStore.Project();
    return name.compare(MainFileName(), Qt::CaseInsensitive) == 0 ||
           name.compare(kQZSchemaFile, Qt::CaseInsensitive) == 0 ||
           name.compare(kQZStyleSheetFile, Qt::CaseInsensitive) == 0 ||
           project.Environment().FindFile(name) ||
           project.ProjectFiles().FindMatchingFile(name, AllProjectFileTypes());
}

void TQZFolderMedium::RemoveLeftovers()
{
    ForgetListings();
    // The empty name stands for the project folder itself.
    QSet<QString> folders{QString()};
    TQZProjectDescriptor& project = FStore.Project();
    for (int index = 0; index < project.ProjectFiles().Count(); ++index)
        folders.insert(TQZXmlDAL::EntryName(project.ProjectFiles().GetItem(index)->FileDir()));
    const TQZXMLSourceEnvironment& environment = project.Environment();
    for (int index = 0; index < environment.FileCount(); ++index)
        folders.insert(ExtractFilePathEx(TQZXmlDAL::EntryName(environment.Files(index)->GetFileName())));
    // Iterating over a copy lets the loop insert the history mirror of each folder without
    // disturbing the iteration.
    for (const QString& folder : QSet<QString>(folders))
        folders.insert(kQZHistoryFolder + u'/' + folder);
    for (const QString& folder : folders) {
        // Folders the confined folder refuses, or that do not exist, are skipped.
        const std::optional<QString> path = FFolder.path(folder);
        if (path && platform::fs::isDirectory(*path))
            platform::fs::removeReplacementLeftovers(
                *path, [this, &folder](const QString& ATarget) { return IsOwnTarget(folder, ATarget); });
    }
}
