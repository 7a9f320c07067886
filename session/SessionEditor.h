#pragma once

#include "session/CompareTree.h"

#include <array>
#include <vector>

class ISessionContext;
class TQZDataAbstractionLayer;

// An editor below the compare tree: one frame per side, bound to that side's store, lined
// up with the tree's side groups.
class ISessionEditor
{
public:
    virtual ~ISessionEditor() = default;

    // The stores of sides 0 to 2 (null for a closed side) and the session to call back.
    virtual void Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores, ISessionContext* AContext) = 0;
    // The left edges of the three side groups and the width of one group.
    virtual void SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth) = 0;
};

// The editor of a single topic on every side.
class ITopicEditor : public virtual ISessionEditor
{
public:
    virtual void LoadTopic(TNodeHandle ANode, int ASide) = 0;
    // Writes pending changes; false keeps the focus on the node.
    virtual bool SaveTopic(TNodeHandle ANode) = 0;
};

// The editor of every other entry, and of several selected ones.
class IGenericEditor : public virtual ISessionEditor
{
public:
    virtual void LoadData(TNodeHandle ANode, int ASide, const std::vector<TNodeHandle>& ASelection) = 0;
    // Writes pending changes; false keeps the focus on the node.
    virtual bool SaveData(TNodeHandle ANode) = 0;
};
