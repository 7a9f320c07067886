#include "platform/shell/Shell.h"

#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace platform::shell {
namespace {

bool spawnDetached(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> encoded;
    encoded.push_back(program.toLocal8Bit());
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : encoded)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reap the child so it leaves no zombie; its exit status is of no interest here.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

Launcher& currentLauncher()
{
    static Launcher launcher = spawnDetached;
    return launcher;
}

} // namespace

void setLauncher(Launcher launcher)
{
    currentLauncher() = launcher ? std::move(launcher) : Launcher(spawnDetached);
}

bool showInFileManager(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString resolved = fs::resolvePath(path);
    if (!fs::exists(resolved))
        return false;
    const QString folder = QFileInfo(resolved).absolutePath();
    return currentLauncher()(QStringLiteral("xdg-open"), {folder});
}

} // namespace platform::shell
