#pragma once

#include "platform/fs/ConfinedFolder.h"

#include <QHash>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::fs {

// Reads named files of a confined folder on a few worker threads, in list order, while the
// caller goes through them in the same order. A file that no worker has started, or that a
// worker has been reading for long, the caller reads itself rather than wait for a worker
// that may not get a CPU soon. Workers only read; each file is read as ConfinedFolder::read
// reads it, and a file that cannot be read gets its facts as ConfinedFolder::facts gives
// them. A digest, when given, is taken of each file's bytes and facts on the thread that
// read them. Workers hold at most about heldBytes of bytes not handed over yet, beyond a few
// files past the caller, so that large files are not all in memory at once. The workers are
// threads kept for reading ahead, so that a read-ahead does not pay for starting threads.
// The folder must outlive this.
class ReadAhead
{
public:
    static constexpr qint64 kHeldBytes = 64 * 1024 * 1024;
    using Digest = std::function<quint32(const QByteArray& data, const FileFacts& facts)>;

    ReadAhead(const ConfinedFolder& folder, const QStringList& names, Digest digest = {},
              qint64 heldBytes = kHeldBytes);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Where a name is listed (its first place), -1 for a name not listed; the caller looks a
    // name up once and then asks by position.
    qsizetype position(const QString& name);
    // The facts of the file at a listed position, once it is read.
    std::optional<FileFacts> facts(qsizetype position);
    // Hands over the bytes of the file at a listed position, once it is read, with its facts
    // and, where a digest was given, their digest; false when the bytes were handed over
    // before, so that the caller reads the file again itself.
    bool take(qsizetype position, std::optional<QByteArray>& data, FileFacts& facts,
              quint32* digest = nullptr);

private:
    // What one read of a file gave.
    struct Read
    {
        std::optional<QByteArray> data;
        std::optional<FileFacts> facts;
        quint32 digest = 0;
        // What a worker could not bear (no memory), raised again on the caller's thread.
        std::exception_ptr failure;
    };

    // Who has a slot: nobody yet, a worker reading it, a worker handing its read over, the
    // caller (the read is there), or the caller having read it itself.
    enum State : int
    {
        Free,
        Reading,
        Handing,
        Ready,
        ReadByCaller
    };

    struct Slot
    {
        Read read;
        bool taken = false;
        // The name has an earlier place in the list.
        bool listedBefore = false;
        std::atomic<int> state{Free};
    };

    // How many workers still run, apart from this so that the last one can say so after this
    // is gone.
    struct Running
    {
        std::mutex mutex;
        std::condition_variable done;
        qsizetype count = 0;
    };

    Read readFile(qsizetype position) const;
    Slot& waitFor(qsizetype position);
    void work();
    bool hasRoom(qsizetype position) const;
    // Blocks a worker before reading position while too many bytes wait for the caller.
    void waitForRoom(qsizetype position);
    // Wakes the workers blocked for room, if any, after a change that may give them room.
    void wakeRoomWaiters();
    void release(qint64 bytes);

    const ConfinedFolder& m_folder;
    const QStringList m_names;
    const Digest m_digest;
    QHash<QString, qsizetype> m_index;
    std::unique_ptr<Slot[]> m_slots;
    // Where the caller's last name was found.
    std::atomic<qsizetype> m_lastFound{0};
    const qint64 m_heldBytesLimit;
    // Each worker takes the next position; apart from what the caller changes, so that the
    // two sides do not pull one cache line back and forth.
    alignas(64) std::atomic<qsizetype> m_next{0};
    // The room is kept in atomics that workers and caller change without a lock; the mutex
    // only guards the sleep of a worker that found no room, and the waiter count tells the
    // caller whether anyone sleeps, so that a hand-over costs no system call.
    alignas(64) std::atomic<qint64> m_heldBytes{0};
    // One past the furthest position the caller asked for.
    std::atomic<qsizetype> m_asked{0};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_roomWaiters{0};
    std::mutex m_roomMutex;
    std::condition_variable m_room;
    const std::shared_ptr<Running> m_running;
};

} // namespace platform::fs
