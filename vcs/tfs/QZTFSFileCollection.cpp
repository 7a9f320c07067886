/*
 * Keeps an ordered collection of file items together with a case-folded name index, FNameCache,
 * that maps each name to the first item carrying it. Notify updates the index as items are added
 * and removed. RenameIndexEntry moves an entry when a name changes, and RebuildIndex recreates the
 * whole index when the outermost EndUpdate runs. FindItem answers name lookups from the index,
 * while the other queries walk the items in order. UpdateFromServer refills the collection through
 * the connector's worker.
 */
#include "vcs/tfs/QZTFSFileCollection.h"

#include "vcs/tfs/QZTFSConnector.h"
#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSRecords.h"

namespace {

QString IndexKey(const QString& AName)
{
    // Case folding makes "Unit1.pas" and "UNIT1.PAS" the same key.
    return AName.toCaseFolded();
}

} // namespace

TQZTFSFileCollection::TQZTFSFileCollection(const QString& ARootName)
    : TQZCustomCollection([] { return std::make_unique<TQZTFSFileItem>(); }), FRootName(ARootName)
{}

TQZTFSFileCollection::~TQZTFSFileCollection() = default;

TQZTFSFileItem* TQZTFSFileCollection::Add(const QString& AFileName)
{
    // Adding a name that is already present returns that item, so a second Add of the same name
    // creates nothing.
    if (TQZTFSFileItem* existing = FindItem(AFileName))
        return existing;
    auto* item = static_cast<TQZTFSFileItem*>(TQZCustomCollection::Add());
    item->SetConnector(FConnector);
    item->SetFileName(AFileName);
    return item;
}

TQZTFSFileItem* TQZTFSFileCollection::Insert(int Index)
{
    // The new item gets neither a name nor the collection's connector; it is created at the end
    // and then moved to Index.
    TQZCustomCollectionItem* item = TQZCustomCollection::Add();
    Move(Count() - 1, Index);
    return static_cast<TQZTFSFileItem*>(item);
}

TQZCustomCollectionItem* TQZTFSFileCollection::AddEx(const TQZCustomCollectionItem& Sample)
{
    // Only the sample's file name is used; when that name exists, its item is returned with its
    // fields unchanged.
    return Add(static_cast<const TQZTFSFileItem&>(Sample).FileName());
}

TQZTFSFileItem* TQZTFSFileCollection::FindItem(const QString& AFileName) const
{
    // An empty name never matches, since IndexAdd does not record empty names.
    if (AFileName.isEmpty())
        return nullptr;
    return FNameCache.value(IndexKey(AFileName), nullptr);
}

int TQZTFSFileCollection::FindItemIndex(const QString& AFileName) const
{
    const TQZTFSFileItem* item = FindItem(AFileName);
    return item ? IndexOf(item) : -1;
}

void TQZTFSFileCollection::RemoveItem(const QString& AFileName)
{
    const int index = FindItemIndex(AFileName);
    if (index >= 0)
        Delete(index);
}

TQZTFSFileItemArray TQZTFSFileCollection::AsArray() const
{
    TQZTFSFileItemArray result;
    result.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        result.push_back(GetItem(i));
    return result;
}

TQZTFSFileItemArray TQZTFSFileCollection::GetArrayOfChangedItems() const
{
    TQZTFSFileItemArray result;
    // An item counts as changed when its ChangeEx is nonzero, unless HasOtherPendingChange is set.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->ChangeEx() != 0 && !GetItem(i)->HasOtherPendingChange)
            result.push_back(GetItem(i));
    return result;
}

void TQZTFSFileCollection::AddChangedItemsToList(QList<TQZTFSFileItem*>& AList) const
{
    for (TQZTFSFileItem* item : GetArrayOfChangedItems())
        AList.append(item);
}

TQZTFSFileItemArray TQZTFSFileCollection::GetArrayOfChangeRequestUndoChangesItems() const
{
    TQZTFSFileItemArray result;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->ChangeRequest().UndoChanges())
            result.push_back(GetItem(i));
    return result;
}

void TQZTFSFileCollection::ResetChangeRequestUndoChangesFlag()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->ChangeRequest().SetUndoChanges(false);
}

