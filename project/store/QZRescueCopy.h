#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>

class TQZZipArchive;

// The rescue copy of one store: a file in the per-user rescue folder that holds the
// image of the store's shadow copy. While the store holds it, it is locked against other
// instances and registered under the user's key "RescueCopies" with the project it
// belongs to.
class TQZRescueCopy
{
public:
    // The folder, made private to the user when missing; tests move it.
    static QString Folder();
    static void SetFolder(const QString& AFolder);
    // The rescue file left registered for the project, when it exists and no running
    // instance holds it; empty otherwise. Registrations of the project whose rescue file or
    // project file is gone are cleared on the way; other projects' copies stay untouched.
    static QString RegisteredFor(const QString& AProjectName);

    const QString& FileName() const { return FFileName; }
    // A given name becomes the copy's name; without one a new name is made, once.
    const QString& Name(const QString& AGivenFileName = QString());
    bool Exists() const;

    // Saves the shadow copy's image to the file, readable by the user alone, locks it
    // and registers it for the project.
    void Write(const TQZZipArchive& AShadowCopy, const QString& AProjectName);
    // The named copy's image into the shadow copy, locked; false when the file is missing.
    bool Load(const QString& AFileName, TQZZipArchive& AShadowCopy);
    // The registration, the lock and the file go; the name is kept.
    void Remove();
    // The file goes, the registration stays (the shadow copy was released).
    void DeleteFile();
    // The store lets go of the copy but leaves file and registration for another try.
    void Forget();

    void Lock();
    void Unlock() { FHandle.release(); }
    void WriteRegistry(const QString& AProjectName) const;
    void ClearRegistry() const;

private:
    QString FFileName;
    platform::filelock::LockHandle FHandle;
};
