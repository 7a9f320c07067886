/*
 * Watches one folder, and with subTree every folder below it, through inotify, mapping each watch
 * descriptor to its folder's path relative to the root (empty for the root). wait polls an eventfd
 * and the inotify descriptor together: a wake makes it return false, and otherwise pending events
 * become FolderChange entries with relative names. Folders that are created or moved in get
 * watches as events arrive, and moved-out ones lose theirs. An overflow is reported as faOverflow,
 * and the tree is then watched again from the root.
 */
#include "platform/fswatch/FolderWatch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fswatch {

namespace {

// Read to follow the tree: new and moved-in folders get watches, moved-out ones lose theirs.
constexpr uint32_t kFolderTreeEvents = IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO;

int FolderActionOf(uint32_t eventMask)
{
    // The first matching bit decides, so a mask with IN_CREATE is faAdded whatever else it has;
    // any other event counts as faModified.
    if (eventMask & IN_CREATE)
        return faAdded;
    if (eventMask & IN_DELETE)
        return faRemoved;
    if (eventMask & IN_MOVED_FROM)
        return faRenamedFrom;
    if (eventMask & IN_MOVED_TO)
        return faRenamedTo;
    return faModified;
}

QString JoinWatchedName(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

FolderWatch::~FolderWatch()
{
    close();
}

bool FolderWatch::open(const QString& folder, const WatchMasks& masks, bool subTree)
{
    close();
    m_root = folder;
    // Trailing slashes are dropped so that joined paths have one separator: "/data//" becomes
    // "/data", while "/" stays.
    while (m_root.size() > 1 && m_root.endsWith(u'/'))
        m_root.chop(1);
    struct stat info = {};
    if (m_root.isEmpty() || ::stat(QFile::encodeName(m_root).constData(), &info) != 0 ||
        !S_ISDIR(info.st_mode))
        return false;
    m_masks = masks;
    m_subTree = subTree;
    m_inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The root gets the tree events only with subTree, and IN_ONLYDIR makes the watch fail unless
    // the path is a folder.
    const uint32_t rootMask =
        m_masks.files | m_masks.folders | (m_subTree ? kFolderTreeEvents : 0) | IN_ONLYDIR;
    const int rootWatch =
        m_inotifyFd < 0 || m_wakeFd < 0
            ? -1
            : ::inotify_add_watch(m_inotifyFd, QFile::encodeName(m_root).constData(), rootMask);
    if (rootWatch < 0) {
        close();
        return false;
    }
    m_folders[rootWatch] = QString();
    if (m_subTree) {
        const QStringList subfolders =
            QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
        for (const QString& name : subfolders)
            addFolderTree(name, nullptr);
    }
    return true;
}

void FolderWatch::close()
{
    if (m_inotifyFd >= 0)
        ::close(m_inotifyFd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    m_inotifyFd = -1;
    m_wakeFd = -1;
    m_folders.clear();
}

QString FolderWatch::absolutePath(const QString& relative) const
{
    return relative.isEmpty() ? m_root : m_root + u'/' + relative;
}

void FolderWatch::addFolderTree(const QString& relative, std::vector<FolderChange>* found)
{
    // IN_DONT_FOLLOW refuses a symbolic link in the folder's place, and subfolders are listed
    // without links, so the walk stays inside the tree.
    const uint32_t mask = m_masks.files | m_masks.folders | kFolderTreeEvents | IN_ONLYDIR | IN_DONT_FOLLOW;
    const int watch =
        ::inotify_add_watch(m_inotifyFd, QFile::encodeName(absolutePath(relative)).constData(), mask);
    if (watch < 0)
        return;
    // Watching a folder that is already watched, as after an overflow, gets the same descriptor
    // back from inotify and only rewrites its path.
    m_folders[watch] = relative;
    const QDir folder(absolutePath(relative));
    const QStringList files = folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    // What was written before the watch stood would go unseen: a new folder's content counts as added.
    if (found && (m_masks.files & IN_CREATE)) {
        for (const QString& name : files)
            found->push_back({faAdded, JoinWatchedName(relative, name)});
    }
    for (const QString& name : subfolders) {
        if (found && (m_masks.folders & IN_CREATE))
            found->push_back({faAdded, JoinWatchedName(relative, name)});
        addFolderTree(JoinWatchedName(relative, name), found);
    }
}

void FolderWatch::removeFolderTree(const QString& relative)
{
    // The trailing slash keeps "a/b" from also removing "a/bc".
    const QString below = relative + u'/';
    for (auto entry = m_folders.begin(); entry != m_folders.end();) {
        if (entry->second == relative || entry->second.startsWith(below)) {
            ::inotify_rm_watch(m_inotifyFd, entry->first);
            entry = m_folders.erase(entry);
        } else {
            ++entry;
        }
    }
}

void FolderWatch::readEvents(std::vector<FolderChange>& changes)
{
    // The buffer is aligned for the event structs read in place, and 64 KiB holds many events per
    // read.
    alignas(struct inotify_event) char buffer[65536];
    for (;;) {
        const ssize_t length = ::read(m_inotifyFd, buffer, sizeof(buffer));
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + offset);
            offset += ssize_t(sizeof(struct inotify_event)) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                changes.push_back({faOverflow, QString()});
                // Folders made while events were lost have no watch yet.
                if (m_subTree)
                    addFolderTree(QString(), nullptr);
                continue;
            }
            const auto folder = m_folders.find(event->wd);
            if (folder == m_folders.end())
                continue;
            // IN_IGNORED arrives when a watch ends, for instance when its folder is removed, so
            // its path is dropped.
            if (event->mask & IN_IGNORED) {
                m_folders.erase(folder);
                continue;
            }
            // Changes of a watched folder itself also reach its parent's watch under its name.
            if (event->len == 0 || event->name[0] == '\0')
                continue;
            const QString relative = JoinWatchedName(folder->second, QFile::decodeName(event->name));
            const bool isFolder = event->mask & IN_ISDIR;
            std::vector<FolderChange> found;
            if (m_subTree && isFolder) {
                // Only a folder created here has its content reported as added; a moved-in folder
                // gets its watches without reports.
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    addFolderTree(relative, (event->mask & IN_CREATE) ? &found : nullptr);
                else if (event->mask & IN_MOVED_FROM)
                    removeFolderTree(relative);
            }
            // Folder and file events are each filtered by their own mask, so tree events that the
            // root receives only for tracking are not reported unless a mask asks for them.
            if (event->mask & (isFolder ? m_masks.folders : m_masks.files))
                changes.push_back({FolderActionOf(event->mask), relative});
            // The created folder is reported before what was found inside it.
            changes.insert(changes.end(), found.begin(), found.end());
        }
    }
}

bool FolderWatch::wait(std::vector<FolderChange>& changes)
{
    while (isOpen()) {
        struct pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_inotifyFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The wake descriptor is checked first, so a wake wins over pending events, which stay
        // queued for the next wait.
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(m_wakeFd, &count, sizeof(count));
            return false;
        }
        readEvents(changes);
        // Events that the masks filter out leave changes empty, and the loop polls again.
        if (!changes.empty())
            return true;
    }
    return false;
}

void FolderWatch::wake()
{
    if (m_wakeFd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
}

} // namespace platform::fswatch
