#pragma once

#include <QString>

struct TTreeData;
class TQZDataAbstractionLayer;

// The file on disk behind a baggage file (expanded against the side's project file) or a
// search-path file (as it stands); empty for other kinds and a side without store.
QString ExternalFileName(const TTreeData& AData, int ASide, const TQZDataAbstractionLayer* AStore);

// Opens the file with the desktop's default handler; a missing file is reported as
// "File "<name>" not found!", a program or a folder as one that cannot be opened.
bool OpenExternal(void* AOwner, const QString& AFileName);
