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
    const auto saveAsDone = qScopeGuard([this] { FSaveAsMode = false; });
    return RunOperation(QStringLiteral("ProjectSaveAs"), TQZStoreOperationScope::OperationOnly, [&] {
        bool failed = false;
        const TQZResultCode result = SaveAsSteps(AFileName, AsBackup, AFileType, failed);
        return result == qzrcOk && !failed ? qzrcOk : qzrcError;
    });
}

TQZResultCode TQZXmlDAL::SaveAsSteps(const QString& AFileName, bool AsBackup, TQZXmlProjectFileType AFileType,
                                     bool& AFailed)
{
    std::unique_ptr<TQZStoreMedium> target =
        MakeStoreMedium(*this, ProjectFileTypeOf(AFileName, AFileType), AFileName);
    if (!target) {
        SetError(QStringLiteral("A project cannot be saved as \"%1\" in that form.").arg(AFileName));
        return qzrcError;
    }
    platform::fs::makePath(target->ProjectPath());
    try {
        target->Create();
    } catch (const std::exception& e) {
        FErrorHandler.False(e);
        ReportException(&e, QString());
        return qzrcError;
    }
    std::unique_ptr<TQZMediumBatch> batch = target->BeginBatch();

    SetNamespacePaths(target->ProjectPath());

    // Templates go into this project's file items, so that the copy below takes them.
    const QString projectFile = AsBackup ? ExtractFileNameEx(FProjectName) : target->MainFileName();
    if (!WriteTemplates(projectFile, false)) {
        AFailed = true;
        return qzrcOk;
    }

    // The file list; when the project folder cannot be listed the cached lists stand in.
    DoSimpleNotification(QStringLiteral("prepare internal file list"));
    QStringList errorTexts;
    TQZStringList names;
    names.SetSorted(true);
    names.SetDuplicates(delphi::dupIgnore);
    TQZStringList cachedNames;
    cachedNames.SetSorted(true);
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
    names.SetSorted(false);
    names.Insert(0, kQZSchemaFile);
    names.Insert(1, kQZStyleSheetFile);
    for (int index = 0; index < Project().ProjectFiles().Count(); ++index)
        target->MakeFolder(Project().ProjectFiles().GetItem(index)->FileDir());

    // History copies travel with the project.
    TQZErrorHandler historyError;
    for (const QString& copy : FMedium->HistoryEntries(historyError))
        names.Add(copy);
    if (!historyError.IsOk()) {
        SaveAsInfo().ErrorHandler.ApplyFrom(historyError);
        DoLogMessage(this, QZKindError, directoryError(historyError.ExceptionText), 0, 0);
    }
    target->MakeFolder(kQZHistoryFolder);

    // The copy loop. A file that cannot be read or written fails the run: the store
    // stays where it is and keeps every edit marked modified.
    bool stopped = false;
    std::vector<IQZFile*> written;
    for (int index = 0; index < names.Count() && !stopped; ++index) {
        const QString name = EntryName(names.Strings(index));
        if ((name == kQZSchemaFile || name == kQZStyleSheetFile) && !FileAccessExists(name))
            continue;
        IQZFile* file = Project().FileGet(name);
        if (file && file->GetFileStatus() == qzfsDeleted)
            continue;
        std::unique_ptr<delphi::TStream> data;
        if (!file || file->GetDataStream(data, qzrmVirtualized) != qzrcOk || !data) {
            DoLogMessage(this, QZKindError, openError(name, QStringLiteral("File not found.")), 0, 0);
            SaveAsAddFailedFile(SaveAsInfo(), name);
            if (!FErrorHandler.ExceptionText.isEmpty() && !errorTexts.contains(FErrorHandler.ExceptionText))
                errorTexts << FErrorHandler.ExceptionText;
            SetError(openError(name, QStringLiteral("File not found.")));
            AFailed = true;
            continue;
        }
        data->SetPosition(0);
        try {
            target->Write(name, data->ReadAll(), file->GetLastModified());
            SaveAsAddWrittenFile(SaveAsInfo(), name);
            written.push_back(file);
        } catch (const std::exception& e) {
            TQZErrorHandler record;
            record.ApplyFrom(e);
            DoLogMessage(this, QZKindError, openError(name, record.ExceptionText), 0, 0);
            ReportException(&e, QString());
            AFailed = true;
            stopped = target->StopsAtFailedWrite();
        }
        DoProgressNotification(QStringLiteral("copying files"), index + 1, names.Count());
    }
    DoProgressNotification(QStringLiteral("copying files"), names.Count(), names.Count());

    const bool listingFailed = SaveAsHasErrors(SaveAsInfo());
    if (!stopped && listingFailed) {
        SaveAsInfo().LastErrorText = errorTexts.join(QStringLiteral("\r\n")).trimmed();
        Project().SetAdminKey(QStringLiteral("ErrorState"), QStringLiteral("SaveError"), QStringLiteral("1"));
        ProjectSetPropertyString(QStringLiteral("ErrorState.SaveErrorReportShort"),
                                 SaveAsShortReport(SaveAsInfo()));
        ProjectSetPropertyString(QStringLiteral("ErrorState.SaveErrorReportDetailed"),
                                 SaveAsDetailedReport(SaveAsInfo()));
    }

    // A fresh project XML into the target.
    Project().ClearProjectXML();
    Project().CreateProjectXML();
    if (!WriteSourcesToTarget(Project().MainXMLSource(), true, *target))
        AFailed = true;
    if (!EndBatch(std::move(batch)))
        AFailed = true;
    if (AFailed)
        return qzrcOk;

    if (AsBackup) {
        SetDirtyNeedBackup(false);
    } else {
        for (IQZFile* file : written)
            file->SetModified(false);
        MoveToSaveAsTarget(AFileName, std::move(target), listingFailed);
    }
    DoLogMessage(this, QZKindInformation, QString(), 0, 0);
    return qzrcOk;
}

