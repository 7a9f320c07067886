#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>

// Folders in the user's runtime folder where copies of the program meet. Only a real folder
// of this user with mode 700 is used, so no other user can place files or sockets in it.
namespace platform::instance {

// The named folder in the user's runtime folder.
QString runtimeFolderPath(const QString& name);

// Makes the folder when missing and checks it; false with the reason otherwise.
bool openPrivateFolder(const QString& path, QString& error);
// True when the folder is there and passes the same checks.
bool isPrivateFolder(const QString& path);

// A file of such a folder opened for reading and writing, made with mode 600 when missing;
// a link is never followed. -1 on failure.
int openFolderFile(const QString& path);
// The file opened and held with an exclusive flock, or an invalid handle when another
// open file holds it.
filelock::LockHandle tryLockFolderFile(const QString& path);

} // namespace platform::instance
