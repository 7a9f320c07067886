#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A folder watched through inotify: one watch per folder, with new subfolders added as they
// appear, and an eventfd that wakes a thread blocked in wait() from another thread.
namespace platform::fswatch {

enum FolderAction
{
    // The kernel dropped events: anything below the folder may have changed.
    faOverflow = 0,
    faAdded = 1,
    faRemoved = 2,
    faModified = 3,
    faRenamedFrom = 4,
    faRenamedTo = 5
};

struct FolderChange
{
    int action = faModified;
    // Relative to the watched folder, with "/" between folders; empty for an overflow.
    QString name;

    bool operator==(const FolderChange&) const = default;
};

// The inotify event bits reported for files and for folders (IN_CREATE, IN_MODIFY, ...).
// Which events are read to follow new subfolders is the watch's own business.
struct WatchMasks
{
    uint32_t files = 0;
    uint32_t folders = 0;
};

class FolderWatch
{
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the folder is missing or inotify refuses it; nothing stays open then.
    bool open(const QString& folder, const WatchMasks& masks, bool subTree);
    bool isOpen() const { return m_inotifyFd >= 0; }
    // Blocks until changes come or wake() is called. False when woken; the changes read so
    // far are kept for the next call then.
    bool wait(std::vector<FolderChange>& changes);
    // Safe from any thread; a wake while nobody waits ends the next wait at once.
    void wake();

private:
    void close();
    void addFolderTree(const QString& relative, std::vector<FolderChange>* found);
    void removeFolderTree(const QString& relative);
    void readEvents(std::vector<FolderChange>& changes);
    QString absolutePath(const QString& relative) const;

    int m_inotifyFd = -1;
    int m_wakeFd = -1;
    QString m_root;
    WatchMasks m_masks;
    bool m_subTree = false;
    // Watch descriptor -> folder relative to the root ("" for the root itself).
    std::unordered_map<int, QString> m_folders;
};

} // namespace platform::fswatch
