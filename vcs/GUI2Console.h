#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TGUI2Console;
class TConsoleThread;
struct TConsoleShared;

enum TPipeSize
{
    ps1k,
    ps2k,
    ps4k,
    ps8k,
    ps16k,
    ps32k,
    ps64k,
    ps96K,
    ps128k,
    ps256k
};

enum TBufferSize
{
    bs256,
    bs512,
    bs1k,
    bs2k,
    bs4k,
    bs8k
};

// What a run reads; the thread takes a copy when it starts, so later changes wait for the
// next run.
struct TConsoleProperties
{
    // The program; empty: the first word of Command names it.
    QString Application;
    // With Application: the arguments as one line, split without a shell; else the whole line.
    QString Command;
    // Arguments passed one each as they stand; when set, Command is only shown.
    QStringList Arguments;
    QString HomeDirectory;
    QString LogFile;
    QString Prompt;
    bool AutoTerminate = false;
    TPipeSize PipeSize = ps128k;
    TBufferSize BufferSize = bs1k;
    // Milliseconds of silence that count as a time-out, 10 to 10000.
    int TimeOutDelay = 50;
};

// The handlers run on the main thread, with the runner as sender.
struct TConsoleEvents
{
    std::function<void(TGUI2Console* Sender, const QString& Command)> OnStart;
    std::function<void(TGUI2Console* Sender, const QString& Line)> OnLine;
    std::function<void(TGUI2Console* Sender, const QString& Line)> OnPrompt;
    std::function<void(TGUI2Console* Sender, bool& Kill)> OnTimeOut;
    std::function<void(TGUI2Console* Sender)> OnPreTerminate;
    std::function<void(TGUI2Console* Sender, const QString& Status)> OnStatus;
    std::function<void(TGUI2Console* Sender, const QString& Error)> OnError;
    std::function<void(TGUI2Console* Sender, int AExitCode)> OnDone;
};

// Runs one console program at a time with its output and error in one pipe and its input in
// another, and reports what it writes line by line through the events. A worker thread reads
// and waits for the main thread to handle each batch of events.
class TGUI2Console
{
public:
    TGUI2Console();
    // Stops a run (killing the program's process group); no event reaches a destroyed runner.
    ~TGUI2Console();
    TGUI2Console(const TGUI2Console&) = delete;
    TGUI2Console& operator=(const TGUI2Console&) = delete;

    TConsoleProperties Properties;
    TConsoleEvents Events;

    // Starts a run; while one runs, OnError gets "Process Already Running" at once.
    void Start();
    // Ends the run at the worker's next step; the program's process group is killed.
    void Stop();
    bool IsActive() const;
    // Sends the text as UTF-8 to the program's input while it runs.
    void Write(const QString& ABuffer);
    void WriteLN(const QString& ABuffer);

    // How long the destructor lets the worker finish before leaving it to end on its own.
    static constexpr int DestroyWaitMs = 10000;

private:
    std::shared_ptr<TConsoleShared> FShared;
    std::shared_ptr<TConsoleThread> FThread;
};
