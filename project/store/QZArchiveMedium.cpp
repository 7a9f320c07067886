/*
 * Stores a project inside one zip archive. The medium opens or creates the archive, reads and
 * writes entries by their entry names, and keeps per-file history copies inside the same archive.
 * During a save, KeepPreviousVersions has to run before the commits: it pulls each overwritten
 * entry's old content and time into the file item's temporary data. Each Commit's MakeHistoryCopy
 * then turns that data into a copy named after its CRC32 and prunes old copies to the store's
 * maximum. Most calls go through Archive(), which raises when no archive is open, while Exists,
 * Properties, ReadList and HistoryEntries do nothing then.
 */
#include "project/store/QZArchiveMedium.h"

#include "core/QZCRC32.h"
#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/ReplacementFile.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

namespace {

// The entries of an archive listing whose name starts with APrefix, oldest first.
QStringList copiesOldestFirst(TQZZipArchive& AArchive, const QString& APrefix)
{
    // Sorting with CompareNumericValues puts the listing in order; only the name part of each line
    // is returned, and callers delete or rename entries by it.
    TQZStringList list;
    AArchive.ReadDirectoryEx(APrefix, list, true);
    list.CustomSort(CompareNumericValues);
    QStringList names;
    for (int index = 0; index < list.Count(); ++index)
        names << list.Names(index);
    return names;
}

// Adapts the zip archive's batch to the medium batch type that BeginBatch returns; End is passed
// straight on.
class TQZArchiveBatch : public TQZMediumBatch
{
public:
    explicit TQZArchiveBatch(TQZZipArchive& AArchive) : FBatch(AArchive) {}
    void End() override { FBatch.End(); }

private:
    TQZZipArchiveBatch FBatch;
};

} // namespace

TQZArchiveMedium::TQZArchiveMedium(TQZXmlDAL& AStore, const QString& AProjectFile)
    : TQZStoreMedium(AStore, AProjectFile)
{}

TQZArchiveMedium::~TQZArchiveMedium() = default;

QString TQZArchiveMedium::MainFileName() const
{
    return kQZArchiveProjectFile;
}

TQZZipArchive& TQZArchiveMedium::Archive() const
{
    // Every call that must touch the archive goes through here, so a closed medium raises
    // EQZAssertion instead of dereferencing null.
    if (!FArchive)
        throw EQZAssertion(QStringLiteral("QZDAL"), QStringLiteral("The project archive is not open."));
    return *FArchive;
}

void TQZArchiveMedium::OpenArchive(quint16 AMode)
{
    // Assigning a new archive releases any one held before. The password is set only when the
    // store has one.
    FArchive = std::make_unique<TQZZipArchive>(ProjectFile(), AMode, false);
    if (!FStore.Password().isEmpty())
        FArchive->SetPassword(FStore.Password());
}

void TQZArchiveMedium::Create()
{
    OpenArchive(kZipModeCreateShareRead);
}

bool TQZArchiveMedium::Open(bool AReadOnly)
{
    // asAsked turns false only when the writable open raised and the archive was opened read-only
    // instead; if that read-only open raises too, the exception propagates.
    bool asAsked = true;
    if (AReadOnly) {
        OpenArchive(kZipModeReadOnlyShareAll);
    } else {
        try {
            OpenArchive(kZipModeReadWriteShareRead);
        } catch (const std::exception&) {
            OpenArchive(kZipModeReadOnlyShareAll);
            asAsked = false;
        }
    }
    // An archive that opened fine is still rejected when it lacks the project entry.
    if (!FArchive->ExistsFile(kQZArchiveProjectFile))
        throw EQZAssertion(
            QStringLiteral("QZDAL"),
            QStringLiteral("The project file %1 can not be found in archive!").arg(kQZArchiveProjectFile));
    return asAsked;
}

void TQZArchiveMedium::RemoveLeftovers()
{
    const QString archiveName = ExtractFileNameEx(ProjectFile());
    // Only leftovers whose target matches this archive's file name, ignoring case, are removed, so
    // those of other archives in the folder stay.
    platform::fs::removeReplacementLeftovers(ProjectPath(), [&archiveName](const QString& ATarget) {
        return ATarget.compare(archiveName, Qt::CaseInsensitive) == 0;
    });
}