TQZTFSFileItemArray TQZTFSFileCollection::GetArrayOfFileNames(const QStringList& AFileNames) const
{
    TQZTFSFileItemArray result;
    for (const QString& name : AFileNames)
        if (TQZTFSFileItem* item = FindItem(name))
            result.push_back(item);
    return result;
}

int TQZTFSFileCollection::CountByType(TQZTFSFileItemTypes ATypes) const
{
    int result = 0;
    for (int i = 0; i < Count(); ++i)
        if (ATypes.Contains(GetItem(i)->FileItemType))
            ++result;
    return result;
}

bool TQZTFSFileCollection::HasFileWithExtension(const QString& AExtensions) const
{
    // AExtensions is a comma list whose entries include the dot: ".pas,.dfm" becomes
    // ",.pas,.dfm,", and "src/Unit1.PAS" yields ",.pas,", which matches. Spaces around the commas
    // keep an entry from matching.
    const QString list = QLatin1Char(',') + AExtensions.toLower() + QLatin1Char(',');
    for (int i = 0; i < Count(); ++i) {
        const QString& name = GetItem(i)->FileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Skips names without a dot and names whose last dot lies in a directory part, such as
        // "v1.0/readme".
        if (dot < 0 || dot < name.lastIndexOf(QLatin1Char('/')))
            continue;
        if (list.contains(QLatin1Char(',') + name.mid(dot).toLower() + QLatin1Char(',')))
            return true;
    }
    return false;
}

bool TQZTFSFileCollection::UpdateFromServer()
{
    // Returns false when there is no connector or the connector yields no worker.
    TQZTFSWorker* worker = FConnector ? FConnector->GetTFSWorker() : nullptr;
    if (!worker)
        return false;
    TQZTFSProjectItem* project = FConnector->Projects().ActiveProject();
    if (!project)
        return worker->ErrorHandler().False(
            QStringLiteral("Active project is not defined. Please select the TFS project first."));
    // Asks the worker for the full item list of the active project, filling this collection.
    return worker->FileQueryItems(*this, project->ProjectIdentifier(), rtFull);
}

void TQZTFSFileCollection::BeginUpdate()
{
    TQZCustomCollection::BeginUpdate();
    // A separate counter tracks nesting, so the index is rebuilt once, when the outermost
    // EndUpdate brings the counter back to zero.
    ++FUpdateCount;
}

void TQZTFSFileCollection::EndUpdate()
{
    TQZCustomCollection::EndUpdate();
    if (--FUpdateCount == 0)
        RebuildIndex();
}

void TQZTFSFileCollection::Notify(TQZCustomCollectionItem* Item, TCollectionNotification Action)
{
    auto* item = static_cast<TQZTFSFileItem*>(Item);
    if (Action == TCollectionNotification::Added) {
        if (!item->FileName().isEmpty())
            IndexAdd(item->FileName(), item);
    } else {
        // Any action other than Added is treated as a removal.
        IndexRemove(item->FileName(), item);
    }
    TQZCustomCollection::Notify(Item, Action);
}

void TQZTFSFileCollection::RenameIndexEntry(TQZTFSFileItem* AItem, const QString& AOldName,
                                            const QString& ANewName)
{
    IndexRemove(AOldName, AItem);
    IndexAdd(ANewName, AItem);
}

void TQZTFSFileCollection::IndexAdd(const QString& AName, TQZTFSFileItem* AItem)
{
    if (AName.isEmpty())
        return;
    // The first item of a name keeps it.
    const QString key = IndexKey(AName);
    if (!FNameCache.contains(key))
        FNameCache.insert(key, AItem);
}

void TQZTFSFileCollection::IndexRemove(const QString& AName, const TQZTFSFileItem* AItem)
{
    if (AName.isEmpty())
        return;
    const auto found = FNameCache.constFind(IndexKey(AName));
    // Only an entry pointing at this very item is erased, so removing a later duplicate keeps the
    // first item's entry. When the first item is removed, a later item of the same name stays
    // unindexed until RebuildIndex runs.
    if (found != FNameCache.cend() && found.value() == AItem)
        FNameCache.erase(found);
}

void TQZTFSFileCollection::RebuildIndex()
{
    FNameCache.clear();
    // Walking in collection order gives each name to its first item again.
    for (int i = 0; i < Count(); ++i)
        IndexAdd(GetItem(i)->FileName(), GetItem(i));
}
