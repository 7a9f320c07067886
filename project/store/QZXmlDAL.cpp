#include "project/store/QZXmlDAL.h"

#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/store/QZDALRegistry.h"
#include "project/store/QZVersionControlServices.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSource.h"

TQZXmlDAL::TQZXmlDAL()
{
    FRescueTimer.SetEnabled(false);
    FRescueTimer.SetInterval(100);
    FRescueTimer.SetOnTimer([this](TQZTimer*) { RescueCopyOnTimer(); });
    BeginUpdate();
    FFileType = qzpftFileBased;
    ApplyAccessMethods(Project().FileAccess());
    EndUpdate();
}

TQZXmlDAL::~TQZXmlDAL()
{
    ProjectClose();
    ReleaseShadowCopy();
    FRescueTimer.SetEnabled(false);
}

bool TQZXmlDAL::CanOpenLocation(const QString& ALocation)
{
    return platform::fs::isFile(ALocation);
}

void TQZXmlDAL::Register()
{
    RegisterDALClass(TQZDALClass::Of<TQZXmlDAL>());
}

QString TQZXmlDAL::GetProjectPath() const
{
    if (FFileType != qzpftFileBased && FFileType != qzpftZipBased)
        return QString();
    return ExtractFilePathEx(FProjectName);
}

bool TQZXmlDAL::ProjectCanModify() const
{
    return (FFileType == qzpftFileBased || FFileType == qzpftZipBased) && !FReadOnly;
}

void TQZXmlDAL::ProjectModify(bool Value)
{
    if (IsUpdating() || !ProjectCanModify())
        return;
    SetDirty(Value);
}

void TQZXmlDAL::SetDirty(bool AChanged)
{
    if (AChanged && IsUpdating())
        return;
    if (AChanged != FDirty) {
        FDirty = AChanged;
        DoChangedNotification(AChanged);
        if (!AChanged)
            BaseXMLSource()->ClearModifiedState();
    }
    FDirtyNeedBackup = AChanged;
}

bool TQZXmlDAL::ProjectOrMergedDirty()
{
    if (FDirty)
        return true;
    for (TQZDataAbstractionLayer* child : OpenChildStores())
        if (child->ProjectOrMergedDirty())
            return true;
    return false;
}

std::vector<TQZDataAbstractionLayer*> TQZXmlDAL::OpenChildStores() const
{
    std::vector<TQZDataAbstractionLayer*> children;
    TQZNamespaceCollection& namespaces = Project().Namespaces();
    for (int index = 0; index < namespaces.Count(); ++index)
        if (IQZProjectStore* child = namespaces.GetItem(index)->OpenedDAL())
            children.push_back(child->DAL());
    return children;
}

void TQZXmlDAL::SetNamespacePaths(const QString& ANewProjectPath)
{
    Project().Namespaces().SetProjectPath(FProjectPath);
    Project().Namespaces().SetNewProjectPath(ANewProjectPath);
}

bool TQZXmlDAL::CanSupportVCS()
{
    return FFileType == qzpftFileBased && VersionControlServices().AnySCCProviderInstalled();
}

// Shadow copy and archives

void TQZXmlDAL::CreateShadowCopy()
{
    FShadowCopy = std::make_unique<TQZZipArchive>(QString(), kZipModeCreateExclusive, true);
}

void TQZXmlDAL::ReleaseShadowCopy()
{
    if (!FShadowCopy)
        return;
    const QString fileName = FShadowCopy->FileName();
    FShadowCopy.reset();
    if (!fileName.isEmpty())
        platform::fs::removeFile(fileName);
    RescueCopyUnlock();
    if (!FRescueCopyFileName.isEmpty())
        platform::fs::removeFile(FRescueCopyFileName);
}

std::unique_ptr<TQZZipArchive> TQZXmlDAL::OpenProjectArchive(const QString& AFileName, bool ForCreate,
                                                             bool AInMemory)
{
    std::unique_ptr<TQZZipArchive> archive;
    if (ForCreate) {
        try {
            archive = std::make_unique<TQZZipArchive>(AFileName, kZipModeCreateShareRead, AInMemory);
        } catch (const std::exception& e) {
            FErrorHandler.False(e);
            return nullptr;
        }
    } else {
        try {
            archive = std::make_unique<TQZZipArchive>(AFileName, kZipModeReadWriteShareRead, AInMemory);
        } catch (const std::exception&) {
            try {
                archive = std::make_unique<TQZZipArchive>(AFileName, kZipModeReadOnlyShareAll, AInMemory);
            } catch (const std::exception& e) {
                FErrorHandler.False(e);
                throw;
            }
            FProjectOpenFlags = TQZProjectOpenFlags{qzofReadOnly};
            FReadOnly = true;
        }
    }
    if (!Password().isEmpty())
        archive->SetPassword(Password());
    return archive;
}

