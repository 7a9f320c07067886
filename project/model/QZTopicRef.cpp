/*
 * A tree of table-of-contents nodes in which each node owns its children through unique_ptrs, and
 * Notify keeps each child's owner, project host and data layer in step as it is attached or
 * detached. Name lookups among direct children go through a lazily rebuilt, case-insensitive name
 * index that structural changes invalidate; the other searches walk the subtree depth first. Edits
 * mark the node's XML source modified through SourceModified, and the find-or-add helpers choose
 * which source a new child is stored in. Navigation steps through nodes in preorder within one
 * tree and, through the project's list of roots, across tables of contents.
 */
#include "project/model/QZTopicRef.h"

#include "core/QZSystemHelpers.h"
#include "core/StoreChanged.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/SameText.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZTopicRefHelpers.h"
#include "project/model/QZVCSHelpers.h"
#include "project/xml/QZXMLSource.h"

#include <algorithm>

namespace {

// Key for the name index and for FindItemRecursive, so that "Intro" and "INTRO" give the same key
// and match each other.
QByteArray NameKey(const QByteArray& AName)
{
    return AName.toLower();
}

// Returns the text before the first "::", or the whole href when it has none; for example,
// "proj::topic" gives "proj".
QString NamespacePart(const QString& AHRef)
{
    const int separator = AHRef.indexOf(QStringLiteral("::"));
    return separator < 0 ? AHRef : AHRef.left(separator);
}

} // namespace

TQZTopicRef::TQZTopicRef(const QByteArray& AName) : FName(AName)
{
    InitDefaults();
}

TQZTopicRef::TQZTopicRef(const QByteArray& AName, TQZTopicInternalKind AInternalKind) : FName(AName)
{
    InitDefaults();
    FInternalKind = AInternalKind;
}

TQZTopicRef::TQZTopicRef(const QByteArray& AName, qint64 AID, TQZTopicType ATopicType) : FName(AName)
{
    InitDefaults();
    FID = AID;
    FTopicType = ATopicType;
}

TQZTopicRef::~TQZTopicRef()
{
    // Only the merge lists nodes; every other node has nothing to free here.
    if (!FReuseables.IsEmpty())
        ClearReusables();
}

// Shared by all three constructors, so every node starts with build "ALL" and has its caption
// change handler installed.
void TQZTopicRef::InitDefaults()
{
    FBuild = QStringLiteral("ALL");
    // Capturing no more than the node keeps the handler inside std::function, free of an allocation per node.
    FCaption.SetOnChangeNotify([this] { SourceModified(); });
}

// On attach, the child takes this node as its owner and inherits its data layer and project. On
// detach, owner and project are cleared, but the data layer only when it is still the parent's, so
// a child bound to another layer keeps that layer.
void TQZTopicRef::Notify(TQZTopicRef* AChild, bool AAdded)
{
    if (AAdded) {
        AChild->FOwnedBy = this;
        AChild->FDAL = FDAL;
        AChild->FProject = FProject;
        return;
    }
    AChild->FOwnedBy = nullptr;
    AChild->FProject = nullptr;
    if (AChild->FDAL == FDAL)
        AChild->FDAL = nullptr;
}

// Children

void TQZTopicRef::SetItem(int Index, std::unique_ptr<TQZTopicRef> Value)
{
    // The old child is detached before the assignment drops and destroys it. The name index is
    // rebuilt on the next lookup.
    std::unique_ptr<TQZTopicRef>& slot = FItems[size_t(Index)];
    if (slot)
        Notify(slot.get(), false);
    slot = std::move(Value);
    InvalidateNameIndex();
    if (slot)
        Notify(slot.get(), true);
}

TQZTopicRef* TQZTopicRef::Add(std::unique_ptr<TQZTopicRef> ANode)
{
    return Insert(Count(), std::move(ANode));
}

