/*
 * Finds tree nodes by topic ID, file title or node ID for editor commands, and collects selected
 * nodes. Each search walks the tree in order from one section root and stops at the next section
 * root, so it stays within one section. The roots it starts from are the ones LoadTree creates.
 */
#include "session/SessionModel.h"

#include "core/QZStrUtils.h"
#include "project/model/QZTopicRef.h"

TCompareNode* TSessionModel::FindTOCItem(const QString& ATopicID, int ASide) const
{
    for (TCompareNode* node = rootTOC ? FTree.Next(rootTOC) : nullptr;
         node && !IsSectionRoot(node->Data.NodeType); node = FTree.Next(node)) {
        const TQZTopicRef* item = node->Data.DataInfoAs<TQZTopicRef>(ASide);
        if (node->Data.NodeType != ntTocItem || !item)
            continue;
        // A TOC item matches on its node ID (the item's number as text) or on its HRef, ignoring
        // case, so a command may name it either way.
        if (node->Data.ID.compare(ATopicID, Qt::CaseInsensitive) == 0 ||
            item->HRef().compare(ATopicID, Qt::CaseInsensitive) == 0)
            return node;
    }
    return nullptr;
}

TCompareNode* TSessionModel::FindTopicFile(const QString& ATopicID, int ACurrentSide) const
{
    const auto find = [this, &ATopicID](int ASide) -> TCompareNode* {
        for (TCompareNode* node = rootTopics ? FTree.Next(rootTopics) : nullptr;
             node && !IsSectionRoot(node->Data.NodeType); node = FTree.Next(node)) {
            const TTreeData& data = node->Data;
            if (data.NodeType == ntTopicFile && data.Present(ASide) &&
                ExtractFileTitle(data.InternalFilename[size_t(ASide)], true)
                        .compare(ATopicID, Qt::CaseInsensitive) == 0)
                return node;
        }
        return nullptr;
    };
    // The current side is tried first, then every column's side from 0; with two sides and current
    // side 1 the order is 1, 0, 1.
    TCompareNode* found = find(ACurrentSide);
    for (int side = 0; !found && side < FColumnCount; ++side)
        found = find(side);
    return found;
}

TCompareNode* TSessionModel::CommandTarget(const TEditorCommand& ACommand, int ACurrentSide) const
{
    switch (ACommand.Kind) {
    case eckTOC:
        return FindTOCItem(ACommand.Argument, ACurrentSide);
    case eckTopics:
        return FindTopicFile(ACommand.Argument, ACurrentSide);
    case eckBaggage:
        // Baggage and configuration nodes match by ID on any side (-1).
        return GetNodeID(rootBaggage, ACommand.Argument, -1);
    case eckConfig:
        return GetNodeID(rootConfig, ACommand.Argument, -1);
    default:
        return nullptr;
    }
}

QString TSessionModel::LastIndex(const TCompareNode* AFocused) const
{
    const TCompareNode* root = GetRootNode(AFocused);
    // The result reads "ROOTID:NODEID", for example "TOC:42" for TOC item 42. It is empty when
    // there is no node or no root.
    return AFocused && root ? root->Data.ID + u':' + AFocused->Data.ID : QString();
}

QString TSessionModel::GetTOCCaption(const QString& AID, int ASide) const
{
    // A caption remembered under "side-ID", for example "1-42", is used before the tree is
    // searched.
    const QString remembered = TempDeletedTOCCaptions.Values(QString::number(ASide) + u'-' + AID);
    if (!remembered.isEmpty())
        return remembered;
    for (TCompareNode* node = rootTOC ? FTree.Next(rootTOC) : nullptr;
         node && !IsSectionRoot(node->Data.NodeType); node = FTree.Next(node)) {
        if (node->Data.NodeType == ntTocItem && node->Data.ID == AID && node->Data.Present(ASide))
            return node->Data.Caption[size_t(ASide)];
    }
    return QString();
}

std::vector<TCompareNode*>
TSessionModel::GetSelectedNodes(const std::function<bool(const TCompareNode&)>& AIsSelected,
                                bool IncludeChildren, int TestSideNotEmpty,
                                std::vector<TCompareNode*>* AExpand) const
{
    std::vector<TCompareNode*> nodes;
    // Descendants of an included node count as selected up to the node after them (the
    // end of the tree when null).
    bool including = false;
    const TCompareNode* includeEnd = nullptr;
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        if (including && node == includeEnd)
            including = false;
        if (!including && !AIsSelected(*node))
            continue;
        nodes.push_back(node);
        // A node opens a range of descendants only when it was tested directly, IncludeChildren is
        // set and, for TestSideNotEmpty >= 0, the node is present on that side. Nodes inside a
        // range never open another.
        if (including || !IncludeChildren || !(TestSideNotEmpty < 0 || node->Data.Present(TestSideNotEmpty)))
            continue;
        if (AExpand)
            AExpand->push_back(node);
        including = true;
        // Example: A is selected and has children B and C and next sibling D. includeEnd is D, so
        // B and C are taken without testing, and D is tested again.
        includeEnd = FTree.NextSkippingChildren(node);
    }
    return nodes;
}
