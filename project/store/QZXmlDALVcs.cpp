#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

void TQZXmlDAL::UnbindVcsSystem(bool RemoveConfigEntries)
{
    FIsTFSVersioned = false;
    FIsSVNVersioned = false;
    FIsExternalVersionized = false;
    FExternalVcsCode.clear();
    if (!RemoveConfigEntries)
        return;
    for (const char* name : {"Provider", "Server", "ProjectName", "LocalDirectory", "UserName"})
        Project().SetAdminKey(QStringLiteral("VersionControlSystem"), QString::fromLatin1(name), QString());
}
