#include "project/store/QZXmlDAL.h"

#include "core/QZFileUtils.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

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

// Where a save-as writes: a folder or an archive.
struct SaveAsTarget
{
    TQZXmlProjectFileType Type = qzpftFileBased;
    QString Folder;
    QString MainFileName;
    std::unique_ptr<TQZZipArchive> Archive;

    // The disk name of a stored name below the target folder; empty when it would leave it.
    QString DiskName(const QString& AName) const
    {
        return platform::fs::confinedJoin(Folder, QString(AName).replace(u'\\', u'/')).value_or(QString());
    }
};

} // namespace

TQZResultCode TQZXmlDAL::ProjectSaveAs(const QString& AFileName, bool AsBackup,
                                       TQZXmlProjectFileType AFileType)
{
    SaveAsReset(SaveAsInfo());
    SaveAsInfo().ProjectPath = FProjectName;
    FErrorHandler.Clear();
    FSaveAsMode = true;
    ++FOperationDepth;
    bool failed = false;
    TQZResultCode result = qzrcError;
    try {
        result = SaveAsSteps(AFileName, AsBackup, AFileType, failed);
    } catch (const std::exception& e) {
        ReportException(&e, QString());
        failed = true;
    }
    --FOperationDepth;
    FSaveAsMode = false;
    if (result != qzrcOk)
        return qzrcError; // the target could not be made
    return failed ? qzrcError : qzrcOk;
}

TQZResultCode TQZXmlDAL::SaveAsSteps(const QString& AFileName, bool AsBackup, TQZXmlProjectFileType AFileType,
                                     bool& AFailed)
{
    SaveAsTarget target;
    target.Type = AFileType != qzpftUnknown ? AFileType
                  : ExtractFileExtEx(AFileName).compare(QStringLiteral(".qzxz"), Qt::CaseInsensitive) == 0
                      ? qzpftZipBased
                      : qzpftFileBased;
    target.Folder = ExtractFilePathEx(AFileName);
    platform::fs::makePath(target.Folder);
    if (target.Type == qzpftFileBased) {
        target.MainFileName = AFileName;
    } else {
        target.Archive = OpenProjectArchive(AFileName, true, false);
        if (!target.Archive) {
            SetError(FErrorHandler.ExceptionText);
            return qzrcError;
        }
        target.Archive->BeginUpdate();
        target.Archive->SetInsertMode(true);
        target.MainFileName = kQZArchiveProjectFile;
    }

    SetNamespacePaths(target.Folder);

    // Templates go into this project's file items, so that the copy below takes them.
    const QString projectFile = AsBackup                        ? ExtractFileNameEx(FProjectName)
                                : target.Type == qzpftFileBased ? ExtractFileNameEx(AFileName)
                                                                : kQZArchiveProjectFile;
    if (WriteTemplates(projectFile, false))
        AFailed = true;
    if (AFailed)
        return qzrcOk;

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
        DoLogMessage(this, QZKindError, directoryError(QString::fromUtf8(e.what())), 0, 0);
        TQZStringList shadowNames;
        FShadowCopy->GetListOfFiles(shadowNames);
        names.AddStrings(shadowNames);
    }
    DoProgressNotification(QStringLiteral("copying files"), 0, names.Count());
    names.SetSorted(false);
    names.Insert(0, kQZSchemaFile);
    names.Insert(1, kQZStyleSheetFile);
    if (target.Type == qzpftFileBased) {
        for (int index = 0; index < Project().ProjectFiles().Count(); ++index) {
            const QString folder = target.DiskName(Project().ProjectFiles().GetItem(index)->FileDir());
            if (!folder.isEmpty())
                ForceDirectoriesEx(folder);
        }
    }

    // History copies travel with the project.
    if (FFileType == qzpftFileBased) {
        TQZStringList copies;
        TQZErrorHandler error;
        ScanDirFiles(HistoryBasePath() + u'/', QStringLiteral("*.*"), &copies, true, false, error);
        if (!error.IsOk() && platform::fs::isDirectory(HistoryBasePath())) {
            SaveAsInfo().ErrorHandler.ApplyFrom(error);
            DoLogMessage(this, QZKindError, directoryError(error.ExceptionText), 0, 0);
        }
        for (int index = 0; index < copies.Count(); ++index)
            names.Add(kQZHistoryFolder + u'/' + QString(copies.Strings(index)).replace(u'\\', u'/'));
    } else if (FProjectArchive) {
        TQZStringList copies;
        FProjectArchive->ReadDirectoryWildcard(kQZHistoryFolder + QStringLiteral("/*"), copies, false);
        for (int index = 0; index < copies.Count(); ++index)
            names.Add(copies.Strings(index));
    }
    if (target.Type == qzpftFileBased)
        platform::fs::makePath(target.Folder + kQZHistoryFolder);

    // The copy loop.
    // A file that cannot be read or written fails the run: the store stays
    // where it is and keeps every edit marked modified.
    bool folderWriteFailed = false;
    std::vector<IQZFile*> written;
    for (int index = 0; index < names.Count() && !folderWriteFailed; ++index) {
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
            if (target.Type == qzpftFileBased) {
                const QString diskName = target.DiskName(name);
                if (diskName.isEmpty())
                    throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(name));
                platform::fs::makePath(ExtractFilePathEx(diskName));
                if (!platform::fs::writeFile(diskName, data->ReadAll()))
                    throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(diskName));
                platform::fs::setLastModified(diskName, delphi::ToQDateTime(file->GetLastModified()));
            } else {
                DeleteArchiveEntry(*target.Archive, name);
                target.Archive->AddFromStream(name, *data, file->GetLastModified());
            }
            SaveAsAddWrittenFile(SaveAsInfo(), name);
            written.push_back(file);
        } catch (const std::exception& e) {
            DoLogMessage(this, QZKindError, openError(name, QString::fromUtf8(e.what())), 0, 0);
            ReportException(&e, QString());
            AFailed = true;
            folderWriteFailed = target.Type == qzpftFileBased;
        }
        DoProgressNotification(QStringLiteral("copying files"), index + 1, names.Count());
    }
    DoProgressNotification(QStringLiteral("copying files"), names.Count(), names.Count());

    const bool listingFailed = SaveAsHasErrors(SaveAsInfo());
    if (!folderWriteFailed && listingFailed) {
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
    WriteSourcesToTarget(Project().MainXMLSource(), true, target.Type, target.Folder, target.MainFileName,
                         target.Archive.get());
    if (target.Archive) {
        try {
            target.Archive->EndUpdate();
        } catch (const std::exception& e) {
            ReportException(&e, QString());
            AFailed = true;
        }
    }
    if (AFailed)
        return qzrcOk;

    if (AsBackup) {
        target.Archive.reset();
        SetDirtyNeedBackup(false);
    } else {
        for (IQZFile* file : written)
            file->SetModified(false);
        MoveToSaveAsTarget(AFileName, target.Type, std::move(target.Archive), listingFailed);
    }
    DoLogMessage(this, 1000, QString(), 0, 0);
    return qzrcOk;
}

