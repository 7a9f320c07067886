/*
 * Record types for server requests. The item and version specs report real changes through
 * OnChanged. The change request hooks that callback to set its modification flags, and its own
 * setters flag changes through Store. Clear methods reset values without raising change notices.
 */
#include "vcs/tfs/QZTFSRecords.h"

#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSWorker.h"

TQZTFSCustomItem::~TQZTFSCustomItem() = default;

void TQZTFSCustomItem::DoChanged()
{
    // Nothing happens when no handler is attached.
    if (OnChanged)
        OnChanged(*this);
}

void TQZTFSChangeSetItem::Clear()
{
    ChangesetId = 0;
    CreationDate = 0;
    Owner.clear();
    Changes.clear();
    OwnerDisplayName.clear();
    Committer.clear();
    CommitterDisplayName.clear();
    Comment.clear();
    CheckInNotes.clear();
    Properties.clear();
}

void TQZTFSItemSpec::SetDeletionId(qint32 Value)
{
    // Setting an equal value raises no change notice, so no modification flag is set.
    if (FDeletionId == Value)
        return;
    FDeletionId = Value;
    DoChanged();
}

void TQZTFSItemSpec::SetItem(const QString& Value)
{
    if (FItem == Value)
        return;
    FItem = Value;
    DoChanged();
}

void TQZTFSItemSpec::SetRecursionType(TQZTFSRecursionType Value)
{
    if (FRecursionType == Value)
        return;
    FRecursionType = Value;
    DoChanged();
}

void TQZTFSItemSpec::Clear()
{
    // Clear writes the fields directly and skips DoChanged, so clearing a spec never marks a
    // request modified.
    FDeletionId = 0;
    FItem.clear();
    FRecursionType = rtNone;
}

void TQZTFSVersionSpec::SetKind(TQZTFSVersionSpecKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    DoChanged();
}

void TQZTFSVersionSpec::Clear()
{
    FKind = vsNone;
    ChangeSet = 0;
    Date = 0;
    // The text fields are cleared through a list of their addresses.
    for (QString* text :
         {&OriginalText, &Name, &OwnerDisplayName, &OwnerName, &Scope, &OwnerUniqueName, &Label_})
        text->clear();
}

TQZTFSChangeRequest::TQZTFSChangeRequest()
    : FVersionSpec(std::make_unique<TQZTFSVersionSpec>()), FItemSpec(std::make_unique<TQZTFSItemSpec>())
{
    // Both lambdas capture this. The request owns both specs, so neither callback can run after
    // the request is gone.
    FVersionSpec->OnChanged = [this](TQZTFSCustomItem&) {
        FModified.Include(crnVersionSpec);
    };
    FItemSpec->OnChanged = [this](TQZTFSCustomItem&) {
        FModified.Include(crnItemSpec);
    };
    // Clear runs after the callbacks are attached and ends by emptying FModified, so a new request
    // starts unmodified.
    Clear();
}

TQZTFSChangeRequest::~TQZTFSChangeRequest() = default;

template <class T>
void TQZTFSChangeRequest::Store(T& AField, const T& AValue, TQZTFSChangeRequestModification AFlag)
{
    // An equal value leaves both the field and the flags unchanged.
    if (AField == AValue)
        return;
    AField = AValue;
    FModified.Include(AFlag);
}

void TQZTFSChangeRequest::SetDeletionId(qint32 Value)
{
    Store(FDeletionId, Value, crnDeletionId);
}

void TQZTFSChangeRequest::SetTargetItem(const QString& Value)
{
    Store(FTargetItem, Value, crnTargetItem);
}

void TQZTFSChangeRequest::SetItemType(TQZTFSFileItemType Value)
{
    Store(FItemType, Value, crnItemType);
}

void TQZTFSChangeRequest::SetLockLevel(TQZTFSFileItemLockLevel Value)
{
    Store(FLockLevel, Value, crnLockLevel);
}

void TQZTFSChangeRequest::SetRequestType(TQZTFSRequestType Value)
{
    Store(FRequestType, Value, crnRequestType);
}

void TQZTFSChangeRequest::SetProperties(const QStringList& Value)
{
    Store(FProperties, Value, crnProperties);
}

void TQZTFSChangeRequest::SetEncoding(qint32 Value)
{
    Store(FEncoding, Value, crnEncoding);
}

void TQZTFSChangeRequest::SetTargetItemType(TQZTFSFileItemType Value)
{
    Store(FTargetItemType, Value, crnTargetItemType);
}

void TQZTFSChangeRequest::Clear()
{
    FUndoChanges = false;
    FDeletionId = 0;
    FItemType = fitAny;
    FLockLevel = filNone;
    FRequestType = rtNoType;
    FEncoding = 0;
    FVersionSpec->Clear();
    FItemSpec->Clear();
    FProperties.clear();
    // The flags are emptied last, after the specs are cleared, so nothing set during Clear remains
    // flagged.
    FModified = {};
}

void TQZTFSIdentity::Clear()
{
    AccountName.clear();
    Deleted = false;
    Description.clear();
    DisplayName.clear();
    DistinguishedName.clear();
    Domain.clear();
    MailAddress.clear();
    SecurityGroup = false;
    SID.clear();
    SpecialType = stGeneric;
    Type_ = itInvalidIdentity;
    ErrorHandler.Clear();
}

bool TQZTFSRepository::QueryRepository()
{
    ErrorHandler.Clear();
    // FConnector is used unchecked, so it must be set before this is called. Either failure copies
    // the source's error.
    TQZTFSWorker* worker = FConnector->GetTFSWorker();
    if (!worker)
        return ErrorHandler.False(FConnector->ErrorHandler());
    if (!worker->QueryRepository(*this))
        return ErrorHandler.False(worker->ErrorHandler());
    return true;
}
