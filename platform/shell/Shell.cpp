/*
 * Sends every desktop action through one launcher that setLauncher can replace, with the process
 * module's detached spawn as the default. Each entry point checks its input first and answers
 * false without starting anything when the check fails. showInFileManager, openUrl and
 * openDocument each hand xdg-open a single argument, while startProgram passes its program and
 * arguments on unchanged.
 */
#include "platform/shell/Shell.h"

#include "platform/fs/FileSystem.h"
#include "platform/process/ChildProcess.h"

#include <QFileInfo>
#include <QUrl>

namespace platform::shell {
namespace {

Launcher& currentLauncher()
{
    // A function-local static, created on first use and shared by setLauncher and every entry
    // point.
    static Launcher launcher = process::spawnDetached;
    return launcher;
}

} // namespace

void setLauncher(Launcher launcher)
{
    currentLauncher() = launcher ? std::move(launcher) : Launcher(process::spawnDetached);
}

bool showInFileManager(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString resolved = fs::resolvePath(path);
    if (!fs::exists(resolved))
        return false;
    // The parent folder is opened, so "/a/b/c.txt" opens "/a/b"; a folder path opens the folder
    // that holds it.
    const QString folder = QFileInfo(resolved).absolutePath();
    return currentLauncher()(QStringLiteral("xdg-open"), {folder});
}

bool openUrl(const QString& address)
{
    const QUrl url(address.trimmed());
    // The scheme is lowercased before the comparison, so "HTTPS:" and "MailTo:" pass as well.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto")))
        return false;
    // Sent fully percent-encoded, so spaces and other special characters reach xdg-open as one
    // encoded argument.
    return currentLauncher()(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool openDocument(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(fs::resolvePath(path));
    const QFileDevice::Permissions execute =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Any one of the owner, group or other execute bits is enough to refuse the file, and folders
    // are refused through isFile.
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
