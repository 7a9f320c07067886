/*
 * Keeps a rescue copy of unsaved edits and puts it back after a restart. RescueCopyStartAction
 * adds a pending action and restarts FRescueTimer. When the timer fires with no store operation or
 * batch open, RescueTimerRound rebuilds the project XML into the modified sources and then writes
 * FShadowCopy out through FRescueCopy. After a rescue copy is loaded, RescueCopyApplyChangedStates
 * marks every shadow-copy entry's file modified, restores its checksum from the metadata, and then
 * flags the matching XML sources. ProjectCreateRescueCopy is separate: it writes topic and baggage
 * files and the project XML into a ZIP archive named by the caller.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

namespace {

// ShadowCopyEntries leaves this entry out, so it is never treated as a project file.
const QString kMetadataEntry = QStringLiteral(".metadata");

} // namespace

// This is the metadata key that RescueCopyApplyChangedStates reads a file's checksum back from. It
// is built from the file-name part of the entry name.
QString TQZXmlDAL::RescueCopyChecksumName(const QString& AFileName)
{
    return QStringLiteral("checksum of ") + ExtractFileNameEx(EntryName(AFileName));
}

QString TQZXmlDAL::RescueCopyFileName(const QString& AGivenFileName)
{
    return FRescueCopy.Name(AGivenFileName);
}

void TQZXmlDAL::RescueCopyStartAction(TQZRescueTimerAction AAction)
{
    // Actions collect as a set until a round removes them. Switching the timer off and on again
    // restarts its interval, so a quick run of changes leads to one round after the last change
    // instead of one round per change.
    FRescueTimerActions.Include(AAction);
    FRescueTimer.SetEnabled(false);
    FRescueTimer.SetEnabled(true);
}

// Runs between store operations only: inside one, or inside an open batch, it waits for
// the next round. A round that fails keeps its actions for the next change and is
// reported as an error, so that a rescue copy that cannot be written is seen.
void TQZXmlDAL::RescueCopyOnTimer()
{
    // The timer is stopped first so that it does not fire again while this round runs.
    FRescueTimer.SetEnabled(false);
    // While the store is busy, the pending actions are kept and the timer is armed again to retry
    // later.
    if (InOperation() || IsUpdating()) {
        FRescueTimer.SetEnabled(true);
        return;
    }
    // With no shadow copy the timer stays off, and pending actions wait for the next
    // RescueCopyStartAction.
    if (!FShadowCopy)
        return;
    try {
        RescueTimerRound();
    } catch (const std::exception& e) {
        // The exception becomes message text through TQZErrorHandler, so that any std::exception
        // can be logged.
        TQZErrorHandler record;
        record.ApplyFrom(e);
        DoLogMessage(this, QZKindError,
                     QStringLiteral("The rescue copy of \"%1\" could not be written: %2")
                         .arg(FProjectName, record.ExceptionText),
                     0, 0);
    }
    // Writing the sources armed the timer again; that round has been done.
    FRescueTimer.SetEnabled(false);
}

void TQZXmlDAL::RescueTimerRound()
{
    // The whole round runs as a store operation.
    const TQZStoreOperationScope scope(*this, TQZStoreOperationScope::OperationOnly);
    // Each flag is removed only after its step returns. A step that throws keeps its flag, and the
    // next round tries it again.
    if (FRescueTimerActions.Contains(rtaWriteProjectXML)) {
        SetNamespacePaths(QString());
        Project().ClearProjectXML();
        Project().CreateProjectXML();
        WriteModifiedSources(Project().MainXMLSource(), true);
        FRescueTimerActions.Exclude(rtaWriteProjectXML);
    }
    if (FRescueTimerActions.Contains(rtaSaveShadowCopy)) {
        RescueCopyCreate();
        FRescueTimerActions.Exclude(rtaSaveShadowCopy);
    }
}

// Walks the source tree. A modified source that has a writer and is in use is written to its file.
// A source that is modified without being writable, or is not in use, has its file marked deleted.
// If this source's own write fails, its children are skipped. Otherwise every child is tried, and
// any child failure makes the result qzrcError.
TQZResultCode TQZXmlDAL::WriteModifiedSources(TQZXMLSource* ASource, bool IsMainSource)
{
    TQZResultCode result = qzrcOk;
    TQZFileItem* file = ASource->SourceFile();
    if (file) {
        if (ASource->Modified() && ASource->XMLWriter() && ASource->InUse())
            result = ASource->WriteXMLToFile(IsMainSource, false);
        else if (ASource->Modified() || !ASource->InUse())
            file->SetFileStatus(qzfsDeleted);
    }
    if (result != qzrcOk)
        return result;
    for (int index = 0; index < ASource->Count(); ++index)
        if (WriteModifiedSources(ASource->Items(index), false) != qzrcOk)
            result = qzrcError;
    return result;
}

void TQZXmlDAL::RescueCopyCreate()
{
    FRescueCopy.Write(*FShadowCopy, FProjectName);
}

void TQZXmlDAL::RescueCopyRemove()
{
    // The timer is stopped before the copy is removed, so that a pending round cannot write a new
    // copy afterwards. The pending actions are dropped for the same reason.
    FRescueTimer.SetEnabled(false);
    FRescueCopy.Remove();
    FRescueTimerActions = {};
}

bool TQZXmlDAL::RescueCopyTryLoad(const QString& ARescueFileName)
{
    return FRescueCopy.Load(ARescueFileName, *FShadowCopy);
}

QStringList TQZXmlDAL::ShadowCopyEntries() const
{
    TQZStringList list;
    FShadowCopy->GetListOfFiles(list);
    QStringList entries;
    for (int index = 0; index < list.Count(); ++index)
        if (list.Strings(index) != kMetadataEntry)
            entries << list.Strings(index);
    return entries;
}

void TQZXmlDAL::RescueCopyApplyChangedStates()
{
    // The file list is loaded into the cache before the entries are looked up through FileGet.
    Project().ProjectFiles().LoadFileListToCache();
    for (const QString& entry : ShadowCopyEntries()) {
        IQZFile* file = nullptr;
        if (FileGet(entry, file) != qzrcOk || !file)
            continue;
        file->SetModified(true);
        if (FMedium->KeepsCheckSums()) {
            bool isNumber = false;
            const quint32 checkSum =
                FShadowCopy->GetMetaInformation(RescueCopyChecksumName(entry)).toUInt(&isNumber);
            // A missing or non-numeric checksum in the metadata reloads checksum 0. For example,
            // the value "123" reloads 123.
            file->ReloadCheckSum(isNumber ? checkSum : 0);
        }
    }
    // This runs after the files are marked modified, because that pass only restores sources whose
    // environment file reports modified.
    RescueCopyApplyXMLModifiedStates();
}

void TQZXmlDAL::RescueCopyApplyXMLModifiedStates()
{
    for (const QString& entry : ShadowCopyEntries()) {
        const TQZFileItem* file = EnvironmentFile(entry);
        if (!file || !file->GetModified())
            continue;
        if (TQZXMLSource* source = BaseXMLSource()->FindItemRecursive(entry))
            source->RestoreModifiedState(true);
    }
}

TQZResultCode TQZXmlDAL::ProjectCreateRescueCopy(const QString& AFileName, bool TryReadAllFiles)
{
    // With TryReadAllFiles set, every topic or baggage file that is not deleted is copied.
    // Otherwise only modified files are copied. The rebuilt project XML and all its sources
    // follow, and the archive batch is ended last.
    return RunOperation(QStringLiteral("ProjectCreateRescueCopy"), TQZStoreOperationScope::OperationOnly,
                        [&] {
                            TQZZipArchive archive(AFileName, kZipModeCreateShareRead, false);
                            TQZZipArchiveBatch batch(archive);
                            // Namespace paths point at the archive's folder while the sources are
                            // written into it.
                            SetNamespacePaths(ExtractFilePathEx(AFileName));
                            DoSimpleNotification(QStringLiteral("prepare internal file list"));
                            TQZStringList files;
                            Project().ProjectFiles().AssignFileListW(
                                files, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}, true);
                            const int count = files.Count();
                            DoProgressNotification(QStringLiteral("copying files"), 0, count);
                            // A file that cannot be read is left out: the copy keeps what the store can still
                            // read.
                            for (int index = 0; index < count; ++index) {
                                IQZFile* file = Project().FileGet(files.Strings(index));
                                if (file && file->GetFileStatus() != qzfsDeleted &&
                                    (TryReadAllFiles || file->GetModified())) {
                                    std::unique_ptr<delphi::TStream> data;
                                    if (file->GetDataStream(data, qzrmVirtualized) == qzrcOk && data)
                                        archive.ReplaceFromStream(EntryName(file->GetFileName()), *data,
                                                                  file->GetLastModified());
                                }
                                DoProgressNotification(QStringLiteral("copying files"), index + 1, count);
                            }
                            DoProgressNotification(QStringLiteral("copying files"), count, count);
                            Project().ClearProjectXML();
                            Project().CreateProjectXML();
                            WriteSourcesToArchive(Project().MainXMLSource(), true, archive);
                            batch.End();
                            return qzrcOk;
                        });
}

// The main source is stored under kQZArchiveProjectFile and every other source under its
// SourceEntryName, all stamped with the current time. A source with no writer, or whose stream
// fails, is skipped without an error, and its children are still visited.
void TQZXmlDAL::WriteSourcesToArchive(TQZXMLSource* ASource, bool IsMainSource, TQZZipArchive& AArchive)
{
    if (ASource->XMLWriter()) {
        std::unique_ptr<delphi::TStream> stream;
        if (ASource->WriteXMLToStream(IsMainSource, stream) == qzrcOk && stream)
            AArchive.ReplaceFromStream(IsMainSource ? kQZArchiveProjectFile : SourceEntryName(*ASource),
                                       *stream, delphi::Now());
    }
    for (int index = 0; index < ASource->Count(); ++index)
        WriteSourcesToArchive(ASource->Items(index), false, AArchive);
}
