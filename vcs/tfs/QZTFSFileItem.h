#pragma once

#include "core/QZErrorHandler.h"
#include "core/delphi/DateTime.h"
#include "project/xml/QZCustomCollection.h"
#include "vcs/tfs/QZTFSTypes.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace delphi {
class TStream;
}

class TQZTFSConnector;
class TQZTFSFileCollection;
class TQZTFSChangeRequest;
struct TQZTFSFailureItem;
class TQZTFSProjectItem;

// One server file or folder of a project: names, versions, pending change, lock, conflict
// and hash. The file cache keeps it from one run to the next.
class TQZTFSFileItem : public TQZCustomCollectionItem
{
public:
    TQZTFSFileItem();
    ~TQZTFSFileItem() override;
    QString ClassName() const override { return QStringLiteral("TQZTFSFileItem"); }

    TQZTFSChangeTypes Change() const { return ChangeExToChangeTypes(FChangeEx); }
    void SetChange(TQZTFSChangeTypes Value) { SetChangeEx(ChangeTypesToChangeEx(Value)); }
    qint32 ChangeEx() const { return FChangeEx; }
    // A differing value marks the item for a local version update.
    void SetChangeEx(qint32 Value);
    // The server name, "/" separated; the key of the collection's name index.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    // The name below the collection's root, "\" separated.
    const QString& RelativeFileName() const { return FRelativeFileName; }

    bool IsDeleted() const { return DeletionId > 0; }
    bool ServerVersionIsNewer() const { return VersionLocal < VersionServer; }
    bool LocalDiffersToServer() const;
    // Whether the target local file's MD5 digest is the stored one.
    bool HashValueEqual() const;
    bool IsConflicted() const;

    TQZTFSFailureItem& Failure();
    void ClearFailure();
    TQZTFSChangeRequest& ChangeRequest() const { return *FChangeRequest; }
    TQZTFSFileCollection* Files() const;
    TQZTFSFileItemArray AsArray() { return {this}; }
    TQZTFSConnector* Connector() const { return FConnector; }
    void SetConnector(TQZTFSConnector* Value) { FConnector = Value; }
    TQZErrorHandler& ErrorHandler() { return FErrorHandler; }

    bool GetDetails();
    bool GetServerState();
    bool LockFile();

    // The server content, unpacked; raises when the download fails.
    QByteArray GetContentToStream(TQZTFSConnector& AConn);
    bool GetContentToStream(TQZTFSConnector& AConn, delphi::TStream& AStream);
    bool SaveContentToFile(TQZTFSConnector& AConn, const QString& AFileName,
                           delphi::TDateTime AExplicitFileDate);
    // Saves below ALocalPath under the relative name, dated with the check-in date.
    bool SaveContentToFileEx(TQZTFSConnector& AConn, const QString& ALocalPath);
    // Sends the data to the server's upload handler as the target server item's content in
    // the connector's workspace; the handler's refusal becomes the error.
    bool UploadFile(TQZTFSConnector& AConn, const QString& AFileName, delphi::TStream& AData);
    bool UploadFile(TQZTFSConnector& AConn, const QString& AFileName);
    // Uploads the target local item.
    bool UploadFile(TQZTFSConnector& AConn);

    TQZTFSProjectItem* Project = nullptr;
    delphi::TDateTime ChangeDate = 0;
    bool HasOtherPendingChange = false;
    bool NeedsLocalVersionUpdate = false;
    QString LockOwner;
    QString LockOwnerDisplay;
    TQZTFSFileItemType FileItemType = fitAny;
    qint32 ItemID = 0;
    QString ServerLocalItem;
    QString TargetLocalItem;
    qint32 VersionServer = 0;
    qint32 VersionRevertTo = 0;
    qint32 VersionLocal = 0;
    delphi::TDateTime VersionServerDate = 0;
    qint32 DeletionId = 0;
    QString ChangeType;
    TQZTFSFileItemLockLevel LockLevel = filNone;
    bool IsLatest = false;
    qint32 PendingChangeId = 0;
    bool HasConflict = false;
    QString ConflictingChangeType;
    qint32 ConflictingChangeTypeEx = 0;
    qint32 ConflictingItemId = 0;
    quint8 IsNamespaceConflict = 0;
    QString DownloadUrl;
    // Code page; 65001 for files the client adds.
    qint32 Encoding = 0;
    QByteArray HashValue;
    QString SourceServerItem;
    QString TargetServerItem;
    delphi::TDateTime CheckInDate = 0;
    delphi::TDateTime LocalChangedDate = 0;

private:
    bool SaveContentTo(const QByteArray& AContent, const QString& AFileName,
                       delphi::TDateTime AExplicitFileDate);

    TQZTFSConnector* FConnector = nullptr;
    TQZErrorHandler FErrorHandler;
    QString FRelativeFileName;
    std::unique_ptr<TQZTFSChangeRequest> FChangeRequest;
    std::unique_ptr<TQZTFSFailureItem> FFailure;
    QString FFileName;
    qint32 FChangeEx = 0;
};
