#include "project/store/QZXmlDAL.h"

#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "platform/filelock/FileLock.h"
#include "platform/fs/FileSystem.h"
#include "platform/ids/UniqueId.h"
#include "platform/registry/Registry.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZFileItem.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace {

const QString kRescueCopiesKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 9\\RescueCopies");
const QString kMetadataEntry = QStringLiteral(".metadata");

QString& rescueFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

void TQZXmlDAL::SetRescueCopyFolder(const QString& AFolder)
{
    rescueFolderOverride() = AFolder;
}

// Rescue copies hold unsaved work, so they live in a folder only the user can
// read, and survive a restart of the machine.
QString TQZXmlDAL::RescueCopyFolder()
{
    QString folder = rescueFolderOverride();
    if (folder.isEmpty()) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (state.isEmpty())
            state = QDir::homePath() + QStringLiteral("/.local/state");
        folder = state + QStringLiteral("/lingrove/rescue");
    }
    platform::fs::makePrivateFolder(folder);
    return folder;
}

QString TQZXmlDAL::RescueCopyChecksumName(const QString& AFileName)
{
    return QStringLiteral("checksum of ") + ExtractFileNameEx(EntryName(AFileName));
}

QString TQZXmlDAL::RescueCopyFileName(const QString& AGivenFileName)
{
    if (!AGivenFileName.isEmpty())
        FRescueCopyFileName = AGivenFileName;
    else if (FRescueCopyFileName.isEmpty()) {
        const QString guid = platform::ids::newGuid().value_or(QUuid::createUuid()).toString(QUuid::Id128);
        FRescueCopyFileName =
            RescueCopyFolder() + QStringLiteral("/QZ") + guid.toUpper() + QStringLiteral(".rzip");
    }
    return FRescueCopyFileName;
}

bool TQZXmlDAL::RescueCopyExists()
{
    return !FRescueCopyFileName.isEmpty() && platform::fs::isFile(FRescueCopyFileName);
}

void TQZXmlDAL::RescueCopyStartAction(TQZRescueTimerAction AAction)
{
    FRescueTimerActions.Include(AAction);
    FRescueTimer.SetEnabled(false);
    FRescueTimer.SetEnabled(true);
}

// Runs between store operations only: inside one, or inside an open batch, it
// waits for the next round.
void TQZXmlDAL::RescueCopyOnTimer()
{
    FRescueTimer.SetEnabled(false);
    if (FOperationDepth > 0 || FInLongOperation || IsUpdating()) {
        FRescueTimer.SetEnabled(true);
        return;
    }
    if (!FShadowCopy)
        return;
    ++FOperationDepth;
    try {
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
    } catch (...) {
        // A rescue write never reports; the next change tries again.
    }
    --FOperationDepth;
    // Writing the sources armed the timer again; that round has been done.
    FRescueTimer.SetEnabled(false);
}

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
        result = WriteModifiedSources(ASource->Items(index), false);
    return result;
}

void TQZXmlDAL::RescueCopyCreate()
{
    const QString fileName = RescueCopyFileName();
    RescueCopyUnlock();
    FShadowCopy->MemorySaveToFile(fileName);
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RescueCopyLock();
    RescueCopyWriteRegistry();
}

void TQZXmlDAL::RescueCopyLock()
{
    if (FRescueCopyFileHandle.isValid())
        return;
    platform::filelock::LockError error;
    FRescueCopyFileHandle = platform::filelock::openDenyWrite(FRescueCopyFileName, error);
}

void TQZXmlDAL::RescueCopyUnlock()
{
    FRescueCopyFileHandle.release();
}

void TQZXmlDAL::RescueCopyWriteRegistry()
{
    platform::registry::TRegistry registry;
    if (registry.OpenKey(kRescueCopiesKey, true))
        registry.WriteString(ExtractFileNameEx(FRescueCopyFileName), FProjectName);
}

