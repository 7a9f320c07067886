/*
 * Chooses where crash reports go, writes them there, and turns a captured exception into text. The
 * folder comes from a process-wide override, or else from XDG_STATE_HOME or its usual default
 * under the home folder. writeReport resolves the folder anew on each call.
 */
#include "platform/crash/CrashReport.h"

#include "platform/fs/FileSystem.h"

#include <QDir>
#include <QTemporaryFile>

namespace platform::crash {
namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

void setReportFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString reportFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty()) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (state.isEmpty())
            state = QDir::homePath() + QStringLiteral("/.local/state");
        folder = state + QStringLiteral("/lingrove/crash");
    }
    return folder;
}

// A null pointer skips the rethrow and falls through to the plain notice, as does anything not
// derived from std::exception.
QString exceptionMessage(std::exception_ptr exception)
{
    try {
        if (exception)
            std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("An exception of an unknown kind was raised.");
}

QString writeReport(const QString& text)
{
    const QString folder = reportFolder();
    if (!fs::makePrivateFolder(folder))
        return QString();
    QTemporaryFile file(folder + QStringLiteral("/report-XXXXXX.txt"));
    // Keeps the file once the object goes out of scope. A failed open, write or flush removes it
    // again, so no partial report remains.
    file.setAutoRemove(false);
    if (!file.open() || file.write(text.toUtf8()) < 0 || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

} // namespace platform::crash
