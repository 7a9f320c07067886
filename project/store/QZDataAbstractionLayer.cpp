/*
 * Holds the base of every store: its project descriptor, modified state, locked-project list,
 * notification handlers and operation runner. Each constructed store registers itself in a
 * process-wide list that LiveDALCount counts. Notifications are built into a params record and
 * passed to HandleNotification. It calls the registered items newest first and then hands the same
 * notification to the master store. RunOperation wraps a store operation so that an exception ends
 * as qzrcError, and a failing code is returned with LastError and the error handler filled.
 */
#include "project/store/QZDataAbstractionLayer.h"

#include "core/QZStrUtils.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/xml/QZFileItem.h"

#include <QLocale>
#include <QScopeGuard>
#include <vector>

namespace {

// Every store adds itself while it lives; nothing reads the list beyond that. The list is never
// destroyed, as stores held by other statics (the process's repositories) end after it would.
std::vector<TQZDataAbstractionLayer*>& liveStores()
{
    static auto* stores = new std::vector<TQZDataAbstractionLayer*>;
    return *stores;
}

TQZNotificationResult sendNotification(TQZDataAbstractionLayer& AStore, TQZNotificationType AType,
                                       const TQZNotificationParams& AParams)
{
    TQZNotificationResult handlersResult;
    AStore.HandleNotification(&AStore, AType, AParams, handlersResult);
    return {};
}

} // namespace

int LiveDALCount()
{
    return int(liveStores().size());
}

TQZDataAbstractionLayer::TQZDataAbstractionLayer() : FLockedProjects(TQZStringList::CreateSorted())
{
    FErrorHandler.Clear();
    liveStores().push_back(this);
    // A store that fails to construct is no live store.
    auto live = qScopeGuard([this] { std::erase(liveStores(), this); });
    // EndUpdate, run by the guard even when setup raises, sends one changed notification once the
    // update count falls back to zero.
    BeginUpdate();
    {
        const auto endUpdate = qScopeGuard([this] { EndUpdate(); });
        FProject = std::make_unique<TQZProjectDescriptor>(this);
        ApplyAccessMethods(FProject->FileAccess());
        FProject->Properties().SetXMLSource(BaseXMLSource());
    }
    // Reached only when setup succeeded; from here the destructor removes the store from the list.
    live.dismiss();
}

TQZDataAbstractionLayer::~TQZDataAbstractionLayer()
{
    FProject.reset();
    std::erase(liveStores(), this);
}

bool TQZDataAbstractionLayer::CanOpenLocation(const QString&)
{
    return false;
}

TQZXMLSource* TQZDataAbstractionLayer::BaseXMLSource() const
{
    return FProject->MainXMLSource();
}

bool TQZDataAbstractionLayer::IsSkin() const
{
    return FProject->IsSkin();
}

bool TQZDataAbstractionLayer::IsRepository() const
{
    return FProject->IsRepository();
}

QString TQZDataAbstractionLayer::GetProjectPath() const
{
    return ExtractFilePathEx(FProjectName);
}

void TQZDataAbstractionLayer::EndUpdate()
{
    // Nested brackets only count down; the outermost one sends the changed notification with the
    // current dirty flag. A surplus call that drives the count below zero is clamped back to 0.
    --FUpdateCount;
    if (FUpdateCount >= 1)
        return;
    FUpdateCount = 0;
    DoChangedNotification(FDirty);
}

void TQZDataAbstractionLayer::EvaluateModifiedState()
{
    // This only ever clears the dirty state. Any modified XML source in the tree, or any modified
    // file item, leaves it as it is, and the notification goes out only on the change from dirty
    // to clean.
    if (AnySourceModified(*BaseXMLSource()) || AnyFileItemModified())
        return;
    if (!FDirty)
        return;
    FDirty = false;
    FDirtyNeedBackup = false;
    DoNotification(qzntModifyChanged, QString());
}

bool TQZDataAbstractionLayer::AnySourceModified(const TQZXMLSource& ASource) const
{
    if (ASource.Modified())
        return true;
    // Searches the source tree depth first and stops at the first modified source.
    for (int index = 0; index < ASource.Count(); ++index)
        if (AnySourceModified(*ASource.Items(index)))
            return true;
    return false;
}

bool TQZDataAbstractionLayer::AnyFileItemModified() const
{
    const TQZXMLSourceEnvironment& environment = FProject->Environment();
    for (int index = 0; index < environment.FileCount(); ++index)
        if (environment.Files(index)->GetModified())
            return true;
    return false;
}

void TQZDataAbstractionLayer::RegisterNotification(const void* AInstance,
                                                   const TQZNotificationEvent& ANotifyProc,
                                                   TQZNotificationTypes AEventsFilter)
{
    // A repeated registration of the same instance and handler is ignored, and the first one's
    // filter stays.
    if (FNotifications.IndexOf(AInstance, ANotifyProc) >= 0)
        return;
    TQZDALNotificationItem& item = FNotifications.Add();
    item.SetInstance(AInstance);
    item.SetNotify(ANotifyProc);
    item.SetNotificationFilter(AEventsFilter);
}

void TQZDataAbstractionLayer::UnRegisterNotification(const void* AInstance,
                                                     const TQZNotificationEvent& ANotifyProc)
{
    const int index = FNotifications.IndexOf(AInstance, ANotifyProc);
    if (index >= 0)
        FNotifications.Delete(index);
}