TQZTopicRef* TQZTopicRef::Insert(int AIndex, std::unique_ptr<TQZTopicRef> ANode)
{
    // The raw pointer is taken before the move, because ANode is empty afterwards. The index is
    // clamped to 0..Count(), so with 3 children an AIndex of 9 appends at 3.
    TQZTopicRef* node = ANode.get();
    const int index = std::clamp(AIndex, 0, Count());
    // An appended child can only become the first of its name when none exists yet.
    if (index != Count()) {
        InvalidateNameIndex();
    } else if (FNameIndexValid) {
        const QByteArray key = NameKey(node->FName);
        if (!FNameIndex.contains(key))
            FNameIndex.insert(key, node);
    }
    FItems.insert(FItems.begin() + index, std::move(ANode));
    Notify(node, true);
    return node;
}

// Gives the child back with ownership and detached. When AChild is not a direct child, it returns
// null and leaves the tree unchanged.
std::unique_ptr<TQZTopicRef> TQZTopicRef::Extract(TQZTopicRef* AChild)
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [AChild](const auto& item) { return item.get() == AChild; });
    if (found == FItems.end())
        return nullptr;
    std::unique_ptr<TQZTopicRef> node = std::move(*found);
    FItems.erase(found);
    InvalidateNameIndex();
    Notify(node.get(), false);
    return node;
}

// The new index is clamped after the node has been removed, so it counts positions among the
// remaining children: with 4 children, moving 0 to 3 leaves Count() at 3 and puts the node last.
void TQZTopicRef::Move(int ACurIndex, int ANewIndex)
{
    if (ACurIndex == ANewIndex)
        return;
    std::unique_ptr<TQZTopicRef> node = std::move(FItems[size_t(ACurIndex)]);
    FItems.erase(FItems.begin() + ACurIndex);
    FItems.insert(FItems.begin() + std::clamp(ANewIndex, 0, Count()), std::move(node));
    InvalidateNameIndex();
}

// The returned unique_ptr is discarded, so the child and its whole subtree are destroyed after its
// source is marked modified.
void TQZTopicRef::Delete(int Index)
{
    TQZTopicRef* child = GetItem(Index);
    child->SourceModified();
    Extract(child);
}

// A root has no owner and is left alone. Otherwise the parent destroys this node, so no member may
// be used after the call.
void TQZTopicRef::DeleteSelf()
{
    if (FOwnedBy)
        FOwnedBy->Delete(Index());
}

// Extracting from the back avoids shifting the remaining children. Each child is detached and
// destroyed, and unlike Delete no source is marked modified.
void TQZTopicRef::Clear()
{
    while (!FItems.empty())
        Extract(FItems.back().get());
}

// Find-or-add

void TQZTopicRef::MarkChildAdded()
{
    if (FProject && !FProject->IsUpdating())
        ChangedByUser(qzctChildAdded);
}

TQZXMLSource* TQZTopicRef::ChooseNewChildSource(TQZXMLSource* ThisXMLSource) const
{
    // A given ThisXMLSource overrides this node's own source; the first child's source replaces it
    // only when the chosen source is the project's main one.
    TQZXMLSource* source = ThisXMLSource ? ThisXMLSource : FXMLSource;
    // Keeps new entries in the table-of-contents file rather than in the project file.
    if (FProject && source && source == FProject->MainXMLSource() && !FItems.empty() &&
        FItems.front()->FXMLSource)
        return FItems.front()->FXMLSource;
    return source;
}

// Find-or-add: a non-empty name that a child already has, ignoring case, returns that child
// unchanged. An empty name gets a fresh unique ID that also serves as its name, so ID 42 gives the
// name "42"; a new named child gets ID 0.
TQZTopicRef* TQZTopicRef::NewTopicRef(const QByteArray& AName, TQZXMLSource* ThisXMLSource)
{
    if (!AName.isEmpty()) {
        if (TQZTopicRef* existing = FindItem(AName))
            return existing;
    }
    QByteArray name = AName;
    qint64 id = 0;
    if (name.isEmpty()) {
        id = NewUniqueInt64();
        name = QByteArray::number(id);
    }
    return AddNewTopicRef(std::make_unique<TQZTopicRef>(name, id, qztcTopic), ThisXMLSource);
}

