#include "platform/fs/ReadAhead.h"

#include <QThread>

namespace platform::fs {

ReadAhead::ReadAhead(const ConfinedFolder& folder, const QStringList& names)
    : m_folder(folder), m_names(names), m_slots(std::make_unique<Slot[]>(size_t(names.size())))
{
    m_index.reserve(names.size());
    for (qsizetype position = names.size(); position-- > 0;)
        m_index.insert(names[position], position);
    const qsizetype workerCount = qMin<qsizetype>(QThread::idealThreadCount(), names.size());
    for (qsizetype worker = 0; worker < workerCount; ++worker)
        m_workers.emplace_back([this] { work(); });
}

ReadAhead::~ReadAhead()
{
    m_stop = true;
    for (std::thread& worker : m_workers)
        worker.join();
}

void ReadAhead::work()
{
    for (qsizetype position = m_next++; position < m_names.size() && !m_stop; position = m_next++) {
        Slot& slot = m_slots[size_t(position)];
        try {
            FileFacts facts;
            slot.data = m_folder.read(m_names.at(position), &facts);
            slot.facts = slot.data ? std::optional(facts) : m_folder.facts(m_names.at(position));
        } catch (...) {
            slot.failure = std::current_exception();
        }
        slot.ready.store(true, std::memory_order_release);
        slot.ready.notify_all();
    }
}

ReadAhead::Slot& ReadAhead::waitFor(const QString& name)
{
    Slot& slot = m_slots[size_t(m_index.value(name))];
    slot.ready.wait(false, std::memory_order_acquire);
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    return slot;
}

std::optional<FileFacts> ReadAhead::facts(const QString& name)
{
    return waitFor(name).facts;
}

bool ReadAhead::take(const QString& name, std::optional<QByteArray>& data, FileFacts& facts)
{
    Slot& slot = waitFor(name);
    if (slot.taken)
        return false;
    slot.taken = true;
    data = std::exchange(slot.data, std::nullopt);
    if (data)
        facts = *slot.facts;
    return true;
}

} // namespace platform::fs