void TQZXmlDAL::RescueCopyClearRegistry()
{
    platform::registry::TRegistry registry;
    if (registry.OpenKey(kRescueCopiesKey, false))
        registry.DeleteValue(ExtractFileNameEx(FRescueCopyFileName));
}

void TQZXmlDAL::RescueCopyRemove()
{
    FRescueTimer.SetEnabled(false);
    if (!FRescueCopyFileName.isEmpty()) {
        RescueCopyClearRegistry();
        if (platform::fs::isFile(FRescueCopyFileName)) {
            RescueCopyUnlock();
            platform::fs::removeFile(FRescueCopyFileName);
        }
    }
    FRescueTimerActions = {};
}

bool TQZXmlDAL::RescueCopyTryLoad(const QString& ARescueFileName)
{
    RescueCopyFileName(ARescueFileName);
    if (!platform::fs::isFile(ARescueFileName))
        return false;
    FShadowCopy->MemoryLoadFromFile(ARescueFileName);
    RescueCopyLock();
    return true;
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
    Project().ProjectFiles().LoadFileListToCache();
    for (const QString& entry : ShadowCopyEntries()) {
        IQZFile* file = nullptr;
        if (FileGet(entry, file) != qzrcOk || !file)
            continue;
        file->SetModified(true);
        if (FFileType == qzpftFileBased) {
            bool isNumber = false;
            const quint32 checkSum =
                FShadowCopy->GetMetaInformation(RescueCopyChecksumName(entry)).toUInt(&isNumber);
            file->ReloadCheckSum(isNumber ? checkSum : 0);
        }
    }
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
    ++FOperationDepth;
    struct DepthGuard
    {
        int& Depth;
        ~DepthGuard() { --Depth; }
    } guard{FOperationDepth};
    TQZZipArchive archive(AFileName, kZipModeCreateShareRead, false);
    archive.BeginUpdate();
    SetNamespacePaths(ExtractFilePathEx(AFileName));
    DoSimpleNotification(QStringLiteral("prepare internal file list"));
    TQZStringList files;
    Project().ProjectFiles().AssignFileListW(files, TQZProjectFileTypes{qzpftTopic, qzpftBaggage}, true);
    const int count = files.Count();
    DoProgressNotification(QStringLiteral("copying files"), 0, count);
    for (int index = 0; index < count; ++index) {
        IQZFile* file = Project().FileGet(files.Strings(index));
        if (file && file->GetFileStatus() != qzfsDeleted && (TryReadAllFiles || file->GetModified())) {
            std::unique_ptr<delphi::TStream> data;
            if (file->GetDataStream(data, qzrmVirtualized) == qzrcOk && data) {
                const QString entry = EntryName(file->GetFileName());
                DeleteArchiveEntry(archive, entry);
                data->SetPosition(0);
                archive.AddFromStream(entry, *data, file->GetLastModified());
            }
        }
        DoProgressNotification(QStringLiteral("copying files"), index + 1, count);
    }
    DoProgressNotification(QStringLiteral("copying files"), count, count);
    Project().ClearProjectXML();
    Project().CreateProjectXML();
    WriteSourcesToArchive(Project().MainXMLSource(), true, archive);
    archive.EndUpdate();
    return qzrcOk;
}

void TQZXmlDAL::WriteSourcesToArchive(TQZXMLSource* ASource, bool IsMainSource, TQZZipArchive& AArchive)
{
    if (ASource->XMLWriter()) {
        std::unique_ptr<delphi::TStream> stream;
        if (ASource->WriteXMLToStream(IsMainSource, stream) == qzrcOk && stream) {
            const QString entry = IsMainSource ? kQZArchiveProjectFile : SourceEntryName(*ASource);
            DeleteArchiveEntry(AArchive, entry);
            stream->SetPosition(0);
            AArchive.AddFromStream(entry, *stream, delphi::Now());
        }
    }
    for (int index = 0; index < ASource->Count(); ++index)
        WriteSourcesToArchive(ASource->Items(index), false, AArchive);
}
