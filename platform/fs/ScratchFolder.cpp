/*
 * Copies files into a confined folder by creating them in place, with the last part respelled to
 * match any name in that folder that differs only in case. Each folder is listed once into a
 * case-folded map, which is updated as files are written. When the name has no last part, or
 * createInPlace answers nullopt, the copy goes through the folder's path resolution and copyFile
 * instead.
 */
#include "platform/fs/ScratchFolder.h"

#include "platform/fs/FileSystem.h"

namespace platform::fs {
namespace {
// The name's folder part and last part, without empty and "." parts.
std::pair<QString, QString> splitName(const QString& name)
{
    QStringList parts = toSlashes(name).split(u'/', Qt::SkipEmptyParts);
    // So "a/./b" and "a//b" both split into folder "a" and leaf "b"; a name of only slashes and
    // dots gives an empty leaf.
    parts.removeAll(QStringLiteral("."));
    const QString leaf = parts.isEmpty() ? QString() : parts.takeLast();
    return {parts.join(u'/'), leaf};
}
} // namespace

ScratchFolder::ScratchFolder(const QString& root) : m_folder(root) {}

QHash<QString, QString>& ScratchFolder::namesOf(const QString& folder)
{
    auto known = m_names.find(folder);
    if (known != m_names.end())
        return *known;
    // The least name in name order wins, as in resolvePath.
    QHash<QString, QString> names;
    const QString path = folder.isEmpty() ? m_folder.root() : m_folder.root() + u'/' + folder;
    for (const QString& name : entryNames(path, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString key = name.toCaseFolded();
        if (!names.contains(key))
            names.insert(key, name);
    }
    return *m_names.insert(folder, names);
}

QString ScratchFolder::spelledAsOnDisk(const QString& folder, const QString& leaf)
{
    return namesOf(folder).value(leaf.toCaseFolded(), leaf);
}

void ScratchFolder::noteWritten(const QString& folder, const QString& leaf)
{
    QHash<QString, QString>& names = namesOf(folder);
    const QString key = leaf.toCaseFolded();
    // Keeps the least spelling for each key, as namesOf does: noting "Readme" where "README" is
    // known keeps "README", since 'E' sorts before 'e'.
    if (!names.contains(key) || leaf < names.value(key))
        names.insert(key, leaf);
}

std::optional<QByteArray> ScratchFolder::copy(const QString& from, const QString& name, bool overwrite)
{
    if (!isConfinableName(name))
        return std::nullopt;
    const auto [folder, leaf] = splitName(name);
    if (!leaf.isEmpty()) {
        // Read as copyFile reads its source.
        QDateTime modified;
        std::optional<QByteArray> source = readFile(from, &modified);
        if (!source)
            return std::nullopt;
        const QString spelled = spelledAsOnDisk(folder, leaf);
        const std::optional<bool> created = m_folder.createInPlace(
            folder.isEmpty() ? spelled : folder + u'/' + spelled, *source, modified.toMSecsSinceEpoch());
        if (created && *created)
            noteWritten(folder, spelled);
        // Only nullopt falls through to copyFile; false ends the copy with nullopt.
        if (created)
            return *created ? std::move(source) : std::nullopt;
    }
    const std::optional<QString> target = m_folder.path(name);
    if (!target || !copyFile(from, *target, overwrite))
        return std::nullopt;
    // The resolved path may spell the folder and the leaf differently from the given name, so the
    // spelling on disk is what gets noted.
    const auto [onDiskFolder, onDiskLeaf] = splitName(target->mid(m_folder.root().size()));
    noteWritten(onDiskFolder, onDiskLeaf);
    return readFile(*target);
}

} // namespace platform::fs
