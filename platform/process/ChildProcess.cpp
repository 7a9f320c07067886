/*
 * Starts child processes with posix_spawnp, each in a process group of its own, and tracks each
 * through its pid, our pipe ends and a cached exit code. start sets up the pipes, file actions and
 * spawn attributes, then closes the child's pipe ends on our side. write and the close methods
 * work on our ends. waitForExit reaps once and caches the code, which killGroup and the destructor
 * check so that a reaped pid is never signalled.
 */
#include "platform/process/ChildProcess.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::process {
namespace {

// Resetting to -1 makes a second close do nothing.
void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by signal 9 gives -9; any other status gives -1.
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return -1;
}

// The argument vector keeps its encoded strings alive as long as it lives.
struct ArgumentVector
{
    std::vector<QByteArray> encoded;
    std::vector<char*> argv;

    ArgumentVector(const QString& program, const QStringList& arguments)
    {
        encoded.push_back(QFile::encodeName(program));
        for (const QString& argument : arguments)
            encoded.push_back(QFile::encodeName(argument));
        for (QByteArray& item : encoded)
            argv.push_back(item.data());
        // The null entry ends the list as exec requires; the pointers address the bytes that
        // encoded holds.
        argv.push_back(nullptr);
    }
};

// The child starts with the default signal handling and no blocked signals, whatever ours are.
void resetSignals(posix_spawnattr_t& attributes, short& flags)
{
    sigset_t empty;
    sigemptyset(&empty);
    posix_spawnattr_setsigmask(&attributes, &empty);
    sigset_t defaults;
    sigemptyset(&defaults);
    // These signals start at their default action in the child even when we ignore them.
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    flags |= POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
}

} // namespace

ChildProcess::~ChildProcess()
{
    closeInput();
    closeOutput();
    // Only an unreaped child is killed, with its whole group, then waited for so no zombie
    // remains.
    if (FPid > 0 && !FExitCode) {
        killGroup(SIGKILL);
        waitForExit(-1);
    }
}

int ChildProcess::start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                        bool withPipes)
{
    // FPid stays set after the child exits, so one object never starts a second child.
    if (FPid > 0)
        return EBUSY;
    if (program.isEmpty())
        return ENOENT;
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    // All four ends are close-on-exec; a failure closes whichever ends already opened and returns
    // the errno.
    if (withPipes && (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(input, O_CLOEXEC) != 0)) {
        const int error = errno;
        for (int fd : {output[0], output[1], input[0], input[1]})
            if (fd >= 0)
                ::close(fd);
        return error;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (withPipes) {
        // dup2 leaves the copies open across exec; every original stays close-on-exec.
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // Standard error goes into the same pipe as standard output.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    }
    const QByteArray folder = QFile::encodeName(workingDirectory);
    if (!workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETPGROUP;
    // Group 0 makes the child lead a new group whose id is its pid, which killGroup addresses as
    // -FPid.
    posix_spawnattr_setpgroup(&attributes, 0);
    resetSignals(attributes, flags);
    posix_spawnattr_setflags(&attributes, flags);

    ArgumentVector vector(program, arguments);
    pid_t child = -1;
    const int error =
        posix_spawnp(&child, vector.argv.front(), &actions, &attributes, vector.argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    // Closing the child's ends here lets our output end see end-of-file once the child and
    // whatever inherited its output have exited.
    if (withPipes) {
        ::close(output[1]);
        ::close(input[0]);
    }
    if (error != 0) {
        if (withPipes) {
            ::close(output[0]);
            ::close(input[1]);
        }
        return error;
    }
    FPid = child;
    FExitCode.reset();
    FOutput = withPipes ? output[0] : -1;
    FInput = withPipes ? input[1] : -1;
    return 0;
}

void ChildProcess::closeOutput()
{
    closeDescriptor(FOutput);
}

void ChildProcess::closeInput()
{
    closeDescriptor(FInput);
}

bool ChildProcess::write(const QByteArray& data)
{
    // A child that closed its input must not end us with SIGPIPE: the signal is held back for
    // this thread and a pending one taken away before the mask is restored.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    qsizetype done = 0;
    bool broken = false;
    // Loops over partial writes; with input already closed the loop never runs and write returns
    // false.
    while (FInput >= 0 && done < data.size()) {
        const ssize_t written = ::write(FInput, data.constData() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            broken = true;
            break;
        }
        done += written;
    }
    // errno still holds the failed write's code; EPIPE means a SIGPIPE may be pending for this
    // thread.
    if (broken && errno == EPIPE) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return FInput >= 0 && !broken;
}

bool ChildProcess::killGroup(int signal)
{
    if (FPid <= 0 || FExitCode)
        return false;
    return ::kill(-FPid, signal) == 0;
}

std::optional<int> ChildProcess::waitForExit(int timeoutMs)
{
    if (FPid <= 0 || FExitCode)
        return FExitCode;
    int waited = 0;
    for (;;) {
        int status = 0;
        // Blocks when timeoutMs is negative, otherwise only checks.
        const pid_t result = ::waitpid(FPid, &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (result == FPid) {
            FExitCode = exitCodeOf(status);
            return FExitCode;
        }
        // A failing waitpid is recorded as -1, so later calls return at once.
        if (result < 0 && errno != EINTR) {
            FExitCode = -1;
            return FExitCode;
        }
        if (result == 0) {
            if (waited >= timeoutMs)
                return std::nullopt;
            // Sleeps at most 1 ms per round: timeoutMs 3 checks four times with three 1 ms sleeps,
            // then gives nullopt; timeoutMs 0 checks once.
            const int step = std::min(1, timeoutMs - waited);
            ::poll(nullptr, 0, step);
            waited += step;
        }
    }
}

bool spawnDetached(const QString& program, const QStringList& arguments)
{
    // Shared ownership keeps the object alive in the reaping thread, since destroying it while the
    // child runs would kill the child's group. Without pipes the child inherits our standard
    // streams.
    auto child = std::make_shared<ChildProcess>();
    if (child->start(program, arguments, QString(), false) != 0)
        return false;
    // Reap the child so it leaves no zombie; its exit status is of no interest here.
    std::thread([child] { child->waitForExit(-1); }).detach();
    return true;
}

} // namespace platform::process
