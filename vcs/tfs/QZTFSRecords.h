/*
 * Declares the records that carry data between a server worker and its callers: change sets with
 * their changes and merge sources, server items, item and version specs, pending change requests,
 * identities with their property values, failure reports and the repository descriptor. The
 * records deriving from TQZTFSCustomItem cannot be copied. So a record that holds others owns them
 * through unique_ptr: a change set owns its changes, and a change owns its merge sources and its
 * item. A change request owns its item spec and version spec and hands them out by non-const
 * reference, so callers edit them in place.
 */
#pragma once

#include "core/QZErrorHandler.h"
#include "core/delphi/DateTime.h"
#include "vcs/tfs/QZTFSTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TQZTFSConnector;

// The enums here are unscoped, so their enumerators share the enclosing scope: rtNoType sits
// beside rtNone of TQZTFSRecursionType and stError beside stGeneric, and a new enumerator must not
// reuse a name already taken by any of them.
enum TQZTFSRequestType
{
    rtNoType,
    rtAdd,
    rtBranch,
    rtEncoding,
    rtEdit,
    rtDelete,
    rtLock,
    rtRename,
    rtUndelete,
    rtProperty
};

enum TQZTFSSeverityType
{
    stError,
    stWarning
};

enum TQZTFSVersionSpecKind
{
    vsNone,
    vsLatest,
    vsChangeSet,
    vsDate,
    vsWorkspace,
    vsLabel
};

// One flag per stored value of TQZTFSChangeRequest; UndoChanges has no flag here.
enum TQZTFSChangeRequestModification
{
    crnDeletionId,
    crnEncoding,
    crnItemSpec,
    crnItemType,
    crnLockLevel,
    crnRequestType,
    crnTargetItem,
    crnTargetItemType,
    crnVersionSpec,
    crnProperties
};
using TQZTFSChangeRequestModifications = TQZSet<TQZTFSChangeRequestModification, 16>;

enum TQZTFSApplicationGroupSpecialType
{
    stGeneric,
    stAdministrativeApplicationGroup,
    stServiceApplicationGroup,
    stEveryoneApplicationGroup,
    stLicenseesApplicationGroup
};

enum TQZTFSIdentityType
{
    itInvalidIdentity,
    itUnknownIdentityType,
    itWindowsUser,
    itWindowsGroup,
    itApplicationGroup,
    itExtensible
};

using TTFSStringArray = QStringList;

// The base of the records a worker fills from or sends to the server.
class TQZTFSCustomItem
{
public:
    TQZTFSCustomItem() = default;
    virtual ~TQZTFSCustomItem();
    // Copying is disabled, so records are passed by reference or held through unique_ptr, as the
    // vectors of owned records below are.
    TQZTFSCustomItem(const TQZTFSCustomItem&) = delete;
    TQZTFSCustomItem& operator=(const TQZTFSCustomItem&) = delete;

    // Empty until a caller assigns a handler; it receives the record itself as Sender.
    std::function<void(TQZTFSCustomItem& Sender)> OnChanged;

protected:
    virtual void DoChanged();
};

// Declared ahead so the change set's vector of owned changes can be declared before the class is
// defined below.
class TQZTFSChangeItem;

class TQZTFSChangeSetItem : public TQZTFSCustomItem
{
public:
    void Clear();

    qint32 ChangesetId = 0;
    delphi::TDateTime CreationDate = 0;
    QString Owner;
    // Owns its changes; they are destroyed with the change set.
    std::vector<std::unique_ptr<TQZTFSChangeItem>> Changes;
    QString OwnerDisplayName;
    QString Committer;
    QString CommitterDisplayName;
    QString Comment;
    QStringList CheckInNotes;
    QStringList Properties;
};

class TQZTFSMergeSourceItem : public TQZTFSCustomItem
{
public:
    bool IsRename = false;
    qint32 VersionTo = 0;
    qint32 VersionFrom = 0;
    QString ServerItem;
};