void TQZXmlDAL::MoveToSaveAsTarget(const QString& AFileName, std::unique_ptr<TQZStoreMedium> ATarget,
                                   bool AListingFailed)
{
    UnlockProjectFile();
    TQZXMLSource* mainSource = Project().MainXMLSource();
    if (!SameKindOfMedium(*ATarget, *FMedium))
        FileDelete(mainSource->FileName());
    // The project XML goes to the target's project file from now on.
    if (mainSource->FileName().compare(ATarget->MainFileName(), Qt::CaseInsensitive) != 0)
        BindMainSource(ATarget->MainFileName());
    FMedium = std::move(ATarget);
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    FProjectOpenFlags = AListingFailed ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
    FReadOnly = AListingFailed;
    ClearSavedState();
    SetDirty(false);
    if (FMedium->KeepsCheckSums()) {
        TQZXMLSourceEnvironment& environment = Project().Environment();
        for (int index = 0; index < environment.FileCount(); ++index) {
            TQZFileItem* file = environment.Files(index);
            if (file->FileType() == qzftXMLSource)
                file->ReloadCheckSum(FMedium->CheckSum(file->GetFileName()));
        }
    }
    UnlockAllFiles();
    DoChangedNotification(false);
}

// A source that cannot be written fails the run, so that a save-as never reports a
// project whose XML is missing.
bool TQZXmlDAL::WriteSourcesToTarget(TQZXMLSource* ASource, bool IsMainSource, TQZStoreMedium& ATarget)
{
    bool written = true;
    std::unique_ptr<delphi::TStream> stream;
    if (ASource->XMLWriter() && ASource->WriteXMLToStream(IsMainSource, stream) == qzrcOk && stream) {
        stream->SetPosition(0);
        try {
            ATarget.Write(IsMainSource ? ATarget.MainFileName() : SourceEntryName(*ASource),
                          stream->ReadAll(), delphi::Now());
        } catch (const std::exception& e) {
            ReportException(&e, QString());
            written = false;
        }
    }
    for (int index = 0; index < ASource->Count(); ++index)
        written = WriteSourcesToTarget(ASource->Items(index), false, ATarget) && written;
    return written;
}
