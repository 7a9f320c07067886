/*
 * Holds one server file's state and runs its server operations. SetFileName keeps the owning
 * collection's name index in step and derives the "\"-separated relative name. The version, change
 * and hash fields decide whether the item differs from the server or is in conflict. Downloads go
 * GetContentToStream, then UnpackItemContent, then SaveContentTo, which writes and dates the file.
 * Uploads build a multipart form from UploadFormFields and judge the reply with ApplyUploadAnswer.
 * Each public operation clears FErrorHandler first and turns exceptions into an error there.
 */
#include "vcs/tfs/QZTFSFileItem.h"

#include "core/QZFileHash.h"
#include "core/delphi/DosDateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FileStream.h"
#include "core/delphi/Stream.h"
#include "platform/fs/FileSystem.h"
#include "vcs/tfs/QZMultiPartFormDataStream.h"
#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSItemContent.h"
#include "vcs/tfs/QZTFSRecords.h"
#include "vcs/tfs/QZTFSWorkspace.h"

// The change request is created with the item, so ChangeRequest() has an object to dereference.
TQZTFSFileItem::TQZTFSFileItem() : FChangeRequest(std::make_unique<TQZTFSChangeRequest>())
{
    FErrorHandler.Clear();
}

TQZTFSFileItem::~TQZTFSFileItem() = default;

void TQZTFSFileItem::SetChangeEx(qint32 Value)
{
    // Returning on an equal value keeps NeedsLocalVersionUpdate from being set when nothing
    // changed.
    if (FChangeEx == Value)
        return;
    FChangeEx = Value;
    NeedsLocalVersionUpdate = true;
}

TQZTFSFileCollection* TQZTFSFileItem::Files() const
{
    return static_cast<TQZTFSFileCollection*>(Collection());
}

void TQZTFSFileItem::SetFileName(const QString& Value)
{
    TQZTFSFileCollection* files = Files();
    // The index entry is renamed before FFileName is overwritten, so the collection still gets the
    // old key to remove.
    if (FFileName != Value) {
        if (files)
            files->RenameIndexEntry(this, FFileName, Value);
        FFileName = Value;
    }
    // The relative name is derived again even when the name is unchanged, so a call with the same
    // name picks up a changed root. For example, root "$/Proj" and name "$/Proj/src/a.xml" give
    // mid(7), which is "src/a.xml" and becomes "src\a.xml". The +1 skips the "/" after the root.
    // The startsWith test is case-sensitive.
    QString relative = FFileName;
    const QString root = files ? files->RootName() : QString();
    if (!root.isEmpty() && FFileName.startsWith(root))
        relative = FFileName.mid(root.size() + 1);
    FRelativeFileName = TQZTFSFileCollection::toWinPath(relative);
}

bool TQZTFSFileItem::LocalDiffersToServer() const
{
    return VersionLocal != VersionServer || ServerLocalItem != TargetLocalItem;
}

bool TQZTFSFileItem::HashValueEqual() const
{
    // With no target path, no stored hash or no file on disk there is nothing to compare, so the
    // result is false.
    if (TargetLocalItem.isEmpty() || HashValue.isEmpty() || !platform::fs::isFile(TargetLocalItem))
        return false;
    try {
        return MD5FileBytes(TargetLocalItem) == HashValue;
    } catch (const std::exception&) {
        // A file that cannot be read counts as not matching.
        return false;
    }
}

bool TQZTFSFileItem::IsConflicted() const
{
    // All three must hold: the versions differ, a change is pending, and the local file no longer
    // matches the stored hash.
    return VersionServer != VersionLocal && FChangeEx != 0 && !HashValueEqual();
}

TQZTFSFailureItem& TQZTFSFileItem::Failure()
{
    // The failure record is created on first use; ClearFailure drops it again.
    if (!FFailure)
        FFailure = std::make_unique<TQZTFSFailureItem>();
    return *FFailure;
}

void TQZTFSFileItem::ClearFailure()
{
    FFailure.reset();
}

bool TQZTFSFileItem::GetDetails()
{
    FErrorHandler.Clear();
    TQZTFSWorker* worker = FConnector ? FConnector->GetTFSWorker() : nullptr;
    // Without a connector the call fails and records no error. With a connector but no worker, the
    // connector's error is copied.
    if (!worker)
        return FConnector ? FErrorHandler.False(FConnector->ErrorHandler()) : false;
    return worker->FileQueryItem(*this) || FErrorHandler.False(worker->ErrorHandler());
}

bool TQZTFSFileItem::GetServerState()
{
    FErrorHandler.Clear();
    TQZTFSWorker* worker = FConnector ? FConnector->GetTFSWorker() : nullptr;
    if (!worker)
        return FConnector ? FErrorHandler.False(FConnector->ErrorHandler()) : false;
    // Only the server properties are refreshed, for this single item in the connector's workspace.
    return worker->FileUpdateFileList(FConnector->Workspace(), *this, {ufsServerProps}) ||
           FErrorHandler.False(worker->ErrorHandler());
}