bool TQZArchiveMedium::Exists(const QString& AName) const
{
    // Unlike Read, this answers false rather than raising when the archive is closed.
    return FArchive && FArchive->ExistsFile(TQZXmlDAL::EntryName(AName));
}

std::unique_ptr<delphi::TMemoryStream> TQZArchiveMedium::Read(const QString& AName, quint32* ACheckSum)
{
    const QString entry = TQZXmlDAL::EntryName(AName);
    // A missing entry raises nothing: the reason goes to the store and the caller gets nullptr.
    if (!Archive().ExistsFile(entry)) {
        FStore.SetError(QStringLiteral("File not found."));
        return nullptr;
    }
    auto stream = std::make_unique<delphi::TMemoryStream>();
    Archive().ExtractToStream(entry, *stream);
    // The archive keeps no checksums (KeepsCheckSums is false), so a requested checksum is always
    // 0.
    if (ACheckSum)
        *ACheckSum = 0;
    return stream;
}

void TQZArchiveMedium::Properties(const QString& AName, TQZFileProperties& AProperties) const
{
    if (FArchive)
        FArchive->GetFileProperties(TQZXmlDAL::EntryName(AName), AProperties);
}

void TQZArchiveMedium::ReadList(const QString& AMask, TQZStringList& AList, TQZErrorHandler& AError) const
{
    AError.Clear();
    // Only the folder part of the mask's entry name is listed, and the file pattern is not applied
    // here; a closed archive leaves AList untouched.
    if (FArchive)
        FArchive->ReadDirectory(ExtractFilePathEx(TQZXmlDAL::EntryName(AMask)), AList);
}

void TQZArchiveMedium::Write(const QString& AName, const QByteArray& AData, delphi::TDateTime AModified)
{
    delphi::TMemoryStream data(AData);
    Archive().ReplaceFromStream(TQZXmlDAL::EntryName(AName), data, AModified);
}

TQZResultCode TQZArchiveMedium::Commit(IQZFile& AFile)
{
    const QString entry = TQZXmlDAL::EntryName(AFile.GetFileName());
    // The history copy is made before the entry is deleted or replaced, and only when an earlier
    // version exists in the archive.
    if (FStore.HistoryActive() && Archive().ExistsFile(entry))
        MakeHistoryCopy(AFile);
    // A deleted file removes its entry and succeeds without reading any data.
    if (AFile.GetFileStatus() == qzfsDeleted) {
        Archive().DeleteFile(entry);
        return qzrcOk;
    }
    std::unique_ptr<delphi::TStream> data;
    // A file that cannot give its content, or gives none, is shown to the user and set as the
    // store's error, and its entry stays as it was.
    if (AFile.GetDataStream(data, qzrmVirtualized) != qzrcOk || !data) {
        const QString message = QStringLiteral("Zip archive could not be updated.");
        DoShowMessage(&FStore, QZKindError, message);
        FStore.SetError(message);
        return qzrcError;
    }
    Archive().ReplaceFromStream(entry, *data, AFile.GetLastModified());
    return qzrcOk;
}

std::unique_ptr<TQZMediumBatch> TQZArchiveMedium::BeginBatch()
{
    return std::make_unique<TQZArchiveBatch>(Archive());
}

// Every file a save overwrites keeps its version on the medium, for the history copy
// its commit makes.
void TQZArchiveMedium::KeepPreviousVersions()
{
    // This must run before the commits, because Commit replaces the entries read here.
    if (!FStore.HistoryActive())
        return;
    TQZXMLSourceEnvironment& environment = FStore.Project().Environment();
    for (int index = 0; index < environment.FileCount(); ++index) {
        TQZFileItem* file = environment.Files(index);
        const QString entry = TQZXmlDAL::EntryName(file->GetFileName());
        // Only changed files and the project file are read, and only when the archive already
        // holds them, because only those get overwritten.
        if (!(file->GetModified() || file->GetIsProjectFile()) || !Archive().ExistsFile(entry))
            continue;
        // The old content and its modified time, stored as text under "time", wait on the file
        // item until MakeHistoryCopy reads them back.
        delphi::TMemoryStream& previous = file->TemporaryData();
        previous.Clear();
        Archive().ExtractToStream(entry, previous);
        TQZFileProperties properties;
        Archive().GetFileProperties(entry, properties);
        file->TemporaryVariables().SetValues(QStringLiteral("time"),
                                             delphi::FloatToStr(properties.FileModified));
    }
}

