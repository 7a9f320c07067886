#include "platform/fs/FileSystem.h"

#include "platform/fs/EntryProbe.h"

#include <QFileInfo>
#include <algorithm>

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
std::optional<QString> caseFoldedMatch(const QString& folder, const QString& name)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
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
