#pragma once

#include "core/QZSet.h"

#include <QString>
#include <array>

// The kinds of compare-tree nodes, in their stored order.
enum TNodeType
{
    // Never a node; in a set it stands for every section.
    ntAll,
    ntTocHeader,
    ntTocFile,
    ntTocItem,
    ntTopicHeader,
    ntTopicFolder,
    ntTopicFile,
    ntBaggageHeader,
    ntBaggageFolder,
    ntBaggageFile,
    ntConfigHeader,
    // A group under "Configuration" (and the string groups).
    ntConfigSection,
    ntStyleItem,
    ntBuildItem,
    ntStatusItem,
    ntPathItem,
    ntPathFile,
    ntVariableItem,
    ntHelpContext,
    ntStringItem
};
constexpr int kNodeTypeCount = ntStringItem + 1;

using TNodeTypes = TQZSet<TNodeType, kNodeTypeCount>;

// The key text of each kind, as the stored translation flags name it.
extern const std::array<QString, kNodeTypeCount> NodeTypeKeys;

// Whether time stamps count when two sides are compared.
enum TCompareFunc
{
    cfTimestamp,
    cfContent
};

// The set that stands for every section: ntAll alone.
TNodeTypes AllNodeTypes();
bool IsAllNodeTypes(TNodeTypes ATypes);

bool IsSectionRoot(TNodeType AType);
// Kinds that carry the "Translation required" and "Complete" flags.
bool IsFlaggable(TNodeType AType);
// The section root kind of a kind: ntTocHeader, ntTopicHeader, ntBaggageHeader or ntConfigHeader.
TNodeType SectionOf(TNodeType AType);
