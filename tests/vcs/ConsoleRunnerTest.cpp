/*
 * Runs real child processes through TGUI2Console and checks the order of the events its handlers
 * receive. ConsoleRecorder hooks every event and logs it as a prefixed string. runScript points
 * the console at sh with a script from the test data folder, calls Start, and pumps the Qt event
 * loop until OnDone has fired. The tests cover line reporting, prompts and answers, Stop, failures
 * to start, destroying the console inside a handler, and handlers that throw.
 */
#include "vcs/GUI2Console.h"
#include "tests/support/ProcessRunning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

// Folder of the shell scripts the tests run. The LINGROVE_TEST_DATA literal is joined to this
// suffix at compile time.
const QString kConsoleData = QStringLiteral(LINGROVE_TEST_DATA "/vcs/console/");

// Every event of a run, in order, as the driver prints them.
struct ConsoleRecorder
{
    QStringList events;
    bool done = false;
    // When set, the prompt handler calls Stop as soon as a prompt is seen.
    bool stopOnPrompt = false;
    // Non-empty text is written back with WriteLN each time a prompt is raised.
    QString answer;

    // Replaces the console's handlers, each logging with a fixed prefix. OnDone also sets done,
    // which the wait loops poll to end.
    void Attach(TGUI2Console& AConsole)
    {
        AConsole.Events.OnLine = [this](TGUI2Console*, const QString& ALine) {
            events << QStringLiteral("line ") + ALine;
        };
        AConsole.Events.OnPrompt = [this](TGUI2Console* ASender, const QString& ALine) {
            events << QStringLiteral("prompt ") + ALine;
            if (stopOnPrompt)
                ASender->Stop();
            if (!answer.isEmpty())
                ASender->WriteLN(answer);
        };
        // Time-outs are only logged; the bool parameter is left as it was given.
        AConsole.Events.OnTimeOut = [this](TGUI2Console*, bool&) {
            events << QStringLiteral("timeout");
        };
        AConsole.Events.OnStatus = [this](TGUI2Console*, const QString& AStatus) {
            events << QStringLiteral("status ") + AStatus;
        };
        AConsole.Events.OnError = [this](TGUI2Console*, const QString& AError) {
            events << QStringLiteral("error ") + AError;
        };
        AConsole.Events.OnDone = [this](TGUI2Console*, int ACode) {
            events << QStringLiteral("done ") + QString::number(ACode);
            done = true;
        };
    }

    // The number of time-outs depends on timing, so exact comparisons use this copy with all of
    // them removed.
    QStringList WithoutTimeouts() const
    {
        QStringList kept = events;
        kept.removeAll(QStringLiteral("timeout"));
        return kept;
    }
};

// Pumps Qt events about once a millisecond until the condition holds or the time runs out. It then
// checks the condition once more, so a condition met on the last pass still counts.
bool waitForConsole(const std::function<bool()>& ACondition, int AMilliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds) {
        QCoreApplication::processEvents();
        ::usleep(1000);
    }
    return ACondition();
}

// ASSERT_TRUE inside a void helper returns only from the helper, so after a time-out the calling
// test goes on to its own checks.
void runScript(TGUI2Console& AConsole, ConsoleRecorder& ARecorder, const QString& AScript)
{
    ARecorder.Attach(AConsole);
    AConsole.Properties.Application = QStringLiteral("sh");
    AConsole.Properties.Arguments = {kConsoleData + AScript};
    AConsole.Start();
    ASSERT_TRUE(waitForConsole([&] { return ARecorder.done; }));
}

} // namespace

TEST(ConsoleRunner, ReportsCompletedLinesOnlyAndTimesOutDuringSilence)
{
    TGUI2Console console;
    ConsoleRecorder recorder;
    runScript(console, recorder, QStringLiteral("lines.sh"));
    EXPECT_EQ(recorder.WithoutTimeouts(),
              (QStringList{QStringLiteral("line one"), QStringLiteral("line two more"),
                           QStringLiteral("status Normal Thread Termination"), QStringLiteral("done 0")}));
    // Time-outs are checked apart from the exact list: at least one must occur, but their count
    // varies.
    EXPECT_TRUE(recorder.events.contains(QStringLiteral("timeout")));
    // IsActive is waited on rather than checked at once, which allows it to turn false some time
    // after OnDone.
    EXPECT_TRUE(waitForConsole([&] { return !console.IsActive(); }));
}

TEST(ConsoleRunner, PromptIsRaisedAfterSilenceAndAnAnswerReachesTheProgram)
{
    TGUI2Console console;
    console.Properties.Prompt = QStringLiteral("Password:");
    // A 100 ms silence delay lets the prompt be raised soon after the script stops writing.
    console.Properties.TimeOutDelay = 100;
    ConsoleRecorder recorder;
    // The answer holds a non-ASCII character, so the echoed line shows it passed through the
    // program intact.
    recorder.answer = QStringLiteral("s\u00E9cret");
    runScript(console, recorder, QStringLiteral("prompt.sh"));
    // The echoed line begins with Password: because the prompt had no line break, so it joins the
    // program's next output.
    EXPECT_EQ(
        recorder.WithoutTimeouts(),
        (QStringList{QStringLiteral("prompt Password:"), QStringLiteral("line Password:got s\u00E9cret"),
                     QStringLiteral("status Normal Thread Termination"), QStringLiteral("done 0")}));
}

