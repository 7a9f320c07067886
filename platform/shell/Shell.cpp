#include "platform/shell/Shell.h"

#include "platform/fs/FileSystem.h"

#include <QFileInfo>
#include <QUrl>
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

bool openUrl(const QString& address)
{
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto")))
        return false;
    return currentLauncher()(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool openDocument(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(fs::resolvePath(path));
    const QFileDevice::Permissions execute =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!file.exists() || !file.isFile() || (file.permissions() & execute))
        return false;
    return currentLauncher()(QStringLiteral("xdg-open"), {file.absoluteFilePath()});
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    return currentLauncher()(program, arguments);
}

} // namespace platform::shell
