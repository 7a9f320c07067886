/*
 * Runs a call on the application's thread, directly when already there, otherwise through a
 * blocking queued call.
 */
#include "core/MainThread.h"

#include "core/delphi/Exceptions.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

void runOnMainThread(const std::function<void()>& fn)
{
    QCoreApplication* application = QCoreApplication::instance();
    QZAssert(application != nullptr, QStringLiteral("MainThread"),
             QStringLiteral("There is no application whose thread could run the call"));
    if (QThread::currentThread() == application->thread()) {
        fn();
        return;
    }
    // An exception cannot cross the queued call, so the lambda stores it and the caller raises it
    // again once the call returns.
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        application,
        [&] {
            try {
                fn();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}
