/*
 * Runs a console program on its own thread and hands its output and lifecycle events to handlers
 * on the main thread. Run opens the optional log and starts Execute. Execute shows the command,
 * starts the child, publishes it in TConsoleShared so KillProcessGroup can reach it, reads output
 * in ReadLoop, and finally reaps the process and reports its exit code. Output lines are split by
 * TConsoleLineSplitter and posted to the main thread one batch at a time. Every other event goes
 * through Raise, which first waits for the posted batch and then runs the handler on the main
 * thread. The shared Freed flag lets the owner drop the console while the thread is still running.
 */
#include "vcs/ConsoleThread.h"

#include "core/MainThread.h"
#include "core/delphi/Format.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace {

// The longest a poll waits, so stops and timeouts are checked at least this often; with no
// descriptor left after end of file, poll simply sleeps this long.
constexpr int kConsoleStepMs = 5;
// Output read in one go before its lines go to the main thread.
constexpr qsizetype kConsoleBatchBytes = 64 * 1024;

int pipeBytes(TPipeSize ASize)
{
    // Indexed by the enumerator's value, so the enum's order must match this table.
    static constexpr int sizes[] = {1024, 2048, 4096, 8192, 16384, 32768, 65536, 98304, 131072, 262144};
    return sizes[ASize];
}

int bufferBytes(TBufferSize ASize)
{
    static constexpr int sizes[] = {256, 512, 1024, 2048, 4096, 8192};
    return sizes[ASize];
}

// The line OnStart shows: the program and its arguments, or the command as given.
QString shownCommand(const TConsoleProperties& AProperties)
{
    // With separate arguments and no command line, each empty or spaced argument is quoted: app
    // with {"a b", ""} shows as app "a b" "".
    if (!AProperties.Arguments.isEmpty() && AProperties.Command.isEmpty()) {
        QStringList parts{AProperties.Application};
        for (const QString& argument : AProperties.Arguments)
            parts.append(argument.contains(u' ') || argument.isEmpty() ? u'"' + argument + u'"' : argument);
        return parts.join(u' ');
    }
    if (!AProperties.Application.isEmpty() && !AProperties.Command.isEmpty())
        return AProperties.Application + u' ' + AProperties.Command;
    return AProperties.Command.isEmpty() ? AProperties.Application : AProperties.Command;
}

struct ConsoleHandlerScope
{
    int& depth;
    // Counts a running handler for as long as the scope lives, including when the handler throws.
    explicit ConsoleHandlerScope(int& ADepth) : depth(ADepth) { ++depth; }
    ~ConsoleHandlerScope() { --depth; }
};

} // namespace

void TConsoleShared::KillProcessGroup()
{
    const std::lock_guard lock(ProcessLock);
    // The lock keeps Execute from clearing Process, or leaving the stack frame that holds it,
    // between the check and the kill.
    if (Process)
        Process->killGroup(SIGKILL);
}

TConsoleThread::TConsoleThread(std::shared_ptr<TConsoleShared> AShared, const TConsoleProperties& AProperties,
                               const TConsoleEvents& AEvents)
    : FShared(std::move(AShared)), FProperties(AProperties), FEvents(AEvents)
{}

TConsoleThread::~TConsoleThread()
{
    // A joinable std::thread must not be destroyed, and the last reference may be dropped on the
    // thread itself, where it could not join, so it is detached.
    if (FThread.joinable())
        FThread.detach();
}

void TConsoleThread::Run()
{
    if (!FProperties.LogFile.isEmpty()) {
        FLog.setFileName(FProperties.LogFile);
        // A log that cannot be opened is reported, and the run goes on without it.
        if (!FLog.open(QIODevice::WriteOnly | QIODevice::Truncate) && FEvents.OnError)
            FEvents.OnError(FShared->Console, FLog.errorString());
    }
    // The thread holds a shared_ptr to the object, so the object outlives its own thread;
    // shared_from_this needs the object to be owned by a shared_ptr already.
    FThread = std::thread([self = shared_from_this()] { self->Execute(); });
}

void TConsoleThread::Detach()
{
    if (FThread.joinable())
        FThread.detach();
}

