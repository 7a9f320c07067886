/*
 * Starts a long operation of the owner when a scope object is built and ends it when the object is
 * destroyed. SaveSideForPackage answers false for a closed side and true for a clean side without
 * asking; for a dirty side it asks first and then saves.
 */
#include "session/PackageSteps.h"

#include "core/QZHooks.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/SessionModel.h"

TLongOperationScope::TLongOperationScope(void* AOwner, bool ACanCancel) : FOwner(AOwner)
{
    DoStartLongOperation(FOwner, ACanCancel);
}

TLongOperationScope::~TLongOperationScope()
{
    DoEndLongOperation(FOwner);
}

bool SaveSideForPackage(TSessionModel& ASession, int ASide)
{
    TQZDataAbstractionLayer* store = ASession.GetDAL(ASide);
    if (!store || !store->ProjectDirty())
        return store != nullptr;
    return DoAskQuestion(
               ASession.Owner, 0, QString(), {QStringLiteral("Yes"), QStringLiteral("No")},
               QStringLiteral("You must save the project before you can export a translation package. "
                              "Save now?")) == 1 &&
           ASession.InternalSave(ASide);
}