// A server item as the server describes it.
class TQZTFSItemItem : public TQZTFSCustomItem
{
public:
    qint32 ItemId = 0;
    qint32 ChangesetId = 0;
    qint32 DeletionId = 0;
    delphi::TDateTime CheckinDate = 0;
    TQZTFSFileItemType ItemType = fitAny;
    QString DownloadUrl;
    bool IsBranch = false;
    QString ServerItem;
    QString ArtifactUri;
    QString ArtifactUriLatestItemVersion;
    QByteArray HashValue;
    qint32 ContentLength = 0;
    qint32 Encoding = 0;
    QStringList PropertyValues;
};

class TQZTFSChangeItem : public TQZTFSCustomItem
{
public:
    // Change() rebuilds the set from ChangeTypeEx on every call, and SetChange overwrites
    // ChangeTypeEx entirely, so server bits with no set member do not survive a round trip:
    // ChangeTypeEx 513 (512 + 1) reads as {ctAdd}, and SetChange(Change()) then stores 1.
    TQZTFSChangeTypes Change() const { return ChangeExToChangeTypes(ChangeTypeEx); }
    void SetChange(TQZTFSChangeTypes Value) { ChangeTypeEx = ChangeTypesToChangeEx(Value); }

    std::vector<std::unique_ptr<TQZTFSMergeSourceItem>> MergeSources;
    qint32 ChangeTypeEx = 0;
    // Kept apart from ChangeTypeEx; neither Change() nor SetChange reads or writes this text.
    QString ChangeType;
    // Created together with the change, so Item is non-null unless a caller resets or moves it.
    std::unique_ptr<TQZTFSItemItem> Item = std::make_unique<TQZTFSItemItem>();
};

class TQZTFSItemSpec : public TQZTFSCustomItem
{
public:
    qint32 DeletionId() const { return FDeletionId; }
    void SetDeletionId(qint32 Value);
    const QString& Item() const { return FItem; }
    void SetItem(const QString& Value);
    TQZTFSRecursionType RecursionType() const { return FRecursionType; }
    void SetRecursionType(TQZTFSRecursionType Value);
    // Without notice.
    void Clear();

private:
    qint32 FDeletionId = 0;
    QString FItem;
    TQZTFSRecursionType FRecursionType = rtNone;
};

class TQZTFSVersionSpec : public TQZTFSCustomItem
{
public:
    TQZTFSVersionSpecKind Kind() const { return FKind; }
    void SetKind(TQZTFSVersionSpecKind Value);
    void Clear();

    qint32 ChangeSet = 0;
    delphi::TDateTime Date = 0;
    QString OriginalText;
    QString Name;
    QString OwnerDisplayName;
    QString OwnerName;
    QString Scope;
    QString OwnerUniqueName;
    QString Label_;

private:
    TQZTFSVersionSpecKind FKind = vsNone;
};

// A pending change to send; Modified names the values set since the last Clear.
class TQZTFSChangeRequest : public TQZTFSCustomItem
{
public:
    TQZTFSChangeRequest();
    ~TQZTFSChangeRequest() override;

    qint32 DeletionId() const { return FDeletionId; }
    void SetDeletionId(qint32 Value);
    // The two owned pointers have no initialiser, so they are null until the constructor makes
    // them; VersionSpec() and ItemSpec() dereference them without a test.
    TQZTFSVersionSpec& VersionSpec() { return *FVersionSpec; }
    const QString& TargetItem() const { return FTargetItem; }
    void SetTargetItem(const QString& Value);
    TQZTFSFileItemType ItemType() const { return FItemType; }
    void SetItemType(TQZTFSFileItemType Value);
    TQZTFSFileItemLockLevel LockLevel() const { return FLockLevel; }
    void SetLockLevel(TQZTFSFileItemLockLevel Value);
    TQZTFSRequestType RequestType() const { return FRequestType; }
    void SetRequestType(TQZTFSRequestType Value);
    const QStringList& Properties() const { return FProperties; }
    void SetProperties(const QStringList& Value);
    TQZTFSItemSpec& ItemSpec() { return *FItemSpec; }
    qint32 Encoding() const { return FEncoding; }
    void SetEncoding(qint32 Value);
    TQZTFSFileItemType TargetItemType() const { return FTargetItemType; }
    void SetTargetItemType(TQZTFSFileItemType Value);
    // Returned by value, a snapshot that later setters or Clear do not change.
    TQZTFSChangeRequestModifications Modified() const { return FModified; }
    bool UndoChanges() const { return FUndoChanges; }
    // The only setter defined inline and the only value without a crn flag, so changing it never
    // shows in Modified().
    void SetUndoChanges(bool Value) { FUndoChanges = Value; }
    void Clear();

private:
    template <class T> void Store(T& AField, const T& AValue, TQZTFSChangeRequestModification AFlag);

