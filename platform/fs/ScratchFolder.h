#pragma once

#include "platform/fs/ConfinedFolder.h"

#include <QHash>

namespace platform::fs {

// A folder filled with new files that are thrown away after use, such as a package being
// put together. Names from outside are confined as ConfinedFolder does. A new file is
// written in place without a flush to the disk; each of its folders is listed once, so
// that a name differing only in letter case meets the file already there, as the path
// functions' resolution does. Whatever the quick way leaves undecided goes the way of
// confinedJoin and copyFile.
class ScratchFolder
{
public:
    explicit ScratchFolder(const QString& root);

    // Copies the file to the name below the folder as copyFile does, and answers what it
    // copied; nullopt when the name leaves the folder or the copy fails.
    std::optional<QByteArray> copy(const QString& from, const QString& name, bool overwrite);

private:
    // The last part of a name as a file of the folder already spells it, or as given.
    QString spelledAsOnDisk(const QString& folder, const QString& leaf);
    void noteWritten(const QString& folder, const QString& leaf);
    QHash<QString, QString>& namesOf(const QString& folder);

    ConfinedFolder m_folder;
    // Per folder below the root: case-folded name to the name on disk.
    QHash<QString, QHash<QString, QString>> m_names;
};

} // namespace platform::fs
