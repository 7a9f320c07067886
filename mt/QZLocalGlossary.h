#pragma once

#include <QString>
#include <QStringList>

// The protected words of machine translation: element i of Targets replaces element i of
// Sources. Every source is non-empty.
struct TLocalGlossary
{
    QStringList Sources;
    QStringList Targets;
};

// Word-list files above this size are skipped: nobody keeps that many protected words.
constexpr qint64 kMaxGlossaryFileSize = 16 * 1024 * 1024;

// The glossary of these word-list files, read in order; missing or unreadable files are
// skipped. One entry a line: source and target split at the first tab, a line without one
// protects itself; a file without any tab reads "=" as the tab. A later line or file wins.
// Sources sort by code units and fill the arrays from the last one down, each target
// wrapped in "<qzprtct>" and "</qzprtct>".
TLocalGlossary BuildLocalGlossary(const QStringList& AFileNames);
