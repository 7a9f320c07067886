/*
 * Path, file and name helpers shared by the project and topic code. Relative and absolute forms
 * are worked out from the strings by qzpath routines, with a delimiter chosen from the inputs. The
 * current folder is read only as a fallback base. File times, the user name and the file manager
 * go through the platform layer, and MIME types come from a fixed extension table.
 */
#include "core/uQZCommonFiles.h"

#include "core/QZPathArithmetic.h"
#include "core/QZStrUtils.h"
#include "core/QZTrim.h"
#include "core/delphi/DateTime.h"
#include "core/uQZCommonText.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "platform/user/User.h"

#include <QDir>
#include <utility>

namespace {

bool isPathVariable(const QString& path)
{
    // Used to let references to path variables through without resolving them.
    return path.startsWith(QLatin1Char('%')) || path.startsWith(QLatin1String("<%"));
}

bool containsDelimiter(const QString& path)
{
    return path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('/'));
}

bool startsWithDelimiter(const QString& path)
{
    return path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/'));
}

// What the platform calls the UNC-expanded name: without network drives to map,
// the absolute name.
QString expandedName(const QString& path, QChar delimiter)
{
    return qzpath::ExpandFullPath(path, QString(), delimiter);
}

// The folders are compared in absolute form; the result keeps the names as given.
QString relativeReference(const QString& referenceFile, const QString& path, QChar delimiter)
{
    // Only the folders are compared first. An empty folder result means the same folder, so ""
    // plus the name gives "a.png". A result starting with "." climbs upward and is joined with the
    // bare name. Any other non-empty result means the path lies below the reference folder, and
    // the whole path is made relative instead.
    const QString referenceFolder = expandedName(qzpath::FolderPart(referenceFile), delimiter);
    const QString pathFolder = expandedName(qzpath::FolderPart(path), delimiter);
    const QString relativeFolder = qzpath::RelativePath(referenceFolder, pathFolder, delimiter);
    if (!relativeFolder.isEmpty() && !relativeFolder.startsWith(QLatin1Char('.')))
        return qzpath::RelativePath(referenceFile, path, delimiter);
    return relativeFolder + qzpath::NamePart(path);
}

// A name inside a subfolder is written ".\sub\name". A result that starts at a root
// (another drive seen from a POSIX path) keeps its form: a prefix would make it relative.
bool needsDotPrefix(const QString& relative)
{
    // "a.png" has no folder part and gets no prefix. "img\a.png" becomes ".\img\a.png", and
    // "..\b.png" already starts with "." and stays as it is. Names with a drive colon, a double
    // backslash or a leading delimiter are left alone.
    return !relative.isEmpty() && !relative.startsWith(QLatin1Char('.')) &&
           !relative.contains(QLatin1Char(':')) && !relative.contains(QLatin1String("\\\\")) &&
           !startsWithDelimiter(relative) && !qzpath::FolderPart(relative).isEmpty();
}

// Keys include the dot and are compared exactly with the lower-cased extension, so the first equal
// entry gives the type.
const std::pair<const char*, const char*> kMimeTypes[] = {
    {".xml", "application/xml"},
    {".htm", "text/html"},
    {".html", "text/html"},
    {".xhtml", "application/xhtml+xml"},
    {".css", "text/css"},
    {".js", "application/x-javascript"},
    {".gif", "image/gif"},
    {".jpe", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".swf", "application/x-shockwave-flash"},
    {".flv", "video/x-flv"},
    {".mpa", "video/mpeg"},
    {".mpe", "video/mpeg"},
    {".mpg", "video/mpeg"},
    {".mpeg", "video/mpeg"},
    {".mov", "video/quicktime"},
    {".ogg", "video/ogg"},
    {".ogv", "video/ogg"},
    {".webm", "video/webm"},
    {".dv", "video/x-dv"},
    {".dif", "video/x-dv"},
    {".mp4", "video/mp4"},
    {".m4u", "video/vnd.mpegurl"},
    {".m4v", "video/x-m4v"},
    {".avi", "video/avi"},
    {".wmv", "video/x-ms-wmv"},
    {".ttf", "application/x-font-ttf"},
    {".otf", "font/opentype"},
};

} // namespace

QString ExpandRelativePath(const QString& referenceFile, const QString& path)
{
    // A variable that already carries a folder part is returned as written. A bare one such as
    // "%x" is expanded like any other name.
    if (isPathVariable(path) && containsDelimiter(path))
        return path;
    // Without a reference folder the platform counts from the current folder.
    QString baseFolder = qzpath::FolderPart(referenceFile);
    if (baseFolder.isEmpty())
        baseFolder = QDir::currentPath();
    // The result uses the delimiter preferred by the base folder and the path.
    return qzpath::ExpandFullPath(path, baseFolder, qzpath::PreferredDelimiter(baseFolder, path));
}

QString MakeRelativePath(const QString& referenceFile, const QString& path)
{
    // With no usable reference there is nothing to be relative to, so the path comes back
    // unchanged. An empty path gives an empty result.
    if (TrimControls(referenceFile).isEmpty())
        return path;
    if (TrimControls(path).isEmpty())
        return {};
    if (isPathVariable(path))
        return path;
    const QChar delimiter = qzpath::PreferredDelimiter(path, referenceFile);
    const QString relative = relativeReference(referenceFile, path, delimiter);
    if (needsDotPrefix(relative))
        return QStringLiteral(".") + delimiter + relative;
    return relative;
}

QString ExtractFilePart(const QString& text)
{
    qsizetype last = -1;
    // Whichever separator occurs last wins, so "C:a.txt" gives "a.txt". With none, last stays -1
    // and the whole text is returned.
    for (QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        last = qMax(last, text.lastIndexOf(separator));
    return text.mid(last + 1);
}

bool SameFileName(const QString& a, const QString& b)
{
    // The plain case-insensitive comparison comes first. Only if it fails are both names expanded
    // with a backslash delimiter, so that spellings expanding to the same absolute name still
    // match.
    if (IsSameText(a, b))
        return true;
    const QChar delimiter = QLatin1Char('\\');
    return IsSameText(expandedName(a, delimiter), expandedName(b, delimiter));
}

double GetFileDateTime(const QString& fileName)
{
    const std::optional<QDateTime> modified = platform::fs::lastModified(fileName);
    // A missing file or an invalid time gives the current time rather than an error, so callers
    // always receive a date.
    if (!modified || !modified->isValid())
        return delphi::Now();
    // Converted to local time before it becomes a date value.
    return delphi::FromQDateTime(modified->toLocalTime());
}

QString GetMimeType(const QString& fileName)
{
    // Lower-cased so that "PIC.PNG" matches the ".png" entry.
    const QString extension = ExtractFileExtEx(fileName).toLower();
    for (const auto& [known, mimeType] : kMimeTypes) {
        if (extension == QLatin1String(known))
            return QLatin1String(mimeType);
    }
    return QStringLiteral("unknown/unknown");
}

QString GetCurrentUserName()
{
    return platform::user::userName();
}

bool ShowFileInExplorer(const QString& fileName)
{
    return platform::shell::showInFileManager(fileName);
}
