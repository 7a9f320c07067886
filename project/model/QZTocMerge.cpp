/*
 * Merges a table-of-contents tree read from disk into the local tree, node by node and keyed by
 * topic ID. Run indexes both trees, gathers the IDs the local user added or removed, then walks
 * the local tree. Where the disk changed a node's children, the disk's structure is taken, or only
 * its additions and removals if local marks show both sides changed. Local nodes gone from disk
 * are parked for reuse, and disk nodes missing locally enter as placeholders. The placeholders are
 * then swapped for parked nodes of the same ID, or become new nodes.
 */
#include "project/model/QZTocMerge.h"

#include "core/delphi/Format.h"
#include "project/model/IQZProjectHost.h"
#include "project/model/QZTopicRefHelpers.h"

namespace {

// Marks for a locally added or moved child; either one makes a node count as changed on both
// sides.
const TQZTopicChangeTypes kStructureMarks{qzctChildAdded, qzctChildMoved};

bool HasStructureMarks(TQZTopicChangeTypes AMarks)
{
    return !(AMarks * kStructureMarks).IsEmpty();
}

// Gathers the marks of all descendants, not of the node itself.
TQZTopicChangeTypes SubtreeMarks(const TQZTopicRef& ANode)
{
    TQZTopicChangeTypes marks;
    for (int index = 0; index < ANode.Count(); ++index) {
        const TQZTopicRef& child = *ANode.GetItem(index);
        marks = marks + child.TempChanges() + SubtreeMarks(child);
    }
    return marks;
}

// A copy of the child pointers, taken before recursing, so the loop walks a fixed list while
// merging changes children beneath it.
TQZTopicRefArray ChildrenOf(const TQZTopicRef& ANode)
{
    TQZTopicRefArray children;
    children.reserve(size_t(ANode.Count()));
    for (int index = 0; index < ANode.Count(); ++index)
        children.push_back(ANode.GetItem(index));
    return children;
}

} // namespace

TQZTocMerge::TQZTocMerge(TQZTopicRef& ALocalRoot, TQZTopicRef& ADiskRoot)
    : FLocalRoot(ALocalRoot), FDiskRoot(ADiskRoot)
{}

void TQZTocMerge::Run()
{
    // Cleared first because the merge only ever sets the flag.
    FLocalRoot.FTempConflict = false;
    // Builds both ID indexes before any node moves; inserted placeholders are added to the local
    // index later.
    IndexOf(FLocalRoot.GetMainRef());
    IndexOf(FDiskRoot.GetMainRef());
    // Must run before MergeNode, which reads FAddedIDs, FRemovedIDs and each node's
    // FTempAddedChild.
    CollectLocalChanges();
    MergeNode(&FLocalRoot, &FDiskRoot);
    // Runs only after the whole tree is merged, so a node parked anywhere can fill a placeholder
    // anywhere.
    ResolvePlaceholders(FLocalRoot);
    QSet<IQZProjectHost*> visited;
    ResolveChildProjects(FLocalRoot.Project(), visited);
}

void TQZTocMerge::CollectLocalChanges()
{
    FLocalRoot.FAddedIDs.clear();
    FLocalRoot.FRemovedIDs.clear();
    TQZTopicRefChangeResults changes;
    for (TQZTopicRef* node : FLocalRoot.GetItemArrayRecursive()) {
        // Compares the node's stored ID set with its current one; stored {1,2} and current {2,3}
        // give added 3 and removed 1.
        GetIDListChanges(node->FIDSet, node->GetCurrentIDSet(), changes);
        node->FTempAddedChild = !changes.AddedIDs.isEmpty();
        AppendInt64Array(FLocalRoot.FAddedIDs, changes.AddedIDs);
        AppendInt64Array(FLocalRoot.FRemovedIDs, changes.RemovedIDs);
    }
    FAddedIDs = QSet<qint64>(FLocalRoot.FAddedIDs.begin(), FLocalRoot.FAddedIDs.end());
    FRemovedIDs = QSet<qint64>(FLocalRoot.FRemovedIDs.begin(), FLocalRoot.FRemovedIDs.end());
}

