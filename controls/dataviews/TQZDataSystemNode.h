#pragma once

#include <memory>
#include <vector>

class TQZDataInfoConnector;

// One row of a data-system view: its place among its siblings, its children and the
// connector that holds the data info it shows.
struct TQZDataNode
{
    TQZDataNode* Parent = nullptr;
    // The position among the siblings.
    int Index = 0;
    std::vector<std::unique_ptr<TQZDataNode>> Children;
    std::unique_ptr<TQZDataInfoConnector> Connector;
    // Whether the node shows an expand button before its children are made.
    bool HasChildren = false;
    bool ChildrenInitialized = false;

    ~TQZDataNode();
    TQZDataNode* FirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
    TQZDataNode* NextSibling() const;
    TQZDataNode* PreviousSibling() const;
};
