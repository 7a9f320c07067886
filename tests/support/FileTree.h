#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files below AFolder, at any depth, as paths relative to it, sorted.
QStringList FilesBelow(const QString& AFolder);
// Copies every file below AFrom to the same place below ATo; false at the first that fails.
bool CopyTree(const QString& AFrom, const QString& ATo);
// Writes the bytes to the path, replacing the file; the path, for use in place.
QString WriteFileBytes(const QString& APath, const QByteArray& AData);
// The file's bytes; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& APath);