void TQZTocMerge::MergeNode(TQZTopicRef* ALocal, TQZTopicRef* ADisk)
{
    // A local node with no counterpart on disk is left as it is, together with its subtree.
    if (!ADisk)
        return;
    if (ALocal->TopicClass() == qztcNavRef && ADisk->TopicClass() == qztcNavRef) {
        MergeNavRefs(*ALocal, *ADisk);
        return;
    }
    const QByteArray localIDs = ALocal->GetCurrentIDSet();
    const QByteArray diskIDs = ADisk->GetCurrentIDSet();
    // The disk counts as unchanged when it equals the local current set or the stored set. For
    // example, with stored {1,2}, local {1,2,3} and disk {1,2}, only the local side changed.
    const bool diskUnchanged = localIDs == diskIDs || ALocal->FIDSet == diskIDs;
    if (!diskUnchanged && HasStructureMarks(ALocal->FTempChanges))
        MergeBothChanged(*ALocal, *ADisk);
    else if (!diskUnchanged)
        MergeDiskChanged(*ALocal, *ADisk);
    // Placeholders inserted above are visited too; a child missing from the disk tree gets null
    // and is skipped.
    for (TQZTopicRef* child : ChildrenOf(*ALocal))
        MergeNode(child, FindInDiskTree(*ADisk, child->FID));
}

bool TQZTocMerge::MergeNavRefs(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    IQZProjectHost* localProject = ALocal.Project();
    IQZProjectHost* diskProject = ADisk.Project();
    TQZTopicRef* localTarget =
        localProject
            ? localProject->ResolveTopicRefEx(ALocal.HRef(), FLocalRoot.GetMainRef()->TempResolveKind())
            : nullptr;
    ALocal.FLinkedTopicRef = localTarget;
    ADisk.FLinkedTopicRef = nullptr;
    TQZTopicRef* diskTarget =
        diskProject ? diskProject->ResolveTopicRefEx(ADisk.HRef(), FDiskRoot.GetMainRef()->TempResolveKind())
                    : nullptr;
    // Child projects that merge each other must not make the merge run for ever.
    if (!localTarget || !diskTarget || FMergedNavTargets.contains(localTarget))
        return false;
    // Recorded before recursing, so a cycle back to this target stops at the check above.
    FMergedNavTargets.insert(localTarget);
    MergeNode(localTarget, diskTarget);
    return true;
}

void TQZTocMerge::MergeBothChanged(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    TQZTopicRefChangeResults changes;
    GetIDListChanges(ALocal.FIDSet, ADisk.GetCurrentIDSet(), changes);
    for (auto id = changes.AddedIDs.crbegin(); id != changes.AddedIDs.crend(); ++id) {
        // IDs the local user added or removed anywhere are skipped, so the disk does not bring
        // back a node the user moved or deleted.
        if (FAddedIDs.contains(*id) || FRemovedIDs.contains(*id))
            continue;
        TQZTopicRef* diskChild = FindChildByID(&ADisk, *id);
        if (!diskChild)
            continue;
        // Set before InsertPlaceholder, which copies this mode into the placeholder.
        diskChild->FTempModificationMode = qzmmAdded;
        InsertPlaceholder(ALocal, *diskChild, diskChild->Index());
    }
    for (auto id = changes.RemovedIDs.crbegin(); id != changes.RemovedIDs.crend(); ++id) {
        TQZTopicRef* child = FindChildByID(&ALocal, *id);
        // A child missing here, or one whose node had a local addition, is kept; it counts as a
        // conflict only when the local node carries marks.
        if (!child || child->FTempAddedChild) {
            if (LocalNodeHasMarks(ALocal, *id))
                FLocalRoot.FTempConflict = true;
            continue;
        }
        ResolveRemovedChild(*child, ADisk);
    }
}

void TQZTocMerge::MergeDiskChanged(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    DropLocalChildren(ALocal, ADisk);
    TakeDiskChildren(ALocal, ADisk);
    ReorderLikeDisk(ALocal, ADisk);
}

