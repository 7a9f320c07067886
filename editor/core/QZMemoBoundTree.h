#pragma once

#include <cstdint>
#include <vector>

class TMCRange;

namespace memo {

// One bound (start or end) of a tracked range, kept in a BoundTree.
struct BoundNode
{
    TMCRange* Range = nullptr;
    int Key = 0;
    // Pending for this node and everything below it.
    int Add = 0;
    std::uint32_t Priority = 0;
    BoundNode* Left = nullptr;
    BoundNode* Right = nullptr;
    BoundNode* Parent = nullptr;
};

// Positions in value order (a treap) whose later part shifts in one step: a replacement
// moves every bound behind it by adding to one subtree instead of touching each bound.
class BoundTree
{
public:
    // The current position of a node in this tree.
    int Value(const BoundNode& ANode) const;
    // Hands every pending shift down to the keys: positions are then read without a climb
    // to the root until the next shift.
    void Settle();

    void Insert(BoundNode& ANode, int AValue);
    void Remove(BoundNode& ANode);
    // The node with the lowest position from AFrom on; null when none.
    BoundNode* LowerBound(int AFrom) const;
    // The node after ANode in position order; null after the last.
    static BoundNode* Next(const BoundNode& ANode);
    // Appends the nodes with positions from ALow to AHigh.
    void Collect(int ALow, int AHigh, std::vector<BoundNode*>& AFound) const;
    // Adds ADelta to every position from AFrom on; positions below AFrom must stay below
    // the shifted ones.
    void ShiftFrom(int AFrom, int ADelta);

private:
    struct Halves
    {
        BoundNode* Low;
        BoundNode* High;
    };
    static void Push(BoundNode* ANode);
    static Halves Split(BoundNode* ATree, int AKey);
    static BoundNode* Merge(BoundNode* ALow, BoundNode* AHigh);
    static void Collect(const BoundNode* ANode, int AOffset, int ALow, int AHigh,
                        std::vector<BoundNode*>& AFound);
    void SetRoot(BoundNode* ANode);

    BoundNode* FRoot = nullptr;
    // No node has a pending shift.
    bool FSettled = true;
    std::uint32_t FSeed = 0x9E3779B9u;
};

} // namespace memo
