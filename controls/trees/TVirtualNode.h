#pragma once

#include <any>
#include <memory>
#include <vector>

// One node of a string tree: its place among its siblings, its children and the data the
// tree keeps for it.
struct TVirtualNode
{
    TVirtualNode* Parent = nullptr;
    // The position among the siblings.
    int Index = 0;
    std::vector<std::unique_ptr<TVirtualNode>> Children;
    std::any Data;

    TVirtualNode* FirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
    TVirtualNode* NextSibling() const
    {
        if (!Parent || Index + 1 >= int(Parent->Children.size()))
            return nullptr;
        return Parent->Children[std::size_t(Index + 1)].get();
    }
};

using PVirtualNode = TVirtualNode*;

// Where a node goes relative to another.
enum TVTNodeAttachMode
{
    amNoWhere,
    amInsertBefore,
    amInsertAfter,
    amAddChildFirst,
    amAddChildLast,
};