void TQZTocMerge::DropLocalChildren(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    // Walks backwards because parking a child removes it, which would shift the indexes of later
    // children.
    for (int index = ALocal.Count() - 1; index >= 0; --index) {
        TQZTopicRef& child = *ALocal.GetItem(index);
        if (!FindChildByID(&ADisk, child.FID))
            ResolveRemovedChild(child, ADisk);
    }
}

void TQZTocMerge::ResolveRemovedChild(TQZTopicRef& AChild, const TQZTopicRef& ADisk)
{
    // An ID found nowhere in the disk tree was deleted there, not moved elsewhere.
    const bool goneFromDisk = FindInDiskTree(ADisk, AChild.FID) == nullptr;
    if (AChild.AnyChildChanged() && goneFromDisk) {
        AChild.SetHRef(QString());
        return;
    }
    const TQZTopicChangeTypes marks = AChild.FTempChanges + SubtreeMarks(AChild);
    if (HasStructureMarks(marks))
        AddConflictLine(
            delphi::Format(QStringLiteral("The chapter \"%s\" has been moved to another location."),
                           {AChild.Caption().Value()}));
    // The child is kept only if it was deleted on disk and locally gained a child; otherwise it is
    // parked, where a placeholder with its ID can take it back.
    const bool keep = marks.Contains(qzctChildAdded) && goneFromDisk;
    if (!keep)
        ParkInReuseList(AChild);
}

void TQZTocMerge::ParkInReuseList(TQZTopicRef& AChild)
{
    // Detaches the node from its parent without destroying it, then hands the pointer to the
    // root's reusable list.
    AChild.FOwnedBy->Extract(&AChild).release();
    FLocalRoot.AddToReusables(&AChild, false);
}

void TQZTocMerge::TakeDiskChildren(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    for (int index = 0; index < ADisk.Count(); ++index) {
        TQZTopicRef& diskChild = *ADisk.GetItem(index);
        TQZTopicRef* localChild = FindChildByID(&ALocal, diskChild.FID);
        // Children that exist locally or were added locally are not inserted again. A local child
        // at another index marks its disk child as moved, and ReorderLikeDisk copies that mode
        // onto the local child.
        if (FAddedIDs.contains(diskChild.FID) || localChild) {
            if (localChild && localChild->Index() != index)
                diskChild.FTempModificationMode = qzmmMoved;
            else if (LocalNodeHasMarks(ALocal, diskChild.FID))
                FLocalRoot.FTempConflict = true;
            continue;
        }
        diskChild.FTempModificationMode = qzmmAdded;
        if (TQZTopicRef* reused = FLocalRoot.FindReusable(diskChild.FID, true)) {
            reused->FTempModificationMode = qzmmAdded;
            // A parked node with this ID returns instead of a placeholder; the index is clamped,
            // so disk index 5 under 3 local children inserts at 3.
            ALocal.Insert(std::min(index, ALocal.Count()), std::unique_ptr<TQZTopicRef>(reused));
            continue;
        }
        InsertPlaceholder(ALocal, diskChild, index)->FTempModificationMode = qzmmAdded;
    }
}

void TQZTocMerge::ReorderLikeDisk(TQZTopicRef& ALocal, TQZTopicRef& ADisk)
{
    int position = 0;
    for (int index = 0; index < ADisk.Count(); ++index) {
        TQZTopicRef& diskChild = *ADisk.GetItem(index);
        TQZTopicRef* localChild = FindChildByID(&ALocal, diskChild.FID);
        if (!FAddedIDs.contains(diskChild.FID) && !localChild) {
            InsertPlaceholder(ALocal, diskChild, index);
            continue;
        }
        if (localChild && localChild->Index() != position) {
            localChild->FTempModificationMode = diskChild.FTempModificationMode;
            // Clamps the target so that Move never goes past the last child.
            if (position >= ALocal.Count())
                position = ALocal.Count() - 1;
            ALocal.Move(localChild->Index(), position);
        }
        ++position;
    }
}

