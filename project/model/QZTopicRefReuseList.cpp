/*
 * Keeps a list of nodes in insertion order, indexed by ID. Remove nulls a slot instead of erasing
 * it, so the stored indices stay valid until Clear. FLiveCount tracks the number of non-null
 * slots.
 */
#include "project/model/QZTopicRefReuseList.h"

#include "project/model/QZTopicRef.h"

void TQZTopicRefReuseList::Add(TQZTopicRef* ANode)
{
    // A node added twice gets two slots, both recorded under its current ID.
    FSlotsByID[ANode->ID()].push_back(FSlots.size());
    FSlots.push_back(ANode);
    ++FLiveCount;
}

TQZTopicRef* TQZTopicRefReuseList::Find(qint64 AID) const
{
    const auto found = FSlotsByID.constFind(AID);
    if (found == FSlotsByID.constEnd())
        return nullptr;
    for (const size_t slot : *found) {
        // A slot is skipped when it was cleared or when its node's ID no longer equals the one it
        // was filed under.
        if (FSlots[slot] && FSlots[slot]->ID() == AID)
            return FSlots[slot];
    }
    return nullptr;
}

void TQZTopicRefReuseList::Remove(TQZTopicRef* ANode)
{
    const auto found = FSlotsByID.constFind(ANode->ID());
    if (found == FSlotsByID.constEnd())
        return;
    for (const size_t slot : *found) {
        // Every slot holding ANode under its current ID is cleared and counted down; a node whose
        // ID changed since Add is not found.
        if (FSlots[slot] != ANode)
            continue;
        FSlots[slot] = nullptr;
        --FLiveCount;
    }
}

std::vector<TQZTopicRef*> TQZTopicRefReuseList::Nodes() const
{
    std::vector<TQZTopicRef*> nodes;
    nodes.reserve(FLiveCount);
    for (TQZTopicRef* node : FSlots) {
        // Cleared slots are dropped, so removed nodes leave no gaps in the result.
        if (node)
            nodes.push_back(node);
    }
    return nodes;
}

void TQZTopicRefReuseList::Clear()
{
    FSlots.clear();
    FSlotsByID.clear();
    FLiveCount = 0;
}
