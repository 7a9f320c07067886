/*
 * Maps a project's stored names onto files below one folder. Each file operation first turns the
 * name into a disk path through DiskPath, and when that gives none it answers false, nullopt or
 * qzrcError. Listing runs from ReadList through ListedFolder to entryNames, then AddMatching, then
 * Matching. Matching tests each bare name against the mask's file part with TQZFileMask. That
 * matcher compares ASCII masks and names piece by piece between the "*"s, and falls back to a
 * case-insensitive wildcard expression otherwise.
 */
#include "project/store/QZProjectFolderFiles.h"

#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/QZTextCase.h"
#include "platform/fs/FileSystem.h"

#include <QRegularExpression>

namespace {

// True for empty text. Any code unit from 0x80 up makes it false, and that includes each half of a
// surrogate pair.
bool isAscii(QStringView AText)
{
    for (const QChar c : AText)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A file mask as the wildcard expression reads it, without a case-insensitive expression
// run per name where that is plain: a mask of ASCII text and "*" alone, and a name of ASCII
// alone, where ASCII letter case is all there is to fold. Anything else takes the expression.
class TQZFileMask
{
public:
    explicit TQZFileMask(const QString& AMask)
        : FPattern(QRegularExpression::wildcardToRegularExpression(AMask),
                   QRegularExpression::CaseInsensitiveOption)
    {
        // Only "*" is handled by the split. A mask containing "?", a bracket or a backslash stays
        // on the expression, as does a mask with non-ASCII text.
        FPlain = isAscii(AMask) && !AMask.contains(u'?') && !AMask.contains(u'[') && !AMask.contains(u']') &&
                 !AMask.contains(u'\\');
        if (FPlain)
            FParts = AMask.split(u'*');
    }

    bool Matches(const QString& AName) const
    {
        if (!FPlain || !isAscii(AName))
            return FPattern.match(AName).hasMatch();
        // The split always gives at least one part, so front() is safe. An empty mask gives [""],
        // which matches only an empty name.
        const QString& first = FParts.front();
        if (FParts.size() == 1)
            return SameTextAscii(AName, first);
        const QString& last = FParts.back();
        // A mask that starts or ends with "*", as most do, has nothing to compare there.
        if (AName.size() < first.size() + last.size() ||
            (!first.isEmpty() && !SameTextAscii(QStringView(AName).first(first.size()), first)) ||
            (!last.isEmpty() && !SameTextAscii(QStringView(AName).last(last.size()), last)))
            return false;
        // Each middle part at its first place after the one before leaves the most room for the rest.
        const QStringView middle = QStringView(AName).first(AName.size() - last.size());
        // The search starts after the first part, and middle stops before the last part, so a
        // middle part never overlaps either end. For example, mask "a*b*c" gives ["a","b","c"].
        // For the name "AxBc", the prefix and suffix match, "b" is found at 2 in "AxB", and the
        // result is true. Mask "*" gives ["",""] and matches any ASCII name.
        qsizetype from = first.size();
        for (qsizetype part = 1; part + 1 < FParts.size(); ++part) {
            const qsizetype found = middle.indexOf(FParts[part], from, Qt::CaseInsensitive);
            if (found < 0)
                return false;
            from = found + FParts[part].size();
        }
        return true;
    }

private:
    QRegularExpression FPattern;
    bool FPlain = false;
    QStringList FParts;
};

} // namespace

// The file operations below reach the disk only through this join.
std::optional<QString> TQZProjectFolderFiles::DiskPath(const QString& AStoredName) const
{
    return platform::fs::confinedJoin(FFolder, AStoredName);
}

bool TQZProjectFolderFiles::Exists(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    return path && platform::fs::isFile(*path);
}

std::optional<QByteArray> TQZProjectFolderFiles::Read(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    if (!path)
        return std::nullopt;
    return platform::fs::readFile(*path);
}

bool TQZProjectFolderFiles::Write(const QString& AStoredName, const QByteArray& AData) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    if (!path)
        return false;
    const QString folder = ExtractFilePathEx(*path);
    // An empty folder part skips makePath. A failed makePath stops before writeFile is tried.
    return (folder.isEmpty() || platform::fs::makePath(folder)) && platform::fs::writeFile(*path, AData);
}

bool TQZProjectFolderFiles::Remove(const QString& AStoredName) const
{
    const std::optional<QString> path = DiskPath(AStoredName);
    return path && platform::fs::removeFile(*path);
}

bool TQZProjectFolderFiles::Rename(const QString& AOldStoredName, const QString& ANewStoredName) const
{
    const std::optional<QString> from = DiskPath(AOldStoredName);
    const std::optional<QString> to = DiskPath(ANewStoredName);
    // Both names must stay inside the folder; if either does not, the disk is left untouched.
    return from && to && platform::fs::renameFile(*from, *to);
}

std::optional<QString> TQZProjectFolderFiles::ListedFolder(const QString& AMask) const
{
    // The mask's folder part goes through the same confined join as a stored name. A path that
    // exists but is not a directory also gives nullopt.
    const std::optional<QString> folder = DiskPath(ExtractFilePathEx(AMask));
    if (!folder || !platform::fs::isDirectory(*folder))
        return std::nullopt;
    return folder;
}

QStringList TQZProjectFolderFiles::Matching(const QString& AMask, const QStringList& ANames)
{
    // Only the file part of the mask is used, because the names are bare names.
    const TQZFileMask mask(ExtractFileNameEx(AMask));
    QStringList matching;
    for (const QString& name : ANames) {
        if (mask.Matches(name))
            matching.append(name);
    }
    return matching;
}

void TQZProjectFolderFiles::AddMatching(const QString& AMask, const QStringList& ANames, TQZStringList& AList)
{
    for (const QString& name : Matching(AMask, ANames))
        AList.Add(name);
}

TQZResultCode TQZProjectFolderFiles::ReadList(const QString& AMask, TQZStringList& AList) const
{
    const std::optional<QString> folder = ListedFolder(AMask);
    if (!folder)
        return qzrcError;
    // Only plain files are listed. Matches are appended after whatever AList already holds, and a
    // missing folder leaves AList unchanged.
    AddMatching(AMask, platform::fs::entryNames(*folder, QDir::Files), AList);
    return qzrcOk;
}