TQZTopicRef* TQZTocMerge::InsertPlaceholder(TQZTopicRef& ALocal, const TQZTopicRef& ADiskChild, int AIndex)
{
    std::unique_ptr<TQZTopicRef> placeholder = ADiskChild.CreateDummyCopy(false);
    // A placeholder has no children yet, so the disk version's children count as added to it.
    placeholder->FIDSet.clear();
    placeholder->FTempModificationMode = ADiskChild.FTempModificationMode;
    TQZTopicRef* inserted = ALocal.Insert(std::min(AIndex, ALocal.Count()), std::move(placeholder));
    // Adds the placeholder to the local tree's ID index, so later lookups in that tree find it.
    IndexOf(ALocal.GetMainRef())[inserted->FID].push_back(inserted);
    return inserted;
}

void TQZTocMerge::ResolvePlaceholders(TQZTopicRef& ANode)
{
    // Children are resolved before their parent and walked backwards, so each subtree is settled
    // before its root may be replaced.
    for (int index = ANode.Count() - 1; index >= 0; --index) {
        TQZTopicRef* child = ANode.GetItem(index);
        ResolvePlaceholders(*child);
        if (!child->FDummy)
            continue;
        // A parked node of the same ID replaces the placeholder; without one, the placeholder
        // becomes a real node marked as added.
        TQZTopicRef* reused = FLocalRoot.FindReusable(child->FID, true);
        if (!reused) {
            child->FDummy = false;
            child->FTempModificationMode = qzmmAdded;
            continue;
        }
        ReplaceTopicRef(child, reused);
        // Set after the replacement, which copies the placeholder's data.
        reused->FTempModificationMode = qzmmMoved;
    }
}

void TQZTocMerge::ResolveChildProjects(IQZProjectHost* AProject, QSet<IQZProjectHost*>& AVisited)
{
    if (!AProject || AVisited.contains(AProject))
        return;
    AVisited.insert(AProject);
    // AVisited stops child projects that include each other from being walked twice.
    for (TQZTopicRef* root : AProject->MergedChildTOCs(FLocalRoot.GetMainRef()->TempResolveKind())) {
        ResolvePlaceholders(*root);
        ResolveChildProjects(root->Project(), AVisited);
    }
}

TQZTocMerge::TQZIDIndex& TQZTocMerge::IndexOf(TQZTopicRef* ARoot)
{
    // Each root is indexed once and cached, so placeholders added later stay in the index.
    const auto found = FIndexes.find(ARoot);
    if (found != FIndexes.end())
        return *found;
    TQZIDIndex& index = FIndexes[ARoot];
    for (TQZTopicRef* node : ARoot->GetItemArrayRecursive())
        index[node->FID].push_back(node);
    return index;
}

TQZTopicRef* TQZTocMerge::FindInTree(TQZTopicRef& ATreeNode, qint64 AID)
{
    TQZTopicRef* root = ATreeNode.GetMainRef();
    const TQZIDIndex& index = IndexOf(root);
    const auto found = index.constFind(AID);
    if (found == index.constEnd())
        return nullptr;
    // Several nodes may share an ID; the first one whose main root is still this root is taken.
    for (TQZTopicRef* candidate : *found) {
        if (candidate->GetMainRef() == root)
            return candidate;
    }
    return nullptr;
}

TQZTopicRef* TQZTocMerge::FindInDiskTree(const TQZTopicRef& ADisk, qint64 AID)
{
    return FindInTree(const_cast<TQZTopicRef&>(ADisk), AID);
}

TQZTopicRef* TQZTocMerge::FindInLocalTree(const TQZTopicRef& ALocal, qint64 AID)
{
    return FindInTree(const_cast<TQZTopicRef&>(ALocal), AID);
}

bool TQZTocMerge::LocalNodeHasMarks(const TQZTopicRef& ALocal, qint64 AID)
{
    const TQZTopicRef* node = FindInLocalTree(ALocal, AID);
    // Counts only a node that is found in the local tree and carries some change mark.
    return node && !node->FTempChanges.IsEmpty();
}

void TQZTocMerge::AddConflictLine(const QString& ALine)
{
    // Lines are joined with CR LF, with nothing before the first line.
    if (!FLocalRoot.FTempConflictText.isEmpty())
        FLocalRoot.FTempConflictText += QStringLiteral("\r\n");
    FLocalRoot.FTempConflictText += ALine;
}
