#include "platform/fs/FileSystem.h"

#include "platform/fs/EntryProbe.h"

#include <QFile>
#include <dirent.h>

namespace platform::fs {
namespace {
QString joinComponent(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

// The first entry of the folder, in name order, that equals the name without regard to case.
// One pass keeps the least match: folders of thousands of files are asked once per file, so
// the names are read without a look at each entry.
std::optional<QString> caseFoldedMatch(const QString& folder, const QString& name)
{
    std::optional<QString> first;
    DIR* entries = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!entries)
        return first;
    while (const dirent* entry = ::readdir(entries)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        const QString candidate = QFile::decodeName(raw);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (!first || candidate < *first))
            first = candidate;
    }
    ::closedir(entries);
    return first;
}
} // namespace

QString toSlashes(const QString& path)
{
    QString result = path;
    result.replace(u'\\', u'/');
    return result;
}

QString resolvePath(const QString& path)
{
    const QString slashed = toSlashes(path);
    if (slashed.isEmpty() || entryExists(slashed))
        return slashed;

    const QStringList components = slashed.split(u'/', Qt::SkipEmptyParts);
    QString resolved = slashed.startsWith(u'/') ? QStringLiteral("/") : QString();
    bool missing = false;
    for (const QString& component : components) {
        if (!missing && !entryExists(joinComponent(resolved, component))) {
            const std::optional<QString> match = caseFoldedMatch(resolved, component);
            missing = !match;
            resolved = joinComponent(resolved, match.value_or(component));
            continue;
        }
        resolved = joinComponent(resolved, component);
    }
    if (slashed.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

} // namespace platform::fs