// Appends the node, reports the change, then binds the node to the chosen source; SetXMLSource
// marks both the old and the new source modified.
TQZTopicRef* TQZTopicRef::AddNewTopicRef(std::unique_ptr<TQZTopicRef> ANode, TQZXMLSource* ThisXMLSource)
{
    TQZTopicRef* child = Add(std::move(ANode));
    MarkChildAdded();
    child->SetXMLSource(ChooseNewChildSource(ThisXMLSource));
    SourceModified();
    return child;
}

// When a child with the name already exists, that child's ID and type are overwritten as well.
TQZTopicRef* TQZTopicRef::NewTopicRef(const QByteArray& AName, qint64 AID, TQZTopicType ATopicType,
                                      TQZXMLSource* ThisXMLSource)
{
    TQZTopicRef* child = NewTopicRef(AName, ThisXMLSource);
    child->SetID(AID);
    child->SetTopicType(ATopicType);
    return child;
}

// An existing child with the name is moved too. The index is clamped to the last position, so with
// 5 children an AIndex of 10 goes to 4. The change is reported even during a project update,
// unlike in MarkChildAdded.
TQZTopicRef* TQZTopicRef::InsertTopicRef(const QByteArray& AName, int AIndex, TQZXMLSource* ThisXMLSource)
{
    TQZTopicRef* child = NewTopicRef(AName, ThisXMLSource);
    Move(child->Index(), std::clamp(AIndex, 0, Count() - 1));
    ChangedByUser(qzctChildAdded);
    return child;
}

// Order of preference: the given source; then a source under the project's main source, looked up
// by the name PreserveSourceNames saved on the node; then this node's own source when this node
// has an owner; else the project's TOC source for a root.
TQZXMLSource* TQZTopicRef::SourceForBinding(TQZTopicRef* ANode, TQZXMLSource* BindToXMLSource) const
{
    if (BindToXMLSource)
        return BindToXMLSource;
    if (!ANode->FTempXMLSourceName.isEmpty() && FProject && FProject->MainXMLSource()) {
        if (TQZXMLSource* preserved = FProject->MainXMLSource()->FindItemRecursive(ANode->FTempXMLSourceName))
            return preserved;
    }
    if (FOwnedBy)
        return FXMLSource;
    return FProject ? FProject->GetTOCXMLSource() : FXMLSource;
}

// A child of this node is only moved, with its index clamped to Count()-1. A node under another
// parent is extracted with its ownership and inserted, with its index clamped to Count(). Either
// way, the whole subtree is then rebound to one source.
TQZTopicRef* TQZTopicRef::BindChildTopicRef(TQZTopicRef* ATopicRef, int AIndex, TQZXMLSource* BindToXMLSource)
{
    if (ATopicRef->FOwnedBy == this) {
        Move(ATopicRef->Index(), std::clamp(AIndex, 0, Count() - 1));
    } else {
        std::unique_ptr<TQZTopicRef> node =
            ATopicRef->FOwnedBy ? ATopicRef->FOwnedBy->Extract(ATopicRef) : nullptr;
        QZAssert(
            node != nullptr, QStringLiteral("QZTopicRef"),
            QStringLiteral("BindChildTopicRef: a detached node must be handed over with its ownership."));
        Insert(AIndex, std::move(node));
    }
    ATopicRef->SetXMLSourceRecursive(SourceForBinding(ATopicRef, BindToXMLSource));
    ATopicRef->SourceModified();
    return ATopicRef;
}

// Takes ownership of a node that has no parent; Insert clamps AIndex to 0..Count().
TQZTopicRef* TQZTopicRef::BindChildTopicRef(std::unique_ptr<TQZTopicRef> ATopicRef, int AIndex,
                                            TQZXMLSource* BindToXMLSource)
{
    TQZTopicRef* node = Insert(AIndex, std::move(ATopicRef));
    node->SetXMLSourceRecursive(SourceForBinding(node, BindToXMLSource));
    node->SourceModified();
    return node;
}

void TQZTopicRef::Sort(TQZSortOrder SortOrder)
{
    SortEx(CompareTopicRefCaptions, SortOrder);
}

