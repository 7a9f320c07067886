#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// The lines of a text file to compare: decoded by its byte-order mark, as UTF-8 without one.
// Raises EFOpenError when the file cannot be opened.
QStringList ReadDiffLines(const QString& AFileName);
// One HashLine value per line.
std::vector<quint32> HashLines(const QStringList& ALines, bool AIgnoreCase, bool AIgnoreBlanks);
