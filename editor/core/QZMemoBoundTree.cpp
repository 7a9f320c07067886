/*
 * Keeps bound positions in a treap ordered by value. Each node's Add is a shift still owed to that
 * node and its whole subtree, so ShiftFrom moves every position from a point on by splitting
 * there, adding to one subtree root and merging back. Split and Merge push a node's pending Add
 * down before relinking it, so no node changes subtree while it carries a shift meant for its old
 * one. Insert and Remove build on these and keep Parent links, which Next and Value climb. Value
 * sums the Adds on the path to the root unless Settle has pushed every shift into the keys.
 */
#include "editor/core/QZMemoBoundTree.h"

namespace memo {

namespace {

// Child links are set through these two helpers so Parent stays in step with Left and Right; Value
// and Next climb Parent, and Remove reads it to find the slot to refill.
void SetLeftChild(BoundNode* AParent, BoundNode* AChild)
{
    AParent->Left = AChild;
    if (AChild)
        AChild->Parent = AParent;
}

void SetRightChild(BoundNode* AParent, BoundNode* AChild)
{
    AParent->Right = AChild;
    if (AChild)
        AChild->Parent = AParent;
}

} // namespace

int BoundTree::Value(const BoundNode& ANode) const
{
    if (FSettled)
        return ANode.Key;
    // Otherwise the node's own pending Add and each ancestor's apply; e.g. Key 10 with Add 0 under
    // a parent with Add 3 and a root with Add -1 gives 12.
    int value = ANode.Key;
    for (const BoundNode* node = &ANode; node; node = node->Parent)
        value += node->Add;
    return value;
}

void BoundTree::Insert(BoundNode& ANode, int AValue)
{
    // xorshift: priorities need only be spread, not unpredictable.
    FSeed ^= FSeed << 13;
    FSeed ^= FSeed >> 17;
    FSeed ^= FSeed << 5;
    ANode.Key = AValue;
    ANode.Add = 0;
    ANode.Priority = FSeed;
    // Down to the place the node's priority gives it; the nodes passed hand their pending
    // shifts on, so the new key needs no offset. Only the subtree there is split.
    BoundNode* parent = nullptr;
    BoundNode** link = &FRoot;
    // Equal keys go right, and Split keeps them low, so a node inserted at a taken position lands
    // after the nodes already there.
    while (*link && (*link)->Priority >= ANode.Priority) {
        parent = *link;
        Push(parent);
        link = parent->Key <= AValue ? &parent->Right : &parent->Left;
    }
    // Keys up to AValue become the left subtree and larger ones the right; the new priority beats
    // every priority in this subtree, so the node may sit above both.
    const Halves halves = Split(*link, AValue);
    ANode.Left = ANode.Right = nullptr;
    SetLeftChild(&ANode, halves.Low);
    SetRightChild(&ANode, halves.High);
    *link = &ANode;
    ANode.Parent = parent;
}

void BoundTree::Remove(BoundNode& ANode)
{
    // Pushing first hands this node's pending shift to its children before Merge relinks them
    // under the parent, whose own pending shifts still apply to them there as before.
    Push(&ANode);
    if (ANode.Left)
        ANode.Left->Parent = nullptr;
    if (ANode.Right)
        ANode.Right->Parent = nullptr;
    BoundNode* replacement = Merge(ANode.Left, ANode.Right);
    BoundNode* parent = ANode.Parent;
    if (!parent)
        SetRoot(replacement);
    else if (parent->Left == &ANode)
        SetLeftChild(parent, replacement);
    else
        SetRightChild(parent, replacement);
    // The links are cleared so the node can be inserted again, as MoveStart and MoveEnd do.
    ANode.Left = ANode.Right = ANode.Parent = nullptr;
}

void BoundTree::Settle()
{
    if (FSettled)
        return;
    // Top-down order is required: a node is pushed before its children are popped, so each child
    // has received all its ancestors' shifts when its turn comes.
    std::vector<BoundNode*> pending;
    if (FRoot)
        pending.push_back(FRoot);
    while (!pending.empty()) {
        BoundNode* node = pending.back();
        pending.pop_back();
        Push(node);
        if (node->Left)
            pending.push_back(node->Left);
        if (node->Right)
            pending.push_back(node->Right);
    }
    FSettled = true;
}

BoundNode* BoundTree::LowerBound(int AFrom) const
{
    BoundNode* found = nullptr;
    int offset = 0;
    // Offset gathers the Adds from the root down to the current node, giving its position without
    // pushing, which keeps the method const; the last node found at or above AFrom on the way down
    // is the lowest such.
    for (BoundNode* node = FRoot; node;) {
        offset += node->Add;
        if (node->Key + offset >= AFrom) {
            found = node;
            node = node->Left;
        } else {
            node = node->Right;
        }
    }
    return found;
}

BoundNode* BoundTree::Next(const BoundNode& ANode)
{
    const BoundNode* node = &ANode;
    // With a right subtree the successor is its leftmost node; otherwise it is the first ancestor
    // reached from a left child, and the climb ends at null after the last node. Only links are
    // read, so pending shifts do not matter.
    if (node->Right) {
        node = node->Right;
        while (node->Left)
            node = node->Left;
        return const_cast<BoundNode*>(node);
    }
    while (node->Parent && node->Parent->Right == node)
        node = node->Parent;
    return node->Parent;
}

void BoundTree::Collect(int ALow, int AHigh, std::vector<BoundNode*>& AFound) const
{
    Collect(FRoot, 0, ALow, AHigh, AFound);
}

void BoundTree::ShiftFrom(int AFrom, int ADelta)
{
    // Low gets the positions below AFrom and High those from AFrom on; e.g. ShiftFrom(5, -2) over
    // 3, 5, 9 adds -2 to High's root and gives 3, 3, 7.
    const Halves halves = Split(FRoot, AFrom - 1);
    if (halves.High && ADelta != 0) {
        halves.High->Add += ADelta;
        FSettled = false;
    }
    // Merge only joins the halves in order, so the caller's promise that shifted positions stay
    // above the rest keeps in-order walks sorted by value.
    SetRoot(Merge(halves.Low, halves.High));
}

void BoundTree::Push(BoundNode* ANode)
{
    if (ANode->Add == 0)
        return;
    // The key takes the shift and each child inherits it for its own subtree.
    ANode->Key += ANode->Add;
    if (ANode->Left)
        ANode->Left->Add += ANode->Add;
    if (ANode->Right)
        ANode->Right->Add += ANode->Add;
    ANode->Add = 0;
}

BoundTree::Halves BoundTree::Split(BoundNode* ATree, int AKey)
{
    if (!ATree)
        return {nullptr, nullptr};
    // Pushing before reading Key and relinking children keeps the halves free of a shift meant for
    // the old subtree; Parent is cleared because the node may become a half's root.
    Push(ATree);
    ATree->Parent = nullptr;
    if (ATree->Key <= AKey) {
        const Halves right = Split(ATree->Right, AKey);
        SetRightChild(ATree, right.Low);
        return {ATree, right.High};
    }
    const Halves left = Split(ATree->Left, AKey);
    SetLeftChild(ATree, left.High);
    return {left.Low, ATree};
}

BoundNode* BoundTree::Merge(BoundNode* ALow, BoundNode* AHigh)
{
    if (!ALow)
        return AHigh;
    if (!AHigh)
        return ALow;
    // The higher priority becomes the root, keeping heap order; every key in ALow must not exceed
    // every key in AHigh.
    if (ALow->Priority > AHigh->Priority) {
        // Pushed before taking a subtree from the other tree, or that subtree would inherit this
        // root's pending shift.
        Push(ALow);
        SetRightChild(ALow, Merge(ALow->Right, AHigh));
        return ALow;
    }
    Push(AHigh);
    SetLeftChild(AHigh, Merge(ALow, AHigh->Left));
    return AHigh;
}

void BoundTree::Collect(const BoundNode* ANode, int AOffset, int ALow, int AHigh,
                        std::vector<BoundNode*>& AFound)
{
    // The loop walks right spines and recursion takes left subtrees, so nodes are appended in
    // ascending position. A left subtree holds values no higher than its node's, so it is skipped
    // when the node is already below ALow; once a value passes AHigh nothing to its right can
    // match.
    while (ANode) {
        AOffset += ANode->Add;
        const int value = ANode->Key + AOffset;
        if (value >= ALow)
            Collect(ANode->Left, AOffset, ALow, AHigh, AFound);
        if (value > AHigh)
            return;
        if (value >= ALow)
            AFound.push_back(const_cast<BoundNode*>(ANode));
        ANode = ANode->Right;
    }
}

void BoundTree::SetRoot(BoundNode* ANode)
{
    // A root's Parent must be null so Next's climb and Remove's root test stop there.
    FRoot = ANode;
    if (FRoot)
        FRoot->Parent = nullptr;
}

} // namespace memo