// A negative SortProc result puts a first, and the sign reverses this for descending order.
// std::sort is not stable, so children that compare equal may change their order.
void TQZTopicRef::SortEx(const TQZTopicRefSortProc& SortProc, TQZSortOrder SortOrder)
{
    if (Count() < 2)
        return;
    const int sign = SortOrder == qzsoDescending ? -1 : 1;
    std::sort(FItems.begin(), FItems.end(),
              [&](const auto& a, const auto& b) { return sign * SortProc(*a, *b) < 0; });
    InvalidateNameIndex();
    SourceModified();
}

// Lookups

TQZTopicRef* TQZTopicRef::FindItem(const QByteArray& AName) const
{
    if (!FNameIndexValid) {
        FNameIndex.clear();
        FNameIndex.reserve(Count());
        for (auto item = FItems.crbegin(); item != FItems.crend(); ++item)
            FNameIndex.insert(NameKey((*item)->FName), item->get());
        FNameIndexValid = true;
    }
    return FNameIndex.value(NameKey(AName));
}

int TQZTopicRef::FindItemIndex(const QByteArray& AName) const
{
    const TQZTopicRef* found = FindItem(AName);
    return found ? found->Index() : -1;
}

// Depth first, this node before its children, comparing names without regard to case; it uses no
// index.
TQZTopicRef* TQZTopicRef::FindItemRecursive(const QByteArray& AID)
{
    if (NameKey(FName) == NameKey(AID))
        return this;
    for (const auto& item : FItems) {
        if (TQZTopicRef* found = item->FindItemRecursive(AID))
            return found;
    }
    return nullptr;
}

// Returns the first node in preorder whose ID equals AID.
TQZTopicRef* TQZTopicRef::FindID(qint64 AID)
{
    if (FID == AID)
        return this;
    for (const auto& item : FItems) {
        if (TQZTopicRef* found = item->FindID(AID))
            return found;
    }
    return nullptr;
}

// Searches direct children only and compares hrefs without regard to case.
TQZTopicRef* TQZTopicRef::FindItemByHRef(const QString& AHRef) const
{
    for (const auto& item : FItems) {
        if (delphi::SameText(item->FHRef, AHRef))
            return item.get();
    }
    return nullptr;
}

// This node counts only when its data type is in AFilter; its children are searched whether or not
// this node's href matched.
TQZTopicRef* TQZTopicRef::FindItemByHRefRecursive(const QString& AHRef, TQZTopicDataTypes AFilter)
{
    if (delphi::SameText(FHRef, AHRef) && AFilter.Contains(GetDataType()))
        return this;
    for (const auto& item : FItems) {
        if (TQZTopicRef* found = item->FindItemByHRefRecursive(AHRef, AFilter))
            return found;
    }
    return nullptr;
}

// Collects every match in preorder, with no type filter.
void TQZTopicRef::GetItemArrayByHRefRecursive(const QString& AHRef, TQZTopicRefArray& AResult)
{
    if (delphi::SameText(FHRef, AHRef))
        AResult.push_back(this);
    for (const auto& item : FItems)
        item->GetItemArrayByHRefRecursive(AHRef, AResult);
}

// Matches navigation references whose href part before "::" equals the name, ignoring case.
TQZTopicRef* TQZTopicRef::FindNamespaceRecursive(const QString& ANamespaceName)
{
    if (FTopicClass == qztcNavRef && delphi::SameText(NamespacePart(FHRef), ANamespaceName))
        return this;
    for (const auto& item : FItems) {
        if (TQZTopicRef* found = item->FindNamespaceRecursive(ANamespaceName))
            return found;
    }
    return nullptr;
}

TQZTopicRefArray TQZTopicRef::GetItemArrayRecursive()
{
    TQZTopicRefArray result;
    GetAllItemsRecursive(result, true);
    return result;
}

// AddMySelf affects only this node; every descendant is added, in preorder.
void TQZTopicRef::GetAllItemsRecursive(TQZTopicRefArray& AResult, bool AddMySelf)
{
    if (AddMySelf)
        AResult.push_back(this);
    for (const auto& item : FItems)
        item->GetAllItemsRecursive(AResult, true);
}

// Counts descendants, not this node: a root with two children, one of which has three children,
// gives 5.
int TQZTopicRef::GetTotalCount() const
{
    int total = Count();
    for (const auto& item : FItems)
        total += item->GetTotalCount();
    return total;
}

