/*
 * Tests the locks of platform::filelock: lock files, the exclusive project-file lock, deny-write
 * readers, write and editing locks, and the probes isLockedByOther and isHeldExclusively. Each
 * test works in a fresh temporary directory, and TearDown clears faults injected through
 * platform::fs so none carries into the next test. The tests show which locks meet: the exclusive
 * project lock lets deny-write readers and editing through, while any deny-write reader refuses a
 * writer or an editor. One test forks a child that takes its own locks, to show those of another
 * process are seen as well.
 */
#include "platform/filelock/FileLock.h"

#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::filelock;

namespace {
// The sharing-violation message, checked word for word.
const QString kSharingMessage =
    QStringLiteral("The process cannot access the file because it is being used by another process.");

class FileLockTest : public ::testing::Test
{
protected:
    void TearDown() override { platform::fs::clearFaults(); }

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    QString createFile(const QString& name, const QByteArray& content = "content")
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    }

    static QByteArray contentOf(const QString& fileName)
    {
        QFile file(fileName);
        // A missing or unreadable file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(FileLockTest, LockFileKeepsASecondHolderOutAndItsContent)
{
    const QString lockFile = path(QStringLiteral("project.qzxp.lck"));
    LockError error;
    LockHandle first = createLockFile(lockFile, error);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(error.kind, LockFailure::None);
    // Writes through the holder's descriptor so the later check can show the refused second
    // attempt left the content alone.
    ASSERT_EQ(::write(first.fd(), "held", 4), 4);

    const LockHandle second = createLockFile(lockFile, error);
    EXPECT_FALSE(second.isValid());
    EXPECT_EQ(error.kind, LockFailure::SharingViolation);
    EXPECT_EQ(error.message, kSharingMessage);
    // The failed attempt must not cut the holder's file.
    EXPECT_EQ(contentOf(lockFile), QByteArray("held"));

    EXPECT_TRUE(removeLockFile(first, lockFile));
    EXPECT_FALSE(first.isValid());
    EXPECT_FALSE(QFile::exists(lockFile));
    // The first remove leaves the handle invalid, and removing again through it returns false.
    EXPECT_FALSE(removeLockFile(first, lockFile));

    const LockHandle again = createLockFile(lockFile, error);
    EXPECT_TRUE(again.isValid());
}

TEST_F(FileLockTest, LockFileInAFolderThatTakesNoFilesIsAccessDenied)
{
    const QString lockFile = path(QStringLiteral("project.qzxp.lck"));
    // The Create fault makes creating the lock file fail as in a folder that takes no new files;
    // the test expects AccessDenied and no file left behind.
    const platform::fs::ScopedFault fault(lockFile, platform::fs::Operation::Create);
    LockError error;
    const LockHandle handle = createLockFile(lockFile, error);
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(error.kind, LockFailure::AccessDenied);
    EXPECT_FALSE(error.message.isEmpty());
    EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(FileLockTest, ExclusiveProjectLockAndDenyWriteLockAreIndependent)
{
    const QString projectFile = createFile(QStringLiteral("project.qzxp"));
    LockError error;
    const LockHandle exclusive = lockProjectFileExclusive(projectFile, error);
    ASSERT_TRUE(exclusive.isValid());
    const LockHandle reader = openDenyWrite(projectFile, error);
    EXPECT_TRUE(reader.isValid());
    // Two deny-write readers coexist with each other and with the exclusive lock, yet a second
    // exclusive lock is refused.
    const LockHandle secondReader = openDenyWrite(projectFile, error);
    EXPECT_TRUE(secondReader.isValid());

    const LockHandle secondExclusive = lockProjectFileExclusive(projectFile, error);
    EXPECT_FALSE(secondExclusive.isValid());
    EXPECT_EQ(error.kind, LockFailure::SharingViolation);
}

TEST_F(FileLockTest, WriterLockConflictsWithDenyWriteReaders)
{
    const QString stored = createFile(QStringLiteral("topic.xml"));
    LockError error;
    LockHandle reader = openDenyWrite(stored, error);
    ASSERT_TRUE(reader.isValid());

    // A plain open takes no lock, so only lockOpenFileForWriting decides the conflict with the
    // reader.
    const LockHandle writer(::open(QFile::encodeName(stored).constData(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(writer.isValid());
    EXPECT_FALSE(lockOpenFileForWriting(writer.fd(), error));
    EXPECT_EQ(error.kind, LockFailure::SharingViolation);

    // Once the reader lets go the write lock is granted, and from then on a new deny-write reader
    // is refused in turn.
    reader.release();
    EXPECT_TRUE(lockOpenFileForWriting(writer.fd(), error));
    EXPECT_FALSE(openDenyWrite(stored, error).isValid());
}

TEST_F(FileLockTest, AnEditingLockIsRefusedWhileAnotherDescriptionHoldsOne)
{
    const QString stored = createFile(QStringLiteral("topic.xml"));
    LockError error;
    LockHandle editor = openForEditing(stored, error);
    ASSERT_TRUE(editor.isValid());
    EXPECT_TRUE(isLockedByOther(stored));

    // The refused second editor is opened by this same process, so the conflict is between two
    // open file descriptions, not two processes.
    EXPECT_FALSE(openForEditing(stored, error).isValid());
    EXPECT_EQ(error.kind, LockFailure::SharingViolation);
    EXPECT_EQ(error.message, kSharingMessage);
    editor.release();

    // A deny-write reader also keeps an editor out.
    LockHandle reader = openDenyWrite(stored, error);
    EXPECT_FALSE(openForEditing(stored, error).isValid());
    reader.release();
    // The project file's exclusive lock is of the other kind.
    const LockHandle exclusive = lockProjectFileExclusive(stored, error);
    // exclusive stays held until the test ends, and editing is still granted beside it.
    EXPECT_TRUE(openForEditing(stored, error).isValid());
}

TEST_F(FileLockTest, IsLockedByOtherSeesEveryHolder)
{
    const QString stored = createFile(QStringLiteral("topic.xml"));
    LockError error;
    EXPECT_FALSE(isLockedByOther(stored));
    EXPECT_FALSE(isLockedByOther(path(QStringLiteral("missing.xml"))));
    {
        const LockHandle reader = openDenyWrite(stored, error);
        EXPECT_TRUE(isLockedByOther(stored));
    }
    {
        const LockHandle exclusive = lockProjectFileExclusive(stored, error);
        EXPECT_TRUE(isLockedByOther(stored));
    }
    EXPECT_FALSE(isLockedByOther(stored));
    // A file that cannot be opened for writing counts as held.
    const platform::fs::ScopedFault fault(stored, platform::fs::Operation::Write);
    EXPECT_TRUE(isLockedByOther(stored));
}

TEST_F(FileLockTest, LocksOfAnotherProcessAreSeen)
{
    const QString lockFile = path(QStringLiteral("project.qzxp.lck"));
    const QString stored = createFile(QStringLiteral("topic.xml"));
    const QByteArray lockName = QFile::encodeName(lockFile);
    const QByteArray storedName = QFile::encodeName(stored);
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child takes an exclusive flock on the lock file and an open-file-description read lock
    // on all of stored (start and length zero), reports '1' or '0' through ready, then blocks on
    // finish until the parent has checked; _exit keeps the forked copy from running the parent's
    // destructors and test teardown.
    if (child == 0) {
        const int lockFd = ::open(lockName.constData(), O_RDWR | O_CREAT, 0644);
        const int storedFd = ::open(storedName.constData(), O_RDONLY);
        struct flock readLock = {};
        readLock.l_type = F_RDLCK;
        readLock.l_whence = SEEK_SET;
        const bool held = lockFd >= 0 && storedFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 &&
                          ::fcntl(storedFd, F_OFD_SETLK, &readLock) == 0;
        const char answer = held ? '1' : '0';
        char done = 0;
        if (::write(ready[1], &answer, 1) == 1)
            (void)::read(finish[0], &done, 1);
        ::_exit(0);
    }

    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');
    LockError error;
    EXPECT_FALSE(createLockFile(lockFile, error).isValid());
    EXPECT_EQ(error.kind, LockFailure::SharingViolation);
    EXPECT_TRUE(isLockedByOther(stored));
    // The other process's read lock lets a deny-write reader in but keeps an editor out.
    EXPECT_TRUE(openDenyWrite(stored, error).isValid());
    EXPECT_FALSE(openForEditing(stored, error).isValid());

    // Releasing the child, reaping it and closing every pipe end drops its locks, after which both
    // checks find the files free.
    ASSERT_EQ(::write(finish[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {ready[0], ready[1], finish[0], finish[1]})
        ::close(fd);
    EXPECT_TRUE(createLockFile(lockFile, error).isValid());
    EXPECT_FALSE(isLockedByOther(stored));
}

TEST_F(FileLockTest, OnlyAnExclusiveHolderShowsAndTestersDoNotSeeEachOther)
{
    const QString project = createFile(QStringLiteral("project.qzxp"));
    EXPECT_FALSE(isHeldExclusively(project));
    EXPECT_FALSE(isHeldExclusively(path(QStringLiteral("missing.qzxp"))));

    // A tester at work holds a shared lock for a moment; another tester does not see it.
    QFile tester(project);
    ASSERT_TRUE(tester.open(QIODevice::ReadOnly));
    // A shared flock on a separate open plays a tester at work; isHeldExclusively reports only an
    // exclusive holder, not this one.
    ASSERT_EQ(::flock(tester.handle(), LOCK_SH | LOCK_NB), 0);
    EXPECT_FALSE(isHeldExclusively(project));
    tester.close();

    LockError error;
    LockHandle holder = lockProjectFileExclusive(project, error);
    ASSERT_TRUE(holder.isValid());
    EXPECT_TRUE(isHeldExclusively(project));
    holder.release();
    EXPECT_FALSE(isHeldExclusively(project));
}
