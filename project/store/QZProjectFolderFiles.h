#pragma once

#include "core/QZSystemEnums.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TQZStringList;

// The stored files of a project kept in a folder. A stored name comes from the
// project, so it reaches the disk only through the checked join: a name that
// climbs out, is absolute or leads out through a symlink reaches nothing.
class TQZProjectFolderFiles
{
public:
    explicit TQZProjectFolderFiles(const QString& AFolder) : FFolder(AFolder) {}

    const QString& Folder() const { return FFolder; }
    // nullopt for a name that would leave the folder.
    std::optional<QString> DiskPath(const QString& AStoredName) const;
    bool Exists(const QString& AStoredName) const;
    std::optional<QByteArray> Read(const QString& AStoredName) const;
    // Makes the file's folders first.
    bool Write(const QString& AStoredName, const QByteArray& AData) const;
    bool Remove(const QString& AStoredName) const;
    bool Rename(const QString& AOldStoredName, const QString& ANewStoredName) const;
    // The bare names of the files in the mask's folder that match its file part.
    TQZResultCode ReadList(const QString& AMask, TQZStringList& AList) const;
    // The disk folder that ReadList lists for the mask; nullopt where there is none.
    std::optional<QString> ListedFolder(const QString& AMask) const;
    // Those of the names, as listed from the mask's folder, that match its file part.
    static QStringList Matching(const QString& AMask, const QStringList& ANames);
    static void AddMatching(const QString& AMask, const QStringList& ANames, TQZStringList& AList);

private:
    QString FFolder;
};