QString TQZArchiveMedium::HistoryBasePath() const
{
    return kQZHistoryFolder;
}

void TQZArchiveMedium::MakeHistoryCopy(IQZFile& AFile)
{
    const QString prefix = HistoryPrefix(AFile.GetFileName());
    const bool keepDeleted = FStore.HistoryKeepDeletedFiles();
    // A renamed file's earlier history moves to the new name's prefix when deleted files are kept,
    // and is dropped otherwise. The old name is cleared so this happens only once.
    if (!AFile.GetOldFileName().isEmpty()) {
        const QString oldPrefix = HistoryPrefix(AFile.GetOldFileName());
        if (keepDeleted)
            RenameHistory(oldPrefix, prefix);
        else
            DeleteHistory(oldPrefix);
        AFile.SetOldFileName(QString());
    }
    Archive().DeleteFile(prefix);
    delphi::TMemoryStream& previous = AFile.TemporaryData();
    // No copy is added when no previous content was kept; a missing or unparsable time becomes 0.
    if (previous.Size() > 0) {
        const QString time = AFile.TemporaryVariables().Values(QStringLiteral("time"));
        // The copy is named after the whole previous content, wherever the stream stands.
        previous.SetPosition(0);
        // The entry name is the prefix plus the CRC32 of the content in hex, so two saves of
        // identical content produce the same name.
        Archive().AddFromStream(prefix + CRC32StreamAsHex(previous), previous,
                                delphi::StrToFloatDef(time, 0));
    }
    QString newPrefix;
    // A deleted file's history follows it when deleted files are kept and it has a new name. When
    // they are not kept, its history is removed; otherwise it stays.
    if (AFile.GetFileStatus() == qzfsDeleted) {
        if (keepDeleted && !AFile.GetNewFileName().isEmpty()) {
            newPrefix = HistoryPrefix(AFile.GetNewFileName());
            RenameHistory(prefix, newPrefix);
        } else if (!keepDeleted) {
            DeleteHistory(prefix);
        }
    }
    // Both prefixes are pruned, because a rename can push the target name's history over the
    // maximum.
    PruneHistory(prefix);
    if (!newPrefix.isEmpty())
        PruneHistory(newPrefix);
}

void TQZArchiveMedium::PruneHistory(const QString& APrefix)
{
    QStringList copies = copiesOldestFirst(Archive(), APrefix);
    // Deletes from the oldest end until at most HistoryMaxCount copies remain; with a maximum of 3
    // and 5 copies, the two oldest go.
    while (copies.size() > FStore.HistoryMaxCount())
        Archive().DeleteFile(copies.takeFirst());
}

void TQZArchiveMedium::RenameHistory(const QString& AOldPrefix, const QString& ANewPrefix)
{
    // Each copy keeps what follows the old prefix: with prefixes P1 and P2, copy P1abc becomes
    // P2abc.
    for (const QString& copy : copiesOldestFirst(Archive(), AOldPrefix))
        Archive().RenameFile(copy, ANewPrefix + copy.mid(AOldPrefix.size()));
}

void TQZArchiveMedium::DeleteHistory(const QString& APrefix)
{
    for (const QString& copy : copiesOldestFirst(Archive(), APrefix))
        Archive().DeleteFile(copy);
}

void TQZArchiveMedium::HistoryList(const QString& AFileName, TQZStringList& AList) const
{
    // Raises when the archive is closed, unlike HistoryEntries.
    Archive().ReadDirectoryEx(HistoryPrefix(AFileName), AList, true);
}

void TQZArchiveMedium::HistoryCompleteList(TQZStringList& AList) const
{
    Archive().ReadDirectoryWildcard(kQZHistoryFolder + QStringLiteral("/*.~*"), AList, true);
}

QStringList TQZArchiveMedium::HistoryEntries(TQZErrorHandler&) const
{
    QStringList entries;
    // A closed archive gives an empty list instead of raising.
    if (!FArchive)
        return entries;
    TQZStringList copies;
    FArchive->ReadDirectoryWildcard(kQZHistoryFolder + QStringLiteral("/*"), copies, false);
    for (int index = 0; index < copies.Count(); ++index)
        entries << copies.Strings(index);
    return entries;
}
