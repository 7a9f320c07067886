/*
 * Holds a zip archive as an in-memory image opened by libzip. Adds, replaces, deletes and renames
 * are staged in the engine until Commit turns them into a new image. FFileList is a sorted list of
 * acceptable entry names, each mapped to its engine index; lookups go through it, and it is
 * rebuilt from the engine after each commit. The bytes of added entries stay in FPending until the
 * commit, so reads and properties of those entries come from there. Outside a batch every change
 * commits at once; BeginUpdate or TQZZipArchiveBatch defer the commits, and CancelUpdate reopens
 * the image held in FStreamData, discarding the staged changes.
 */
#include "project/store/QZZipArchive.h"

#include "core/QZFileUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DosDateTime.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZZipMemorySource.h"

#include <QScopeGuard>
#include <algorithm>
#include <ctime>
#include <vector>
#include <zip.h>

namespace {
// These attribute flags are tested against SearchAttr and written as the attributes of added
// entries.
constexpr int kFaDirectory = 0x10;
constexpr zip_uint32_t kFaArchive = 0x20;

// End of central directory of an archive without entries. The engine leaves an empty
// image when the last entry goes, which other tools would not take for an archive.
QByteArray EmptyArchiveImage()
{
    return QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
}

void* IndexObject(qint64 AIndex)
{
    // An index is kept in the list's object slot as a pointer-sized integer; IndexAt reads it
    // back.
    return reinterpret_cast<void*>(quintptr(AIndex));
}

[[noreturn]] void RaiseEngineError(const QString& AAction, zip_error_t* AError)
{
    // The message reads "action: engine text".
    throw EQZException(QStringLiteral("%1: %2").arg(AAction, QString::fromUtf8(zip_error_strerror(AError))));
}

delphi::TDateTime ModifiedOf(const zip_stat_t& AStat)
{
    // Entries without a modification time, times before 1980 (the earliest year a DOS date holds),
    // and failed conversions give 0. Conversion uses local time.
    struct tm local = {};
    if ((AStat.valid & ZIP_STAT_MTIME) == 0 || !localtime_r(&AStat.mtime, &local) ||
        local.tm_year + 1900 < 1980)
        return 0;
    return delphi::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec, 0);
}
} // namespace

void TQZZipArchive::TZipDeleter::operator()(zip* Archive) const
{
    // zip_discard frees the handle without writing, so destroying the archive never writes staged
    // changes.
    zip_discard(Archive);
}

TQZZipArchive::TQZZipArchive(const QString& AFileName, quint16 Mode, bool AInMemory)
    : FFileList(TQZStringList::CreateSorted()), FFileMode(Mode), FFileName(AFileName), FInMemory(AInMemory)
{
    // A Mode above 0xFEFF is passed to OpenFile as the create flag. With an empty file name, no
    // file is opened and the archive starts empty.
    const bool create = Mode > 0xFEFF;
    QByteArray image;
    if (!FFileName.isEmpty()) {
        OpenFile(create);
        image = FFileStream->ReadAll();
    }
    ReplaceImage(std::move(image));
    FCheckSum = GetFileCheckSum(FFileName);
    RebuildFileList();
}

TQZZipArchive::~TQZZipArchive() = default;

QString TQZZipArchive::EntryName(const QString& AFileName)
{
    // For example, "a\b.xml" becomes "a/b.xml".
    return QString(AFileName).replace(u'\\', u'/');
}

bool TQZZipArchive::IsAcceptableEntryName(const QString& AName)
{
    return !AName.isEmpty() && platform::fs::isConfinableName(AName);
}

zip* TQZZipArchive::Engine() const
{
    // Throws after CloseArchive, or after a reopen that failed, rather than handing null to
    // libzip.
    if (!FZip)
        throw EQZException(QStringLiteral("The archive \"%1\" is closed.").arg(FFileName));
    return FZip.get();
}