void TQZXmlDAL::CloseProjectArchive()
{
    FProjectArchive.reset();
}

QString TQZXmlDAL::EntryName(const QString& AFileName)
{
    return QString(AFileName).replace(u'\\', u'/');
}

QString TQZXmlDAL::SourceEntryName(const TQZXMLSource& ASource)
{
    const QString path = EntryName(ASource.FilePath());
    return path.isEmpty() ? ASource.FileName() : IncludeTrailingSlash(path) + ASource.FileName();
}

TQZFileItem* TQZXmlDAL::EnvironmentFile(const QString& AFileName) const
{
    return Project().Environment().FindFile(EntryName(AFileName));
}

QString TQZXmlDAL::FullName(const QString& AFileName) const
{
    const QString name = EntryName(AFileName);
    if (!IsRelativePath(name))
        return name;
    return platform::fs::confinedJoin(FProjectPath, name).value_or(QString());
}

// Creating, opening and closing

TQZResultCode TQZXmlDAL::ProjectCreate(const QString& AFileName, TQZProjectOpenFlags OpenFlags)
{
    FErrorHandler.Clear();
    ++FOperationDepth;
    BeginUpdate();
    TQZResultCode result = qzrcError;
    try {
        ReleaseShadowCopy();
        Project().Clear();
        QString mainFileName = AFileName;
        FFileType = ExtractFileExtEx(AFileName).compare(QStringLiteral(".qzxz"), Qt::CaseInsensitive) == 0
                        ? qzpftZipBased
                        : qzpftFileBased;
        if (FFileType == qzpftZipBased) {
            FProjectArchive = OpenProjectArchive(AFileName, true, false);
            if (!FProjectArchive)
                throw EQZException(FErrorHandler.ExceptionText);
            mainFileName = kQZArchiveProjectFile;
        }
        FProjectOpenFlags = OpenFlags;
        FReadOnly = false;
        FProjectPath = ExtractFilePathEx(AFileName);
        ApplyAccessMethods(Project().FileAccess());
        BaseXMLSource()->NewFile(ExtractFileNameEx(mainFileName))->SetFileType(qzftXMLSource);
        DoSimpleNotification(QStringLiteral("create shadow copy ..."));
        CreateShadowCopy();
        TQZXMLSource* mainSource = Project().MainXMLSource();
        mainSource->SetFileName(ExtractFileNameEx(mainFileName));
        mainSource->SetFilePath(QString());
        FProjectName = AFileName;
        SetDALPath(FProjectName);
        Project().SetHelpName(AFileName);
        DoSimpleNotification(QString());
        Project().ClearChangedFlags();
        TidyXMLUpdate();
        HistoryEvaluateSettings();
        FProjectState = qzpsNew;
        result = qzrcOk;
    } catch (const std::exception& e) {
        SetError(QStringLiteral("ProjectCreate: ") + QString::fromUtf8(e.what()));
    }
    EndUpdate();
    --FOperationDepth;
    return result;
}

TQZResultCode TQZXmlDAL::ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                     const QString& ARescueFileName)
{
    FErrorHandler.Clear();
    ++FOperationDepth;
    BeginUpdate();
    FProjectName = AFileName;
    SetDALPath(FProjectName);
    bool rescueLoaded = false;
    TQZResultCode result = qzrcError;
    try {
        result = OpenSteps(AFileName, OpenFlags, ARescueFileName, rescueLoaded);
    } catch (const std::exception& e) {
        SetError(QStringLiteral("ProjectOpen: ") + QString::fromUtf8(e.what()));
        FErrorHandler.False(e);
        result = qzrcError;
    }
    BaseXMLSource()->ClearModifiedState();
    EndUpdate();
    --FOperationDepth;
    if (result != qzrcOk && !ARescueFileName.isEmpty()) {
        // A failed open leaves the rescue copy where it is, for the next try.
        RescueCopyUnlock();
        FRescueCopyFileName.clear();
    } else if (rescueLoaded) {
        RescueCopyApplyChangedStates();
        FDirty = true;
        DoChangedNotification(true);
    }
    return result;
}

