#pragma once

#include "vcs/GUI2Console.h"

#include "vcs/ConsoleOutput.h"

#include "platform/process/ChildProcess.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// What a runner and its worker share. The worker never holds the runner itself: it reaches
// it only on the main thread, and only while Freed is not set.
struct TConsoleShared
{
    TGUI2Console* Console = nullptr;
    std::atomic<bool> Freed{false};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Finished{false};
    // Held while the process is written to or killed from outside the worker.
    std::mutex ProcessLock;
    platform::process::ChildProcess* Process = nullptr;
    // Set on the main thread while a handler of this runner runs.
    int HandlerDepth = 0;

    void KillProcessGroup();
};

// One run of a runner on a thread of its own, with copies of the settings and the events.
class TConsoleThread : public std::enable_shared_from_this<TConsoleThread>
{
public:
    TConsoleThread(std::shared_ptr<TConsoleShared> AShared, const TConsoleProperties& AProperties,
                   const TConsoleEvents& AEvents);
    ~TConsoleThread();

    // Opens the log file first; its failure reaches OnError in the caller's thread.
    void Run();
    // Lets the thread end on its own: it keeps itself alive and reaches only the shared part.
    void Detach();
    void Join();

private:
    void Execute();
    void ReadLoop(platform::process::ChildProcess& AProcess, TConsoleLineSplitter& ASplitter);
    // Reads what is waiting, up to a batch; false when nothing was.
    bool ReadAvailable(int AFd, TConsoleLineSplitter& ASplitter, bool& AEndOfFile);
    void ReportLines(QStringList& ALines);
    bool Stopping() const { return FShared->StopRequested.load(); }
    // Runs the call on the main thread unless the runner is being destroyed.
    void Raise(const std::function<void(TGUI2Console*)>& ACall);
    // Lines go to the main thread without waiting there, so the next batch is read meanwhile;
    // one batch at most is on its way, and every other event waits for it.
    void WaitForLines();

    std::shared_ptr<TConsoleShared> FShared;
    TConsoleProperties FProperties;
    TConsoleEvents FEvents;
    QFile FLog;
    QByteArray FBuffer;
    std::mutex FLinesLock;
    std::condition_variable FLinesDone;
    bool FLinesPending = false;
    std::shared_ptr<const QStringList> FLinesInFlight;
    std::exception_ptr FLinesFailure;
    std::thread FThread;
};
