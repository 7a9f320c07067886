#pragma once

#include "platform/svn/SvnClient.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::svn {

// A working-copy item and the items below it, as Subversion's status reports them.
class TSvnItem
{
public:
    // The tree of APath; with ALoad it is read at once (recursively, without the server).
    TSvnItem(TSvnClient& AClient, const QString& APath, bool ALoad = true);

    QString Path() const { return FPath; }
    // "/"-separated below the root of the tree; empty for the root.
    QString RelativePath() const { return FRelativePath; }
    int NodeKind() const { return FEntry.NodeKind; }
    int TextStatus() const { return FEntry.TextStatus; }
    qint64 CommittedRevision() const { return FEntry.CommittedRevision; }
    const TSvnConflictFileNames& ConflictFiles() const { return FEntry.Conflict; }
    const std::vector<std::unique_ptr<TSvnItem>>& Children() const { return FChildren; }

    // The item at a "/"-separated path below this one; none when the tree lacks it.
    TSvnItem* Find(const QString& ARelativePath);
    // Reads the status again: the whole subtree with ARecursive, else this item alone; with
    // AServer the repository is asked too.
    void Reload(bool ARecursive, bool AServer);

private:
    TSvnItem(TSvnClient& AClient, const QString& APath, const QString& ARelativePath);
    TSvnItem& ChildFor(const QString& AName);
    void Place(const QString& ARelativeToHere, const TSvnStatusEntry& AEntry);

    TSvnClient& FClient;
    QString FPath;
    QString FRelativePath;
    TSvnStatusEntry FEntry;
    std::vector<std::unique_ptr<TSvnItem>> FChildren;
};

} // namespace platform::svn
