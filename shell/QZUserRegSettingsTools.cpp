/*
 * Reads the version-control tool fields from a given registry key and registers the enabled tools
 * with the tool manager. Each registration carries a test for whether a folder is under that tool:
 * the tool's marker folder must exist in the folder or close enough above it, and the tool's
 * status action must succeed there. Apply registers nothing until Load has set an enabled flag and
 * the paths that tool needs.
 */
#include "shell/QZUserRegSettings.h"

#include "core/QZRegistryUtils.h"
#include "core/delphi/FloatText.h"
#include "platform/fs/FileSystem.h"
#include "project/store/QZVersionControlTools.h"

#include <QFileInfo>

namespace {

// The folder holds the marker folder, or one of its parents up to AParentLevels above it does.
bool hasMarkerFolder(const QString& APath, const QString& AMarker, int AParentLevels)
{
    // Trailing slashes are trimmed but one character is kept, so "C:/work/" checks "C:/work/.git"
    // and the root "/" survives.
    QString folder = platform::fs::toSlashes(APath);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    // Level 0 is the folder itself: with 2 levels, "/a/b/c" checks "/a/b/c", "/a/b" and "/a".
    for (int level = 0; level <= AParentLevels; ++level) {
        if (platform::fs::isDirectory(folder + u'/' + AMarker))
            return true;
        const QString parent = QFileInfo(folder).path();
        // At the root the parent equals the folder, which ends the climb before the level limit.
        if (parent == folder)
            return false;
        folder = parent;
    }
    return false;
}

// A folder is under the tool when its marker is found and the tool's status action succeeds there.
TQZVersionControlIsPathVersionizedProc markerTest(IQZVersionControlToolManager* AManager,
                                                  const QString& ACode, const QString& AMarker,
                                                  int AParentLevels)
{
    // The manager pointer is captured raw, so the manager must outlive the registration. The
    // status action runs only after the marker is found, so folders without one never start the
    // tool.
    return [AManager, ACode, AMarker, AParentLevels](const QString& APath) {
        return hasMarkerFolder(APath, AMarker, AParentLevels) &&
               AManager->ExecuteAction(ACode, APath, qzvakStatus).IsOk();
    };
}

} // namespace

void TQZUserRegSettings::ApplyVersionControlSettings() const
{
    IQZVersionControlToolManager* manager = VersionControlToolManager();
    if (!manager)
        return;
    manager->RemoveExternalVersionControl(QString());
    // A tool is registered only when it is enabled and its program path is set; only SVN passes a
    // merge command.
    if (VersionControlSVNenabled && !VersionControlSVNexe.isEmpty()) {
        const QString code = QStringLiteral("SVN");
        manager->AddExternalVersionControl(code, QStringLiteral("Subversion"), VersionControlSVNcmd,
                                           VersionControlSVNexe, VersionControlSVNmerge, QString(),
                                           markerTest(manager, code, QStringLiteral(".svn"), 0));
    }
    if (VersionControlGITenabled && !VersionControlGITexe.isEmpty()) {
        const QString code = QStringLiteral("GIT");
        manager->AddExternalVersionControl(code, QStringLiteral("GIT"), VersionControlGITcmd,
                                           VersionControlGITexe, QString(), QString(),
                                           markerTest(manager, code, QStringLiteral(".git"), 0));
    }
    // The custom tool has no program path; it needs a command and a marker folder name, and it is
    // the only tool that searches parent folders.
    if (VersionControlCUSTOMenabled && !VersionControlCUSTOMcmd.isEmpty() &&
        !VersionControlCUSTOMdir.isEmpty()) {
        const QString code = QStringLiteral("CUSTOM");
        manager->AddExternalVersionControl(
            code, QString(), VersionControlCUSTOMcmd, QString(), QString(), QString(),
            markerTest(manager, code, VersionControlCUSTOMdir, VersionControlCUSTOMdirLevels));
    }
}

void TQZUserRegSettings::LoadVersionControlSettings(platform::registry::TRegistry& ARegistry,
                                                    const QString& AKey)
{
    const auto text = [&](const QString& AName) {
        return ReadUserRegistryString(ARegistry, AKey, AName);
    };
    // Unlike the other flags, a missing tool flag is off: without values nothing is registered.
    const auto flag = [&](const QString& AName) {
        const QString value = text(AName);
        return !value.isEmpty() && value != QLatin1String("0");
    };
    VersionControlSVNenabled = flag(QStringLiteral("VersionControlSVNenabled"));
    VersionControlSVNexe = text(QStringLiteral("VersionControlSVNexe"));
    VersionControlSVNcmd = text(QStringLiteral("VersionControlSVNcmd"));
    VersionControlSVNmerge = text(QStringLiteral("VersionControlSVNmerge"));
    VersionControlGITenabled = flag(QStringLiteral("VersionControlGITenabled"));
    VersionControlGITexe = text(QStringLiteral("VersionControlGITexe"));
    VersionControlGITcmd = text(QStringLiteral("VersionControlGITcmd"));
    VersionControlCUSTOMenabled = flag(QStringLiteral("VersionControlCUSTOMenabled"));
    VersionControlCUSTOMdir = text(QStringLiteral("VersionControlCUSTOMdir"));
    VersionControlCUSTOMcmd = text(QStringLiteral("VersionControlCUSTOMcmd"));
    // Non-numbers and negatives give 0: "3" climbs three levels, while "-2" or "x" climbs none.
    VersionControlCUSTOMdirLevels =
        qMax(0, delphi::StrToIntDef(text(QStringLiteral("VersionControlCUSTOMdirLevels")), 0));
    VersionControlAutoClose = flag(QStringLiteral("VersionControlAutoClose"));
}
