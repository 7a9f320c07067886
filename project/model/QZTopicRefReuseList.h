#pragma once

#include <QHash>
#include <vector>

class TQZTopicRef;

// Nodes taken out of a tree during a merge that may be put back elsewhere.
// It owns none of them. Looking a node up by ID costs no walk over the list.
class TQZTopicRefReuseList
{
public:
    void Add(TQZTopicRef* ANode);
    // The first listed node with that ID, or none.
    TQZTopicRef* Find(qint64 AID) const;
    void Remove(TQZTopicRef* ANode);
    // The listed nodes in the order they were added.
    std::vector<TQZTopicRef*> Nodes() const;
    void Clear();
    bool IsEmpty() const { return FLiveCount == 0; }

private:
    std::vector<TQZTopicRef*> FSlots;
    QHash<qint64, std::vector<size_t>> FSlotsByID;
    size_t FLiveCount = 0;
};
