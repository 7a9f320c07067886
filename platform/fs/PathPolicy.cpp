#include "platform/fs/FileSystem.h"

#include "platform/fs/EntryProbe.h"

#include <QDirIterator>
#include <QFileInfo>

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
// One pass keeps the least match: folders of thousands of files are asked once per file.
std::optional<QString> caseFoldedMatch(const QString& folder, const QString& name)
{
    std::optional<QString> first;
    QDirIterator entries(folder.isEmpty() ? QStringLiteral(".") : folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString candidate = entries.nextFileInfo().fileName();
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (!first || candidate < *first))
            first = candidate;
    }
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
