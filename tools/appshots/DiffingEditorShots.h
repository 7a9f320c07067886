#pragma once

#include <QDir>

// "diffing-editor": the diffing window over two versions of a topic, with changed rows,
// red characters, an added and a deleted line.
bool SaveDiffingEditorShots(const QDir& AOut);
