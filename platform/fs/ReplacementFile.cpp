#include "platform/fs/ReplacementFile.h"

#include "platform/fs/EntryProbe.h"
#include "platform/fs/FileSystem.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace {
const QString kMarker = QStringLiteral(".~lgsave-");
constexpr int kSuffixLength = 6;
// A crash between two pieces leaves at most this much unwritten.
constexpr qsizetype kPieceSize = 1024 * 1024;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int index = 0; index < kSuffixLength; ++index)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return suffix;
}

bool isSuffix(QStringView text)
{
    if (text.size() != kSuffixLength)
        return false;
    for (const QChar c : text)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// A write lock on the open description: the cleaner of leftovers takes the same lock and
// so never removes a file that its writer still holds.
bool lockForWriting(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString directoryOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}
} // namespace

ReplacementFile::ReplacementFile(const QString& path) : m_target(resolvePath(path)) {}

ReplacementFile::~ReplacementFile()
{
    if (!m_file)
        return;
    if (!m_committed) {
        aboutToChange(Operation::Delete, m_temporary);
        ::unlink(encoded(m_temporary).constData());
    }
}

bool ReplacementFile::fail(int code)
{
    m_error = qt_error_string(code);
    return false;
}

bool ReplacementFile::open()
{
    if (!mayWrite(m_target))
        return fail(EACCES);
    struct stat target = {};
    const bool replacing = ::stat(encoded(m_target).constData(), &target) == 0;
    const int fd = openLocked();
    if (fd < 0)
        return fail(errno);
    m_file = std::make_unique<QFile>();
    m_file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    if (replacing && ::fchmod(fd, target.st_mode & 07777) != 0)
        return fail(errno);
    return true;
}

// A cleaner in another process that lists the folder between the creation of the file and
// its lock would take it for a leftover and remove it under the writer. So the file is
// created without a name, locked, and only then named; where the system cannot do that,
// it is named at once and locked right after.
int ReplacementFile::openLocked()
{
    const int unnamed =
        ::open(encoded(directoryOf(m_target)).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0 && lockForWriting(unnamed)) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
        for (;;) {
            m_temporary = m_target + kMarker + randomSuffix();
            aboutToChange(Operation::Create, m_temporary);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, encoded(m_temporary).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                return unnamed;
            if (errno != EEXIST)
                break;
        }
    }
    if (unnamed >= 0)
        ::close(unnamed);
    int fd = -1;
    do {
        m_temporary = m_target + kMarker + randomSuffix();
        aboutToChange(Operation::Create, m_temporary);
        // The mode passes through the umask, as a new file's would.
        fd = ::open(encoded(m_temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd >= 0 && !lockForWriting(fd)) {
        const int code = errno;
        ::unlink(encoded(m_temporary).constData());
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

bool ReplacementFile::write(const QByteArray& data)
{
    if (!m_file)
        return fail(EBADF);
    for (qsizetype done = 0; done < data.size();) {
        aboutToChange(Operation::Write, m_target);
        const qsizetype piece = qMin(kPieceSize, data.size() - done);
        const ssize_t count = ::write(handle(), data.constData() + done, size_t(piece));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return fail(count < 0 ? errno : EIO);
        done += count;
    }
    return true;
}

bool ReplacementFile::commit()
{
    if (!m_file)
        return fail(EBADF);
    if (::fdatasync(handle()) != 0)
        return fail(errno);
    aboutToChange(Operation::Rename, m_target);
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        return fail(errno);
    m_committed = true;
    return true;
}

std::unique_ptr<QFile> ReplacementFile::takeFile()
{
    if (!m_committed || !m_file)
        return nullptr;
    m_file->seek(0);
    return std::move(m_file);
}

int ReplacementFile::handle() const
{
    return m_file ? m_file->handle() : -1;
}

bool isReplacementOf(const QString& fileName, const QString& targetName)
{
    const qsizetype markerAt = targetName.size();
    return fileName.size() == markerAt + kMarker.size() + kSuffixLength &&
           fileName.startsWith(targetName, Qt::CaseInsensitive) &&
           QStringView(fileName).mid(markerAt, kMarker.size()) == kMarker &&
           isSuffix(QStringView(fileName).mid(markerAt + kMarker.size()));
}

int removeReplacementLeftovers(const QString& folder, const std::function<bool(const QString&)>& isOwnTarget)
{
    int removed = 0;
    const QString resolved = resolvePath(folder);
    for (const QString& name : entryNames(resolved, QDir::Files | QDir::Hidden)) {
        const qsizetype markerAt = name.lastIndexOf(kMarker);
        if (markerAt <= 0 || !isReplacementOf(name, name.left(markerAt)) || !isOwnTarget(name.left(markerAt)))
            continue;
        const QString path = resolved + u'/' + name;
        const int fd = ::open(encoded(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed while the lock is held, so that no writer can take the file meanwhile.
        if (lockForWriting(fd) && removeFile(path))
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace platform::fs