bool TQZTFSFileItem::LockFile()
{
    return FErrorHandler.False(QStringLiteral("nix implementiert jetzt"));
}

QByteArray TQZTFSFileItem::GetContentToStream(TQZTFSConnector& AConn)
{
    // Exceptions from the download or from unpacking are not caught here; the stream and file
    // variants below catch them.
    return UnpackItemContent(AConn.GetItemContent(DownloadUrl));
}

bool TQZTFSFileItem::GetContentToStream(TQZTFSConnector& AConn, delphi::TStream& AStream)
{
    FErrorHandler.Clear();
    try {
        AStream.WriteBuffer(GetContentToStream(AConn));
        return true;
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

bool TQZTFSFileItem::SaveContentToFile(TQZTFSConnector& AConn, const QString& AFileName,
                                       delphi::TDateTime AExplicitFileDate)
{
    FErrorHandler.Clear();
    try {
        return SaveContentTo(GetContentToStream(AConn), AFileName, AExplicitFileDate);
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

bool TQZTFSFileItem::SaveContentTo(const QByteArray& AContent, const QString& AFileName,
                                   delphi::TDateTime AExplicitFileDate)
{
    namespace fs = platform::fs;
    // An empty download is reported as a load failure and nothing is written.
    if (AContent.isEmpty())
        return FErrorHandler.False(QStringLiteral("The file \"%s\" could not be loaded from the server."),
                                   {FRelativeFileName}, 0);
    const QString path = fs::toSlashes(AFileName);
    // The parent folder, everything before the last "/", is created before writing.
    fs::makePath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    if (!fs::writeFile(path, AContent))
        return FErrorHandler.False(QStringLiteral("The file \"%s\" could not be written."), {AFileName}, 0);
    // The change date starts as now. It is replaced by the explicit date only when that date is
    // positive and the file's timestamp was actually set.
    LocalChangedDate = delphi::Now();
    if (AExplicitFileDate > 0 && fs::setLastModified(path, delphi::ToQDateTime(AExplicitFileDate)))
        LocalChangedDate = AExplicitFileDate;
    return true;
}

bool TQZTFSFileItem::SaveContentToFileEx(TQZTFSConnector& AConn, const QString& ALocalPath)
{
    FErrorHandler.Clear();
    // When confinedJoin gives no path, the relative name would place the file outside ALocalPath,
    // and the item is refused.
    const std::optional<QString> target = platform::fs::confinedJoin(ALocalPath, FRelativeFileName);
    if (!target)
        return FErrorHandler.False(QStringLiteral("The file \"%s\" lies outside of \"%s\"."),
                                   {FRelativeFileName, ALocalPath}, 0);
    // A CheckInDate of 0 leaves the saved file dated now.
    return SaveContentToFile(AConn, *target, CheckInDate);
}

bool TQZTFSFileItem::UploadFile(TQZTFSConnector& AConn, const QString&, delphi::TStream& AData)
{
    FErrorHandler.Clear();
    try {
        const TQZTFSWorkspace& workspace = AConn.Workspace();
        TQZMultiPartFormDataStream form;
        // The text fields go first, in the handler's order, and the stream is added last as the
        // "content" part. The form holds a pointer to AData, which stays alive until
        // PostUploadForm returns.
        for (const auto& [name, value] :
             UploadFormFields(TargetServerItem, workspace.Name, workspace.OwnerName, AData))
            form.AddFormFieldTFS(name, value);
        form.AddObject(QStringLiteral("content"), QStringLiteral("application/octet-stream"),
                       QStringLiteral("item"), &AData);
        return ApplyUploadAnswer(AConn.PostUploadForm(form), FErrorHandler);
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

bool TQZTFSFileItem::UploadFile(TQZTFSConnector& AConn, const QString& AFileName)
{
    FErrorHandler.Clear();
    try {
        // The file is opened for reading without denying others access. The stream closes when
        // this call returns.
        delphi::TFileStream data(AFileName, delphi::fmOpenRead | delphi::fmShareDenyNone);
        return UploadFile(AConn, AFileName, data);
    } catch (const std::exception& E) {
        return FErrorHandler.False(E);
    }
}

bool TQZTFSFileItem::UploadFile(TQZTFSConnector& AConn)
{
    // Without a target local item there is no file to open, so an assertion error is recorded
    // instead.
    if (TargetLocalItem.isEmpty())
        return FErrorHandler.False(EQZAssertion(QStringLiteral("QZTFSClasses"),
                                                QStringLiteral("The item has no target local item.")));
    return UploadFile(AConn, TargetLocalItem);
}
