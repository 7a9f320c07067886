#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>
#include <QTemporaryDir>
#include <list>

// The demonstration projects: the master "manual_en", its older version "manual_en_v1" and
// the translation "manual_de" (tests/data/session/projects). A copy lives in a temporary
// folder with the file times of "mtimes.json", so that time stamps never depend on the
// checkout; variants are made from the copy.
class TDemoProjects
{
public:
    TDemoProjects();
    TDemoProjects(const TDemoProjects&) = delete;
    TDemoProjects& operator=(const TDemoProjects&) = delete;

    // Copies every project into ATarget (made when missing) and sets the file times; false
    // when a file cannot be written.
    static bool CopyTo(const QString& ATarget);

    bool IsValid() const { return FValid; }
    QString Folder() const { return FFolder.path(); }
    // The project file of a project of the copy: "manual_en" gives ".../manual_en/manual_en.qzxp".
    QString ProjectFile(const QString& AName) const;
    // A compressed copy ("<name>.qzxz" beside the folder) as the store saves it; empty on failure.
    QString Compressed(const QString& AName) const;
    // A further copy whose files are all read-only; its project file.
    QString ReadOnly(const QString& AName) const;
    // Holds the project's lock file as another instance would, so that saves fail until
    // the fixture ends; false when the lock cannot be taken.
    bool Lock(const QString& AName);

private:
    QTemporaryDir FFolder;
    bool FValid = false;
    std::list<platform::filelock::LockHandle> FLocks;
};
