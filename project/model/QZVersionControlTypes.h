#pragma once

#include "core/QZSet.h"

// What version control reports about one file; the version-control subsystem answers them.

enum TQZSCCQueryStatusFlags
{
    sfInvalid,
    sfNotControlled,
    sfControlled,
    sfCheckedOutByCurrentUser,
    sfCheckedOutToAnotherUser,
    sfCheckedOutExclusivelyToSomeone,
    sfCheckedOutToMultipleUsers,
    sfOutOfDate,
    sfDeletedFromProject,
    sfNoMoreVersionsAllowed,
    sfHasBeenMerged,
    sfSharedBetweenProjects,
    sfSharedToExplicitVersion,
    sfHasBeenModified,
    sfCheckedOutToCurrentUser
};
using TQZSCCQueryStatus = TQZSet<TQZSCCQueryStatusFlags, 16>;

// A pending change of a file in a Team Foundation Server workspace.
enum TQZTFSChangeType
{
    ctAdd,
    ctEdit,
    ctEncoding,
    ctRename,
    ctDelete,
    ctLock,
    ctUnversionized,
    ctConflicted
};
using TQZTFSChangeTypes = TQZSet<TQZTFSChangeType, 8>;

// Who made a source-code-control provider, as far as its name tells.
enum TQZProviderVendor
{
    qzpvUnknown,
    qzpvMicrosoftVSS,
    qzpvPushOk
};
