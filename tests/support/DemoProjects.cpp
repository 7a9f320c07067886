#include "tests/support/DemoProjects.h"

#include "platform/fs/FileSystem.h"
#include "project/store/QZXmlDAL.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kSource = QStringLiteral(LINGROVE_DEMO_PROJECTS);
const QString kAnyFile = QStringLiteral("*");

QStringList filesBelow(const QString& AFolder)
{
    QStringList files;
    QDirIterator found(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    return files;
}

bool copyTree(const QString& AFrom, const QString& ATo)
{
    for (const QString& file : filesBelow(AFrom)) {
        const QString copy = ATo + file.mid(AFrom.size());
        if (!platform::fs::makePath(QFileInfo(copy).path()) || !platform::fs::copyFile(file, copy, true))
            return false;
    }
    return true;
}

// Local times by path relative to the projects' folder; "*" for every other file.
bool applyTimes(const QString& ATarget)
{
    const std::optional<QByteArray> text = platform::fs::readFile(kSource + QStringLiteral("/mtimes.json"));
    if (!text)
        return false;
    const QJsonObject times = QJsonDocument::fromJson(*text).object();
    const QDateTime fallback = QDateTime::fromString(times.value(kAnyFile).toString(), Qt::ISODate);
    for (const QString& file : filesBelow(ATarget)) {
        const QString relative = file.mid(ATarget.size() + 1);
        const QJsonValue own = times.value(relative);
        const QDateTime moment =
            own.isString() ? QDateTime::fromString(own.toString(), Qt::ISODate) : fallback;
        if (!platform::fs::setLastModified(file, moment))
            return false;
    }
    return true;
}

} // namespace

TDemoProjects::TDemoProjects()
{
    FValid = FFolder.isValid() && CopyTo(FFolder.path());
}

bool TDemoProjects::CopyTo(const QString& ATarget)
{
    if (!platform::fs::makePath(ATarget))
        return false;
    for (const QString& project : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!copyTree(kSource + u'/' + project, ATarget + u'/' + project))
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
    if (store.ProjectOpen(ProjectFile(AName), TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk ||
        store.ProjectSaveAs(target, true, qzpftUnknown) != qzrcOk)
        return QString();
    return target;
}

QString TDemoProjects::ReadOnly(const QString& AName) const
{
    const QString folder = FFolder.filePath(AName + QStringLiteral("_readonly"));
    if (!copyTree(FFolder.filePath(AName), folder))
        return QString();
    for (const QString& file : filesBelow(folder))
        platform::fs::setReadOnly(file, true);
    return folder + u'/' + AName + QStringLiteral(".qzxp");
}

bool TDemoProjects::Lock(const QString& AName)
{
    platform::filelock::LockError error;
    FLocks.push_back(platform::filelock::createLockFile(ProjectFile(AName) + QStringLiteral(".lck"), error));
    return FLocks.back().isValid();
}
