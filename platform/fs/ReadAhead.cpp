#include "platform/fs/ReadAhead.h"

#include "platform/fs/ReaderThreads.h"

#include <QThread>

namespace platform::fs {
namespace {
// Files past the caller that are read whatever they hold, so that workers never wait on
// one another.
constexpr qsizetype kFreeWindow = 16;
} // namespace

ReadAhead::ReadAhead(const ConfinedFolder& folder, const QStringList& names, Digest digest, qint64 heldBytes)
    : m_folder(folder), m_names(names), m_digest(std::move(digest)),
      m_slots(std::make_unique<Slot[]>(size_t(names.size()))), m_heldBytesLimit(heldBytes),
      m_running(std::make_shared<Running>())
{
    m_index.reserve(names.size());
    for (qsizetype position = names.size(); position-- > 0;)
        m_index.insert(names[position], position);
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
    {
        const std::lock_guard lock(m_roomMutex);
        m_stop = true;
    }
    m_room.notify_all();
    std::unique_lock lock(m_running->mutex);
    m_running->done.wait(lock, [this] { return m_running->count == 0; });
}

void ReadAhead::work()
{
    for (qsizetype position = m_next++; position < m_names.size() && !m_stop; position = m_next++) {
        waitForRoom(position);
        if (m_stop)
            break;
        Slot& slot = m_slots[size_t(position)];
        try {
            FileFacts facts;
            slot.data = m_folder.read(m_names.at(position), &facts);
            slot.facts = slot.data ? std::optional(facts) : m_folder.facts(m_names.at(position));
            if (slot.data && m_digest)
                slot.digest = m_digest(*slot.data, facts);
            if (slot.data) {
                const std::lock_guard lock(m_roomMutex);
                m_heldBytes += slot.data->size();
            }
        } catch (...) {
            slot.failure = std::current_exception();
        }
        slot.ready.store(true, std::memory_order_release);
        slot.ready.notify_all();
    }
}

void ReadAhead::waitForRoom(qsizetype position)
{
    std::unique_lock lock(m_roomMutex);
    m_room.wait(lock,
                [&] { return m_stop || m_heldBytes < m_heldBytesLimit || position < m_asked + kFreeWindow; });
}

void ReadAhead::release(qint64 bytes)
{
    {
        const std::lock_guard lock(m_roomMutex);
        m_heldBytes -= bytes;
    }
    m_room.notify_all();
}

ReadAhead::Slot& ReadAhead::waitFor(const QString& name)
{
    const qsizetype position = m_index.value(name);
    Slot& slot = m_slots[size_t(position)];
    if (!slot.ready.load(std::memory_order_acquire)) {
        {
            const std::lock_guard lock(m_roomMutex);
            m_asked = qMax(m_asked, position + 1);
        }
        m_room.notify_all();
    }
    slot.ready.wait(false, std::memory_order_acquire);
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    return slot;
}

std::optional<FileFacts> ReadAhead::facts(const QString& name)
{
    return waitFor(name).facts;
}

bool ReadAhead::take(const QString& name, std::optional<QByteArray>& data, FileFacts& facts, quint32* digest)
{
    Slot& slot = waitFor(name);
    if (slot.taken)
        return false;
    slot.taken = true;
    data = std::exchange(slot.data, std::nullopt);
    if (data) {
        facts = *slot.facts;
        if (digest)
            *digest = slot.digest;
        release(data->size());
    }
    return true;
}

} // namespace platform::fs
