#pragma once

#include <QtGlobal>
#include <functional>

class TQZDataAbstractionLayer;
class TTocConflicts;

// The step of a re-read that sets a table of contents changed on disk against the one in
// memory: true when that table may be taken over from disk (no conflicts, or the user
// accepted the merge), false when the user cancelled.
class IRereadConflicts
{
public:
    virtual ~IRereadConflicts() = default;
    virtual bool AcceptTOC(TQZDataAbstractionLayer& AStore, qint64 ATOCID) = 0;
};

// Merges the disk version into a working copy of the local one; a merge without conflicts
// goes into the project at once, one with conflicts is handed to OnResolve (the dialog),
// which answers true after it wrote the resolved tree into the project. Without OnResolve a
// conflict counts as cancelled, so nothing local is overwritten unasked.
class TRereadConflictStep : public IRereadConflicts
{
public:
    bool AcceptTOC(TQZDataAbstractionLayer& AStore, qint64 ATOCID) override;

    std::function<bool(TTocConflicts& AConflicts)> OnResolve;
};
