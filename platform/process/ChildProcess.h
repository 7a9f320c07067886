#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace platform::process {

// A program started from an argument list (never through a shell) in a process group of its
// own. With pipes, its standard output and error share one pipe that we read and its
// standard input is a pipe that we write; our ends are close-on-exec so no other child
// inherits them. The destructor closes our ends, kills the group when the child still runs
// and reaps it.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (looked up on PATH when it holds no "/"), in workingDirectory when
    // that is not empty. Gives 0 or the system error code (2 for a missing program).
    int start(const QString& program, const QStringList& arguments,
              const QString& workingDirectory = QString(), bool withPipes = true);

    pid_t pid() const { return FPid; }
    // Our read end of the child's output and our write end of its input; -1 when closed.
    int outputFd() const { return FOutput; }
    int inputFd() const { return FInput; }
    void closeOutput();
    void closeInput();
    // Writes all of data to the child's input; false when the pipe is closed or broken.
    bool write(const QByteArray& data);

    // Sends the signal to the child's whole process group.
    bool killGroup(int signal);
    // The exit code once the child has ended (a signal counts as minus its number); waits up
    // to timeoutMs, -1 for as long as it takes.
    std::optional<int> waitForExit(int timeoutMs);

private:
    pid_t FPid = -1;
    int FOutput = -1;
    int FInput = -1;
    std::optional<int> FExitCode;
};

// Starts a program that we neither talk to nor wait for; a helper thread reaps it.
bool spawnDetached(const QString& program, const QStringList& arguments);

} // namespace platform::process
