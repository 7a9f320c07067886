/*
 * Finds files named by topics, first in the project's search path folders and then in the
 * repository project's search path. It also installs that lookup as the hook translation packages
 * use to find pictures.
 */
#include "shell/QZProjectFileLookup.h"

#include "session/SessionExport.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZAppUtils.h"

namespace {

QString FindInFolders(const delphi::TStrings& AFolders, const QString& AName)
{
    for (int i = 0; i < AFolders.Count(); ++i) {
        // Each folder entry is joined to the name as it stands, so it must already end with a
        // separator; the first folder holding the file wins.
        const QString candidate = AFolders.Strings(i) + AName;
        if (FileExistsSafe(candidate, false))
            return candidate;
    }
    return QString();
}

} // namespace

QString GetFirstSearchFolder(TQZDataAbstractionLayer& ADAL)
{
    const TQZStringList& folders = ADAL.Project().SearchPath();
    if (folders.Count() > 0)
        return folders.Strings(0);
    return ExtractFilePathEx(ADAL.Project().ProjectFileName());
}

TQZDataAbstractionLayer* RepositoryDAL(TQZDataAbstractionLayer& ADAL)
{
    TQZRepositoryItem* item = ADAL.Project().RepositoryItem();
    IQZProjectStore* store = item ? item->Repository() : nullptr;
    TQZDataAbstractionLayer* repository = store ? store->DAL() : nullptr;
    // A repository that is this very store yields null, so the same search path is not searched a
    // second time.
    return repository == &ADAL ? nullptr : repository;
}

QString FindFileInSearchPath(TQZDataAbstractionLayer& ADAL, const QString& AFileName, const QString& ADefault,
                             const delphi::TStrings* AList)
{
    if (AFileName.isEmpty())
        return QString();
    // Only the name part is searched; any folders in AFileName are ignored.
    const QString name = ExtractFilePart(AFileName);
    QString found = FindInFolders(AList ? *AList : ADAL.Project().SearchPath(), name);
    if (found.isEmpty()) {
        // The repository is searched with its own search path, never with AList.
        if (TQZDataAbstractionLayer* repository = RepositoryDAL(ADAL))
            found = FindInFolders(repository->Project().SearchPath(), name);
    }
    if (!found.isEmpty())
        return found;
    // Example: "movie.mp4" not found gives "movie.mp4" with ADefault "%" and an empty string with
    // ADefault empty.
    return ADefault == QLatin1String("%") ? AFileName : ADefault;
}

void InstallPackagePictureLookup()
{
    PackagePictureLookupHook = [](TQZDataAbstractionLayer& ADAL, const QString& AName) {
        // The empty default makes a missing picture yield an empty path.
        return FindFileInSearchPath(ADAL, AName, QString());
    };
}
