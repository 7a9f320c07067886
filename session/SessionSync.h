#pragma once

#include "session/QZSessionNode.h"

#include <QString>
#include <QStringList>
#include <vector>

class TCompareNode;
class TSessionModel;

// What a synchronization will do: the nodes to copy from the master (the column before the
// last) into the translation (the last), in tree order, and the report lines about them.
struct TSyncPlan
{
    std::vector<TCompareNode*> Nodes;
    QStringList Report;
};

// Walks the whole tree with the session's current comparison. Protected entries of the
// translation are never taken; a part that is switched off gets its heading and the
// "Excluded" line once one of its entries is a candidate.
TSyncPlan CollectSync(const TSessionModel& ASession, TSessionOptions AOptions);

// The whole run: compares by time stamp or content as the options say, collects, copies
// every planned node (there is no stop), reloads the translation and compares again. An
// entry that cannot be copied is listed with its reason under "Errors:" at the end of the
// report, and the run goes on with the next. The report comes back also when an error passes
// on, through AReport.
void Synchronize(TSessionModel& ASession, TSessionOptions AOptions, QString& AReport);
