#pragma once

#include <QtGlobal>

class TQZDataAbstractionLayer;

// The step of a re-read that sets a table of contents changed on disk against the one in
// memory: true when that table may be taken over from disk (no conflicts, or the user
// accepted the merge), false when the user cancelled.
class IRereadConflicts
{
public:
    virtual ~IRereadConflicts() = default;
    virtual bool AcceptTOC(TQZDataAbstractionLayer& AStore, qint64 ATOCID) = 0;
};

// Until the merge dialog exists every table of contents counts as free of conflicts.
class TNoRereadConflicts : public IRereadConflicts
{
public:
    bool AcceptTOC(TQZDataAbstractionLayer&, qint64) override { return true; }
};
