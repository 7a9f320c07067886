#pragma once

#include <QStringList>

class QTextStream;

// objedit targets <project.qzxp> <help-file>: the link dialog's help-file field after its
// check, then the topic list it loads for it, one entry a line.
int RunLinkTargets(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr);
// objedit anchors <project.qzxp> <topic-id> <target-id> [--figures]: the anchor list (or
// the figure list) the link dialog fills in the editor of the topic for the target.
int RunLinkAnchors(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr);
