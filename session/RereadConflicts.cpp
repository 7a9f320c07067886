/*
 * Builds a TTocConflicts working copy of the TOC, loads its comparison and then decides from its
 * conflicts.
 */
#include "session/RereadConflicts.h"

#include "session/TocConflicts.h"

bool TRereadConflictStep::AcceptTOC(TQZDataAbstractionLayer& AStore, qint64 ATOCID)
{
    TTocConflicts conflicts(AStore);
    conflicts.InitializeTempCopy(ATOCID);
    conflicts.LoadCompareTOC(true, ATOCID, true);
    if (!conflicts.GetHasConflicts(true, ATOCID))
        return true;
    return OnResolve && OnResolve(conflicts);
}