void TQZZipArchive::OpenEngine()
{
    zip_error_t error;
    zip_error_init(&error);
    auto memory = std::make_unique<TQZZipMemorySource>(FStreamData->Memory());
    zip_source_t* source = memory->CreateSource(&error);
    zip_t* archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    // When opening fails after the source was made, the source is freed here; on success the
    // archive owns it. The memory object is kept in FMemorySource, because the source reads from
    // it.
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw EQZException(QStringLiteral("The file \"%1\" is no valid archive: %2").arg(FFileName, reason));
    }
    zip_error_fini(&error);
    FMemorySource = std::move(memory);
    FZip.reset(archive);
    // The password is applied again on every reopen, because each commit creates a new handle.
    if (!FPassword.isEmpty())
        zip_set_default_password(archive, FPassword.constData());
}

void TQZZipArchive::DiscardEngine()
{
    // The engine is dropped before the memory source it reads from; then the pending buffers go.
    // Staged changes are lost.
    FZip.reset();
    FMemorySource.reset();
    FPending.clear();
    FModified = false;
}

void TQZZipArchive::ReplaceImage(QByteArray AImage)
{
    DiscardEngine();
    // An empty image, as for a new file or a cleared archive, is replaced by an empty end record,
    // so that libzip can open it.
    if (AImage.isEmpty())
        AImage = EmptyArchiveImage();
    FStreamData = std::make_unique<delphi::TMemoryStream>(std::move(AImage));
    OpenEngine();
}

// Unchanged entries are copied raw by the engine; only added ones are compressed.
void TQZZipArchive::Commit()
{
    if (!FModified)
        return;
    zip* archive = Engine();
    // zip_close writes the changes through the memory source and frees the handle on success, so
    // release keeps the unique_ptr from discarding it again. On failure FZip stays open and an
    // exception is raised. The written image then becomes the new base, and reopening it clears
    // FPending.
    if (zip_close(archive) != 0)
        RaiseEngineError(QStringLiteral("Cannot write the archive \"%1\"").arg(FFileName),
                         zip_get_error(archive));
    (void)FZip.release();
    ReplaceImage(FMemorySource->Image());
}

void TQZZipArchive::CommitOutsideBatch()
{
    // Inside a batch, changes stay staged in the engine; the list is already kept up to date by
    // each change.
    if (FUpdateCount > 0)
        return;
    Commit();
    RebuildFileList();
}

void TQZZipArchive::RebuildFileList()
{
    FFileList->Clear();
    if (!FZip)
        return;
    struct TListedEntry
    {
        QString Name;
        qint64 Index;
    };
    std::vector<TListedEntry> entries;
    // Entries whose names fail IsAcceptableEntryName stay in the archive but are never listed.
    const zip_int64_t count = zip_get_num_entries(FZip.get(), 0);
    entries.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* rawName = zip_get_name(FZip.get(), zip_uint64_t(index), 0);
        if (!rawName)
            continue; // deleted in the open batch
        QString name = QString::fromUtf8(rawName);
        if (IsAcceptableEntryName(name))
            entries.push_back({std::move(name), index});
    }
    // Sorted first, the list only appends; of names equal but for case the first stays.
    std::stable_sort(entries.begin(), entries.end(), [this](const TListedEntry& a, const TListedEntry& b) {
        return FFileList->CompareStrings(a.Name, b.Name) < 0;
    });
    // Every line is appended between BeginUpdate and EndUpdate.
    FFileList->BeginUpdate();
    for (const TListedEntry& entry : entries)
        FFileList->AddObject(entry.Name, IndexObject(entry.Index));
    FFileList->EndUpdate();
}

qint64 TQZZipArchive::IndexAt(int ALine) const
{
    return qint64(reinterpret_cast<quintptr>(FFileList->Objects(ALine)));
}

// A shadow copy is asked about every file read and is mostly empty: that needs no name.
qint64 TQZZipArchive::ListedIndex(const QString& AName) const
{
    if (FFileList->Count() == 0)
        return -1;
    int line = 0;
    // The name is normalized before lookup; case handling is left to the list's comparison.
    return FFileList->Find(EntryName(AName), line) ? IndexAt(line) : -1;
}

void TQZZipArchive::Unlist(qint64 AIndex, const QString& AName)
{
    int line = 0;
    // The line is removed only if it still points to this index, because among names equal except
    // for case only the first is listed.
    if (FFileList->Find(AName, line) && IndexAt(line) == AIndex)
        FFileList->Delete(line);
    FPending.remove(AIndex);
}

