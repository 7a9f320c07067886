#include "platform/fs/ReadAhead.h"

#include "platform/fs/ReaderThreads.h"

#include <QThread>
#include <chrono>

namespace platform::fs {
namespace {
// Files past the caller that are read whatever they hold, so that workers never wait on
// one another.
constexpr qsizetype kFreeWindow = 16;
// How long the caller spins on a worker in the middle of reading its file before reading
// the file itself: a few small files' reads, so that only a worker that lost its CPU is
// passed over. Spinning keeps the caller's CPU, which yielding could give away for long.
constexpr std::chrono::microseconds kPatience{50};
} // namespace

ReadAhead::ReadAhead(const ConfinedFolder& folder, const QStringList& names, Digest digest, qint64 heldBytes)
    : m_folder(folder), m_names(names), m_digest(std::move(digest)),
      m_slots(std::make_unique<Slot[]>(size_t(names.size()))), m_heldBytesLimit(heldBytes),
      m_running(std::make_shared<Running>())
{
    m_index.reserve(names.size());
    for (qsizetype position = 0; position < names.size(); ++position) {
        const qsizetype indexed = m_index.size();
        qsizetype& place = m_index[names[position]];
        if (m_index.size() > indexed)
            place = position;
        else
            m_slots[size_t(position)].listedBefore = true;
    }
    const qsizetype workerCount = qMin<qsizetype>(QThread::idealThreadCount(), names.size());
    for (qsizetype worker = 0; worker < workerCount; ++worker) {
        {
            const std::lock_guard lock(m_running->mutex);
            ++m_running->count;
        }
        try {
            // The count is told through its own share, as this may be gone once it reaches 0.
            ReaderThreads::instance().run([this, running = m_running] {
                work();
                const std::lock_guard lock(running->mutex);
                --running->count;
                running->done.notify_all();
            });
        } catch (...) {
            {
                const std::lock_guard lock(m_running->mutex);
                --m_running->count;
            }
            // Any one worker reads the whole list.
            if (worker == 0)
                throw;
            break;
        }
    }
}

ReadAhead::~ReadAhead()
{
    m_stop = true;
    wakeRoomWaiters();
    std::unique_lock lock(m_running->mutex);
    m_running->done.wait(lock, [this] { return m_running->count == 0; });
}

ReadAhead::Read ReadAhead::readFile(qsizetype position) const
{
    Read read;
    try {
        FileFacts facts;
        read.data = m_folder.read(m_names.at(position), &facts);
        read.facts = read.data ? std::optional(facts) : m_folder.facts(m_names.at(position));
        if (read.data && m_digest)
            read.digest = m_digest(*read.data, facts);
    } catch (...) {
        read = Read();
        read.failure = std::current_exception();
    }
    return read;
}

void ReadAhead::work()
{
    for (qsizetype position = m_next++; position < m_names.size() && !m_stop; position = m_next++) {
        waitForRoom(position);
        if (m_stop)
            break;
        Slot& slot = m_slots[size_t(position)];
        int state = Free;
        if (!slot.state.compare_exchange_strong(state, Reading))
            continue;
        Read read = readFile(position);
        // The caller may have read the file itself meanwhile; then this read is dropped.
        state = Reading;
        if (!slot.state.compare_exchange_strong(state, Handing))
            continue;
        slot.read = std::move(read);
        // More bytes held never give a worker room, so nobody is told.
        if (slot.read.data)
            m_heldBytes += slot.read.data->size();
        slot.state.store(Ready, std::memory_order_release);
        slot.state.notify_all();
    }
}

bool ReadAhead::hasRoom(qsizetype position) const
{
    return m_stop || m_heldBytes < m_heldBytesLimit || position < m_asked + kFreeWindow;
}

// The waiter counts itself before it looks at the room, and whoever makes room changes it
// before looking at the count (all sequentially consistent): either the waiter sees the
// room, or the other side sees the waiter and wakes it under the mutex.
void ReadAhead::waitForRoom(qsizetype position)
{
    if (hasRoom(position))
        return;
    std::unique_lock lock(m_roomMutex);
    ++m_roomWaiters;
    m_room.wait(lock, [&] { return hasRoom(position); });
    --m_roomWaiters;
}

void ReadAhead::wakeRoomWaiters()
{
    if (m_roomWaiters == 0)
        return;
    // Taking the mutex waits out a waiter that counted itself but does not sleep yet.
    {
        const std::lock_guard lock(m_roomMutex);
    }
    m_room.notify_all();
}

void ReadAhead::release(qint64 bytes)
{
    // Only a fall below the budget gives room; a later release tells of a later fall.
    if (m_heldBytes.fetch_sub(bytes) - bytes < m_heldBytesLimit)
        wakeRoomWaiters();
}

ReadAhead::Slot& ReadAhead::waitFor(qsizetype position)
{
    Slot& slot = m_slots[size_t(position)];
    int state = slot.state.load(std::memory_order_acquire);
    if (state != Ready && state != ReadByCaller) {
        qsizetype asked = m_asked;
        while (asked <= position && !m_asked.compare_exchange_weak(asked, position + 1)) {
        }
        if (asked <= position)
            wakeRoomWaiters();
    }
    std::optional<std::chrono::steady_clock::time_point> patienceEnd;
    while (state != Ready && state != ReadByCaller) {
        if (state == Handing) {
            slot.state.wait(Handing, std::memory_order_acquire);
        } else if (state == Reading && !patienceEnd) {
            patienceEnd = std::chrono::steady_clock::now() + kPatience;
        } else if ((state == Free || std::chrono::steady_clock::now() >= *patienceEnd) &&
                   slot.state.compare_exchange_strong(state, ReadByCaller, std::memory_order_acquire)) {
            slot.read = readFile(position);
            break;
        }
        state = slot.state.load(std::memory_order_acquire);
    }
    if (slot.read.failure)
        std::rethrow_exception(slot.read.failure);
    return slot;
}

// The caller goes through the list in order, mostly asking for the place of its last name
// again or for the next one: a look there spares hashing the name and a lookup that misses
// the cache.
qsizetype ReadAhead::position(const QString& name)
{
    const qsizetype last = m_lastFound.load(std::memory_order_relaxed);
    for (const qsizetype guess : {last, last + 1}) {
        if (guess < m_names.size() && !m_slots[size_t(guess)].listedBefore && m_names[guess] == name) {
            m_lastFound.store(guess, std::memory_order_relaxed);
            return guess;
        }
    }
    const qsizetype found = m_index.value(name, -1);
    if (found >= 0)
        m_lastFound.store(found, std::memory_order_relaxed);
    return found;
}

std::optional<FileFacts> ReadAhead::facts(qsizetype position)
{
    return waitFor(position).read.facts;
}

bool ReadAhead::take(qsizetype position, std::optional<QByteArray>& data, FileFacts& facts, quint32* digest)
{
    Slot& slot = waitFor(position);
    if (slot.taken)
        return false;
    slot.taken = true;
    data = std::exchange(slot.read.data, std::nullopt);
    if (data) {
        facts = *slot.read.facts;
        if (digest)
            *digest = slot.read.digest;
        // Only what workers read counts against the budget.
        if (slot.state.load(std::memory_order_relaxed) == Ready)
            release(data->size());
    }
    return true;
}

} // namespace platform::fs
