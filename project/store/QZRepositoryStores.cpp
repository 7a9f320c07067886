/*
 * Start installs an opener that turns a repository location into a store through
 * OpenDALForLocation with empty bytes, then creates the repository manager and path replacement
 * list. Stop frees the services before removing the opener.
 */
#include "project/store/QZRepositoryStores.h"

#include "project/model/QZPathReplacementList.h"
#include "project/model/QZRepositoryManager.h"
#include "project/store/QZDALRegistry.h"
#include "project/store/QZDataAbstractionLayer.h"

void StartRepositoryServices()
{
    SetRepositoryStoreOpener([](const QString& ALocation, TQZProjectOpenFlags AOpenFlags) {
        return std::unique_ptr<IQZProjectStore>(OpenDALForLocation(ALocation, AOpenFlags, QByteArray()));
    });
    RepositoryManager();
    PathReplacementList();
}

void StopRepositoryServices()
{
    FreeRepositoryServices();
    SetRepositoryStoreOpener(nullptr);
}
