#pragma once

#include <QCoreApplication>
#include <atomic>
#include <functional>
#include <thread>

// Runs work on a worker thread while the calling (main) thread keeps processing events, so
// that the work may wait for the main thread.
inline void RunBesideEventLoop(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}