TEST(ConsoleRunner, StopKillsTheRunWithMinusNine)
{
    TGUI2Console console;
    console.Properties.Prompt = QStringLiteral("Password:");
    ConsoleRecorder recorder;
    recorder.stopOnPrompt = true;
    // OnDone reports -9 as the exit code of a run ended by Stop.
    runScript(console, recorder, QStringLiteral("prompt.sh"));
    // On a loaded machine the silence timer may fire before the prompt is seen.
    EXPECT_EQ(recorder.WithoutTimeouts().first(), QStringLiteral("prompt Password:"));
    EXPECT_EQ(recorder.events.last(), QStringLiteral("done -9"));
}

TEST(ConsoleRunner, FailuresToStartAndASecondStartReachOnError)
{
    TGUI2Console missing;
    ConsoleRecorder missingRecorder;
    missingRecorder.Attach(missing);
    // Command gives a whole command line, unlike Application and Arguments. For a missing program,
    // Start reports an error and the run still ends with done 0.
    missing.Properties.Command = QStringLiteral("/nonexistent --flag");
    missing.Start();
    ASSERT_TRUE(waitForConsole([&] { return missingRecorder.done; }));
    EXPECT_EQ(missingRecorder.events,
              (QStringList{QStringLiteral("error Error Creating Process  Error Code :2"),
                           QStringLiteral("done 0")}));

    TGUI2Console busy;
    ConsoleRecorder busyRecorder;
    busyRecorder.Attach(busy);
    busy.Properties.Application = QStringLiteral("sleep");
    busy.Properties.Arguments = {QStringLiteral("5")};
    // The second Start arrives while sleep is still running and is refused, producing the first
    // event. The running process is left alone until Stop.
    busy.Start();
    busy.Start();
    EXPECT_EQ(busyRecorder.events.value(0), QStringLiteral("error Process Already Running"));
    busy.Stop();
    ASSERT_TRUE(waitForConsole([&] { return busyRecorder.done; }));
    EXPECT_EQ(busyRecorder.events.last(), QStringLiteral("done -9"));
}

TEST(ConsoleRunner, ADestroyedRunnerGetsNoEventAndItsProcessGroupIsKilled)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    // Set by any handler call after the console is gone; it must stay false.
    bool touched = false;
    {
        // Destroyed from inside one of its own handlers, while the worker waits on it.
        auto console = std::make_unique<TGUI2Console>();
        console->Properties.Application = QStringLiteral("sh");
        // The shell starts a background sleep, writes its pid to the file, then prints a line
        // every 10 ms. OnLine therefore fires soon, and the sleep outlives the shell unless the
        // whole process group is killed.
        console->Properties.Arguments = {
            QStringLiteral("-c"),
            QStringLiteral("sleep 30 & echo $! > '%1'; while :; do echo tick; sleep 0.01; done")
                .arg(pidFile)};
        // The first line destroys the console from inside its own handler. Any later call of this
        // handler or of OnDone sets touched.
        console->Events.OnLine = [&](TGUI2Console*, const QString&) {
            if (console)
                console.reset();
            else
                touched = true;
        };
        console->Events.OnDone = [&](TGUI2Console*, int) {
            touched = true;
        };
        console->Start();
        ASSERT_TRUE(waitForConsole([&] { return !console; }));
    }
    QFile file(pidFile);
    // The pid file is waited for, since it may be written only after the console is gone.
    ASSERT_TRUE(waitForConsole([&] { return file.exists() && file.size() > 0; }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t sleeper = file.readAll().trimmed().toInt();
    ASSERT_GT(sleeper, 0);
    // The background sleep would run 30 s on its own, so an early end shows its process group was
    // killed.
    EXPECT_TRUE(waitForConsole([&] { return !ProcessRunning(sleeper); }));
    // Pumping events for another 200 ms gives any late handler call a chance to arrive before
    // touched is checked.
    waitForConsole([] { return false; }, 200);
    EXPECT_FALSE(touched);
}

TEST(ConsoleRunner, AFailingHandlerEndsTheRunWithItsMessage)
{
    TGUI2Console console;
    ConsoleRecorder recorder;
    recorder.Attach(console);
    // Replaces only the recorder's line handler; the others stay attached and log the outcome.
    console.Events.OnLine = [](TGUI2Console*, const QString&) {
        throw std::runtime_error("handler failed");
    };
    console.Properties.Application = QStringLiteral("sh");
    // exec sleep keeps the process alive after the first line, so the run can end only by the
    // console killing it, hence done -9.
    console.Properties.Arguments = {QStringLiteral("-c"), QStringLiteral("echo one; exec sleep 30")};
    console.Start();
    ASSERT_TRUE(waitForConsole([&] { return recorder.done; }, 5000));
    EXPECT_EQ(recorder.WithoutTimeouts(),
              (QStringList{QStringLiteral("error handler failed"), QStringLiteral("done -9")}));
}
