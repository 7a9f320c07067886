#include "platform/fs/FileSystem.h"

#include "platform/fs/EntryProbe.h"

#include <QFileInfo>

namespace platform::fs {
namespace {
bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// The components of an outside name, or nullopt when the name may not be joined at all.
std::optional<QStringList> confinedComponents(const QString& name)
{
    if (!isConfinableName(name))
        return std::nullopt;
    QStringList components;
    for (const QString& part : toSlashes(name).split(u'/', Qt::SkipEmptyParts)) {
        if (part != QLatin1String("."))
            components.append(part);
    }
    return components;
}

QString withoutTrailingSlashes(const QString& path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

QString canonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isInside(const QString& path, const QString& root)
{
    if (path == root || root == QLatin1String("/"))
        return true;
    return path.startsWith(root + u'/');
}

// What exists of the joined path must, followed through its symlinks, still be inside
// the root; a dangling symlink could be created through, so it is refused. The caller
// tells whether the whole path was just found, which spares looking again.
template <typename CanonicalRoot>
bool staysInside(const QString& joined, bool joinedExists, const QString& root, CanonicalRoot canonicalRoot)
{
    QString prefix = joined;
    while (!joinedExists && !entryExists(prefix)) {
        const qsizetype slash = prefix.lastIndexOf(u'/');
        if (prefix.size() <= root.size() || slash <= 0)
            return true;
        prefix.truncate(slash);
    }
    const QString canonical = QFileInfo(prefix).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    return isInside(canonical, canonicalRoot());
}

// confinedJoin below a base already resolved, whose canonical path canonicalRoot gives.
template <typename CanonicalRoot>
std::optional<QString> joinBelow(const QString& base, const QString& name, CanonicalRoot canonicalRoot)
{
    if (name.isEmpty())
        return base;
    const std::optional<QStringList> components = confinedComponents(name);
    if (!components)
        return std::nullopt;
    if (components->isEmpty())
        return base;
    const QString separator = base.endsWith(u'/') ? QString() : QStringLiteral("/");
    const QString spelled = base + separator + components->join(u'/');
    // An existing name is its own resolution; only a missing one is looked for in other
    // letter case.
    const bool exists = entryExists(spelled);
    const QString joined = exists ? spelled : resolvePath(spelled);
    if (!staysInside(joined, exists, base, canonicalRoot))
        return std::nullopt;
    return joined;
}
} // namespace

// Built without a list of the parts: it runs once per file read.
bool isConfinableName(const QString& name)
{
    if (name.isEmpty())
        return true;
    if (isSeparator(name.front()))
        return false;
    bool first = true;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= name.size(); ++end) {
        if (end < name.size() && !isSeparator(name[end])) {
            if (name[end].isNull())
                return false;
            continue;
        }
        const QStringView part = QStringView(name).sliced(start, end - start);
        start = end + 1;
        if (part.isEmpty())
            continue;
        if ((first && part.contains(u':')) || part == u"..")
            return false;
        first = false;
    }
    return true;
}

std::optional<QString> confinedJoin(const QString& root, const QString& name)
{
    const QString base = withoutTrailingSlashes(resolvePath(root));
    return joinBelow(base, name, [&base] { return canonicalOrClean(base); });
}

std::optional<QString> confinedJoinBelow(const QString& root, const QString& canonicalRoot,
                                         const QString& name)
{
    return joinBelow(withoutTrailingSlashes(root), name, [&canonicalRoot] { return canonicalRoot; });
}

} // namespace platform::fs
