/*
 * Keeps a growing pool of threads that take queued tasks in order, starting a thread under the
 * mutex whenever queued tasks would outnumber idle threads. When the pool is destroyed, each
 * thread finishes the queue before it leaves and is joined.
 */
#include "platform/fs/ReaderThreads.h"

namespace platform::fs {

ReaderThreads& ReaderThreads::instance()
{
    static ReaderThreads threads;
    return threads;
}

ReaderThreads::~ReaderThreads()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ReaderThreads::run(std::function<void()> task)
{
    {
        const std::lock_guard lock(m_mutex);
        // The thread is started before the task is queued, so a failed start queues nothing.
        if (qsizetype(m_tasks.size()) >= m_free) {
            m_threads.emplace_back([this] { loop(); });
            ++m_free;
        }
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void ReaderThreads::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
        if (m_tasks.empty())
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        --m_free;
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
        ++m_free;
    }
}

} // namespace platform::fs
