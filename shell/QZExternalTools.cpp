#include "shell/QZExternalTools.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZUserRegSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kVistrelTool = QStringLiteral("vistrelcmd.exe");

// Where the Vistrel tool may be, most specific first: beside the configured editor, beside
// the program registered for Vistrel files, in the product's folder beside ours, in ours.
QStringList vistrelToolCandidates()
{
    QStringList candidates;
    if (UserSettings && !UserSettings->VistrelEditor.isEmpty())
        candidates << ExtractFilePathEx(UserSettings->VistrelEditor) + kVistrelTool;
    const QString openCommand = GetShellOpenCommand(QStringLiteral("dummy.vistrel"));
    if (!openCommand.isEmpty())
        candidates << ExtractFilePathEx(UnquotedCommand(openCommand)) + kVistrelTool;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    candidates << QDir::cleanPath(programFolder.filePath(QStringLiteral("../Vistrel/vistrelcmd.exe")));
    candidates << programFolder.filePath(QStringLiteral("vistrelcmd/vistrelCmd.exe"));
    return candidates;
}

} // namespace

QString FindExternalToolPath(const QString& AToolFileName)
{
    if (AToolFileName.compare(kVistrelTool, Qt::CaseInsensitive) != 0)
        return QString();
    for (const QString& candidate : vistrelToolCandidates()) {
        if (platform::fs::isFile(candidate))
            return platform::fs::resolvePath(candidate);
    }
    return QString();
}
