#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/store/QZProjectTemplates.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

namespace {

const QString kSavingProject = QStringLiteral("Saving project");

// Runs a step and gives the exception back instead of raising it.
template <class TStep> std::exception_ptr guarded(TStep&& AStep)
{
    try {
        AStep();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

TQZResultCode TQZXmlDAL::ProjectSave(bool Recursive)
{
    FErrorHandler.Clear();
    if (!ProjectLock(false))
        return qzrcError;
    ++FOperationDepth;
    TQZResultCode result = FDirty ? SaveProject() : qzrcOk;
    --FOperationDepth;
    if (Recursive) {
        for (TQZDataAbstractionLayer* child : OpenChildStores()) {
            if (child->ProjectCanModify() && child->ProjectSave(true) != qzrcOk) {
                SetError(child->LastError());
                result = qzrcError;
                break;
            }
        }
    }
    ProjectUnlock(false);
    return result;
}

TQZResultCode TQZXmlDAL::SaveProject()
{
    BeginUpdate();
    TQZResultCode result = qzrcError;
    try {
        SetNamespacePaths(QString());
        const int modifiedCount = Project().Environment().GetModifiedCount();
        if (modifiedCount > 100)
            StartProgress(quint32(modifiedCount) + 2, false);
        const bool zipBased = FFileType == qzpftZipBased && FProjectArchive;
        if (zipBased) {
            if (HistoryActive())
                KeepPreviousVersions();
            FProjectArchive->BeginUpdate();
            FProjectArchive->SetInsertMode(true);
        }
        StepProgress(kSavingProject, QStringLiteral("Clearing internal structures"));
        Project().ClearProjectXML();
        StepProgress(kSavingProject, QStringLiteral("Creating internal XML structures"));
        Project().CreateProjectXML();
        bool failed = WriteSourceTree(Project().MainXMLSource(), true) != qzrcOk;
        if (!failed)
            failed = FlushProjectFiles();
        if (zipBased) {
            try {
                FProjectArchive->EndUpdate();
            } catch (const std::exception& e) {
                ReportException(&e, QString());
                failed = true;
            }
            FProjectArchive->SetInsertMode(false);
        }
        if (!failed) {
            result = CommitAllModified();
            if (result == qzrcOk) {
                ClearSavedState();
                SetDirty(false);
            }
        }
        if (FProgressActive)
            EndProgress();
    } catch (const std::exception& e) {
        ReportException(&e, QStringLiteral("ProjectSave: "));
        if (FProgressActive)
            EndProgress();
        result = qzrcError;
    }
    EndUpdate();
    return result;
}

// A compressed project keeps the version on the medium of every file it
// overwrites, for the history copy its commit makes.
void TQZXmlDAL::KeepPreviousVersions()
{
    TQZXMLSourceEnvironment& environment = Project().Environment();
    for (int index = 0; index < environment.FileCount(); ++index) {
        TQZFileItem* file = environment.Files(index);
        const QString entry = EntryName(file->GetFileName());
        if (!(file->GetModified() || file->GetIsProjectFile()) || !FProjectArchive->ExistsFile(entry))
            continue;
        delphi::TMemoryStream& previous = file->TemporaryData();
        previous.Clear();
        FProjectArchive->ExtractToStream(entry, previous);
        TQZFileProperties properties;
        FProjectArchive->GetFileProperties(entry, properties);
        file->TemporaryVariables().SetValues(QStringLiteral("time"),
                                             delphi::FloatToStr(properties.FileModified));
    }
}

void TQZXmlDAL::ClearSavedState()
{
    Project().ClearChangedFlags();
    for (const auto& root : Project().TOCList())
        root->ClearIDSets();
}

TQZResultCode TQZXmlDAL::WriteSourceTree(TQZXMLSource* ASource, bool IsMainSource)
{
    TQZResultCode result = qzrcOk;
    TQZFileItem* file = ASource->SourceFile();
    if (ASource->Modified() && file) {
        if (ASource->XMLWriter() && ASource->InUse()) {
            // A source that cannot be made changeable fails the save and stays modified.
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
        if (!ASource->Modified())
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

bool TQZXmlDAL::WriteTemplates(const QString& AProjectFileName, bool AsProjectFiles)
{
    if (!TemplateStreamHook || !TemplateDateHook)
        return false;
    bool failed = false;
    const auto write = [&](IQZFile& AFile, const QString& AName, delphi::TDateTime ADate,
                           const TQZTemplateReplacements& AReplacements) {
        const std::unique_ptr<delphi::TMemoryStream> stream = TemplateStreamHook(AName, AReplacements);
        if (!stream)
            return;
        if (AsProjectFiles) {
            AFile.SetIsProjectFile(true);
            if (AFile.GetFileExists())
                failed = AFile.LockFile() != qzrcOk;
            AFile.SetCheckChanged(false);
            if (failed)
                return;
        }
        if (AFile.WriteDataStream(*stream, ADate) != qzrcOk)
            failed = true;
    };
    IQZFile* schema = nullptr;
    if (FileGet(kQZSchemaFile, schema) == qzrcOk && schema) {
        const delphi::TDateTime templateDate = TemplateDateHook(kQZSchemaFile);
        if (schema->GetLastModified() < templateDate)
            write(*schema, kQZSchemaFile, templateDate, {});
    }
    IQZFile* styleSheet = nullptr;
    if (FileGet(kQZStyleSheetFile, styleSheet) == qzrcOk && styleSheet)
        write(*styleSheet, kQZStyleSheetFile, TemplateDateHook(kQZStyleSheetFile),
              {{QByteArrayLiteral("<%PROJECTFILE%>"), AProjectFileName.toLocal8Bit()}});
    return failed;
}

bool TQZXmlDAL::FlushProjectFiles()
{
    const QString projectFile =
        FFileType == qzpftFileBased ? ExtractFileNameEx(FProjectName) : kQZArchiveProjectFile;
    if (WriteTemplates(projectFile, true))
        return true;
    TQZXMLSourceEnvironment& environment = Project().Environment();
    for (int index = 0; index < environment.FileCount(); ++index) {
        TQZFileItem* file = environment.Files(index);
        if (file->GetModified() && file->GetFileStatus() != qzfsDeleted &&
            !FShadowCopy->ExistsFile(EntryName(file->GetFileName()))) {
            DoShowMessage(
                this, QZKindError,
                QStringLiteral("Due to an internal ZIP failure the project cannot be flushed correctly"));
            return true;
        }
    }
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
            return true;
        }
    }
    return false;
}

TQZResultCode TQZXmlDAL::CommitAllModified()
{
    TQZResultCode result = qzrcOk;
    TQZXMLSourceEnvironment& environment = Project().Environment();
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
    ++FOperationDepth;
    BeginUpdate();
    SetNamespacePaths(QString());
    const bool zipBased = FFileType == qzpftZipBased && FProjectArchive;
    if (zipBased) {
        FProjectArchive->BeginUpdate();
        FProjectArchive->SetInsertMode(true);
    }
    bool failed = FlushProjectFiles();
    if (zipBased) {
        if (std::exception_ptr error = guarded([&] { FProjectArchive->EndUpdate(); })) {
            FProjectArchive->SetInsertMode(false);
            EndUpdate();
            --FOperationDepth;
            std::rethrow_exception(error);
        }
        FProjectArchive->SetInsertMode(false);
    }
    if (!failed) {
        CommitAllModified();
        ClearSavedState();
    }
    EndUpdate();
    --FOperationDepth;
    return failed ? qzrcError : qzrcOk;
}

TQZResultCode TQZXmlDAL::ProjectReread(bool WithNamespaces)
{
    ++FOperationDepth;
    BeginUpdate();
    TQZResultCode result = qzrcError;
    try {
        std::unique_ptr<delphi::TStream> stream;
        quint32 checkSum = 0;
        TQZXMLSource* mainSource = Project().MainXMLSource();
        if (FileAccessRead(mainSource->FileName(), nullptr, TQZProjectOpenFlags{qzofReadOnly}, stream,
                           checkSum, qzrmPassThrough) == qzrcOk) {
            Project().ClearCopyOfTOCs();
            TQZXmlProjectReader reader;
            reader.SetLoadMode(qzlmReread);
            reader.SetProjectDescriptor(&Project());
            reader.SetXMLSource(mainSource);
            mainSource->SetStates(TQZXMLSourceStates{qzxsRereadProject});
            if (!Project().HelpContextsChanged())
                Project().HelpContexts().Clear();
            const std::exception_ptr error = guarded([&] { reader.ParseStream(*stream); });
            mainSource->SetStates({});
            if (error)
                std::rethrow_exception(error);
            if (TQZTopicRef* copy = Project().CopyOfTableOfContents())
                copy->ClearIDSets();
            result = qzrcOk;
        }
    } catch (const std::exception& e) {
        SetError(QString::fromUtf8(e.what()));
        result = qzrcError;
    }
    EndUpdate();
    --FOperationDepth;
    if (WithNamespaces && result == qzrcOk) {
        for (TQZDataAbstractionLayer* child : OpenChildStores())
            if (child->ProjectReread(true) != qzrcOk) {
                SetError(child->LastError());
                return qzrcError;
            }
    }
    return result;
}

bool TQZXmlDAL::ProjectExternalChanged(bool WithNamespaces)
{
    if (FFileType == qzpftFileBased && BaseXMLSource()->AnySourceExternalChanged())
        return true;
    if (WithNamespaces)
        for (TQZDataAbstractionLayer* child : OpenChildStores())
            if (child->ProjectExternalChanged(true))
                return true;
    return false;
}