void TQZZipArchive::CloseArchive()
{
    // The file stream is dropped as well; any later use of the engine throws through Engine().
    DiscardEngine();
    FFileList->Clear();
    FFileStream.reset();
}

void TQZZipArchive::ClearArchive()
{
    // Everything staged is discarded, and the archive becomes an empty one in memory.
    ReplaceImage(QByteArray());
    RebuildFileList();
}

void TQZZipArchive::BeginUpdate()
{
    ++FUpdateCount;
}

void TQZZipArchive::CancelUpdate()
{
    // Only the outermost cancel rolls back, and a cancel with no open batch does nothing.
    // Reopening FStreamData loses every change since the last commit.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    ReplaceImage(FStreamData->Memory());
    RebuildFileList();
}

TQZZipArchiveBatch::TQZZipArchiveBatch(TQZZipArchive& AArchive)
    : FArchive(AArchive), FInsertMode(AArchive.InsertMode())
{
    // Insert mode is forced on for the batch, and the destructor restores the previous mode.
    FArchive.BeginUpdate();
    FArchive.SetInsertMode(true);
}

TQZZipArchiveBatch::~TQZZipArchiveBatch()
{
    // A batch that was not ended is rolled back. Exceptions are swallowed, since this is a
    // destructor.
    if (!FEnded) {
        // A rollback that fails leaves the archive closed; its next use reports that.
        try {
            FArchive.CancelUpdate();
        } catch (const std::exception&) {
        }
    }
    FArchive.SetInsertMode(FInsertMode);
}

void TQZZipArchiveBatch::End()
{
    // The flag is set before EndUpdate, so the destructor does not cancel even if EndUpdate
    // throws.
    FEnded = true;
    FArchive.EndUpdate();
}

void TQZZipArchive::SetPassword(const QByteArray& Value)
{
    FPassword = Value;
    // An empty password clears the default by passing nullptr.
    if (FZip)
        zip_set_default_password(FZip.get(), FPassword.isEmpty() ? nullptr : FPassword.constData());
}

void TQZZipArchive::AddFromStream(const QString& FileName, delphi::TStream& Stream,
                                  delphi::TDateTime DateTime)
{
    const QString name = EntryName(FileName);
    // The name is checked before the engine is touched, so a rejected name changes nothing.
    if (!IsAcceptableEntryName(name))
        throw EQZException(QStringLiteral("The name \"%1\" cannot be stored in an archive.").arg(FileName));
    zip* archive = Engine();
    // The whole stream is read from position 0 into memory.
    Stream.SetPosition(0);
    TPendingEntry entry;
    entry.Data = Stream.ReadAll();
    // The stored modification time is the DOS date read back, so it has DOS precision of
    // two-second steps and matches what the entry will report after the commit.
    const quint32 fileDate = delphi::DateTimeToFileDate(DateTime);
    delphi::TryFileDateToDateTime(fileDate, entry.Modified);

    // The source reads the bytes kept in FPending, which live until the next commit.
    zip_source_t* source =
        zip_source_buffer(archive, entry.Data.constData(), zip_uint64_t(entry.Data.size()), 0);
    if (!source)
        RaiseEngineError(QStringLiteral("Cannot add \"%1\"").arg(name), zip_get_error(archive));
    // A listed name is replaced in place at its index. A new name is added with ZIP_FL_OVERWRITE,
    // so an unlisted engine entry with that name is replaced. On failure the source is freed here,
    // because libzip does not take it.
    qint64 index = ListedIndex(name);
    const bool listed = index >= 0;
    if (listed ? zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0
               : (index = zip_file_add(archive, name.toUtf8().constData(), source,
                                       ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)) < 0) {
        zip_source_free(source);
        RaiseEngineError(QStringLiteral("Cannot add \"%1\"").arg(name), zip_get_error(archive));
    }
    FModified = true;
    FPending.insert(index, entry);
    // The DOS time goes in the low 16 bits and the date in the high 16 bits.
    zip_file_set_dostime(archive, zip_uint64_t(index), zip_uint16_t(fileDate & 0xFFFF),
                         zip_uint16_t(fileDate >> 16), 0);
    // Every added entry gets DOS attributes with only the archive flag set.
    zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_DOS, kFaArchive);
    // At level 0 or below, the engine's default method is left in place.
    if (FCompressionLevel > 0)
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE,
                                 zip_uint32_t(FCompressionLevel));
    // A replaced entry keeps its existing line and index.
    if (!listed)
        FFileList->AddObject(name, IndexObject(index));
    CommitOutsideBatch();
}