TQZResultCode TQZXmlDAL::OpenSteps(const QString& AFileName, TQZProjectOpenFlags OpenFlags,
                                   const QString& ARescueFileName, bool& ARescueLoaded)
{
    FReadOnly = false;
    FProjectOpenFlags = OpenFlags;
    ReleaseShadowCopy();
    Project().Clear();
    QString mainFileName = AFileName;
    FFileType = GetXmlProjectFileType(AFileName);
    if (!FProjectOpenFlags.Contains(qzofReadOnly) && !VersionControlServices().SuppressDropboxWarning)
        CheckDropbox(AFileName);
    if (!TestProjectFileLock(AFileName))
        return qzrcError;
    FIsExternalVersionized = false;
    FExternalVcsCode.clear();
    FProjectPath = ExtractFilePathEx(AFileName);
    if (FFileType == qzpftFileBased)
        FIsTFSVersioned = false;
    if (FFileType == qzpftZipBased) {
        FProjectArchive = OpenProjectArchive(AFileName, false, false);
        if (!FProjectArchive->ExistsFile(kQZArchiveProjectFile))
            throw EQZAssertion(QStringLiteral("QZDAL"),
                               QStringLiteral("The project file %1 can not be found in archive!")
                                   .arg(kQZArchiveProjectFile));
        mainFileName = kQZArchiveProjectFile;
    }
    if (FFileType == qzpftFileBased && VersionControlServices().AnyToolInstalled())
        FIsExternalVersionized = VersionControlServices().IsPathVersionized(FProjectPath, FExternalVcsCode);
    if (FProjectOpenFlags.Contains(qzofReadOnly))
        FReadOnly = true;
    else if (FFileType == qzpftFileBased && platform::fs::isReadOnly(AFileName))
        FReadOnly = true;
    CreateShadowCopy();
    if (!ARescueFileName.isEmpty() && RescueCopyTryLoad(ARescueFileName)) {
        DoLogMessageFmt(
            this, 2000,
            QStringLiteral("The project file \"%s\" was not saved correctly last time you exited."),
            {FProjectPath}, 0, 0);
        ARescueLoaded = true;
    }
    DoSimpleNotification(QStringLiteral("open project file ..."));
    std::unique_ptr<delphi::TStream> stream;
    if (FileAccessRead(mainFileName, nullptr, FProjectOpenFlags, stream, FProjectFileCheckSum,
                       qzrmVirtualized) != qzrcOk) {
        SetError(QStringLiteral("Could not open project file %1.").arg(AFileName));
        Project().Clear();
        return qzrcError;
    }
    ApplyAccessMethods(Project().FileAccess());
    BaseXMLSource()->NewFile(ExtractFileNameEx(mainFileName))->SetFileType(qzftXMLSource);
    DoSimpleNotification(QStringLiteral("create shadow copy ..."));
    TQZXMLSource* mainSource = Project().MainXMLSource();
    mainSource->SetFileName(ExtractFileNameEx(mainFileName));
    mainSource->SetFilePath(QString());
    ReadProjectXML(*stream);
    Project().ApplyRepository();
    DoSimpleNotification(QStringLiteral("done ..."));
    DoToolbarNotification(TQZNotifiyToolbarTypes{qzntbProject}, nullptr);
    Project().InternalClearFileMods();
    if (TQZFileItem* mainFile = mainSource->SourceFile())
        mainFile->SetCheckSum(FProjectFileCheckSum);
    FinishOpen(AFileName);
    return qzrcOk;
}

void TQZXmlDAL::CheckDropbox(const QString& AFileName)
{
    switch (VersionControlServices().DropboxStatus(AFileName)) {
    case dsNotRunning:
    case dsUpToDate:
    case dsSyncInProgress:
    case dsSyncProblem:
        break;
    default:
        return;
    }
    if (FFileType == qzpftFileBased) {
        DoLogMessageFmt(
            this, 2000,
            QStringLiteral("The file \"%s\" is under control of Dropbox. This can cause consistency "
                           "problems. To avoid them the project is opened read-only."),
            {AFileName}, 0, 0);
        FProjectOpenFlags.Include(qzofReadOnly);
    } else {
        DoLogMessageFmt(
            this, 2000,
            QStringLiteral("The file \"%s\" is under control of Dropbox. This can cause consistency "
                           "problems."),
            {AFileName}, 0, 0);
    }
}

// Another instance holding the project file makes it read-only, or fails an
// exclusive open.
bool TQZXmlDAL::TestProjectFileLock(const QString& AFileName)
{
    const bool exclusive = FProjectOpenFlags.Contains(qzofExclusive);
    if (FProjectOpenFlags.Contains(qzofReadOnly)) {
        if (!exclusive)
            UnlockProjectFile();
        return true;
    }
    if (LockProjectFile()) {
        if (!exclusive)
            UnlockProjectFile();
        return true;
    }
    if (exclusive) {
        SetError(QStringLiteral("Project \"%1\" can not be opened in exclusive mode.").arg(AFileName));
        Project().Clear();
        return false;
    }
    FProjectOpenFlags = TQZProjectOpenFlags{qzofReadOnly};
    return true;
}

