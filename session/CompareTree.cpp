#include "session/CompareTree.h"

#include <algorithm>

int TCompareNode::Level() const
{
    int level = -1;
    for (const TCompareNode* node = FParent; node; node = node->FParent)
        ++level;
    return level;
}

TCompareTree::TCompareTree() : FRoot(std::make_unique<TCompareNode>()) {}

QString TCompareTree::FoldedID(const QString& AID)
{
    // IDs are mostly ASCII, where only A to Z fold: such an ID folds without the Unicode
    // tables, and one without capitals is its own folded form, shared rather than copied.
    const auto isUpper = [](char16_t c) {
        return c >= u'A' && c <= u'Z';
    };
    const char16_t* const begin = reinterpret_cast<const char16_t*>(AID.constData());
    const char16_t* const end = begin + AID.size();
    bool hasUpper = false;
    for (const char16_t* c = begin; c != end; ++c) {
        if (*c >= 0x80)
            return AID.toCaseFolded();
        hasUpper = hasUpper || isUpper(*c);
    }
    if (!hasUpper)
        return AID;
    QString folded(AID.size(), Qt::Uninitialized);
    std::transform(begin, end, reinterpret_cast<char16_t*>(folded.data()),
                   [&isUpper](char16_t c) { return isUpper(c) ? char16_t(c | 0x20) : c; });
    return folded;
}

TCompareTree::~TCompareTree() = default;

TCompareNode* TCompareTree::FindOrAddNode(TCompareNode* AParent, const QString& ACaption, int APositionHint,
                                          TNodeType AKind, const QString& AID, int ASide)
{
    const QString& id = AID.isEmpty() ? ACaption : AID;
    // One lookup serves both the match and the insert; a new ID starts an empty twin list.
    auto& twins = AParent->FChildrenByID[FoldedID(id)];
    const auto match = std::find_if(twins.begin(), twins.end(), [APositionHint](const TCompareNode* twin) {
        return twin->FIndex >= APositionHint;
    });
    TCompareNode* node = match != twins.end() ? *match : nullptr;
    if (!node) {
        const int index =
            APositionHint < 0 ? AParent->ChildCount() : std::min(APositionHint + 1, AParent->ChildCount());
        node = Insert(AParent, index, twins);
    }
    TTreeData& data = node->Data;
    data.ID = id;
    data.NodeType = AKind;
    data.IsEqual = true;
    data.Caption[ASide] = ACaption;
    if (IsSectionRoot(AKind))
        data.Caption.fill(ACaption);
    return node;
}

void TCompareTree::ReserveChildren(TCompareNode* AParent, int ACount)
{
    AParent->FChildren.reserve(AParent->FChildren.size() + size_t(ACount));
    AParent->FChildrenByID.reserve(AParent->FChildrenByID.size() + ACount);
    FNodes.reserve(FNodes.size() + ACount);
}

TCompareNode* TCompareTree::FindChild(const TCompareNode* AParent, const QString& AFoldedID, TNodeType AKind)
{
    const auto twins = AParent->FChildrenByID.constFind(AFoldedID);
    if (twins == AParent->FChildrenByID.cend())
        return nullptr;
    const auto match = std::find_if(twins->begin(), twins->end(), [AKind](const TCompareNode* twin) {
        return twin->Data.NodeType == AKind;
    });
    return match != twins->end() ? *match : nullptr;
}

TCompareNode* TCompareTree::Insert(TCompareNode* AParent, int AIndex, TCompareNode::TTwins& ATwins)
{
    TCompareNode* node = NewNode();
    node->FHandle = ++FLastHandle;
    node->FParent = AParent;
    AParent->FChildren.insert(AParent->FChildren.begin() + AIndex, node);
    Renumber(AParent, AIndex);
    const auto place = std::find_if(ATwins.begin(), ATwins.end(),
                                    [AIndex](const TCompareNode* twin) { return twin->FIndex > AIndex; });
    ATwins.insert(place, node);
    FNodes.insert(node->FHandle, node);
    return node;
}