// The checks run in this order, so the navigation class wins over the script and web-link types,
// and those win over the href; an empty href gives 0, otherwise the result is 1 or 2 depending on
// whether a domain is set.
TQZTopicDataType TQZTopicRef::GetDataType() const
{
    if (FTopicClass == qztcNavRef)
        return 9;
    if (FTopicType == qztcScript)
        return 3;
    if (FTopicType == qztcWebLink)
        return 4;
    if (FHRef.isEmpty())
        return 0;
    return FDomain.isEmpty() ? 1 : 2;
}

// Navigation

TQZTopicRef* TQZTopicRef::GetMainRef()
{
    // Climbs through the owners; a root returns itself.
    TQZTopicRef* node = this;
    while (node->FOwnedBy)
        node = node->FOwnedBy;
    return node;
}

bool TQZTopicRef::IsInMainTOC()
{
    return FProject && GetMainRef() == FProject->TableOfContents();
}

// Returns -1 for a root. The search among siblings is linear, so loops that call it grow
// quadratically.
int TQZTopicRef::Index() const
{
    if (!FOwnedBy)
        return -1;
    const auto& siblings = FOwnedBy->FItems;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& item) { return item.get() == this; });
    return int(found - siblings.begin());
}

// Counts the ancestors that have an owner themselves, so both the root and its children are level
// 0 and grandchildren are level 1.
int TQZTopicRef::GetReferenceLevel() const
{
    int level = 0;
    for (const TQZTopicRef* node = FOwnedBy; node && node->FOwnedBy; node = node->FOwnedBy)
        ++level;
    return level;
}

// Adds Index()+1 for this node and for each ancestor below the root, then subtracts one. A node at
// index 2 under a node at index 1 under the root gives 3+2-1 = 4; a root gives -1.
int TQZTopicRef::GetAbsoluteIndex() const
{
    int sum = 0;
    for (const TQZTopicRef* node = this; node->FOwnedBy; node = node->FOwnedBy)
        sum += node->Index() + 1;
    return sum - 1;
}

TQZTopicRef* TQZTopicRef::GetNextSiblingReference() const
{
    if (!FOwnedBy)
        return nullptr;
    const int next = Index() + 1;
    return next < FOwnedBy->Count() ? FOwnedBy->GetItem(next) : nullptr;
}

TQZTopicRef* TQZTopicRef::GetPreviousSiblingReference() const
{
    if (!FOwnedBy)
        return nullptr;
    const int previous = Index() - 1;
    return previous >= 0 ? FOwnedBy->GetItem(previous) : nullptr;
}

TQZTopicRef* TQZTopicRef::GetLastChildReference()
{
    TQZTopicRef* node = this;
    while (!node->FItems.empty())
        node = node->FItems.back().get();
    return node;
}

// Preorder successor: the first child, else the next sibling of this node or of its nearest
// ancestor that has one; null at the end of the tree.
TQZTopicRef* TQZTopicRef::GetNextReference()
{
    if (!FItems.empty())
        return FItems.front().get();
    for (const TQZTopicRef* node = this; node; node = node->FOwnedBy) {
        if (TQZTopicRef* sibling = node->GetNextSiblingReference())
            return sibling;
    }
    return nullptr;
}

// Preorder predecessor: the previous sibling's deepest last descendant, else the owner. A child of
// the root returns null, because the root is not itself an entry.
TQZTopicRef* TQZTopicRef::GetPreviousReference()
{
    if (TQZTopicRef* sibling = GetPreviousSiblingReference())
        return sibling->GetLastChildReference();
    if (FOwnedBy && FOwnedBy->FOwnedBy)
        return FOwnedBy;
    return nullptr;
}

// When this tree is exhausted, it continues at the first child of the next root in the project's
// list that has children; it returns null when this tree's root is not in that list.
TQZTopicRef* TQZTopicRef::GetNextReferenceAllTOCs()
{
    if (TQZTopicRef* next = GetNextReference())
        return next;
    if (!FProject)
        return nullptr;
    const std::vector<TQZTopicRef*> roots = FProject->TOCRoots();
    auto root = std::find(roots.begin(), roots.end(), GetMainRef());
    if (root == roots.end())
        return nullptr;
    for (++root; root != roots.end(); ++root) {
        if ((*root)->Count() > 0)
            return (*root)->GetItem(0);
    }
    return nullptr;
}