void TQZXmlDAL::ReadProjectXML(delphi::TStream& AStream)
{
    TQZXmlProjectReader reader;
    Project().SetInProjectLoad(true);
    try {
        reader.SetProjectDescriptor(&Project());
        reader.SetXMLSource(Project().MainXMLSource());
        DoSimpleNotification(QStringLiteral("parse content ..."));
        AStream.SetPosition(0);
        reader.ParseStream(AStream);
        BaseXMLSource()->ClearModifiedState();
    } catch (...) {
        Project().SetInProjectLoad(false);
        throw;
    }
    Project().SetInProjectLoad(false);
}

void TQZXmlDAL::FinishOpen(const QString& AFileName)
{
    Project().SetHelpName(AFileName);
    Project().LoadDefaultProperties(nullptr);
    Project().ProjectFiles().SortFiles();
    TidyXMLUpdate();
    HistoryEvaluateSettings();
    Project().PrepareSearchPath();
    Project().ClearChangedFlags();
    FProjectState = qzpsOpen;
    SetDirty(false);
    DoSimpleNotification(QString());
}

TQZResultCode TQZXmlDAL::ProjectClose()
{
    try {
        if (FProjectOpenFlags.Contains(qzofExclusive))
            UnlockProjectFile();
        ReleaseShadowCopy();
        CloseProjectArchive();
        UnlockAllFiles();
        FProjectPath.clear();
        FProjectName.clear();
        DoNotification(qzntProjectClosed, QString());
        RescueCopyRemove();
        return qzrcOk;
    } catch (const std::exception& e) {
        SetError(QStringLiteral("ProjectClose: ") + QString::fromUtf8(e.what()));
        return qzrcError;
    }
}

// Long operations, progress and errors

void TQZXmlDAL::BeginLongDataOperation()
{
    if (FInLongOperation || !FShadowCopy)
        return;
    FShadowCopy->BeginUpdate();
    FShadowCopy->SetInsertMode(true);
    FInLongOperation = true;
}

void TQZXmlDAL::EndLongDataOperation()
{
    if (!FInLongOperation)
        return;
    FInLongOperation = false;
    FShadowCopy->EndUpdate();
    FShadowCopy->SetInsertMode(false);
}

void TQZXmlDAL::StartProgress(quint32 AMax, bool CanCancel)
{
    if (FProgressActive)
        return;
    FProgressMax = AMax;
    FProgressCur = 0;
    DoStartLongOperation(this, CanCancel);
    FProgressActive = true;
}

void TQZXmlDAL::StepProgress(const QString& ATask, const QString& AInfo)
{
    if (!FProgressActive)
        return;
    ++FProgressCur;
    bool proceed = true;
    DoShowProgressPos(this, ATask, AInfo, proceed, int(FProgressMax), int(FProgressCur));
}

void TQZXmlDAL::EndProgress()
{
    DoEndLongOperation(this);
    FProgressActive = false;
}

bool TQZXmlDAL::ReportException(const std::exception* E, const QString& APrefix)
{
    if (!E)
        SetError(APrefix);
    else
        SetError(APrefix + QString::fromUtf8(E->what()));
    return false;
}

void TQZXmlDAL::BuildCompleteFileList(delphi::TStrings& AFiles, bool AFullPath)
{
    Project().ProjectFiles().AssignFileList(AFiles, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}, true);
    BaseXMLSource()->AddFilesToList(AFiles);
    AFiles.Add(kQZSchemaFile);
    AFiles.Add(kQZStyleSheetFile);
    for (int index = 0; index < AFiles.Count(); ++index) {
        QString name = AFiles.Strings(index).replace(u'/', u'\\');
        if (AFullPath)
            name = IncludeTrailingSlash(FProjectPath) + name;
        AFiles.Put(index, name);
    }
}

QString TQZXmlDAL::CompleteLocator(const QString& ALocator)
{
    if (FindDALClass(LocationMediaType(ALocator)).MediaType.compare(MediaType(), Qt::CaseInsensitive) != 0)
        return ALocator;
    const int separator = ALocator.indexOf(QStringLiteral("::"));
    const QString path = separator < 0 ? ALocator : ALocator.mid(separator + 2);
    const QString prefix = separator < 0 ? QString() : ALocator.left(separator + 2);
    return prefix + ExpandRelativePath(FProjectName, path);
}
