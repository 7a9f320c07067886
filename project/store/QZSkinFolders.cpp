/*
 * Collects the skin files named by the export actions of one kind. For each skin file that exists,
 * it records the file together with its folder.
 */
#include "project/store/QZSkinFolders.h"

#include "core/QZStrUtils.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

std::vector<TQZSkinFolderInfo> GetSkinFolders(const TQZDataAbstractionLayer& ADAL, TQZExportKind AKind)
{
    std::vector<TQZSkinFolderInfo> folders;
    QList<TQZExportTaskActionItem*> actions;
    ADAL.Project().ExportTasks().FillTaskActionListByFileType(AKind, actions);
    for (const TQZExportTaskActionItem* action : actions) {
        // An action with no skin name, or whose file does not exist, is skipped. The same skin
        // named by two actions appears twice.
        const QString skin = action->SkinName(ADAL);
        // A skin is only looked at, never opened for writing.
        if (!skin.isEmpty() && platform::fs::isFile(skin))
            folders.push_back({ExtractFilePathEx(skin), skin, sfkTask});
    }
    return folders;
}
