/*
 * Operations on the visible tree of TQZTopicRef. VItemsToList flattens compile-time navigation
 * references into the children they resolve to, and VFindItemRecursive, GetVItem and
 * GetTotalCountWithMerges all walk that flattened list. Each public method starts with an empty
 * path set and hands it down through the recursion.
 */
#include "project/model/QZTopicRef.h"

#include <QSet>

// The tree as a reader of the merged output sees it: navigation references
// merged at compile time stand for the children of the table of contents they
// resolve to. Each walk keeps the nodes on its current path, so that child
// projects that merge each other in a circle cannot make it run for ever.

namespace {

using TQZPath = QSet<const TQZTopicRef*>;

bool IsCompileNavRef(const TQZTopicRef& ANode)
{
    return ANode.TopicClass() == qztcNavRef && ANode.Merge() == qzmtCompile;
}

void CollectVisibleChildren(TQZTopicRef& ANode, TQZTopicRefArray& AList, TQZPath& AExpanding);

void ExpandNavRef(TQZTopicRef& ANavRef, TQZTopicRefArray& AList, TQZPath& AExpanding)
{
    TQZTopicRef* resolved = ANavRef.GetLinkedTopicRef();
    // A reference that resolves to nothing, or one already being expanded higher up the same walk,
    // contributes no children.
    if (!resolved || AExpanding.contains(&ANavRef))
        return;
    AExpanding.insert(&ANavRef);
    CollectVisibleChildren(*resolved, AList, AExpanding);
    AExpanding.remove(&ANavRef);
}

void CollectVisibleChildren(TQZTopicRef& ANode, TQZTopicRefArray& AList, TQZPath& AExpanding)
{
    for (int index = 0; index < ANode.Count(); ++index) {
        TQZTopicRef* child = ANode.GetItem(index);
        // Compile navrefs are replaced by their target's visible children, possibly several levels
        // deep; any other child is listed itself.
        if (IsCompileNavRef(*child))
            ExpandNavRef(*child, AList, AExpanding);
        else
            AList.push_back(child);
    }
}

// HRef matching ignores case; ID matching compares the decimal text, so "042" never matches ID 42.
bool Matches(const TQZTopicRef& ANode, const QString& AValue, bool ByHRef)
{
    if (ByHRef)
        return ANode.HRef().compare(AValue, Qt::CaseInsensitive) == 0;
    return QString::number(ANode.ID()) == AValue;
}

TQZTopicRef* VFind(TQZTopicRef& ANode, const QString& AValue, bool ByHRef, TQZPath& APath)
{
    // The match test comes before the path check, so a node met again on a cycle can still be
    // returned.
    if (Matches(ANode, AValue, ByHRef))
        return &ANode;
    if (APath.contains(&ANode))
        return nullptr;
    APath.insert(&ANode);
    TQZTopicRefArray children;
    // Only visible children are searched, depth first and in order, so the first match in that
    // order is returned.
    ANode.VItemsToList(children);
    TQZTopicRef* found = nullptr;
    for (TQZTopicRef* child : children) {
        found = VFind(*child, AValue, ByHRef, APath);
        if (found)
            break;
    }
    APath.remove(&ANode);
    return found;
}

int CountWithMerges(TQZTopicRef& ANode, TQZPath& APath)
{
    if (APath.contains(&ANode))
        return 0;
    APath.insert(&ANode);
    TQZTopicRefArray children;
    ANode.VItemsToList(children);
    int total = 0;
    for (TQZTopicRef* child : children) {
        const bool runtimeNavRef = child->TopicClass() == qztcNavRef && child->Merge() == qzmtRuntime;
        // A runtime navref counts as 2 and is not descended into; every other visible child counts
        // 1 plus its own visible descendants.
        total += runtimeNavRef ? 2 : 1 + CountWithMerges(*child, APath);
    }
    APath.remove(&ANode);
    return total;
}

} // namespace

void TQZTopicRef::VItemsToList(TQZTopicRefArray& AList)
{
    TQZPath expanding;
    // A compile navref lists its target's visible children in place of its own.
    if (IsCompileNavRef(*this))
        ExpandNavRef(*this, AList, expanding);
    else
        CollectVisibleChildren(*this, AList, expanding);
}

TQZTopicRef* TQZTopicRef::VFindItemRecursive(const QString& AValue, bool ByHRef)
{
    TQZPath path;
    return VFind(*this, AValue, ByHRef, path);
}

TQZTopicRef* TQZTopicRef::GetVItem(int Index)
{
    TQZTopicRefArray items;
    VItemsToList(items);
    // The whole visible list is rebuilt on every call; an index outside it gives null.
    return Index >= 0 && Index < int(items.size()) ? items[size_t(Index)] : nullptr;
}

int TQZTopicRef::GetTotalCountWithMerges()
{
    TQZPath path;
    return CountWithMerges(*this, path);
}
