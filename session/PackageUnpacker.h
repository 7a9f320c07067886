#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Unpacks a translation package into a private temporary folder, entry by entry, for as
// long as the object lives. Entry names come from outside: names that would leave the folder
// (absolute, drive, UNC, "..") and symlink entries are refused and listed; an archive that
// claims more than kMaxTotalSize in total is refused before anything is written. Each entry
// is streamed to its file and must hold exactly the size it claims, at most kMaxPictureSize
// for a picture (an entry of the "images" folder) and kMaxEntrySize for any other (topics,
// maps, the project file); a refused entry leaves no file behind, so nothing of it is imported.
class TPackageUnpacker
{
public:
    static constexpr quint64 kMaxTotalSize = quint64(4) << 30;
    static constexpr quint64 kMaxEntrySize = quint64(64) << 20;
    static constexpr quint64 kMaxPictureSize = quint64(256) << 20;

    // False when the archive cannot be read, is too large or the folder cannot be made;
    // Error() then tells why.
    bool Unpack(const QString& AArchive);

    QString Folder() const { return FFolder.path(); }
    // The first unpacked "*.qzxp" entry in the folder; empty when there is none.
    const QString& ProjectFile() const { return FProjectFile; }
    // One line per refused entry.
    const QStringList& Refused() const { return FRefused; }
    const QString& Error() const { return FError; }

private:
    QTemporaryDir FFolder;
    QString FProjectFile;
    QStringList FRefused;
    QString FError;
};