// Counts this node and every node after it in preorder within its tree, so the last node gives 1.
int TQZTopicRef::GetTotalNextCount()
{
    int steps = 0;
    for (TQZTopicRef* node = this; node; node = node->GetNextReference())
        ++steps;
    return steps;
}

// A resolved target is kept in FLinkedTopicRef; a null result is resolved again on the next call.
TQZTopicRef* TQZTopicRef::GetLinkedTopicRef()
{
    if (FTopicClass != qztcNavRef || !FProject)
        return nullptr;
    if (!FLinkedTopicRef)
        FLinkedTopicRef = FProject->ResolveTopicRef(FHRef);
    return FLinkedTopicRef;
}

// Resolves afresh on every call, using the resolve kind stored on this tree's root, and caches
// nothing.
TQZTopicRef* TQZTopicRef::GetLinkedTopicRefEx()
{
    if (FTopicClass != qztcNavRef || !FProject)
        return nullptr;
    return FProject->ResolveTopicRefEx(FHRef, GetMainRef()->FTempResolveKind);
}

// Nodes that are not navigation references show their caption. A navigation reference shows its
// own href when unresolved. Otherwise it shows the target's href, or for a TOC entry its title or
// "Table of Contents", followed by the namespace, e.g. "Guide in (proj)".
QString TQZTopicRef::DisplayName()
{
    if (FTopicClass != qztcNavRef)
        return FCaption.Value();
    TQZTopicRef* linked = GetLinkedTopicRef();
    if (!linked)
        return FHRef;
    QString text = linked->FHRef;
    if (linked->IsTOCEntry())
        text = linked->FTitle.isEmpty() ? QStringLiteral("Table of Contents") : linked->FTitle;
    return delphi::Format(QStringLiteral("%s in (%s)"), {text, NamespacePart(FHRef)});
}

QString TQZTopicRef::GetDebugInfo() const
{
    QString text;
    const int baseLevel = GetReferenceLevel();
    // Indents each line three spaces per level below this node and ends it with CR LF; the lambda
    // is held in a std::function so that it can call itself.
    const std::function<void(const TQZTopicRef&)> appendLines = [&](const TQZTopicRef& node) {
        text += QString((node.GetReferenceLevel() - baseLevel) * 3, QLatin1Char(' ')) +
                node.FCaption.Value() + QStringLiteral("\r\n");
        for (const auto& item : node.FItems)
            appendLines(*item);
    };
    appendLines(*this);
    return text;
}

// Binding and state

void TQZTopicRef::SetXMLSourceRecursive(TQZXMLSource* AXMLSource)
{
    SetXMLSource(AXMLSource);
    for (const auto& item : FItems)
        item->SetXMLSourceRecursive(AXMLSource);
}

// Sets the same data layer, project and source on the whole subtree; unlike Notify, it overrides
// any data layer a child had of its own.
void TQZTopicRef::BindParamsRecursive(TQZDataAbstractionLayer* ADAL, IQZProjectHost* AProject,
                                      TQZXMLSource* ASource)
{
    SetXMLSource(ASource);
    FDAL = ADAL;
    FProject = AProject;
    for (const auto& item : FItems)
        item->BindParamsRecursive(ADAL, AProject, ASource);
}

// Saves each node's source name, or an empty string when it has none, so that SourceForBinding can
// find the source by name after the nodes are rebound.
void TQZTopicRef::PreserveSourceNames()
{
    FTempXMLSourceName = FXMLSource ? FXMLSource->Name() : QString();
    for (const auto& item : FItems)
        item->PreserveSourceNames();
}

void TQZTopicRef::SourceModified()
{
    if (FXMLSource)
        FXMLSource->SetModified(true);
}

