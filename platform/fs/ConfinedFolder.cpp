#include "platform/fs/ConfinedFolder.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::fs {
namespace {
FileFacts factsOf(const struct stat& info)
{
    FileFacts facts;
    facts.size = info.st_size;
    facts.modifiedMSecs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    facts.readOnly = (info.st_mode & S_IWUSR) == 0;
    return facts;
}

// The rest of an open regular file from its position; nullopt when reading fails. Reads go
// straight into the result. A read that brings all the bytes fstat announced but not the
// one asked for beyond them has reached the end, so a file that kept its size takes a
// single read; any other short read (some network file systems) goes on to the end.
std::optional<QByteArray> readAll(int fd, qint64 sizeHint)
{
    QByteArray data;
    qsizetype filled = 0;
    qsizetype room = qsizetype(sizeHint) + 1;
    for (;;) {
        data.resize(filled + room);
        const ssize_t count = ::read(fd, data.data() + filled, size_t(room));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        filled += qsizetype(count);
        if (count == 0 || (filled >= sizeHint && count < room)) {
            data.truncate(filled);
            return data;
        }
        if (count < room) {
            room -= qsizetype(count);
            continue;
        }
        room = qMax<qsizetype>(room, 64 * 1024);
    }
}

// Whether the kernel or a sandbox lacks openat2; asked of the first open.
std::atomic<bool> withoutOpenat2{false};

// What openat2 does beneath the root, one component at a time and following no symlink at
// all, for where openat2 is missing: a symlink, a name in other letter case or a missing
// entry gives -1, and the slow way decides as it decides after openat2.
int openByComponents(int root, QByteArray relative, int flags)
{
    int folder = root;
    const auto closeFolder = [&] {
        if (folder != root)
            ::close(folder);
    };
    relative.replace('/', '\0');
    char* const end = relative.data() + relative.size();
    for (char* part = relative.data(); part < end;) {
        char* const next = part + std::strlen(part) + 1;
        const bool last = next >= end;
        if (*part == 0 || std::strcmp(part, ".") == 0) {
            part = next;
            if (last)
                break;
            continue;
        }
        const int opened =
            ::openat(folder, part,
                     last ? flags | O_NOFOLLOW | O_CLOEXEC : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        closeFolder();
        folder = opened;
        if (opened < 0)
            return -1;
        if (!last) {
            part = next;
            continue;
        }
        // With O_PATH the last symlink itself opens.
        struct stat info = {};
        if ((flags & O_PATH) != 0 && (::fstat(opened, &info) != 0 || S_ISLNK(info.st_mode))) {
            ::close(opened);
            return -1;
        }
        return opened;
    }
    closeFolder();
    return -1;
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

ConfinedFolder::ConfinedFolder(const QString& root) : m_root(resolvePath(root))
{
    if (!m_root.isEmpty())
        m_rootHandle = ::open(QFile::encodeName(m_root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info = {};
    if (m_rootHandle >= 0 && ::fstat(m_rootHandle, &info) == 0) {
        m_rootDevice = quint64(info.st_dev);
        m_rootInode = quint64(info.st_ino);
        m_canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    }
}

ConfinedFolder::~ConfinedFolder()
{
    if (m_rootHandle >= 0)
        ::close(m_rootHandle);
}

// While the root and its canonical path from the start both still lead to the folder held
// open, the root need not be resolved again: whatever lies inside that canonical path lies
// in the folder. A name refused that way is asked again of the root as it now resolves.
std::optional<QString> ConfinedFolder::path(const QString& name) const
{
    if (m_rootHandle >= 0 && !hasFaults() && leadsToRoot(m_root) && leadsToRoot(m_canonicalRoot)) {
        if (std::optional<QString> joined = confinedJoinBelow(m_root, m_canonicalRoot, name))
            return joined;
    }
    return confinedJoin(m_root, name);
}

bool ConfinedFolder::leadsToRoot(const QString& path) const
{
    struct stat info = {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           quint64(info.st_dev) == m_rootDevice && quint64(info.st_ino) == m_rootInode;
}

int ConfinedFolder::openBeneath(const QString& name, int flags) const
{
    if (m_rootHandle < 0 || hasFaults() || name.isEmpty() || !isConfinableName(name))
        return -1;
    open_how how = {};
    how.flags = quint64(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const QByteArray relative = QFile::encodeName(toSlashes(name));
    if (!withoutOpenat2.load(std::memory_order_relaxed)) {
        const int fd = int(::syscall(SYS_openat2, m_rootHandle, relative.constData(), &how, sizeof how));
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        withoutOpenat2.store(true, std::memory_order_relaxed);
    }
    return openByComponents(m_rootHandle, relative, flags);
}

std::optional<bool> ConfinedFolder::createInPlace(const QString& name, const QByteArray& data,
                                                  qint64 modifiedMSecs) const
{
    if (m_rootHandle < 0 || hasFaults() || name.isEmpty() || !isConfinableName(name))
        return std::nullopt;
    const QString slashed = toSlashes(name);
    const QString target = m_root + u'/' + slashed;
    aboutToChange(Operation::Create, target);
    open_how how = {};
    how.flags = quint64(O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
    // The mode passes through the umask, as a new file's would.
    how.mode = 0666;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const QByteArray relative = QFile::encodeName(slashed);
    const Descriptor file(int(::syscall(SYS_openat2, m_rootHandle, relative.constData(), &how, sizeof how)));
    if (file.get() < 0)
        return std::nullopt;
    bool written = true;
    for (qsizetype done = 0; written && done < data.size();) {
        const ssize_t count = ::write(file.get(), data.constData() + done, size_t(data.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? qsizetype(count) : 0;
    }
    // A failed write leaves its part behind in a folder that is thrown away anyway.
    if (!written)
        return false;
    const qint64 seconds = modifiedMSecs >= 0 ? modifiedMSecs / 1000 : (modifiedMSecs - 999) / 1000;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(seconds), long(modifiedMSecs - seconds * 1000) * 1000000}};
    ::futimens(file.get(), times);
    return true;
}

std::optional<FileFacts> ConfinedFolder::facts(const QString& name) const
{
    struct stat info = {};
    const Descriptor fast(openBeneath(name, O_PATH));
    if (fast.get() >= 0 && ::fstat(fast.get(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::optional(factsOf(info)) : std::nullopt;
    const std::optional<QString> slow = path(name);
    if (!slow || ::stat(QFile::encodeName(*slow).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return factsOf(info);
}

std::optional<QByteArray> ConfinedFolder::read(const QString& name, FileFacts* facts) const
{
    std::unique_ptr<QFile> slowFile;
    const Descriptor fast(openBeneath(name, O_RDONLY));
    int fd = fast.get();
    if (fd < 0) {
        const std::optional<QString> slow = path(name);
        slowFile = slow ? openFile(*slow, QIODevice::ReadOnly) : nullptr;
        if (!slowFile)
            return std::nullopt;
        fd = slowFile->handle();
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (facts)
        *facts = factsOf(info);
    return readAll(fd, info.st_size);
}

} // namespace platform::fs
