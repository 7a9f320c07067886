#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace platform::crash {

// Receives an exception that escaped an event handler of the main thread; the event loop
// goes on afterwards.
using ExceptionHandler = std::function<void(std::exception_ptr exception)>;

// An empty handler leaves such exceptions to the report file alone.
void setExceptionHandler(ExceptionHandler handler);

// The application object of the program: an exception that escapes the handler of an event
// ends no longer the program. On the main thread it goes to the installed handler; on any
// other thread, or without a handler, a short report is written to the report folder and
// nothing is shown.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform::crash
