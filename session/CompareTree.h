#pragma once

#include "session/TreeData.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

// A node's handle stays the same while the node lives and never names another node later,
// so views and editors can hold it across rebuilds; 0 names none.
using TNodeHandle = quint64;

// One node of the compare tree: its data, its place among its siblings and its children.
class TCompareNode
{
public:
    TNodeHandle Handle() const { return FHandle; }
    // Null for the tree's invisible root.
    TCompareNode* Parent() const { return FParent; }
    int ChildCount() const { return int(FChildren.size()); }
    TCompareNode* Child(int AIndex) const { return FChildren[size_t(AIndex)]; }
    TCompareNode* FirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
    TCompareNode* LastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
    // Position among the siblings.
    int Index() const { return FIndex; }
    // 0 for the section roots.
    int Level() const;

    TTreeData Data;
    bool Expanded = false;

private:
    friend class TCompareTree;

    TNodeHandle FHandle = 0;
    TCompareNode* FParent = nullptr;
    int FIndex = 0;
    // The node's place in the tree's pool; its handle carries it.
    quint32 FPoolIndex = 0;
    // Of the ID's case-folded form, so that tables grow without hashing the IDs again.
    size_t FIDHash = 0;
    // Owned by the tree.
    std::vector<TCompareNode*> FChildren;
    // The children by ID hash (open addressing, a power of two long, at most half full),
    // so that matching a side's entry to its twin costs no walk over many siblings; empty
    // while the children are few enough to be walked.
    std::vector<TCompareNode*> FChildTable;
};

// A text handed to the tree: a string the node shares, or a view that is copied only when
// the node holds no equal text yet (the twin side mostly brought one).
class TNodeText
{
public:
    TNodeText(const QString& AText) : FView(AText), FString(&AText) {}
    TNodeText(QStringView AText) : FView(AText) {}

    QStringView View() const { return FView; }
    bool IsEmpty() const { return FView.isEmpty(); }
    // Null for a view.
    const QString* String() const { return FString; }

private:
    QStringView FView;
    const QString* FString = nullptr;
};

// The compare tree of a session: the entries of every side lined up under the four section
// roots, one node per entry, one slot per side.
class TCompareTree
{
public:
    TCompareTree();
    ~TCompareTree();
    TCompareTree(const TCompareTree&) = delete;
    TCompareTree& operator=(const TCompareTree&) = delete;

    TCompareNode* Root() const { return FRoot.get(); }
    // The live node of a handle, null once it was deleted.
    TCompareNode* Node(TNodeHandle AHandle) const;
    int Count() const { return FCount; }
    // Whether two IDs match: equal once case-folded.
    static bool SameID(QStringView A, QStringView B);

    // The child of AParent for one entry of side ASide. An empty ID takes the caption. The
    // first child whose ID equals it (letter case ignored) at or after position
    // APositionHint (anywhere with -1) is taken; otherwise a node is added: appended with -1,
    // else inserted after position APositionHint. The node takes the given ID, kind and the
    // caption of the side (of every side for a section root); it counts as equal.
    TCompareNode* FindOrAddNode(TCompareNode* AParent, TNodeText ACaption, int APositionHint, TNodeType AKind,
                                TNodeText AID, int ASide);
    // Room for ACount more children of AParent, so that adding a folder's listing grows the
    // memory once.
    void ReserveChildren(TCompareNode* AParent, int ACount);
    // The first child of AParent, in sibling order, of that kind whose ID equals AID (letter
    // case ignored).
    static TCompareNode* FindChild(const TCompareNode* AParent, QStringView AID, TNodeType AKind);
    // Deletes the node with its children.
    void DeleteNode(TCompareNode* ANode);
    void Clear();

    // Depth-first order over every node below the invisible root.
    TCompareNode* First() const { return FRoot->FirstChild(); }
    TCompareNode* Next(const TCompareNode* ANode) const;
    TCompareNode* Last() const;
    TCompareNode* Previous(const TCompareNode* ANode) const;
    // The next node that is not below ANode.
    TCompareNode* NextSkippingChildren(const TCompareNode* ANode) const;

    // Orders every node's children by ALess, keeping the order of equal ones.
    void SortAll(const std::function<bool(const TCompareNode&, const TCompareNode&)>& ALess);

private:
    // The first child of AParent, in sibling order, whose ID matches AID and that AAccept
    // takes.
    template <class Accept>
    static TCompareNode* FirstTwin(const TCompareNode* AParent, QStringView AID, size_t AIDHash,
                                   Accept AAccept);
    static void AddToTable(TCompareNode* AParent, TCompareNode* AChild);
    static void RemoveFromTable(TCompareNode* AParent, const TCompareNode* AChild);
    // A table with room for ACount children, holding the present ones.
    static void RebuildTable(TCompareNode* AParent, size_t ACount);
    TCompareNode* Insert(TCompareNode* AParent, int AIndex, size_t AIDHash);
    TCompareNode* NewNode();
    // The node and its children lose their handles; their places serve new nodes.
    void Release(TCompareNode* ANode);
    static void Renumber(TCompareNode* AParent, int AFrom);

    std::unique_ptr<TCompareNode> FRoot;
    int FCount = 0;
    // Handles count up; a node's place in the pool rides along in the low bits.
    quint64 FLastSerial = 0;
    // Nodes are made in blocks: a tree has thousands of them, built and dropped together.
    static constexpr int kBlockSize = 64;
    std::vector<std::unique_ptr<TCompareNode[]>> FBlocks;
    int FBlockUsed = kBlockSize;
    std::vector<TCompareNode*> FReleased;
};
