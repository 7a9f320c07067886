/*
 * Takes the search path from the store's project and hands it to the overload that works on the
 * search path value.
 */
#include "project/store/QZProjectSearchPath.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZSearchPath.h"
#include "project/store/QZDataAbstractionLayer.h"

QString SearchPathRelativeTo(TQZDataAbstractionLayer& ADAL, const QString& ABaseFile)
{
    return SearchPathRelativeTo(ADAL.Project().SearchPath(), ABaseFile);
}
