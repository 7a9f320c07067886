/*
 * Builds the fixture's copy of the demonstration projects in a temporary folder and derives
 * variants from it. The constructor calls CopyTo, which copies each project folder below the
 * source and then sets every copied file's modification time from "mtimes.json". Compressed,
 * ReadOnly and Lock all work on that copy and put their results beside the project folders. Lock
 * keeps every handle it takes in a list, so the lock files stay held while the object lives.
 */
#include "tests/support/DemoProjects.h"

#include "platform/fs/FileSystem.h"
#include "project/store/QZXmlDAL.h"
#include "tests/support/FileTree.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kSource = QStringLiteral(LINGROVE_DEMO_PROJECTS);
const QString kAnyFile = QStringLiteral("*");

// Local times by path relative to the projects' folder; "*" for every other file.
bool applyTimes(const QString& ATarget)
{
    // Without "mtimes.json" the whole copy fails, so no file keeps its checkout time.
    const std::optional<QByteArray> text = platform::fs::readFile(kSource + QStringLiteral("/mtimes.json"));
    if (!text)
        return false;
    const QJsonObject times = QJsonDocument::fromJson(*text).object();
    // Files without their own entry get the "*" time. If "*" is absent or not ISO text, the
    // fallback is an invalid QDateTime, which is passed as it is to setLastModified.
    const QDateTime fallback = QDateTime::fromString(times.value(kAnyFile).toString(), Qt::ISODate);
    for (const QString& relative : FilesBelow(ATarget)) {
        const QJsonValue own = times.value(relative);
        const QDateTime moment =
            own.isString() ? QDateTime::fromString(own.toString(), Qt::ISODate) : fallback;
        // Stops at the first file whose time cannot be set, so when the result is false, earlier
        // files have already been changed.
        if (!platform::fs::setLastModified(ATarget + u'/' + relative, moment))
            return false;
    }
    return true;
}

} // namespace

TDemoProjects::TDemoProjects()
{
    // FValid stays false when the temporary folder could not be made, and CopyTo is attempted only
    // when it exists.
    FValid = FFolder.isValid() && CopyTo(FFolder.path());
}

bool TDemoProjects::CopyTo(const QString& ATarget)
{
    if (!platform::fs::makePath(ATarget))
        return false;
    // Only directories directly below the source are copied, so loose files such as mtimes.json
    // itself are left out. applyTimes runs once, after every project has been copied.
    for (const QString& project : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!CopyTree(kSource + u'/' + project, ATarget + u'/' + project))
            return false;
    }
    return applyTimes(ATarget);
}

QString TDemoProjects::ProjectFile(const QString& AName) const
{
    return FFolder.filePath(AName + u'/' + AName + QStringLiteral(".qzxp"));
}

QString TDemoProjects::Compressed(const QString& AName) const
{
    const QString target = FFolder.filePath(AName + QStringLiteral(".qzxz"));
    TQZXmlDAL store;
    // The project is opened read-only and saved under the ".qzxz" name, so the result is whatever
    // the store writes for that name. If either step fails, the result is an empty string.
    if (store.ProjectOpen(ProjectFile(AName), TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk ||
        store.ProjectSaveAs(target, true, qzpftUnknown) != qzrcOk)
        return QString();
    return target;
}

QString TDemoProjects::ReadOnly(const QString& AName) const
{
    const QString folder = FFolder.filePath(AName + QStringLiteral("_readonly"));
    if (!CopyTree(FFolder.filePath(AName), folder))
        return QString();
    for (const QString& file : FilesBelow(folder))
        platform::fs::setReadOnly(folder + u'/' + file, true);
    return folder + u'/' + AName + QStringLiteral(".qzxp");
}

bool TDemoProjects::Lock(const QString& AName)
{
    platform::filelock::LockError error;
    // The LockError is dropped, and only the handle's validity reports success. Each call appends
    // a handle, even an invalid one, and the std::list keeps all of them alive until the fixture
    // is destroyed.
    FLocks.push_back(platform::filelock::createLockFile(ProjectFile(AName) + QStringLiteral(".lck"), error));
    return FLocks.back().isValid();
}
