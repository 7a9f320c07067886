/*
 * Writes the project to a new file or folder in the form that was asked for. ProjectSaveAs resets
 * SaveAsInfo and sets FSaveAsMode for the length of the call. SaveAsSteps creates the target
 * medium and its batch, then CopyToSaveAsTarget runs the steps: templates into this project's own
 * files, the file list, the file copies, the project XML and the end of the batch. A TQZSaveAsRun
 * carries the target, batch, names, error texts and written files from step to step. A backup only
 * clears the need-backup flag, while a real save-as moves the store onto the target and clears the
 * modified flag of every file that was written.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

#include <QScopeGuard>
#include <vector>

// What one save-as carries from step to step.
struct TQZSaveAsRun
{
    QString FileName;
    bool AsBackup = false;
    // Owned by the run until MoveToSaveAsTarget takes it over.
    std::unique_ptr<TQZStoreMedium> Target;
    // Declared after the target, which it must not outlive.
    std::unique_ptr<TQZMediumBatch> Batch;
    // Sorted without duplicates while it is filled. Sorting is then turned off so that the schema
    // and the stylesheet can sit at the front.
    TQZStringList Names;
    // Each distinct exception text from failed reads, joined into LastErrorText.
    QStringList ErrorTexts;
    // Files whose data reached the target; only a real save-as clears their modified flag.
    std::vector<IQZFile*> Written;
    // A write into a folder target failed and ended the copy.
    bool Stopped = false;
};

namespace {

QString directoryError(const QString& AReason)
{
    return QStringLiteral("The project directory could not be read. Reason: %1").arg(AReason);
}

QString openError(const QString& AFileName, const QString& AReason)
{
    return QStringLiteral("File \"%1\" could not be opened. Reason: %2").arg(AFileName, AReason);
}

} // namespace

TQZResultCode TQZXmlDAL::ProjectSaveAs(const QString& AFileName, bool AsBackup,
                                       TQZXmlProjectFileType AFileType)
{
    SaveAsReset(SaveAsInfo());
    SaveAsInfo().ProjectPath = FProjectName;
    FSaveAsMode = true;
    // The guard is created before RunOperation is called, so FSaveAsMode is reset after the
    // operation ends, even if it throws.
    const auto saveAsDone = qScopeGuard([this] { FSaveAsMode = false; });
    return RunOperation(QStringLiteral("ProjectSaveAs"), TQZStoreOperationScope::OperationOnly,
                        [&] { return ReportStepResult(SaveAsSteps(AFileName, AsBackup, AFileType)); });
}

TQZStepResult TQZXmlDAL::SaveAsSteps(const QString& AFileName, bool AsBackup, TQZXmlProjectFileType AFileType)
{
    TQZSaveAsRun run;
    run.FileName = AFileName;
    run.AsBackup = AsBackup;
    const TQZStepResult created = CreateSaveAsTarget(run, AFileType);
    if (!created.Succeeded())
        return created;
    // Namespace paths point at the target's folder for the copy and the XML writes that follow.
    SetNamespacePaths(run.Target->ProjectPath());
    const TQZStepResult result = CopyToSaveAsTarget(run);
    DoLogMessage(this, QZKindInformation, QString(), 0, 0);
    return result;
}

TQZStepResult TQZXmlDAL::CreateSaveAsTarget(TQZSaveAsRun& ARun, TQZXmlProjectFileType AFileType)
{
    // A null medium means the file name and file type give a form that cannot be saved to.
    ARun.Target = MakeStoreMedium(*this, ProjectFileTypeOf(ARun.FileName, AFileType), ARun.FileName);
    if (!ARun.Target)
        return TQZStepResult::Failed(
            QStringLiteral("A project cannot be saved as \"%1\" in that form.").arg(ARun.FileName));
    // The target folder is created before Create. Only after Create succeeds is the batch begun.
    platform::fs::makePath(ARun.Target->ProjectPath());
    try {
        ARun.Target->Create();
    } catch (const std::exception& e) {
        return TQZStepResult::Failed(e);
    }
    ARun.Batch = ARun.Target->BeginBatch();
    return TQZStepResult::Ok();
}

// The first step that fails is the run's failure. A failed copy still ends with the
// project XML in the target and the batch ended, so that the target is a whole project.
TQZStepResult TQZXmlDAL::CopyToSaveAsTarget(TQZSaveAsRun& ARun)
{
    const TQZStepResult templates = WriteSaveAsTemplates(ARun);
    if (!templates.Succeeded())
        return templates;
    ListSaveAsFiles(ARun);
    const TQZStepResult copied = CopySaveAsFiles(ARun);
    // The error state is stored before the project XML is rebuilt, so that the target's XML
    // carries it. It is not stored when a folder write stopped the copy.
    const bool listingFailed = SaveAsHasErrors(SaveAsInfo());
    if (!ARun.Stopped && listingFailed)
        StoreSaveAsErrorState(ARun.ErrorTexts);

    Project().ClearProjectXML();
    Project().CreateProjectXML();
    const TQZStepResult sources = WriteSourcesToTarget(Project().MainXMLSource(), true, *ARun.Target);
    const TQZStepResult ended = EndBatch(std::move(ARun.Batch));
    // The failures are reported in this order: copy, sources, end of batch. The batch is ended in
    // every case.
    for (const TQZStepResult* step : {&copied, &sources, &ended}) {
        if (!step->Succeeded())
            return *step;
    }

    if (ARun.AsBackup) {
        SetDirtyNeedBackup(false);
    } else {
        for (IQZFile* file : ARun.Written)
            file->SetModified(false);
        // A listing failure opens the moved project read-only.
        MoveToSaveAsTarget(ARun.FileName, std::move(ARun.Target), listingFailed);
        if (!BindSaveAsTarget())
            return TQZStepResult::Failed(LastError());
    }
    return TQZStepResult::Ok();
}

// Templates go into this project's file items, so that the copy takes them.
TQZStepResult TQZXmlDAL::WriteSaveAsTemplates(const TQZSaveAsRun& ARun)
{
    // A backup keeps the current project's file name in the stylesheet. A real save-as uses the
    // target's main file name.
    const QString projectFile = ARun.AsBackup ? ExtractFileNameEx(FProjectName) : ARun.Target->MainFileName();
    if (WriteTemplates(projectFile, false))
        return TQZStepResult::Ok();
    return TQZStepResult::Failed(LastError());
}

// When the project folder cannot be listed the cached lists stand in; the failure goes
// into the statistics and does not fail the run.
void TQZXmlDAL::ListSaveAsFiles(TQZSaveAsRun& ARun)
{
    DoSimpleNotification(QStringLiteral("prepare internal file list"));
    TQZStringList& names = ARun.Names;
    names.SetSorted(true);
    names.SetDuplicates(delphi::dupIgnore);
    TQZStringList cachedNames;
    cachedNames.SetSorted(true);
    // Listing errors arrive either through FErrorHandler, which is cleared first, or as an
    // exception. After an exception the shadow copy's entries are added as well.
    FErrorHandler.Clear();
    try {
        Project().ProjectFiles().AssignFileListW(names, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}, true);
        for (int index = 0; index < Project().ProjectFiles().Count(); ++index)
            Project().ProjectFiles().GetItem(index)->AddCachedFilesToList(cachedNames, true);
        if (!FErrorHandler.IsOk()) {
            names.AddStrings(cachedNames);
            SaveAsInfo().ErrorHandler.ApplyFrom(FErrorHandler);
            DoLogMessage(this, QZKindError, directoryError(FErrorHandler.ExceptionText), 0, 0);
        }
    } catch (const std::exception& e) {
        SaveAsInfo().ErrorHandler.False(e);
        names.AddStrings(cachedNames);
        DoLogMessage(this, QZKindError, directoryError(SaveAsInfo().ErrorHandler.ExceptionText), 0, 0);
        TQZStringList shadowNames;
        FShadowCopy->GetListOfFiles(shadowNames);
        names.AddStrings(shadowNames);
    }
    DoProgressNotification(QStringLiteral("copying files"), 0, names.Count());
    // With sorting off, the schema and stylesheet go to positions 0 and 1 and are copied first.
    // History copies are added at the end.
    names.SetSorted(false);
    names.Insert(0, kQZSchemaFile);
    names.Insert(1, kQZStyleSheetFile);
    // Each project-file folder is made in the target before any file is written into it.
    for (int index = 0; index < Project().ProjectFiles().Count(); ++index)
        ARun.Target->MakeFolder(Project().ProjectFiles().GetItem(index)->FileDir());

    // History copies travel with the project.
    TQZErrorHandler historyError;
    for (const QString& copy : FMedium->HistoryEntries(historyError))
        names.Add(copy);
    if (!historyError.IsOk()) {
        SaveAsInfo().ErrorHandler.ApplyFrom(historyError);
        DoLogMessage(this, QZKindError, directoryError(historyError.ExceptionText), 0, 0);
    }
    ARun.Target->MakeFolder(kQZHistoryFolder);
}

// A file that cannot be read, or written, fails the run: the store stays where it is and
// keeps every edit marked modified. A failed write into a folder target ends the copy.
TQZStepResult TQZXmlDAL::CopySaveAsFiles(TQZSaveAsRun& ARun)
{
    TQZStepResult result;
    // Only the first failure is kept; later failures are logged but do not replace it.
    const auto fail = [&result](const TQZStepResult& AFailure) {
        if (result.Succeeded())
            result = AFailure;
    };
    const TQZStringList& names = ARun.Names;
    for (int index = 0; index < names.Count() && !ARun.Stopped; ++index) {
        const QString name = EntryName(names.Strings(index));
        // The schema and the stylesheet are always listed, so they are skipped when they do not
        // exist.
        if ((name == kQZSchemaFile || name == kQZStyleSheetFile) && !FileAccessExists(name))
            continue;
        IQZFile* file = Project().FileGet(name);
        if (file && file->GetFileStatus() == qzfsDeleted)
            continue;
        std::unique_ptr<delphi::TStream> data;
        // An unreadable file is logged, recorded as failed and fails the run. The loop still goes
        // on to the files after it.
        if (!file || file->GetDataStream(data, qzrmVirtualized) != qzrcOk || !data) {
            const QString reason = openError(name, QStringLiteral("File not found."));
            DoLogMessage(this, QZKindError, reason, 0, 0);
            SaveAsAddFailedFile(SaveAsInfo(), name);
            if (!FErrorHandler.ExceptionText.isEmpty() &&
                !ARun.ErrorTexts.contains(FErrorHandler.ExceptionText))
                ARun.ErrorTexts << FErrorHandler.ExceptionText;
            fail(TQZStepResult::Failed(reason));
            continue;
        }
        data->SetPosition(0);
        try {
            ARun.Target->Write(name, data->ReadAll(), file->GetLastModified());
            SaveAsAddWrittenFile(SaveAsInfo(), name);
            ARun.Written.push_back(file);
        } catch (const std::exception& e) {
            const TQZStepResult failure = TQZStepResult::Failed(e);
            DoLogMessage(this, QZKindError, openError(name, failure.Reason), 0, 0);
            fail(failure);
            // Only a medium that stops at a failed write ends the loop. Other media go on to the
            // next file.
            ARun.Stopped = ARun.Target->StopsAtFailedWrite();
        }
        DoProgressNotification(QStringLiteral("copying files"), index + 1, names.Count());
    }
    DoProgressNotification(QStringLiteral("copying files"), names.Count(), names.Count());
    return result;
}

// The project written next carries the error state and both reports.
void TQZXmlDAL::StoreSaveAsErrorState(const QStringList& AErrorTexts)
{
    // The texts are joined with CRLF and trimmed, then stored with the admin key and both reports
    // in the project properties.
    SaveAsInfo().LastErrorText = AErrorTexts.join(QStringLiteral("\r\n")).trimmed();
    Project().SetAdminKey(QStringLiteral("ErrorState"), QStringLiteral("SaveError"), QStringLiteral("1"));
    ProjectSetPropertyString(QStringLiteral("ErrorState.SaveErrorReportShort"),
                             SaveAsShortReport(SaveAsInfo()));
    ProjectSetPropertyString(QStringLiteral("ErrorState.SaveErrorReportDetailed"),
                             SaveAsDetailedReport(SaveAsInfo()));
}

void TQZXmlDAL::MoveToSaveAsTarget(const QString& AFileName, std::unique_ptr<TQZStoreMedium> ATarget,
                                   bool AListingFailed)
{
    // The exclusive lock on the old project file is released before the store moves.
    UnlockProjectFile();
    TQZXMLSource* mainSource = Project().MainXMLSource();
    // When the medium kind changes, the old main file is deleted while FMedium is still the old
    // medium.
    if (!SameKindOfMedium(*ATarget, *FMedium))
        FileDelete(mainSource->FileName());
    // The project XML goes to the target's project file from now on.
    if (mainSource->FileName().compare(ATarget->MainFileName(), Qt::CaseInsensitive) != 0)
        BindMainSource(ATarget->MainFileName());
    FMedium = std::move(ATarget);
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    // A failed listing leaves the moved project read-only.
    FProjectOpenFlags = AListingFailed ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
    FReadOnly = AListingFailed;
    ClearSavedState();
    SetDirty(false);
    // Checksums of XML source files are reloaded from the new medium.
    if (FMedium->KeepsCheckSums()) {
        TQZXMLSourceEnvironment& environment = Project().Environment();
        for (int index = 0; index < environment.FileCount(); ++index) {
            TQZFileItem* file = environment.Files(index);
            if (file->FileType() == qzftXMLSource)
                file->ReloadCheckSum(FMedium->CheckSum(file->GetFileName()));
        }
    }
    // Every stored-file lock is released once the store has moved.
    UnlockAllFiles();
    DoChangedNotification(false);
}

// A source that cannot be written fails the run, so that a save-as never reports a
// project whose XML is missing. Every source is tried; the first failure is the result.
TQZStepResult TQZXmlDAL::WriteSourcesToTarget(TQZXMLSource* ASource, bool IsMainSource,
                                              TQZStoreMedium& ATarget)
{
    TQZStepResult result;
    std::unique_ptr<delphi::TStream> stream;
    if (ASource->XMLWriter() && ASource->WriteXMLToStream(IsMainSource, stream) == qzrcOk && stream) {
        stream->SetPosition(0);
        try {
            ATarget.Write(IsMainSource ? ATarget.MainFileName() : SourceEntryName(*ASource),
                          stream->ReadAll(), delphi::Now());
        } catch (const std::exception& e) {
            result = TQZStepResult::Failed(e);
        }
    }
    for (int index = 0; index < ASource->Count(); ++index) {
        const TQZStepResult child = WriteSourcesToTarget(ASource->Items(index), false, ATarget);
        if (result.Succeeded())
            result = child;
    }
    return result;
}
