#pragma once

#include "platform/filelock/FileLock.h"

#include <QString>

namespace platform::instance {

// Membership of a family of running programs that share a name. Every member holds a shared
// flock on one file of the family's private folder; the kernel drops the hold of a member
// that dies. Leaving tells whether the leaver was the last member.
class FamilyLock
{
public:
    explicit FamilyLock(const QString& name);
    FamilyLock(const FamilyLock&) = delete;
    FamilyLock& operator=(const FamilyLock&) = delete;

    // False when the family's folder cannot be used.
    bool join();
    bool isMember() const { return m_member.isValid(); }
    // True when no other member holds the family any more. Members leave one at a time, so
    // of two that leave together exactly one is the last.
    bool leave();

private:
    QString m_folder;
    filelock::LockHandle m_member;
};

} // namespace platform::instance
