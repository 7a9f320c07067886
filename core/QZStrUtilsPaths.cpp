#include "core/QZStrUtils.h"

#include "core/QZPathArithmetic.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>

namespace {

// The last "\", or the last "/" when there is no "\": the system's rule for cutting paths.
qsizetype lastBackslashElseSlash(const QString& path)
{
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    return backslash >= 0 ? backslash : path.lastIndexOf(QLatin1Char('/'));
}

bool startsWithDotDelimiter(const QString& path)
{
    return path.size() >= 2 && path.at(0) == QLatin1Char('.') && IsPathDelimiter(path.at(1));
}

qsizetype nextDelimiter(const QString& path, qsizetype from)
{
    for (qsizetype i = from; i < path.size(); ++i) {
        if (IsPathDelimiter(path.at(i)))
            return i;
    }
    return -1;
}

QString appendLevel(const QString& pathSoFar, const QString& level)
{
    if (pathSoFar.endsWith(QLatin1Char('\\')))
        return pathSoFar + level;
    return ConcatWithSeparator(pathSoFar, level, QStringLiteral("\\"));
}

// Inline in the loops that walk a path character by character.
constexpr bool isDelimiter(QChar c)
{
    return c == u'\\' || c == u'/';
}

// "xml" in any letter case; no other character folds to these ASCII letters.
bool isXmlExtension(QStringView extension)
{
    return extension.size() == 3 && (extension[0].unicode() | 0x20) == u'x' &&
           (extension[1].unicode() | 0x20) == u'm' && (extension[2].unicode() | 0x20) == u'l';
}

// Shares the text when it has nothing to replace, else copies it once with the replacement.
QString withDelimiterReplaced(const QString& text, char16_t before, char16_t after)
{
    const qsizetype first = text.indexOf(QChar(before));
    if (first < 0)
        return text;
    QString result(text.size(), Qt::Uninitialized);
    const char16_t* source = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* target = reinterpret_cast<char16_t*>(result.data());
    std::copy(source, source + first, target);
    std::replace_copy(source + first, source + text.size(), target + first, before, after);
    return result;
}

} // namespace

QString IncludeTrailingSlash(const QString& path)
{
    if (!path.isEmpty() && IsPathDelimiter(path.back()))
        return path;
    // A path written with "/" only keeps its style.
    const bool slashStyle = path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'));
    return path + (slashStyle ? QLatin1Char('/') : QLatin1Char('\\'));
}

QString StripLeadingDelimiter(const QString& path)
{
    if (path.size() < 2)
        return path;
    if (IsPathDelimiter(path.at(0)))
        return path.mid(1);
    if (startsWithDotDelimiter(path))
        return path.mid(2);
    return path;
}

bool IsRelativePath(const QString& path)
{
    // A leading "/" is the root of a POSIX path, not a folder inside the project.
    return !path.contains(QLatin1Char(':')) && !path.startsWith(QLatin1String("\\\\")) &&
           !path.startsWith(QLatin1Char('/'));
}

QString NormalizeRelativePath(const QString& path)
{
    if (IsRelativePath(path))
        return StripLeadingDelimiter(path);
    return startsWithDotDelimiter(path) ? path.mid(2) : path;
}

QString ExtractFilePathEx(const QString& path)
{
    return path.left(lastBackslashElseSlash(path) + 1);
}

QString ExtractFileDirEx(const QString& path)
{
    const QString folder = ExtractFilePathEx(path);
    return folder.isEmpty() ? folder : folder.chopped(1);
}

QString ExtractFileNameEx(const QString& path)
{
    const QString name = path.mid(lastBackslashElseSlash(path) + 1);
    const qsizetype query = name.lastIndexOf(QLatin1Char('?'));
    return query < 0 ? name : name.left(query);
}

QString ExtractFileExtEx(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension of the file.
    if (dot < 0 || dot < qzpath::LastDelimiter(path))
        return {};
    return path.mid(dot);
}

void SplitFilePath(const QString& path, QString& folder, QString& name)
{
    const qsizetype delimiter = lastBackslashElseSlash(path);
    folder = delimiter < 0 ? QString() : path.left(delimiter);
    name = path.mid(delimiter + 1);
}

QString InsertBeforeFileExt(const QString& path, const QString& insert)
{
    const QString folder = ExtractFilePathEx(path);
    const QString name = path.mid(folder.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return folder + name + insert;
    return folder + name.left(dot) + insert + name.mid(dot);
}

QString ExtractFileTitle(const QString& path, bool stripXmlExt)
{
    // One pass from the end finds both the name's start and its last dot.
    const QChar* const begin = path.constData();
    const QChar* nameStart = begin + path.size();
    const QChar* dot = nullptr;
    while (nameStart != begin && !isDelimiter(nameStart[-1])) {
        --nameStart;
        if (!dot && *nameStart == u'.')
            dot = nameStart;
    }
    const QChar* const end = begin + path.size();
    if (stripXmlExt && dot && isXmlExtension(QStringView(dot + 1, end)))
        return QString(nameStart, dot - nameStart);
    // A bare name is the path itself, shared rather than copied.
    return nameStart == begin ? path : QString(nameStart, end - nameStart);
}

QByteArray ExtractFileTitleA(const QByteArray& path, bool stripExt)
{
    const qsizetype delimiter = qMax(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    const QByteArray name = path.mid(delimiter + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (!stripExt || dot < 0)
        return name;
    return name.left(dot);
}

int LastCharPos(QStringView text, QChar character)
{
    if (character.isNull())
        return 0;
    const qsizetype end = text.indexOf(QChar(0));
    const QStringView terminated = end < 0 ? text : text.left(end);
    return int(terminated.lastIndexOf(character)) + 1;
}

QString ExtractFileDriveEx(const QString& path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2);
    if (path.size() < 2 || !IsPathDelimiter(path.at(0)) || !IsPathDelimiter(path.at(1)))
        return {};
    const qsizetype serverEnd = nextDelimiter(path, 2);
    if (serverEnd < 0)
        return path;
    const qsizetype shareEnd = nextDelimiter(path, serverEnd + 1);
    return shareEnd < 0 ? path : path.left(shareEnd);
}

QString SlashesToBackslashes(const QString& text)
{
    return withDelimiterReplaced(text, u'/', u'\\');
}

QString BackslashesToSlashes(const QString& text)
{
    return withDelimiterReplaced(text, u'\\', u'/');
}

bool ForceDirectoriesEx(const QString& path)
{
    const QString backslashed = SlashesToBackslashes(path);
    const QString drive = ExtractFileDriveEx(backslashed);
    QString rest = backslashed.mid(drive.size());
    // Without a drive, a leading "\" is the root and must stay in front of every level.
    QString pathSoFar = drive;
    if (drive.isEmpty() && rest.startsWith(QLatin1Char('\\')))
        pathSoFar = QStringLiteral("\\");
    while (!rest.isEmpty()) {
        const QString level = CutToken(rest, QStringLiteral("\\"));
        if (level.isEmpty())
            continue;
        pathSoFar = appendLevel(pathSoFar, level);
        if (platform::fs::isDirectory(pathSoFar))
            continue;
        if (!platform::fs::makeDirectory(pathSoFar))
            return false;
    }
    return true;
}

bool IsPathDelimiter(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}
