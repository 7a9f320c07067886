#pragma once

#include <QString>
#include <QStringList>

// Whether a file is one Subversion leaves beside a conflicted file: "<name>.r<revision>"
// (the revision in plain decimal, any letter case), "<name>.mine" or "<name>.edited".
bool IsSvnConflictSideFile(const QString& AFileName);
// The files without the conflict side files, in their order.
QStringList WithoutSvnConflictSideFiles(const QStringList& AFileNames);
