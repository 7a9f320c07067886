/*
 * Runs a side's loop inside a long operation that ends on destruction, and turns loop positions
 * into percentages.
 */
#include "session/LongOperationLoop.h"

#include "core/QZHooks.h"
#include "core/delphi/Rounding.h"
#include "session/SessionModel.h"

TLoopFinish::TLoopFinish(TSessionModel& ASession, int ASide) : FSession(ASession), FSide(ASide)
{
    DoStartLongOperation(ASession.Owner, true);
}

TLoopFinish::~TLoopFinish()
{
    DoEndLongOperation(FSession.Owner);
    // The sections are read again only when kinds were requested, while the tree is compared every
    // time.
    if (!Reload.IsEmpty())
        FSession.LoadTree(FSession.GetDAL(FSide), FSide, Reload);
    FSession.DoCompareTree(nullptr);
}

int LoopPercent(size_t AIndex, size_t ACount)
{
    // Counts the entry just finished, so entry 0 of 4 gives 25 and the last entry gives 100.
    return int(delphi::Round(double(AIndex + 1) * 100.0 / double(ACount)));
}
