#pragma once

#include "project/model/QZTopicRef.h"

#include <QHash>
#include <QSet>

// The three-way merge of a table of contents re-read from disk (the disk
// tree) into the local one: the local user's changes stay, the other user's
// are applied, conflicts are marked on the local root. Lookups by ID go
// through indexes built once per tree, so a merge is not quadratic in the
// number of nodes.
class TQZTocMerge
{
public:
    TQZTocMerge(TQZTopicRef& ALocalRoot, TQZTopicRef& ADiskRoot);

    void Run();

private:
    // First node of each ID, in pre-order, of one tree.
    using TQZIDIndex = QHash<qint64, std::vector<TQZTopicRef*>>;

    void CollectLocalChanges();
    void MergeNode(TQZTopicRef* ALocal, TQZTopicRef* ADisk);
    bool MergeNavRefs(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    void MergeBothChanged(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    void MergeDiskChanged(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    void DropLocalChildren(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    void TakeDiskChildren(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    void ReorderLikeDisk(TQZTopicRef& ALocal, TQZTopicRef& ADisk);
    // Keeps, strips or parks a local child that the disk version no longer has at this level.
    void ResolveRemovedChild(TQZTopicRef& AChild, const TQZTopicRef& ADisk);
    void ParkInReuseList(TQZTopicRef& AChild);
    TQZTopicRef* InsertPlaceholder(TQZTopicRef& ALocal, const TQZTopicRef& ADiskChild, int AIndex);
    void ResolvePlaceholders(TQZTopicRef& ANode);
    void ResolveChildProjects(IQZProjectHost* AProject, QSet<IQZProjectHost*>& AVisited);

    TQZTopicRef* FindInTree(TQZTopicRef& ATreeNode, qint64 AID);
    TQZTopicRef* FindInDiskTree(const TQZTopicRef& ADisk, qint64 AID);
    TQZTopicRef* FindInLocalTree(const TQZTopicRef& ALocal, qint64 AID);
    bool LocalNodeHasMarks(const TQZTopicRef& ALocal, qint64 AID);
    TQZIDIndex& IndexOf(TQZTopicRef* ARoot);
    void AddConflictLine(const QString& ALine);

    TQZTopicRef& FLocalRoot;
    TQZTopicRef& FDiskRoot;
    QSet<qint64> FAddedIDs;
    QSet<qint64> FRemovedIDs;
    QHash<TQZTopicRef*, TQZIDIndex> FIndexes;
    QSet<TQZTopicRef*> FMergedNavTargets;
};
