#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::fs {

// Threads kept for reading files ahead: starting a thread can cost more than reading a
// hundred small files. A task is taken at once, by an idle thread or by a new one, so that
// tasks that wait on their callers never hold up other tasks; threads stay for later tasks.
class ReaderThreads
{
public:
    static ReaderThreads& instance();

    ReaderThreads() = default;
    ~ReaderThreads();
    ReaderThreads(const ReaderThreads&) = delete;
    ReaderThreads& operator=(const ReaderThreads&) = delete;

    // Throws, having queued nothing, when a needed thread cannot be started.
    void run(std::function<void()> task);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    // Threads not running a task; never fewer than the queued tasks.
    qsizetype m_free = 0;
    bool m_stop = false;
};

} // namespace platform::fs
