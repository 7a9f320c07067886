/*
 * Prepares, ahead of any crash, everything a signal handler needs to leave a one-line report, and
 * then lets the fatal signal end the process as usual. Installation copies the folder and program
 * name into fixed buffers and sets up an alternate stack. The handler then builds the path and
 * text with its own string helpers and plain open, write and close, with no Qt and no allocation.
 */
#include "platform/crash/FatalSignals.h"

#include "platform/crash/CrashReport.h"
#include "platform/fs/FileSystem.h"

#include <QFile>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform::crash {
namespace {

// Everything the handler needs is prepared beforehand: it may only call what is safe
// inside a signal handler.
char g_folder[1024];
char g_program[128];
// Room for the handler when the stack itself overflowed.
alignas(16) char g_alternateStack[64 * 1024];

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Appends text to a buffer of that size, always ending it with a zero.
void append(char* buffer, size_t size, const char* text)
{
    // For example, size 8 with "abc" and the text "defghij" stops at "abcdefg", which leaves room
    // for the zero.
    size_t used = strlen(buffer);
    while (*text && used + 1 < size)
        buffer[used++] = *text++;
    buffer[used] = '\0';
}

void appendNumber(char* buffer, size_t size, long value)
{
    char digits[24];
    int count = 0;
    // Digits come out lowest first and are reversed below, so 1234 gives "4321" and then "1234".
    // The do loop still writes "0" for zero.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 23);
    char text[24];
    for (int index = 0; index < count; ++index)
        text[index] = digits[count - 1 - index];
    text[count] = '\0';
    append(buffer, size, text);
}

void writeFatalReport(int signalNumber)
{
    const long process = long(getpid());
    // The 64 spare bytes hold "/fatal-", the process number and ".txt" after a full folder.
    char path[sizeof g_folder + 64] = "";
    append(path, sizeof path, g_folder);
    append(path, sizeof path, "/fatal-");
    appendNumber(path, sizeof path, process);
    append(path, sizeof path, ".txt");
    // O_EXCL fails when a report for this process number already exists, and the handler then
    // writes nothing. O_NOFOLLOW refuses a symlink in place of the file.
    const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    char text[512] = "";
    append(text, sizeof text, g_program);
    append(text, sizeof text, ": ended by ");
    append(text, sizeof text, signalName(signalNumber));
    append(text, sizeof text, " (");
    appendNumber(text, sizeof text, signalNumber);
    append(text, sizeof text, "), process ");
    appendNumber(text, sizeof text, process);
    append(text, sizeof text, "\n");
    [[maybe_unused]] const ssize_t written = write(file, text, strlen(text));
    close(file);
}

void onFatalSignal(int signalNumber)
{
    writeFatalReport(signalNumber);
    // With the default action back and SA_NODEFER leaving the signal unblocked, raise ends the
    // process with that signal.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void copyInto(char* buffer, size_t size, const QByteArray& text)
{
    buffer[0] = '\0';
    append(buffer, size, text.constData());
}

} // namespace

void installFatalSignalReport(const QString& programName)
{
    const QString folder = reportFolder();
    fs::makePrivateFolder(folder);
    copyInto(g_folder, sizeof g_folder, QFile::encodeName(folder));
    copyInto(g_program, sizeof g_program, programName.toUtf8());

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    sigaltstack(&alternate, nullptr);

    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    // SA_ONSTACK runs the handler on the stack set up above, and SA_RESETHAND restores the default
    // action on entry.
    action.sa_flags = SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace platform::crash
