#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace platform::fs {

// A new version of a file, written beside it and renamed over it by commit, so that the
// file is at every moment either its old or its new version, whatever ends the process.
// The temporary file is "<name>.~lgsave-" plus six letters or digits, created with the
// target's permissions and held with a write lock while it lives, so that a cleaner can
// tell a live writer's file from one a crash left behind.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString& path);
    // Removes the temporary file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file; false with errorString when the target may not be written.
    bool open();
    // Appends to the temporary file in pieces, each one a change point of the fault seam.
    bool write(const QByteArray& data);
    // Brings the content to the disk and renames the temporary file over the target.
    bool commit();
    // After commit: the new file, still open for reading and writing with its write lock.
    std::unique_ptr<QFile> takeFile();
    // The open temporary file's descriptor, -1 before open.
    int handle() const;
    const QString& errorString() const { return m_error; }

private:
    bool fail(int code);
    // The temporary file, created, locked and named; -1 with errno when it could not be.
    int openLocked();

    QString m_target;
    QString m_temporary;
    std::unique_ptr<QFile> m_file;
    bool m_committed = false;
    QString m_error;
};

// True when the file name is one a ReplacementFile of the target name uses.
bool isReplacementOf(const QString& fileName, const QString& targetName);

// Removes from the folder the temporary files of replacements whose process ended before
// they were committed, for the target names that the predicate accepts; the file of a
// writer still at work is kept. Answers the number removed.
int removeReplacementLeftovers(const QString& folder, const std::function<bool(const QString&)>& isOwnTarget);

} // namespace platform::fs
