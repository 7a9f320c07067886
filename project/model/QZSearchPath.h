#pragma once

#include <QString>

namespace delphi {
class TStrings;
}

// The stored form of a search path: each folder relative to the folder of
// AReferenceFile (the project folder itself as ".\"), joined by ";".
QString SearchPathRelativeTo(const delphi::TStrings& ASearchPath, const QString& AReferenceFile);

// The folders of a stored search path, each expanded against AReferenceFile
// and cut to its folder part (so an entry without a trailing delimiter names
// its parent folder).
void SearchPathFromStored(const QString& AStored, const QString& AReferenceFile, delphi::TStrings& AList);
