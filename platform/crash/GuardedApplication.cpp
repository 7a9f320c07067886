/*
 * Catches any exception that escapes the delivery of an event, so the program keeps running. On
 * the main thread, the exception goes to the handler set through setExceptionHandler when there is
 * one. Otherwise, a report naming the thread kind and the message is written to the report folder.
 */
#include "platform/crash/GuardedApplication.h"

#include "platform/crash/CrashReport.h"

#include <QThread>

namespace platform::crash {
namespace {

ExceptionHandler& currentHandler()
{
    static ExceptionHandler handler;
    return handler;
}

void reportUnshown(std::exception_ptr exception, bool onMainThread)
{
    writeReport(
        QStringLiteral("%1: unhandled exception %2\n%3\n")
            .arg(QCoreApplication::applicationName(),
                 onMainThread ? QStringLiteral("on the main thread") : QStringLiteral("on a worker thread"),
                 exceptionMessage(exception)));
}

} // namespace

void setExceptionHandler(ExceptionHandler handler)
{
    currentHandler() = std::move(handler);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr exception = std::current_exception();
        // thread() is the thread of the application object. notify can also run on worker threads,
        // for their receivers.
        const bool onMainThread = QThread::currentThread() == thread();
        // A copy, so that a handler replacing itself does not end its own call.
        const ExceptionHandler handler = currentHandler();
        if (onMainThread && handler)
            handler(exception);
        else
            reportUnshown(exception, onMainThread);
    }
    // Reached only after a caught exception, in which case the event counts as not handled.
    return false;
}

} // namespace platform::crash