void TQZZipArchive::ReplaceFromStream(const QString& FileName, delphi::TStream& Stream,
                                      delphi::TDateTime DateTime)
{
    // Deleting first gives the entry a new index. Outside a batch, the delete and the add each
    // commit.
    DeleteFile(FileName);
    AddFromStream(FileName, Stream, DateTime);
}

void TQZZipArchive::ExtractToStream(const QString& FileName, delphi::TStream& Stream) const
{
    // An unknown name leaves the stream untouched. A staged entry is copied from memory, because
    // the engine has not written it yet. The stream is rewound afterwards.
    const qint64 index = ListedIndex(FileName);
    if (index < 0)
        return;
    const auto pending = FPending.constFind(index);
    Stream.WriteBuffer(pending != FPending.constEnd() ? pending->Data : ReadEntry(index));
    Stream.SetPosition(0);
}

// An entry's declared size bounds what is read, so that an entry that inflates without end
// stops at it; reading one byte on lets the engine check the CRC.
QByteArray TQZZipArchive::ReadEntry(qint64 AIndex) const
{
    zip* archive = Engine();
    const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(AIndex), 0));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(AIndex), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        RaiseEngineError(QStringLiteral("Cannot read \"%1\" from the archive").arg(name),
                         zip_get_error(archive));
    // A declared size above kQZMaxEntrySize is rejected before any memory is allocated.
    if (stat.size > zip_uint64_t(kQZMaxEntrySize))
        throw EQZException(QStringLiteral("Cannot read \"%1\" from the archive: it is larger than %2 MB.")
                               .arg(name)
                               .arg(kQZMaxEntrySize / (1024 * 1024)));
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(AIndex), 0);
    if (!file)
        RaiseEngineError(QStringLiteral("Cannot read \"%1\" from the archive").arg(name),
                         zip_get_error(archive));
    const auto close = qScopeGuard([file] { zip_fclose(file); });
    const qint64 declared = qint64(stat.size);
    QByteArray data(declared, Qt::Uninitialized);
    qint64 done = 0;
    zip_int64_t count = 0;
    // The loop stops at the declared size, at the end of the data, or on an error. For example,
    // with 100 declared bytes, content that is exactly 100 bytes ends the extra read with 0, while
    // 101 bytes make it return 1, which counts as a mismatch.
    while (done < declared &&
           (count = zip_fread(file, data.data() + done, zip_uint64_t(declared - done))) > 0)
        done += count;
    char beyond = 0;
    if (count >= 0 && done == declared)
        count = zip_fread(file, &beyond, 1);
    if (count < 0)
        throw EQZException(QStringLiteral("Cannot read \"%1\" from the archive: %2")
                               .arg(name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(file)))));
    if (count > 0 || done != declared)
        throw EQZException(
            QStringLiteral(
                "Cannot read \"%1\" from the archive: its content does not match its declared size.")
                .arg(name));
    return data;
}

bool TQZZipArchive::ExistsFile(const QString& AFileName) const
{
    // An empty name is never found.
    return !AFileName.isEmpty() && ListedIndex(AFileName) >= 0;
}

void TQZZipArchive::DeleteFile(const QString& FileName)
{
    const QString name = EntryName(FileName);
    const qint64 index = ListedIndex(name);
    if (index < 0)
        return;
    zip* archive = Engine();
    // The engine keeps the deletion staged, and the index stays reserved until the commit.
    if (zip_delete(archive, zip_uint64_t(index)) != 0)
        RaiseEngineError(QStringLiteral("Cannot delete \"%1\"").arg(name), zip_get_error(archive));
    FModified = true;
    Unlist(index, name);
    CommitOutsideBatch();
}

