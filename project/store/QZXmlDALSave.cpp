/*
 * Saves the project to its medium and rereads or checks it. ProjectSave takes the counted project
 * lock, runs SaveProject when the store is dirty, and can save the child stores. SaveProject
 * rebuilds the project XML and writes the source tree. It then flushes every modified file into
 * one medium batch, ends the batch, and takes the project-file lock again. Only when all of this
 * succeeded does it commit the files a second time, which clears the temp files and removes the
 * shadow and rescue copies. ProjectFlushTopics does the flush and commit without rebuilding the
 * XML. ProjectReread parses the main file again, and ProjectExternalChanged asks the medium
 * whether sources changed outside.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

#include <QScopeGuard>

namespace {

const QString kSavingProject = QStringLiteral("Saving project");

} // namespace

TQZResultCode TQZXmlDAL::ProjectSave(bool Recursive)
{
    return RunOperation(QStringLiteral("ProjectSave"), TQZStoreOperationScope::OperationOnly, [&] {
        if (!ProjectLock(false))
            return qzrcError;
        // The guard releases the lock on every way out of the lambda, including exceptions, and
        // only after the child saves have finished.
        const auto unlock = qScopeGuard([this] { ProjectUnlock(false); });
        // A clean store skips its own save but still saves its children when Recursive is set.
        TQZResultCode result = FDirty ? SaveProject() : qzrcOk;
        if (Recursive) {
            for (TQZDataAbstractionLayer* child : OpenChildStores()) {
                // Children that cannot be modified are skipped. The first child that fails stops
                // the loop, and its error becomes this store's error.
                if (child->ProjectCanModify() && child->ProjectSave(true) != qzrcOk) {
                    SetError(child->LastError());
                    result = qzrcError;
                    break;
                }
            }
        }
        // The status items are rebuilt after a failed save too.
        SvnBuildStatusItems();
        return result;
    });
}

// A medium takes a save's commits in one batch: an archive writes itself once, beside the
// old file, at the end. The batch is ended even after a failed flush, so that the files
// committed before the failure stay on the medium, as a folder project's do.
TQZResultCode TQZXmlDAL::SaveProject()
{
    const TQZStoreOperationScope scope(*this, TQZStoreOperationScope::WithUpdate);
    // FCheckInExceptions is filled by WriteSourceTree for this save only. The guard clears it and
    // ends any progress display, whether the save succeeds, fails or throws.
    const auto progress = qScopeGuard([this] {
        if (FProgressActive)
            EndProgress();
        FCheckInExceptions.clear();
    });
    FMedium->RemoveLeftovers();
    SetNamespacePaths(QString());
    const int modifiedCount = Project().Environment().GetModifiedCount();
    // Progress is shown only above 100 modified files. The total counts the two setup steps plus
    // one step per committed file: 150 modified files give 152 steps.
    if (modifiedCount > 100)
        StartProgress(quint32(modifiedCount) + 2, false);
    FMedium->KeepPreviousVersions();
    std::unique_ptr<TQZMediumBatch> batch = FMedium->BeginBatch();
    StepProgress(kSavingProject, QStringLiteral("Clearing internal structures"));
    Project().ClearProjectXML();
    StepProgress(kSavingProject, QStringLiteral("Creating internal XML structures"));
    Project().CreateProjectXML();
    // The flush runs only when the source tree was written. The batch is ended in either case.
    const bool flushed = WriteSourceTree(Project().MainXMLSource(), true) == qzrcOk && FlushProjectFiles();
    const TQZStepResult ended = EndBatch(std::move(batch));
    if (!ended.Succeeded())
        SetError(ended.Reason);
    // Ending the batch may have replaced the project file, so the exclusive lock is taken again
    // even after a failure.
    RelockProjectFile();
    if (!flushed || !ended.Succeeded())
        return qzrcError;
    // The second commit runs only once the medium holds everything. The dirty flag is cleared only
    // when that commit succeeds.
    const TQZResultCode result = CommitAllModified();
    if (result == qzrcOk) {
        ClearSavedState();
        SetDirty(false);
    }
    return result;
}

void TQZXmlDAL::ClearSavedState()
{
    Project().ClearChangedFlags();
    for (const auto& root : Project().TOCList())
        root->ClearIDSets();
}

// A modified, writable source that is in use is written after StartModify. The exception is a
// child source under manual VCS check-out: it skips StartModify and is recorded case-folded in
// FCheckInExceptions instead. Its checksum is then reset to 0 before the write. A modified source
// that cannot be written, or an unmodified source that is not in use, gets its file marked
// deleted. Deleted files are then removed. StartModify runs before the delete only for unmodified
// sources, under the same main-source and VCS rule. If this source fails, its children are
// skipped.
TQZResultCode TQZXmlDAL::WriteSourceTree(TQZXMLSource* ASource, bool IsMainSource)
{
    TQZResultCode result = qzrcOk;
    TQZFileItem* file = ASource->SourceFile();
    if (ASource->Modified() && file) {
        if (ASource->XMLWriter() && ASource->InUse()) {
            // A source that cannot be made changeable fails the save and stays modified. Under
            // manual check-out the user checks in the child sources.
            if (!IsMainSource && SupportsVCS() && FVCSManuallyCheckOut)
                FCheckInExceptions.insert(VcsFullName(file->GetFileName()).toCaseFolded());
            else
                result = file->StartModify();
            if (result == qzrcOk) {
                file->ReloadCheckSum(0);
                result = ASource->WriteXMLToFile(IsMainSource, true);
            } else {
                SetError(QStringLiteral("File \"%1\" cannot be written: %2")
                             .arg(file->GetFileName(), file->GetWriteDenyReason()));
            }
        } else {
            file->SetFileStatus(qzfsDeleted);
        }
    } else if (!ASource->Modified() && !ASource->InUse() && file) {
        file->SetFileStatus(qzfsDeleted);
    }
    if (result == qzrcOk && file && file->GetFileStatus() == qzfsDeleted) {
        if (!ASource->Modified() && (IsMainSource || !SupportsVCS() || !FVCSManuallyCheckOut))
            result = file->StartModify();
        if (result == qzrcOk)
            result = file->DeleteFile();
    }
    if (result != qzrcOk)
        return result;
    // Every child is written; one that fails fails the save and stays modified.
    for (int index = 0; index < ASource->Count(); ++index) {
        if (WriteSourceTree(ASource->Items(index), false) != qzrcOk)
            result = qzrcError;
    }
    return result;
}

// Both templates are tried; a failure of either fails the run, so that a save never
// reports success with a template left unwritten.
bool TQZXmlDAL::WriteTemplates(const QString& AProjectFileName, bool AsProjectFiles)
{
    // Without both hooks no template is written, and this counts as success.
    if (!TemplateStreamHook || !TemplateDateHook)
        return true;
    bool written = true;
    // A hook that returns no stream skips that file without failing. For project files, an
    // existing file must lock before it is written. Change checking is turned off whether the lock
    // worked or not, and a failed lock fails the run without writing the file.
    const auto write = [&](IQZFile& AFile, const QString& AName, delphi::TDateTime ADate,
                           const TQZTemplateReplacements& AReplacements) {
        const std::unique_ptr<delphi::TMemoryStream> stream = TemplateStreamHook(AName, AReplacements);
        if (!stream)
            return;
        if (AsProjectFiles) {
            AFile.SetIsProjectFile(true);
            const bool locked = !AFile.GetFileExists() || AFile.LockFile() == qzrcOk;
            AFile.SetCheckChanged(false);
            if (!locked) {
                written = false;
                return;
            }
        }
        if (AFile.WriteDataStream(*stream, ADate) != qzrcOk)
            written = false;
    };
    IQZFile* schema = nullptr;
    if (FileGet(kQZSchemaFile, schema) == qzrcOk && schema) {
        const delphi::TDateTime templateDate = TemplateDateHook(kQZSchemaFile);
        // The schema is rewritten only when the file is older than the template.
        if (schema->GetLastModified() < templateDate)
            write(*schema, kQZSchemaFile, templateDate, {});
    }
    IQZFile* styleSheet = nullptr;
    // The stylesheet is always written, with <%PROJECTFILE%> replaced by the project file name in
    // the local 8-bit encoding.
    if (FileGet(kQZStyleSheetFile, styleSheet) == qzrcOk && styleSheet)
        write(*styleSheet, kQZStyleSheetFile, TemplateDateHook(kQZStyleSheetFile),
              {{QByteArrayLiteral("<%PROJECTFILE%>"), AProjectFileName.toLocal8Bit()}});
    return written;
}

bool TQZXmlDAL::FlushProjectFiles()
{
    if (!WriteTemplates(FMedium->MainFileName(), true))
        return false;
    TQZXMLSourceEnvironment& environment = Project().Environment();
    // Every modified file that is not deleted must have its entry in the shadow copy before any
    // file is committed. One missing entry stops the flush.
    for (int index = 0; index < environment.FileCount(); ++index) {
        TQZFileItem* file = environment.Files(index);
        if (file->GetModified() && file->GetFileStatus() != qzfsDeleted &&
            !FShadowCopy->ExistsFile(EntryName(file->GetFileName()))) {
            const QString message =
                QStringLiteral("Due to an internal ZIP failure the project cannot be flushed correctly");
            DoShowMessage(this, QZKindError, message);
            SetError(message);
            return false;
        }
    }
    // One progress step per committed file. The first commit that fails stops the flush, and the
    // file cache is saved only after all commits succeed.
    for (int index = 0; index < environment.FileCount(); ++index) {
        TQZFileItem* file = environment.Files(index);
        if (!file->GetModified())
            continue;
        StepProgress(kSavingProject, QStringLiteral(" "));
        if (FileAccessCommit(file, TQZAccessCommitOptions{qzcoWriteToMedia}) != qzrcOk) {
            DoLogMessage(this, QZKindError,
                         QStringLiteral("File \"%1\" could not be committed. Reason: %2")
                             .arg(file->GetFileName(), LastError()),
                         0, 0);
            return false;
        }
    }
    TFSSaveFileCache();
    return true;
}

TQZResultCode TQZXmlDAL::CommitAllModified()
{
    TQZResultCode result = qzrcOk;
    TQZXMLSourceEnvironment& environment = Project().Environment();
    // The loop stops at the first failed commit. The shadow copy and the rescue copy are discarded
    // only when every commit succeeded, so that a failure keeps the rescue data.
    for (int index = 0; index < environment.FileCount() && result == qzrcOk; ++index) {
        TQZFileItem* file = environment.Files(index);
        if (file->GetModified())
            result = FileAccessCommit(file, TQZAccessCommitOptions{qzcoClearTempFile});
    }
    if (result == qzrcOk) {
        FShadowCopy->DeleteAllFiles();
        RescueCopyRemove();
    }
    return result;
}

TQZResultCode TQZXmlDAL::ProjectFlushTopics()
{
    // The project XML is not rebuilt here, and the dirty flag is not cleared. End is called
    // directly, so an exception from it leaves the lambda before the relock and the commit.
    return RunOperation(QStringLiteral("ProjectFlushTopics"), TQZStoreOperationScope::WithUpdate, [this] {
        SetNamespacePaths(QString());
        std::unique_ptr<TQZMediumBatch> batch = FMedium->BeginBatch();
        const auto exceptions = qScopeGuard([this] { FCheckInExceptions.clear(); });
        const bool flushed = FlushProjectFiles();
        batch->End();
        batch.reset();
        RelockProjectFile();
        if (!flushed)
            return qzrcError;
        const TQZResultCode result = CommitAllModified();
        if (result == qzrcOk)
            ClearSavedState();
        return result;
    });
}

TQZResultCode TQZXmlDAL::ProjectReread(bool WithNamespaces)
{
    const TQZResultCode result =
        RunOperation(QStringLiteral("ProjectReread"), TQZStoreOperationScope::WithUpdate, [this] {
            std::unique_ptr<delphi::TStream> stream;
            quint32 checkSum = 0;
            TQZXMLSource* mainSource = Project().MainXMLSource();
            if (FileAccessRead(mainSource->FileName(), nullptr, TQZProjectOpenFlags{qzofReadOnly}, stream,
                               checkSum, qzrmPassThrough) != qzrcOk)
                return qzrcError;
            Project().ClearCopyOfTOCs();
            TQZXmlProjectReader reader;
            reader.SetLoadMode(qzlmReread);
            reader.SetProjectDescriptor(&Project());
            reader.SetXMLSource(mainSource);
            mainSource->SetStates(TQZXMLSourceStates{qzxsRereadProject});
            // Help contexts are cleared before parsing unless they were changed, so that edits not
            // yet saved survive the reread.
            if (!Project().HelpContextsChanged())
                Project().HelpContexts().Clear();
            {
                // The reread state is set only while parsing; the guard clears it even if
                // ParseStream throws.
                const auto rereadDone = qScopeGuard([mainSource] { mainSource->SetStates({}); });
                reader.ParseStream(*stream);
            }
            if (TQZTopicRef* copy = Project().CopyOfTableOfContents())
                copy->ClearIDSets();
            return qzrcOk;
        });
    if (!WithNamespaces || result != qzrcOk)
        return result;
    // Children are reread only after this store succeeded. The first child that fails stops the
    // loop and passes on its error.
    for (TQZDataAbstractionLayer* child : OpenChildStores())
        if (child->ProjectReread(true) != qzrcOk) {
            SetError(child->LastError());
            return qzrcError;
        }
    return result;
}

bool TQZXmlDAL::ProjectExternalChanged(bool WithNamespaces)
{
    // File-based projects refresh their VCS state before the check. The search stops at the first
    // store that reports a change.
    if (FileType() == qzpftFileBased)
        VcsRefreshFiles();
    if (FMedium->SourcesChangedOutside(*BaseXMLSource()))
        return true;
    if (WithNamespaces)
        for (TQZDataAbstractionLayer* child : OpenChildStores())
            if (child->ProjectExternalChanged(true))
                return true;
    return false;
}

// Takes ownership of the batch, so the batch is destroyed on return. An exception from End becomes
// a failed step instead of being thrown on.
TQZStepResult TQZXmlDAL::EndBatch(std::unique_ptr<TQZMediumBatch> ABatch)
{
    try {
        ABatch->End();
        return TQZStepResult::Ok();
    } catch (const std::exception& e) {
        return TQZStepResult::Failed(e);
    }
}
