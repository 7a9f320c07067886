#pragma once

#include <QString>
#include <QStringList>

// The files below AFolder, at any depth, as paths relative to it, sorted.
QStringList FilesBelow(const QString& AFolder);
// Copies every file below AFrom to the same place below ATo; false at the first that fails.
bool CopyTree(const QString& AFrom, const QString& ATo);
