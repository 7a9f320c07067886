/*
 * Runs sh scripts through ChildProcess and checks what comes back through outputFd, one pipe that
 * carries both stdout and stderr. Each test starts a child, may write to it and close its input,
 * drains the output to end of file, then waits. waitForExit(-1) returns the exit code, or the
 * negated signal number when a signal ended the child.
 */
#include "platform/process/ChildProcess.h"
#include "tests/support/ProcessRunning.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::process::ChildProcess;

namespace {

// Stops only at end of file or on an error, so it returns only once the child and anything else
// holding the pipe's write end have gone.
QByteArray readChildOutput(ChildProcess& AChild)
{
    QByteArray output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(AChild.outputFd(), buffer, sizeof buffer)) > 0)
        output.append(buffer, got);
    return output;
}

} // namespace

TEST(ConsoleProcess, ArgumentsArriveAsTheyStandAndBothStreamsShareOnePipe)
{
    ChildProcess child;
    // sh takes "sh" as $0, so "a b" and the last string become $1 and $2; the expected output
    // shows them unsplit and unexpanded.
    const QStringList arguments{QStringLiteral("-c"), QStringLiteral("printf '<%s>' \"$@\"; echo err >&2"),
                                QStringLiteral("sh"), QStringLiteral("a b"),
                                QStringLiteral("$(echo x) `id` \"q\"")};
    ASSERT_EQ(child.start(QStringLiteral("sh"), arguments), 0);
    child.closeInput();
    EXPECT_EQ(readChildOutput(child), QByteArray("<a b><$(echo x) `id` \"q\">err\n"));
    EXPECT_EQ(child.waitForExit(-1), 0);
}

TEST(ConsoleProcess, RunsInTheWorkingFolderAndReadsItsInput)
{
    QTemporaryDir folder;
    ChildProcess child;
    ASSERT_EQ(child.start(QStringLiteral("sh"),
                          {QStringLiteral("-c"), QStringLiteral("pwd; read -r a; echo \"[$a]\"; exit 3")},
                          folder.path()),
              0);
    EXPECT_TRUE(child.write("typed\n"));
    child.closeInput();
    EXPECT_EQ(readChildOutput(child), folder.path().toUtf8() + "\n[typed]\n");
    EXPECT_EQ(child.waitForExit(-1), 3);
}

TEST(ConsoleProcess, MissingProgramGivesFileNotFound)
{
    ChildProcess child;
    EXPECT_EQ(child.start(QStringLiteral("/nonexistent/program"), {}), 2);
    EXPECT_EQ(child.start(QStringLiteral("no-such-program-here"), {}), 2);
    EXPECT_EQ(child.outputFd(), -1);
}

TEST(ConsoleProcess, GroupKillEndsTheChildrenOfTheChild)
{
    ChildProcess child;
    ASSERT_EQ(
        child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $!; wait")}),
        0);
    QByteArray line;
    char c = 0;
    // Only the first line is read, byte by byte, because the pipe stays open until the sleep ends.
    while (::read(child.outputFd(), &c, 1) == 1 && c != '\n')
        line.append(c);
    const pid_t grandchild = line.toInt();
    ASSERT_GT(grandchild, 0);
    EXPECT_EQ(::getpgid(grandchild), child.pid());
    EXPECT_TRUE(child.killGroup(SIGKILL));
    EXPECT_EQ(child.waitForExit(-1), -SIGKILL);
    // Up to 200 polls of 10 ms give the grandchild about two seconds to die after the child has
    // been reaped.
    for (int i = 0; i < 200 && ProcessRunning(grandchild); ++i)
        ::usleep(10000);
    EXPECT_FALSE(ProcessRunning(grandchild));
}

TEST(ConsoleProcess, WritingToAChildThatClosedItsInputFailsWithoutEndingUs)
{
    ChildProcess child;
    ASSERT_EQ(
        child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 0<&-; sleep 0.2")}), 0);
    ::usleep(100000);
    EXPECT_FALSE(child.write(QByteArray(1 << 20, 'x')));
    EXPECT_EQ(child.waitForExit(-1), 0);
}