void TConsoleThread::Join()
{
    // Joining from the thread itself is not allowed by std::thread, so that case is skipped.
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

void TConsoleThread::WaitForLines()
{
    std::unique_lock lock(FLinesLock);
    // Waits until the main thread has finished the last posted batch, then rethrows any exception
    // a line handler threw, here on the reading thread.
    FLinesDone.wait(lock, [this] { return !FLinesPending; });
    // Freed here, on the thread that made the strings, not by the main thread.
    FLinesInFlight.reset();
    if (FLinesFailure)
        std::rethrow_exception(std::exchange(FLinesFailure, nullptr));
}

void TConsoleThread::Raise(const std::function<void(TGUI2Console*)>& ACall)
{
    WaitForLines();
    // Freed is checked here and again on the main thread, since the owner may free the console
    // between the two checks.
    if (FShared->Freed)
        return;
    TConsoleShared* shared = FShared.get();
    runOnMainThread([&] {
        if (shared->Freed)
            return;
        const ConsoleHandlerScope scope(shared->HandlerDepth);
        ACall(shared->Console);
    });
}

void TConsoleThread::ReportLines(QStringList& ALines)
{
    if (ALines.isEmpty())
        return;
    // Lines are logged, each ended by CRLF, even without an OnLine handler or after the console
    // was freed.
    if (FLog.isOpen())
        for (const QString& line : ALines)
            FLog.write(line.toUtf8() + "\r\n");
    if (!FEvents.OnLine)
        return;
    // Only one batch is in flight at a time: the next one waits until the previous one has been
    // handled.
    WaitForLines();
    QCoreApplication* application = QCoreApplication::instance();
    if (FShared->Freed || !application)
        return;
    {
        const std::lock_guard lock(FLinesLock);
        FLinesPending = true;
        FLinesInFlight = std::make_shared<const QStringList>(std::move(ALines));
    }
    // Queued to the application object so the batch runs in the main thread's event loop while
    // this thread goes on reading.
    QMetaObject::invokeMethod(
        application,
        [self = shared_from_this(), batch = FLinesInFlight] {
            TConsoleShared* shared = self->FShared.get();
            std::exception_ptr failure;
            if (!shared->Freed) {
                const ConsoleHandlerScope scope(shared->HandlerDepth);
                try {
                    for (const QString& line : *batch) {
                        // A handler may stop the run or destroy the runner halfway through.
                        if (self->Stopping() || shared->Freed)
                            break;
                        self->FEvents.OnLine(shared->Console, line);
                    }
                } catch (...) {
                    // A handler's exception is carried back and rethrown by the next WaitForLines,
                    // which ends Execute through its catch.
                    failure = std::current_exception();
                }
            }
            {
                const std::lock_guard lock(self->FLinesLock);
                // Pending is cleared on every path through this call, including a skipped batch,
                // so the reader is released.
                self->FLinesPending = false;
                self->FLinesFailure = failure;
            }
            self->FLinesDone.notify_all();
        },
        Qt::QueuedConnection);
}

bool TConsoleThread::ReadAvailable(int AFd, TConsoleLineSplitter& ASplitter, bool& AEndOfFile)
{
    qsizetype batch = 0;
    QStringList lines;
    // Reads until the pipe is empty, end of file is reached, or at least kConsoleBatchBytes have
    // been taken, so a busy program still gets its lines to the main thread.
    while (batch < kConsoleBatchBytes) {
        const ssize_t got = ::read(AFd, FBuffer.data(), FBuffer.size());
        // An interrupted read is retried; any other failure, such as EAGAIN on the non-blocking
        // pipe, ends the batch like an empty pipe.
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            AEndOfFile = true;
        if (got <= 0)
            break;
        ASplitter.Add(QByteArrayView(FBuffer.constData(), got), lines);
        batch += got;
    }
    ReportLines(lines);
    // True only when bytes arrived, which the read loop counts as activity.
    return batch > 0;
}

void TConsoleThread::ReadLoop(platform::process::ChildProcess& AProcess, TConsoleLineSplitter& ASplitter)
{
    const int fd = AProcess.outputFd();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETPIPE_SZ, pipeBytes(FProperties.PipeSize));
    // The silence before a prompt, auto-stop or timeout event, kept between 10 ms and 10 s.
    const int delay = std::clamp(FProperties.TimeOutDelay, 10, 10000);
    bool endOfFile = false;
    QElapsedTimer silence;
    silence.start();
    while (!Stopping()) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, endOfFile ? 0 : 1, kConsoleStepMs);
        if (ready > 0 && ReadAvailable(fd, ASplitter, endOfFile)) {
            silence.restart();
        } else if (silence.elapsed() >= delay) {
            silence.restart();
            // ClearPrompt makes each prompt fire once, rather than again at every silence.
            if (ASplitter.AtPrompt()) {
                const QString line = ASplitter.LastLine();
                ASplitter.ClearPrompt();
                if (FEvents.OnPrompt)
                    Raise([&](TGUI2Console* AConsole) { FEvents.OnPrompt(AConsole, line); });
            } else if (FProperties.AutoTerminate) {
                FShared->StopRequested = true;
            } else if (FEvents.OnTimeOut) {
                // kill starts false, and the handler sets it to ask for a stop.
                bool kill = false;
                Raise([&](TGUI2Console* AConsole) { FEvents.OnTimeOut(AConsole, kill); });
                if (kill)
                    FShared->StopRequested = true;
            }
        }
        // The loop ends once the process has exited, even if output remains in the pipe.
        if (AProcess.waitForExit(0))
            break;
    }
    // A stop skips draining; otherwise whatever the exited process left is read until end of file
    // or an empty pipe.
    if (Stopping())
        return;
    while (!endOfFile && ReadAvailable(fd, ASplitter, endOfFile)) {
    }
}

