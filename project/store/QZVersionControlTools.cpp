/*
 * Keeps the installed tool manager as a non-owning pointer that is null until it is set.
 */
#include "project/store/QZVersionControlTools.h"

namespace {

// Answers a reference, so the setter can replace the pointer without deleting the old manager.
IQZVersionControlToolManager*& installedManager()
{
    static IQZVersionControlToolManager* manager = nullptr;
    return manager;
}

} // namespace

IQZVersionControlToolManager* VersionControlToolManager()
{
    return installedManager();
}

void SetVersionControlToolManager(IQZVersionControlToolManager* AManager)
{
    installedManager() = AManager;
}