void TCompareTree::DeleteNode(TCompareNode* ANode)
{
    TCompareNode* parent = ANode->FParent;
    auto& twins = parent->FChildrenByID[FoldedID(ANode->Data.ID)];
    twins.erase(std::remove(twins.begin(), twins.end(), ANode), twins.end());
    if (twins.empty())
        parent->FChildrenByID.remove(FoldedID(ANode->Data.ID));
    const int index = ANode->FIndex;
    parent->FChildren.erase(parent->FChildren.begin() + index);
    Renumber(parent, index);
    Release(ANode);
}

TCompareNode* TCompareTree::NewNode()
{
    if (!FReleased.empty()) {
        TCompareNode* node = FReleased.back();
        FReleased.pop_back();
        return node;
    }
    if (FBlockUsed == kBlockSize) {
        FBlocks.push_back(std::make_unique<TCompareNode[]>(kBlockSize));
        FBlockUsed = 0;
    }
    return &FBlocks.back()[FBlockUsed++];
}

void TCompareTree::Release(TCompareNode* ANode)
{
    FNodes.remove(ANode->FHandle);
    for (TCompareNode* child : ANode->FChildren)
        Release(child);
    // Emptied now, so that a released node holds no texts and no project objects.
    ANode->Data = TTreeData();
    ANode->Expanded = false;
    ANode->FHandle = 0;
    ANode->FParent = nullptr;
    ANode->FIndex = 0;
    ANode->FChildren.clear();
    ANode->FChildrenByID.clear();
    FReleased.push_back(ANode);
}

void TCompareTree::Clear()
{
    FRoot->FChildren.clear();
    FRoot->FChildrenByID.clear();
    FNodes.clear();
    FReleased.clear();
    FBlocks.clear();
    FBlockUsed = kBlockSize;
}

void TCompareTree::Renumber(TCompareNode* AParent, int AFrom)
{
    for (int index = AFrom; index < AParent->ChildCount(); ++index)
        AParent->FChildren[size_t(index)]->FIndex = index;
}

TCompareNode* TCompareTree::Next(const TCompareNode* ANode) const
{
    if (TCompareNode* child = ANode->FirstChild())
        return child;
    return NextSkippingChildren(ANode);
}

TCompareNode* TCompareTree::NextSkippingChildren(const TCompareNode* ANode) const
{
    for (const TCompareNode* node = ANode; node && node != FRoot.get(); node = node->FParent) {
        const TCompareNode* parent = node->FParent;
        if (node->FIndex + 1 < parent->ChildCount())
            return parent->Child(node->FIndex + 1);
    }
    return nullptr;
}

TCompareNode* TCompareTree::Last() const
{
    TCompareNode* node = FRoot->LastChild();
    while (node && node->LastChild())
        node = node->LastChild();
    return node;
}

TCompareNode* TCompareTree::Previous(const TCompareNode* ANode) const
{
    TCompareNode* parent = ANode->FParent;
    if (ANode->FIndex == 0)
        return parent == FRoot.get() ? nullptr : parent;
    TCompareNode* node = parent->Child(ANode->FIndex - 1);
    while (node->LastChild())
        node = node->LastChild();
    return node;
}

void TCompareTree::SortAll(const std::function<bool(const TCompareNode&, const TCompareNode&)>& ALess)
{
    std::vector<TCompareNode*> parents{FRoot.get()};
    while (!parents.empty()) {
        TCompareNode* parent = parents.back();
        parents.pop_back();
        const auto less = [&ALess](const TCompareNode* a, const TCompareNode* b) {
            return ALess(*a, *b);
        };
        // Siblings mostly come in order already, from a sorted listing or an earlier sort.
        if (!std::is_sorted(parent->FChildren.begin(), parent->FChildren.end(), less)) {
            std::stable_sort(parent->FChildren.begin(), parent->FChildren.end(), less);
            Reindex(parent);
        }
        for (TCompareNode* child : parent->FChildren) {
            if (!child->FChildren.empty())
                parents.push_back(child);
        }
    }
}

// After a sort the positions and the twin lists follow the new order.
void TCompareTree::Reindex(TCompareNode* AParent)
{
    Renumber(AParent, 0);
    for (auto& twins : AParent->FChildrenByID)
        std::sort(twins.begin(), twins.end(),
                  [](const TCompareNode* a, const TCompareNode* b) { return a->FIndex < b->FIndex; });
}