void TConsoleThread::Execute()
{
    int exitCode = 0;
    platform::process::ChildProcess process;
    try {
        FBuffer.resize(bufferBytes(FProperties.BufferSize));
        const QString command = shownCommand(FProperties);
        if (FEvents.OnStart)
            Raise([&](TGUI2Console* AConsole) { FEvents.OnStart(AConsole, command); });

        QString program = FProperties.Application;
        QStringList arguments = FProperties.Arguments;
        // With no argument list, the command line is split shell-style, and when no application is
        // named its first word becomes the program.
        if (arguments.isEmpty())
            arguments = QProcess::splitCommand(FProperties.Command);
        if (program.isEmpty() && FProperties.Arguments.isEmpty() && !arguments.isEmpty())
            program = arguments.takeFirst();
        const int error = process.start(program, arguments, FProperties.HomeDirectory);
        if (error != 0)
            throw std::runtime_error(delphi::Format(QStringLiteral("%0s  Error Code :%0d"),
                                                    {QStringLiteral("Error Creating Process"), error})
                                         .toStdString());
        {
            const std::lock_guard lock(FShared->ProcessLock);
            // Published under the lock so another thread sees either null or the live process; the
            // pointer is to this stack object and is cleared before Execute returns.
            FShared->Process = &process;
        }
        // A stop asked for before the process existed still ends it.
        if (Stopping())
            FShared->KillProcessGroup();

        TConsoleLineSplitter splitter(FProperties.Prompt);
        ReadLoop(process, splitter);
        // A stop during reading kills the whole process group before the closing events.
        if (Stopping())
            FShared->KillProcessGroup();
        if (FEvents.OnPreTerminate)
            Raise([&](TGUI2Console* AConsole) { FEvents.OnPreTerminate(AConsole); });
        const QString status = QStringLiteral("Normal Thread Termination");
        if (FEvents.OnStatus)
            Raise([&](TGUI2Console* AConsole) { FEvents.OnStatus(AConsole, status); });
    } catch (...) {
        // The nested rethrow recovers std::exception messages; any other type keeps the generic
        // text.
        QString message = QStringLiteral("Console Error");
        try {
            throw;
        } catch (const std::exception& E) {
            message = QString::fromStdString(E.what());
        } catch (...) {
        }
        if (FEvents.OnError)
            try {
                Raise([&](TGUI2Console* AConsole) { FEvents.OnError(AConsole, message); });
            } catch (...) {
            }
    }
    {
        const std::lock_guard lock(FShared->ProcessLock);
        FShared->Process = nullptr;
    }
    // A process still running at the end, or when a handler failed, is killed with its group.
    if (process.pid() > 0 && !process.waitForExit(0))
        process.killGroup(SIGKILL);
    // The pipes are closed before the blocking wait for the exit code.
    process.closeInput();
    process.closeOutput();
    if (process.pid() > 0)
        exitCode = process.waitForExit(-1).value_or(-1);
    // The buffer is released and the log closed before OnDone, so the log file is complete when
    // that handler runs.
    FBuffer = QByteArray();
    FLog.close();
    if (FEvents.OnDone) {
        try {
            Raise([&](TGUI2Console* AConsole) { FEvents.OnDone(AConsole, exitCode); });
        } catch (...) {
        }
    }
    // Set last, after every Raise of Execute has returned.
    FShared->Finished = true;
}