bool TQZTopicRef::CanModifyTOC()
{
    // Without a modifiable source the answer is false. Without VCS or manual checkout it is true;
    // otherwise the answer depends on whether check-in is allowed for the status of the source's
    // file.
    if (!FXMLSource || !FXMLSource->CanModify())
        return false;
    if (!FProject || !FProject->SupportsVCS() || !FProject->VCSManualCheckOut())
        return true;
    // The same path the source finds its own file item by.
    return VCSOperationAllowed(FProject->VCSStatus(FXMLSource->FilePath() + FXMLSource->FileName()),
                               qzopVCSCheckIn);
}

bool TQZTopicRef::CanModifyTopic()
{
    // A node without an href is editable only when its data type is 0. Otherwise the project must
    // find the topic file, and that file must report that it can be modified.
    if (FHRef.isEmpty())
        return GetDataType() == 0;
    IQZFile* file = FProject ? FProject->GetTopicFile(FHRef) : nullptr;
    return file && file->CanModify() == qzrcOk;
}

// Properties

void TQZTopicRef::SetName(const QByteArray& Value)
{
    if (FName == Value)
        return;
    FName = Value;
    // Only the parent's index is keyed on this node's name, so only that index is invalidated.
    if (FOwnedBy)
        FOwnedBy->InvalidateNameIndex();
    SourceModified();
}

void TQZTopicRef::SetID(qint64 Value)
{
    // StoreChanged reports whether the value differed; only then is the source marked modified.
    // The setters below follow the same pattern.
    if (StoreChanged(FID, Value))
        SourceModified();
}

void TQZTopicRef::SetTopicClass(TQZTopicClass Value)
{
    if (StoreChanged(FTopicClass, Value))
        SourceModified();
}

void TQZTopicRef::SetTopicType(TQZTopicType Value)
{
    if (StoreChanged(FTopicType, Value))
        SourceModified();
}

void TQZTopicRef::SetModified(double Value)
{
    if (StoreChanged(FModified, Value))
        SourceModified();
}

void TQZTopicRef::SetCreated(double Value)
{
    if (StoreChanged(FCreated, Value))
        SourceModified();
}

void TQZTopicRef::SetIcon(int Value)
{
    if (StoreChanged(FIcon, Value))
        SourceModified();
}

void TQZTopicRef::SetBuild(const QString& Value)
{
    if (StoreChanged(FBuild, Value))
        SourceModified();
}

void TQZTopicRef::SetHRef(const QString& Value)
{
    if (StoreChanged(FHRef, Value))
        SourceModified();
}

void TQZTopicRef::SetMerge(TQZProjectMergeType Value)
{
    if (StoreChanged(FMerge, Value))
        SourceModified();
}

void TQZTopicRef::SetDefaultTopic(const QString& Value)
{
    if (StoreChanged(FDefaultTopic, Value))
        SourceModified();
}

void TQZTopicRef::SetTitle(const QString& Value)
{
    if (StoreChanged(FTitle, Value))
        SourceModified();
}

void TQZTopicRef::SetAnchor(const QString& Value)
{
    if (StoreChanged(FAnchor, Value))
        SourceModified();
}

void TQZTopicRef::SetTarget(const QString& Value)
{
    if (StoreChanged(FTarget, Value))
        SourceModified();
}

void TQZTopicRef::SetDomain(const QString& Value)
{
    if (StoreChanged(FDomain, Value))
        SourceModified();
}

void TQZTopicRef::SetCaption(const QString& AText, bool ATranslate)
{
    // The caption change handler installed in InitDefaults does the source marking.
    FCaption.SetValue(AText);
    FCaption.SetTranslate(ATranslate);
}

void TQZTopicRef::SetXMLSource(TQZXMLSource* Value)
{
    if (FXMLSource == Value)
        return;
    // Marks the old source before the switch and the new one after it, so that both sources record
    // the change.
    SourceModified();
    FXMLSource = Value;
    SourceModified();
}

void TQZTopicRef::SetTempTopicStream(std::unique_ptr<delphi::TMemoryStream> Value)
{
    FTempTopicStream = std::move(Value);
}

TQZTopicRef* TQZTopicRefStack::Pop()
{
    // Returns null on an empty stack. The stack holds pointers it does not own, so popping frees
    // nothing.
    if (FItems.empty())
        return nullptr;
    TQZTopicRef* top = FItems.back();
    FItems.pop_back();
    return top;
}