void TQZDataAbstractionLayer::HandleNotification(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                                                 const TQZNotificationParams& AParams,
                                                 TQZNotificationResult& AResult)
{
    // A handler may unregister itself or others meanwhile; the index is clamped to what is left.
    for (int index = FNotifications.Count() - 1; index >= 0; --index) {
        if (index >= FNotifications.Count())
            continue;
        FNotifications.Items(index).Dispatch(Sender, AType, AParams, AResult);
    }
    // After its own handlers, the notification goes to the master store with the original sender,
    // unless this store is its own master.
    TQZDataAbstractionLayer* master = MasterDAL();
    if (master != this)
        master->HandleNotification(Sender, AType, AParams, AResult);
}

TQZNotificationResult TQZDataAbstractionLayer::DoNotification(TQZNotificationType AType,
                                                              const QString& AMessage)
{
    TQZNotificationParams params;
    params.MessageText = AMessage;
    return sendNotification(*this, AType, params);
}

TQZNotificationResult TQZDataAbstractionLayer::DoSimpleNotification(const QString& AMessage)
{
    return DoNotification(qzntSimpleStatus, AMessage);
}

TQZNotificationResult TQZDataAbstractionLayer::DoProgressNotification(const QString& AMessage, qint32 APos,
                                                                      qint32 AMax)
{
    TQZNotificationParams params;
    params.MessageText = AMessage;
    params.ProgressPos = APos;
    params.ProgressMax = AMax;
    return sendNotification(*this, qzntProgress, params);
}

TQZNotificationResult TQZDataAbstractionLayer::DoToolbarNotification(TQZNotifiyToolbarTypes AToolbarInfo,
                                                                     void* AData)
{
    TQZNotificationParams params;
    params.ToolbarInfo = AToolbarInfo;
    params.ToolbarData = AData;
    return sendNotification(*this, qzntToolbarUpdate, params);
}

TQZNotificationResult
TQZDataAbstractionLayer::DoMiniToolbarNotification(TQZMiniToolbarAction AMiniToolbarAction, void* AData)
{
    TQZNotificationParams params;
    params.MiniToolbarAction = AMiniToolbarAction;
    params.ToolbarData = AData;
    return sendNotification(*this, qzntMiniToolbar, params);
}

TQZNotificationResult TQZDataAbstractionLayer::DoChangedNotification(bool AChanged)
{
    TQZNotificationParams params;
    params.Modified = AChanged;
    return sendNotification(*this, qzntModifyChanged, params);
}

bool TQZDataAbstractionLayer::DALPathContains(const QString& AHRef) const
{
    const QLocale locale;
    if (locale.toUpper(AHRef) == locale.toUpper(FProjectName))
        return true;
    // Names compare in upper case. Wrapping the comma list and the name in commas matches whole
    // names only: path "A,BC" with href "B" tests ",A,BC," for ",B," and gives false.
    const QString comma = QStringLiteral(",");
    return (comma + locale.toUpper(FDALPath) + comma).contains(comma + locale.toUpper(AHRef) + comma);
}

void TQZDataAbstractionLayer::RefreshDALPath(const TQZDataAbstractionLayer* AParentDAL)
{
    // The parent's path gets this project's name after a comma, with no comma when either part is
    // empty: parent "A" and name "B" give "A,B", and no parent gives "B".
    const QString parentPath = AParentDAL ? AParentDAL->DALPath() : QString();
    if (parentPath.isEmpty() || FProjectName.isEmpty())
        FDALPath = parentPath + FProjectName;
    else
        FDALPath = parentPath + QStringLiteral(",") + FProjectName;
}

void TQZDataAbstractionLayer::AddLockedProject(const QString& AFileName)
{
    FLockedProjects->Add(AFileName);
}

bool TQZDataAbstractionLayer::IsLockedProject(const QString& AFileName) const
{
    int index = 0;
    return FLockedProjects->Find(AFileName, index);
}

void TQZDataAbstractionLayer::RemoveLockedProject(const QString& AFileName)
{
    int index = 0;
    if (FLockedProjects->Find(AFileName, index))
        FLockedProjects->Delete(index);
}

TQZResultCode TQZDataAbstractionLayer::RunOperation(const QString& AOperation,
                                                    TQZStoreOperationScope::TBracket ABracket,
                                                    const std::function<TQZResultCode()>& ASteps)
{
    // Both error records are cleared first, so the outcome reflects only this operation.
    FErrorHandler.Clear();
    SetError(QString());
    TQZResultCode result = qzrcError;
    try {
        // The scope opens the requested bracket around the steps and closes it even when they
        // raise.
        const TQZStoreOperationScope scope(*this, ABracket);
        result = ASteps();
    } catch (const std::exception& error) {
        // An exception becomes qzrcError, with LastError reading like "Save: " followed by the
        // exception text.
        FErrorHandler.False(error);
        SetError(AOperation + QStringLiteral(": ") + FErrorHandler.ExceptionText);
        return qzrcError;
    } catch (...) {
        FErrorHandler.False(QStringLiteral("An unknown exception was raised."));
        SetError(AOperation + QStringLiteral(": ") + FErrorHandler.ExceptionText);
        return qzrcError;
    }
    if (result == qzrcOk)
        return result;
    // A reason set by the steps is kept; only without one does LastError become the operation name
    // plus " failed.", and the handler takes that text while it is still OK.
    if (FLastError.isEmpty())
        SetError(AOperation + QStringLiteral(" failed."));
    if (FErrorHandler.IsOk())
        FErrorHandler.False(FLastError);
    return result;
}

TQZResultCode TQZDataAbstractionLayer::ReportStepResult(const TQZStepResult& AResult)
{
    // On failure the reason becomes LastError and the handler is reset to OK, so RunOperation,
    // seeing the failing code, records this reason in the handler.
    if (!AResult.Succeeded()) {
        SetError(AResult.Reason);
        FErrorHandler.Clear();
    }
    return AResult.Code;
}
