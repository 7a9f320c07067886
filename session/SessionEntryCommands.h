#pragma once

#include "session/NodeType.h"
#include "session/QZSessionNode.h"

#include <QString>
#include <vector>

class TCompareNode;
struct TTreeData;
class TSessionModel;

// The copy and delete commands over a selection, in tree order, inside a cancellable long
// operation ("Copying items", "Deleting items"). Afterwards, also when an error passes on,
// the long operation ends, the target side's sections that were touched are read again and
// the tree is compared. Nodes that an earlier step removed from the tree are skipped. Both
// answer the kinds they processed.
TNodeTypes CopyNodes(TSessionModel& ASession, const std::vector<TCompareNode*>& ANodes, int ASourceSide,
                     int ATargetSide, TSessionOptions AOptions);
// The captions remembered for deleted TOC items are forgotten at the end.
TNodeTypes DeleteNodes(TSessionModel& ASession, const std::vector<TCompareNode*>& ANodes, int ASide);

// The rights of the tree menu, for keys and drops too: the target store can be modified
// and, with three sides, the older master (side 0) takes no part.
bool CanCopySide(const TSessionModel& ASession, int ASourceSide, int ATargetSide);
bool CanDeleteSide(const TSessionModel& ASession, int ASide);
// A node whose target is newer than its source, or whose target is protected.
bool TargetIsNewer(const TTreeData& AData, int ASourceSide, int ATargetSide);

// How messages name a side: "left" and "right", with three columns "middle" between them.
QString PaneName(int ASide, int AColumnCount);