    qint32 FDeletionId = 0;
    std::unique_ptr<TQZTFSVersionSpec> FVersionSpec;
    QString FTargetItem;
    TQZTFSFileItemType FItemType = fitAny;
    TQZTFSFileItemLockLevel FLockLevel = filNone;
    TQZTFSRequestType FRequestType = rtNoType;
    QStringList FProperties;
    std::unique_ptr<TQZTFSItemSpec> FItemSpec;
    qint32 FEncoding = 0;
    TQZTFSFileItemType FTargetItemType = fitAny;
    TQZTFSChangeRequestModifications FModified;
    bool FUndoChanges = false;
};

class TQZTFSPropertyValue : public TQZTFSCustomItem
{
public:
    QString Name;
    QString ChangedBy;
    QString Value;
    delphi::TDateTime ChangedDate = 0;
};

class TQZTFSTeamFoundationIdentity : public TQZTFSCustomItem
{
public:
    QString DisplayName;
    bool IsContainer = false;
    bool IsActive = false;
    QString TeamFoundationId;
    QString UniqueName;
    qint32 UniqueUserId = 0;
    QString DescriptorIdentityType;
    QString DescriptorIdentifier;
    std::vector<std::unique_ptr<TQZTFSPropertyValue>> Properties;
    std::vector<std::unique_ptr<TQZTFSPropertyValue>> LocalProperties;
};

// What the server reported about one item that an operation could not handle.
struct TQZTFSFailureItem
{
    // Assigns a default-constructed record over this one, so every field, ItemId included, returns
    // to its initial value.
    void Clear() { *this = TQZTFSFailureItem(); }

    qint32 ItemId = 0;
    QString Code;
    QString Message;
    QString WorkspaceName;
    QString ComputerName;
    QString ResourceName;
    QString IdentityName;
    QString WorkspaceOwner;
    QString ServerItem;
    QString LocalItem;
    QString RequestType;
    QString Severity;
};

struct TQZTFSIdentity
{
    // Keeps the member lists and the identity-type text.
    void Clear();

    QString AccountName;
    bool Deleted = false;
    QString Description;
    QString DisplayName;
    QString DistinguishedName;
    QString Domain;
    QString MailAddress;
    TTFSStringArray MemberOf;
    TTFSStringArray Members;
    bool SecurityGroup = false;
    QString SID;
    TQZTFSApplicationGroupSpecialType SpecialType = stGeneric;
    TQZTFSIdentityType Type_ = itInvalidIdentity;
    TQZErrorHandler ErrorHandler;
    QString IdentityType;
};

class TQZTFSRepository
{
public:
    // The connector pointer is stored as given; the repository neither owns nor deletes it.
    explicit TQZTFSRepository(TQZTFSConnector* AConnector) : FConnector(AConnector) {}
    TQZTFSConnector* Connector() const { return FConnector; }
    // Lets the connector's worker fill the descriptor; false without a worker.
    bool QueryRepository();

    QString ID;
    QString Name;
    qint32 LatestChangesetId = 0;
    QString Version;
    qint32 Features = 0;
    QByteArray DownloadKey;
    TQZErrorHandler ErrorHandler;

private:
    TQZTFSConnector* FConnector = nullptr;
};
