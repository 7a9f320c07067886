#include "vcs/GUI2Console.h"

#include "vcs/ConsoleThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <mutex>

namespace {

// Start and Write of every runner go one at a time; a handler may start again from inside.
std::recursive_mutex& consoleStartLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

TGUI2Console::TGUI2Console() = default;

TGUI2Console::~TGUI2Console()
{
    if (!FThread)
        return;
    FShared->Freed = true;
    if (!FShared->Finished) {
        FShared->StopRequested = true;
        FShared->KillProcessGroup();
    }
    // The worker may be waiting for the main thread; let it through, unless we are inside one
    // of its handlers, where it waits for us.
    QCoreApplication* application = QCoreApplication::instance();
    if (FShared->HandlerDepth == 0 && application && QThread::currentThread() == application->thread()) {
        QElapsedTimer waited;
        waited.start();
        while (!FShared->Finished && waited.elapsed() < DestroyWaitMs) {
            QCoreApplication::sendPostedEvents(application, QEvent::MetaCall);
            QThread::msleep(1);
        }
    }
    if (FShared->Finished)
        FThread->Join();
    else
        FThread->Detach();
}

void TGUI2Console::Start()
{
    const std::lock_guard lock(consoleStartLock());
    if (IsActive()) {
        if (Events.OnError)
            Events.OnError(this, QStringLiteral("Process Already Running"));
        return;
    }
    if (FThread)
        FThread->Join();
    FShared = std::make_shared<TConsoleShared>();
    FShared->Console = this;
    FThread = std::make_shared<TConsoleThread>(FShared, Properties, Events);
    FThread->Run();
}

void TGUI2Console::Stop()
{
    if (!IsActive())
        return;
    FShared->StopRequested = true;
    FShared->KillProcessGroup();
}

bool TGUI2Console::IsActive() const
{
    return FThread && !FShared->Finished;
}

void TGUI2Console::Write(const QString& ABuffer)
{
    const std::lock_guard lock(consoleStartLock());
    if (!IsActive() || FShared->Freed || FShared->StopRequested)
        return;
    const std::lock_guard processLock(FShared->ProcessLock);
    if (FShared->Process)
        FShared->Process->write(ABuffer.toUtf8());
}

void TGUI2Console::WriteLN(const QString& ABuffer)
{
    Write(ABuffer + u'\n');
}
