/*
 * Builds a tree of working-copy items from one Status call. Reload collects every reported entry,
 * then Place walks each entry's path below the root, creating missing children through ChildFor
 * and storing the entry on the last one. Paths are made canonical, so status paths and the root's
 * path compare equal as strings. Find walks the same tree by name and creates nothing.
 */
#include "platform/svn/SvnItem.h"

#include <QDir>

#include <algorithm>

namespace platform::svn {

namespace {

// Turns backslashes into '/', resolves '.' and '..', and makes a relative path absolute against
// the current directory; for example "a\b\..\c" under /w becomes "/w/a/c".
QString Canonical(const QString& APath)
{
    QString path = QDir::cleanPath(QString(APath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QDir::isAbsolutePath(path) ? path : QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

} // namespace

TSvnItem::TSvnItem(TSvnClient& AClient, const QString& APath, bool ALoad)
    : FClient(AClient), FPath(Canonical(APath))
{
    FEntry.Path = FPath;
    if (ALoad)
        Reload(true, false);
}

// Takes a path that is already canonical and loads nothing; Place fills in its entry.
TSvnItem::TSvnItem(TSvnClient& AClient, const QString& APath, const QString& ARelativePath)
    : FClient(AClient), FPath(APath), FRelativePath(ARelativePath)
{
    FEntry.Path = FPath;
}

TSvnItem* TSvnItem::Find(const QString& ARelativePath)
{
    TSvnItem* item = this;
    for (const QString& name : ARelativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto found =
            std::find_if(item->FChildren.begin(), item->FChildren.end(), [&](const auto& AChild) {
                // A child is matched by the part of its path after the final '/'.
                return AChild->FPath.section(QLatin1Char('/'), -1) == name;
            });
        if (found == item->FChildren.end())
            return nullptr;
        item = found->get();
    }
    return item;
}

TSvnItem& TSvnItem::ChildFor(const QString& AName)
{
    for (const auto& child : FChildren)
        if (child->FPath.section(QLatin1Char('/'), -1) == AName)
            return *child;
    const QString relative = FRelativePath.isEmpty() ? AName : FRelativePath + QLatin1Char('/') + AName;
    FChildren.push_back(
        std::unique_ptr<TSvnItem>(new TSvnItem(FClient, FPath + QLatin1Char('/') + AName, relative)));
    return *FChildren.back();
}

void TSvnItem::Place(const QString& ARelativeToHere, const TSvnStatusEntry& AEntry)
{
    if (ARelativeToHere.isEmpty()) {
        FEntry = AEntry;
        FEntry.Path = FPath;
        return;
    }
    // When no '/' remains, indexOf gives -1 and left(-1) returns the whole string. The last
    // component then becomes the child, and the recursion ends with an empty rest.
    const qsizetype slash = ARelativeToHere.indexOf(QLatin1Char('/'));
    TSvnItem& child = ChildFor(ARelativeToHere.left(slash));
    child.Place(slash < 0 ? QString() : ARelativeToHere.mid(slash + 1), AEntry);
}

void TSvnItem::Reload(bool ARecursive, bool AServer)
{
    std::vector<TSvnStatusEntry> entries;
    FClient.Status(FPath, ARecursive, AServer,
                   [&](const TSvnStatusEntry& AEntry) { entries.push_back(AEntry); });
    // Only a recursive read replaces the subtree; a non-recursive read keeps the existing
    // children.
    if (ARecursive)
        FChildren.clear();
    // Conflict file names are fetched only for entries with this status.
    constexpr int conflicted = 10;
    for (TSvnStatusEntry& entry : entries) {
        if (entry.TextStatus == conflicted)
            entry.Conflict = FClient.ConflictFiles(entry.Path);
        const QString path = Canonical(entry.Path);
        // Entries outside the subtree are dropped. Appending '/' to FPath keeps a sibling such as
        // /w/ab from counting as lying under /w/a.
        if (path == FPath)
            Place(QString(), entry);
        else if (path.startsWith(FPath + QLatin1Char('/')))
            Place(path.mid(FPath.size() + 1), entry);
    }
}

} // namespace platform::svn
