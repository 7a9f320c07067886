/*
 * Splits a path into a kind, its drive root and the rest. It then rebuilds the path by dropping
 * empty and "." levels and letting ".." remove the level before it. ExpandFullPath reads the
 * current folder only when the base is empty or not absolute, and resolves rooted and
 * drive-relative targets against the base's root. RelativePath first requires equal drives and
 * then climbs from the first folder level where the two paths differ.
 */
#include "core/QZPathArithmetic.h"

#include "core/QZStrUtils.h"

#include <QDir>
#include <QStringList>

namespace qzpath {
namespace {

// Rooted is a leading "\" with no drive; DriveRelative is a drive such as "C:" followed directly
// by a name; Absolute has a full root.
enum class PathKind
{
    Relative,
    Rooted,
    DriveRelative,
    Absolute
};

struct SplitPath
{
    PathKind kind;
    QString root;
    QString rest;
};

// A drive found by ExtractFileDriveEx decides first: "C:dir" is drive-relative and "C:\dir" is
// absolute. With no drive, a leading "/" is absolute and a leading "\" is rooted.
SplitPath splitRoot(const QString& path)
{
    const QString drive = ExtractFileDriveEx(path);
    if (!drive.isEmpty()) {
        const QString rest = path.mid(drive.size());
        // Only a two-character "X:" root can be drive-relative.
        const bool driveRelative = drive.size() == 2 && drive.at(1) == QLatin1Char(':') &&
                                   (rest.isEmpty() || !IsPathDelimiter(rest.at(0)));
        return {driveRelative ? PathKind::DriveRelative : PathKind::Absolute, drive, rest};
    }
    if (path.startsWith(QLatin1Char('/')))
        return {PathKind::Absolute, QString(), path};
    if (path.startsWith(QLatin1Char('\\')))
        return {PathKind::Rooted, QString(), path};
    return {PathKind::Relative, QString(), path};
}

QString withDelimiter(QString text, QChar delimiter)
{
    text.replace(QLatin1Char('\\'), delimiter);
    return text.replace(QLatin1Char('/'), delimiter);
}

// A ".." at the top is dropped: rest "\a\..\..\b" keeps only "b", so root "C:" gives "C:\b".
QString normalized(const QString& root, const QString& rest, QChar delimiter)
{
    QStringList levels;
    for (const QString& level :
         QString(rest).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'))) {
        if (level.isEmpty() || level == QLatin1String("."))
            continue;
        if (level != QLatin1String(".."))
            levels.append(level);
        else if (!levels.isEmpty())
            levels.removeLast();
    }
    QString result = withDelimiter(root, delimiter) + delimiter + levels.join(delimiter);
    // A trailing delimiter survives when the input had one and levels remain: "\a\" gives root +
    // "\a\".
    if (!levels.isEmpty() && !rest.isEmpty() && IsPathDelimiter(rest.back()))
        result += delimiter;
    return result;
}

QString joined(const QString& folder, const QString& name, QChar delimiter)
{
    return folder + delimiter + name;
}

QString absoluteBase(const QString& baseFolder, QChar delimiter)
{
    // The current folder costs a system call; an absolute base does without it.
    if (baseFolder.isEmpty())
        return QDir::currentPath();
    if (splitRoot(baseFolder).kind == PathKind::Absolute)
        return baseFolder;
    // A relative base is first resolved against the current folder.
    return ExpandFullPath(baseFolder, QDir::currentPath(), delimiter);
}

// Folder levels without the drive, as the run-time library walks them: "\p\"
// gives "", "p", "".
QStringList folderLevels(const QString& name)
{
    const QString folder = FolderPart(name).mid(ExtractFileDriveEx(name).size());
    if (folder.isEmpty())
        return {};
    return QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
}

} // namespace

QChar PreferredDelimiter(const QString& first, const QString& second)
{
    // The first text is searched fully before the second.
    for (const QString* text : {&first, &second}) {
        for (QChar c : *text) {
            if (IsPathDelimiter(c))
                return c;
        }
    }
    return QLatin1Char('\\');
}

QString ExpandFullPath(const QString& path, const QString& baseFolder, QChar delimiter)
{
    if (path.isEmpty())
        return {};
    const SplitPath target = splitRoot(path);
    if (target.kind == PathKind::Absolute)
        return normalized(target.root, target.rest, delimiter);
    const SplitPath base = splitRoot(absoluteBase(baseFolder, delimiter));
    switch (target.kind) {
    case PathKind::Rooted:
        return normalized(base.root, target.rest, delimiter);
    case PathKind::DriveRelative:
        // The drive comparison ignores case. A different drive ignores the base: base "C:\w" with
        // path "D:x" gives "D:\x".
        if (base.root.compare(target.root, Qt::CaseInsensitive) == 0)
            return normalized(base.root, joined(base.rest, target.rest, delimiter), delimiter);
        return normalized(target.root, target.rest, delimiter);
    default:
        return normalized(base.root, joined(base.rest, target.rest, delimiter), delimiter);
    }
}

QString RelativePath(const QString& baseName, const QString& destName, QChar delimiter)
{
    // When the drives differ, destName is returned unchanged.
    if (ExtractFileDriveEx(baseName).compare(ExtractFileDriveEx(destName), Qt::CaseInsensitive) != 0)
        return destName;
    const QStringList base = folderLevels(baseName);
    const QStringList dest = folderLevels(destName);
    qsizetype common = 0;
    while (common < base.size() && common < dest.size() &&
           base.at(common).compare(dest.at(common), Qt::CaseInsensitive) == 0)
        ++common;

    QString result;
    // Base "C:\a\b\f.txt" gives levels "", "a", "b", "" and dest "C:\a\c\g.txt" gives "", "a",
    // "c", "", so common is 2. The loop adds one "..\", then "c\" follows, then "g.txt": the
    // result is "..\c\g.txt". The loop starts past common because the last level is the empty one
    // after the trailing delimiter.
    for (qsizetype level = common + 1; level < base.size(); ++level)
        result += QStringLiteral("..") + delimiter;
    if (common < dest.size() && !dest.at(common).isEmpty())
        result += dest.at(common) + delimiter;
    if (common + 1 < dest.size())
        result += dest.mid(common + 1).join(delimiter);
    return result + NamePart(destName);
}

qsizetype LastDelimiter(QStringView path)
{
    // Whichever delimiter comes last wins, and the result is -1 when neither occurs.
    return qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString FolderPart(const QString& path)
{
    return path.left(LastDelimiter(path) + 1);
}

QString NamePart(const QString& path)
{
    return path.mid(LastDelimiter(path) + 1);
}

} // namespace qzpath
