/*
 * Holds each node kind's key text and the tests that sort kinds into section roots, flaggable
 * kinds and their sections, all relying on the enum's order.
 */
#include "session/NodeType.h"

// Indexed by TNodeType, so the order must follow the enum: NodeTypeKeys[ntTopicFile] is "TOPIC".
const std::array<QString, kNodeTypeCount> NodeTypeKeys = {
    QStringLiteral("ALL"),      QStringLiteral("TOCHEAD"), QStringLiteral("TOCFILE"),
    QStringLiteral("TOC"),      QStringLiteral("TOPICS"),  QStringLiteral("TOPICFOLDER"),
    QStringLiteral("TOPIC"),    QStringLiteral("BAGGAGE"), QStringLiteral("BAGFOLDER"),
    QStringLiteral("BAGFILE"),  QStringLiteral("CFGHEAD"), QStringLiteral("CFG"),
    QStringLiteral("STYLE"),    QStringLiteral("BUILD"),   QStringLiteral("STATUS"),
    QStringLiteral("PATH"),     QStringLiteral("FILE"),    QStringLiteral("VAR"),
    QStringLiteral("HELPCNTX"), QStringLiteral("STR")};

TNodeTypes AllNodeTypes()
{
    return TNodeTypes{ntAll};
}

bool IsAllNodeTypes(TNodeTypes ATypes)
{
    // Only the set holding ntAll alone counts; a set that lists each kind one by one is not equal
    // to it.
    return ATypes == AllNodeTypes();
}

bool IsSectionRoot(TNodeType AType)
{
    return AType == ntTocHeader || AType == ntTopicHeader || AType == ntBaggageHeader ||
           AType == ntConfigHeader;
}

bool IsFlaggable(TNodeType AType)
{
    return AType == ntTocItem || AType == ntTopicFile || AType == ntBuildItem || AType == ntVariableItem ||
           AType == ntStringItem;
}

// Relies on the enum listing each section's kinds right after its header. ntBaggageFolder is past
// ntTopicFile but not past ntBaggageFile, so it maps to ntBaggageHeader. ntAll falls to
// ntTocHeader, and every kind after ntBaggageFile maps to configuration.
TNodeType SectionOf(TNodeType AType)
{
    if (AType <= ntTocItem)
        return ntTocHeader;
    if (AType <= ntTopicFile)
        return ntTopicHeader;
    if (AType <= ntBaggageFile)
        return ntBaggageHeader;
    return ntConfigHeader;
}
