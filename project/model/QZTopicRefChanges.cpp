/*
 * Tracks user changes and child-ID snapshots, and carries out the structure-only merge.
 * AutoMergeStructureFrom first pulls every node of this subtree out of its parent into the reuse
 * list. RebuildFrom then recreates the source's shape below this node, reusing a pulled-out node
 * with the same ID where one exists and copying the source child otherwise, and ClearReusables
 * frees the nodes nobody took. AutoMergeWith hands the full merge to TQZTocMerge.
 */
#include "project/model/QZTopicRef.h"

#include "project/model/QZTocMerge.h"

#include <charconv>
#include <iterator>

// Change tracking, the reuse list and the structure rebuild of the merge.

void TQZTopicRef::ClearUserChanges(bool Recursive)
{
    FTempChanges = {};
    if (!Recursive)
        return;
    for (const auto& item : FItems)
        item->ClearUserChanges(true);
}

QByteArray TQZTopicRef::GetCurrentIDSet() const
{
    QByteArray text;
    for (const auto& item : FItems) {
        if (!text.isEmpty())
            text += ',';
        char digits[24];
        // 24 bytes hold any qint64 in decimal; the longest, -9223372036854775808, has 20
        // characters.
        const auto written = std::to_chars(std::begin(digits), std::end(digits), item->FID);
        text.append(digits, written.ptr - digits);
    }
    return text;
}

void TQZTopicRef::ClearIDSets()
{
    FillIDSet();
    for (const auto& item : FItems)
        item->ClearIDSets();
}

bool TQZTopicRef::AnyChildChanged() const
{
    for (const auto& item : FItems) {
        if (item->GetCurrentIDSet() != item->FIDSet)
            return true;
    }
    return false;
}

void TQZTopicRef::AddToReusables(TQZTopicRef* ARef, bool DoFlattenItems)
{
    if (!ARef->IsTOCEntry())
        FReuseables.Add(ARef);
    // Walks backward because flattening extracts each child from ARef's list while the loop runs.
    for (int index = ARef->Count() - 1; index >= 0; --index) {
        TQZTopicRef* child = ARef->GetItem(index);
        if (DoFlattenItems)
            ARef->Extract(child).release();
        AddToReusables(child, DoFlattenItems);
    }
}

void TQZTopicRef::RemoveFromReusables(TQZTopicRef* ANode)
{
    FReuseables.Remove(ANode);
    for (const auto& item : ANode->FItems)
        RemoveFromReusables(item.get());
}

TQZTopicRef* TQZTopicRef::FindReusable(qint64 AID, bool ARemoveIt)
{
    TQZTopicRef* node = FReuseables.Find(AID);
    if (!node || !ARemoveIt)
        return node;
    // Detached before returning so the caller's unique_ptr becomes its single owner.
    if (node->FOwnedBy)
        node->FOwnedBy->Extract(node).release();
    RemoveFromReusables(node);
    return node;
}

void TQZTopicRef::ClearReusables()
{
    // Decide first, free afterwards: a listed node may hang below another one that is freed.
    std::vector<TQZTopicRef*> detached;
    for (TQZTopicRef* node : FReuseables.Nodes()) {
        if (!node->FOwnedBy && node != this)
            detached.push_back(node);
    }
    FReuseables.Clear();
    for (TQZTopicRef* node : detached)
        delete node;
}

void TQZTopicRef::AutoMergeWith(TQZTopicRef* ASourceRef)
{
    if (!ASourceRef)
        return;
    TQZTocMerge(*this, *ASourceRef).Run();
    if (IsTOCEntry() && !FOwnedBy)
        ClearReusables();
}

void TQZTopicRef::AutoMergeStructureFrom(TQZTopicRef* ASourceRef)
{
    if (!ASourceRef)
        return;
    FTempConflictText = ASourceRef->FTempConflictText;
    AddToReusables(this, true);
    RebuildFrom(*ASourceRef, *this);
    ClearReusables();
}

void TQZTopicRef::RebuildFrom(TQZTopicRef& ASource, TQZTopicRef& AReuseOwner)
{
    // Two navigation references merge the trees they link to instead of their own children.
    if (FTopicClass == qztcNavRef && ASource.FTopicClass == qztcNavRef) {
        if (TQZTopicRef* linked = GetLinkedTopicRefEx())
            linked->AutoMergeStructureFrom(ASource.GetLinkedTopicRefEx());
        return;
    }
    for (const auto& sourceChild : ASource.FItems) {
        // A reused node arrives childless after flattening, and a fresh CreateCopy(false, ...) has
        // no children either, so the recursive call below supplies all children.
        std::unique_ptr<TQZTopicRef> node(AReuseOwner.FindReusable(sourceChild->FID, true));
        if (!node)
            node = sourceChild->CreateCopy(false, true);
        TQZTopicRef* bound = BindChildTopicRef(std::move(node), Count(), nullptr);
        bound->RebuildFrom(*sourceChild, AReuseOwner);
    }
}
