#pragma once

#include "core/QZSystemEnums.h"

#include <QString>
#include <vector>

class TQZDataAbstractionLayer;

// Where a skin file comes from: an action of an export task.
enum TQZSkinFolderKind
{
    sfkTask
};

struct TQZSkinFolderInfo
{
    // The skin's folder with its trailing delimiter.
    QString Folder;
    QString FileName;
    TQZSkinFolderKind Kind = sfkTask;
};

// The skins (templates for PDF and Word output) that the export actions of
// AKind name and that exist, tasks and actions in their order.
std::vector<TQZSkinFolderInfo> GetSkinFolders(const TQZDataAbstractionLayer& ADAL, TQZExportKind AKind);