// Walks the engine's own directory, so a mask also removes entries that are never listed.
void TQZZipArchive::DeleteFiles(const QString& FileMask, int SearchAttr, const QString& ExclusionMask)
{
    // The mask and the exclusion are normalized the same way as entry names. Names ending in "/"
    // are directories and are skipped unless SearchAttr has kFaDirectory. An empty exclusion
    // excludes nothing.
    const QString mask = EntryName(FileMask);
    const QString exclusion = EntryName(ExclusionMask);
    zip* archive = Engine();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* rawName = zip_get_name(archive, zip_uint64_t(index), 0);
        if (!rawName)
            continue;
        const QString name = QString::fromUtf8(rawName);
        if (name.endsWith(u'/') && (SearchAttr & kFaDirectory) == 0)
            continue;
        if (!MatchesWildcard(name, mask, false) ||
            (!exclusion.isEmpty() && MatchesWildcard(name, exclusion, false)))
            continue;
        if (zip_delete(archive, zip_uint64_t(index)) != 0)
            RaiseEngineError(QStringLiteral("Cannot delete \"%1\"").arg(name), zip_get_error(archive));
        FModified = true;
        Unlist(index, name);
    }
    // The whole sweep commits once, after the loop.
    CommitOutsideBatch();
}

void TQZZipArchive::DeleteAllFiles()
{
    DeleteFiles(QStringLiteral("*"), kZipSearchAllEntries, QString());
}

void TQZZipArchive::RenameFile(const QString& OldName, const QString& NewName)
{
    const QString oldName = EntryName(OldName);
    const QString newName = EntryName(NewName);
    int line = 0;
    // Renaming an unknown name does nothing.
    if (!FFileList->Find(oldName, line))
        return;
    if (!IsAcceptableEntryName(newName))
        throw EQZException(QStringLiteral("The name \"%1\" cannot be stored in an archive.").arg(NewName));
    const qint64 index = IndexAt(line);
    const qint64 existing = ListedIndex(newName);
    // Renaming a name to itself, on the same index, is allowed.
    if (existing >= 0 && existing != index)
        throw EQZException(
            QStringLiteral("Cannot rename \"%1\" to \"%2\": the archive already has that name.")
                .arg(OldName, NewName));
    zip* archive = Engine();
    if (zip_file_rename(archive, zip_uint64_t(index), newName.toUtf8().constData(), ZIP_FL_ENC_UTF_8) != 0)
        RaiseEngineError(QStringLiteral("Cannot rename \"%1\"").arg(oldName), zip_get_error(archive));
    FModified = true;
    // The line is removed and added again under the new name, so the list stays sorted while the
    // index stays the same.
    FFileList->Delete(line);
    FFileList->AddObject(newName, IndexObject(index));
    CommitOutsideBatch();
}

bool TQZZipArchive::GetFileProperties(const QString& AFileName, TQZFileProperties& AProperties) const
{
    const qint64 index = ListedIndex(AFileName);
    if (index < 0)
        return false;
    AProperties = GetFilePropertiesFromDirItem(index);
    return true;
}

TQZFileProperties TQZZipArchive::GetFilePropertiesFromDirItem(qint64 ADirItem) const
{
    zip* archive = Engine();
    TQZFileProperties properties;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes are filled only when the engine can read them. A staged entry reports its memory
    // size and DOS-rounded time; any other entry reports its stat size, cut to 32 bits, and its
    // modification time.
    if (zip_file_get_external_attributes(archive, zip_uint64_t(ADirItem), 0, &system, &attributes) == 0)
        properties.FileAttrs = qint32(attributes);
    const auto pending = FPending.constFind(ADirItem);
    if (pending != FPending.constEnd()) {
        properties.FileModified = pending->Modified;
        properties.FileSize = quint32(pending->Data.size());
        return properties;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(ADirItem), 0, &stat) == 0) {
        properties.FileModified = ModifiedOf(stat);
        properties.FileSize = quint32(stat.size);
    }
    return properties;
}

delphi::TDateTime TQZZipArchive::EntryModified(qint64 AIndex) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // When the engine cannot stat the entry, the result is 0.
    if (zip_stat_index(Engine(), zip_uint64_t(AIndex), 0, &stat) != 0)
        return 0;
    return ModifiedOf(stat);
}
