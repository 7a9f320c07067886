#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// One HashLine value per line of a text file to compare. The file is decoded by its
// byte-order mark, as UTF-8 without one; a final line break ends the last line rather than
// starting an empty one, and a carriage return before a line break is dropped.
// Raises EFOpenError when the file cannot be opened.
std::vector<quint32> ReadDiffLineHashes(const QString& AFileName, bool AIgnoreCase, bool AIgnoreBlanks);