void TQZXmlDAL::MoveToSaveAsTarget(const QString& AFileName, TQZXmlProjectFileType ATargetType,
                                   std::unique_ptr<TQZZipArchive> ATargetArchive, bool AListingFailed)
{
    UnlockProjectFile();
    if (ATargetType != FFileType) {
        TQZXMLSource* mainSource = Project().MainXMLSource();
        FileDelete(mainSource->FileName());
        mainSource->SetFileName(ATargetType == qzpftFileBased ? ExtractFileNameEx(AFileName)
                                                              : kQZArchiveProjectFile);
        mainSource->SetFilePath(QString());
        BaseXMLSource()->NewFile(mainSource->FileName())->SetFileType(qzftXMLSource);
    }
    if (ATargetArchive)
        ATargetArchive->SetInsertMode(false);
    CloseProjectArchive();
    FProjectArchive = std::move(ATargetArchive);
    FFileType = ATargetType;
    FProjectPath = ExtractFilePathEx(AFileName);
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    FProjectOpenFlags = AListingFailed ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
    FReadOnly = AListingFailed;
    ClearSavedState();
    SetDirty(false);
    if (FFileType == qzpftFileBased) {
        TQZXMLSourceEnvironment& environment = Project().Environment();
        for (int index = 0; index < environment.FileCount(); ++index) {
            TQZFileItem* file = environment.Files(index);
            if (file->FileType() == qzftXMLSource)
                file->ReloadCheckSum(FileCheckSum(FullName(file->GetFileName())));
        }
    }
    UnlockAllFiles();
    DoChangedNotification(false);
}

void TQZXmlDAL::WriteSourcesToTarget(TQZXMLSource* ASource, bool IsMainSource,
                                     TQZXmlProjectFileType ATargetType, const QString& AFolder,
                                     const QString& AMainFileName, TQZZipArchive* AArchive)
{
    if (ASource->XMLWriter()) {
        std::unique_ptr<delphi::TStream> stream;
        if (ASource->WriteXMLToStream(IsMainSource, stream) == qzrcOk && stream) {
            stream->SetPosition(0);
            const QString entry = IsMainSource ? AMainFileName : SourceEntryName(*ASource);
            if (ATargetType == qzpftFileBased) {
                const QString diskName = IsMainSource
                                             ? AMainFileName
                                             : platform::fs::confinedJoin(AFolder, entry).value_or(QString());
                if (!diskName.isEmpty()) {
                    platform::fs::makePath(ExtractFilePathEx(diskName));
                    platform::fs::writeFile(diskName, stream->ReadAll());
                }
            } else if (AArchive) {
                DeleteArchiveEntry(*AArchive, entry);
                AArchive->AddFromStream(entry, *stream, delphi::Now());
            }
        }
    }
    for (int index = 0; index < ASource->Count(); ++index)
        WriteSourcesToTarget(ASource->Items(index), false, ATargetType, AFolder, AMainFileName, AArchive);
}
