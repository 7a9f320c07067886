/*
 * Implements the project data info and the per-store bookkeeping that detaches data infos when
 * their project closes. SetDAL binds and unbinds each data info through TQZStoreBindings, which
 * keeps one close handler registered on a store while any data info uses it. On close, every bound
 * data info first clears its project references and then its store, which unbinds it. _AddDI
 * reuses a registered child with the same bookmark instead of holding a second one. Sub data are
 * built once per read and rebuilt after ReleaseSubData(true).
 */
#include "controls/data/QZProjectBaseInfo.h"

#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QHash>
#include <QSet>

namespace {

const QString kUnitName = QStringLiteral("QZDataSystemProjects");

} // namespace

// The data infos bound to each store. One handler per store hears when the project
// closes; the data infos then let go of the store and of its project's objects.
class TQZStoreBindings
{
public:
    static TQZStoreBindings& Instance()
    {
        static TQZStoreBindings bindings;
        return bindings;
    }

    void Bind(TQZProjectBaseInfo* AInfo, TQZDataAbstractionLayer* AStore)
    {
        // operator[] creates an empty set for a new store, so the store's first data info is the
        // one that registers the handler.
        QSet<TQZProjectBaseInfo*>& infos = FInfos[AStore];
        if (infos.isEmpty())
            AStore->RegisterNotification(this, Handler(), TQZNotificationTypes{qzntProjectClosed});
        infos.insert(AInfo);
    }

    void Unbind(TQZProjectBaseInfo* AInfo, TQZDataAbstractionLayer* AStore)
    {
        const auto found = FInfos.find(AStore);
        if (found == FInfos.end())
            return;
        found->remove(AInfo);
        if (!found->isEmpty())
            return;
        // The last data info to leave erases the store's entry and, outside a close, deregisters
        // the handler, so a later Bind registers anew.
        FInfos.erase(found);
        // A handler must not leave the store's list while the store calls it.
        if (!FClosing)
            AStore->UnRegisterNotification(this, Handler());
    }

private:
    TQZNotificationEvent Handler()
    {
        return TQZNotificationEvent::bind(this, &TQZStoreBindings::ProjectClosed);
    }

    void ProjectClosed(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                       const TQZNotificationParams&, TQZNotificationResult&)
    {
        if (AType != qzntProjectClosed)
            return;
        // The set is copied because each SetDAL(nullptr) below unbinds its data info and erases
        // from FInfos while the loop runs.
        const QSet<TQZProjectBaseInfo*> infos = FInfos.value(Sender);
        // FClosing keeps Unbind from deregistering the handler while the store is calling it.
        FClosing = true;
        for (TQZProjectBaseInfo* info : infos) {
            // ProjectReleased runs first, while FDAL still points at the store.
            info->ProjectReleased();
            info->SetDAL(nullptr);
        }
        FClosing = false;
    }

    QHash<TQZDataAbstractionLayer*, QSet<TQZProjectBaseInfo*>> FInfos;
    bool FClosing = false;
};

TQZProjectBaseInfo::TQZProjectBaseInfo()
    : FFolderOpen(DataInfoImageIndex(QStringLiteral("OrdnerOffen"))),
      FFolderClosed(DataInfoImageIndex(QStringLiteral("OrdnerGeschlossen"))),
      FImageIndex2(DataInfoImageIndex(QStringLiteral("OrdnerGeschlossen"))),
      FSelectedIndex2(DataInfoImageIndex(QStringLiteral("OrdnerOffen")))
{
    SetPermissions({pmRead, pmWrite});
    // The image indexes are looked up here, so the first project data info loads DataImages if
    // nothing did before.
    TQZDataInfo::SetImageIndex(DataInfoImageIndex(QStringLiteral("OrdnerOffen")));
    TQZDataInfo::SetSelectedIndex(DataInfoImageIndex(QStringLiteral("OrdnerOffen")));
}

TQZProjectBaseInfo::~TQZProjectBaseInfo()
{
    if (FDAL)
        TQZStoreBindings::Instance().Unbind(this, FDAL);
}

void TQZProjectBaseInfo::SetDAL(TQZDataAbstractionLayer* Value)
{
    // The same store returns early, so setting it again never binds twice.
    if (Value == FDAL)
        return;
    if (FDAL)
        TQZStoreBindings::Instance().Unbind(this, FDAL);
    FDAL = Value;
    SetDataObject(Value);
    if (!FDAL) {
        SetPermissions({});
        return;
    }
    TQZStoreBindings::Instance().Bind(this, FDAL);
    // The bookmark is made only once a store is bound, then the DALAssigned hook runs, and write
    // permission is dropped last when the project cannot be modified.
    UpdateBookmark();
    DALAssigned();
    if (!FDAL->ProjectCanModify())
        SetPermissions(Permissions() - TQZPermissions{pmWrite});
}

void TQZProjectBaseInfo::EndUpdate()
{
    // EndUpdate without a matching BeginUpdate is ignored, and UpdateEnded runs only when the
    // outermost pair closes: Begin, Begin, End, End runs it once.
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0)
        UpdateEnded();
}

void TQZProjectBaseInfo::RequestSave()
{
    RefreshAll(nmCommand, reinterpret_cast<void*>(quintptr(1)));
}

void TQZProjectBaseInfo::RequestDelete()
{
    RefreshAll(nmCommand, reinterpret_cast<void*>(quintptr(2)));
}

void TQZProjectBaseInfo::RequestReload()
{
    RefreshAll(nmReload, nullptr);
}

TQZDataInfo* TQZProjectBaseInfo::_AddDI(std::unique_ptr<TQZDataInfo> Value, int NewIndex)
{
    // A registered twin that is a child already only moves; the new one is dropped.
    if (TQZDataInfo* twin = ChildTwin(*Value))
        return _AddDI(twin, NewIndex);
    // PlaceNewChild expects InternalAddDataInfo to have put the new child last in DataList.
    return PlaceNewChild(InternalAddDataInfo(std::move(Value), this), NewIndex);
}

TQZDataInfo* TQZProjectBaseInfo::_AddDI(TQZDataInfo* Value, int NewIndex)
{
    // For a value that is not yet a child, a twin is looked for only when nobody follows it
    // (notify count 0); a followed value is held even when a twin exists.
    if (SubDataIndex(Value) < 0) {
        if (TQZDataInfo* twin = Value->GetNotifyCount() == 0 ? ChildTwin(*Value) : nullptr)
            return _AddDI(twin, NewIndex);
        return PlaceNewChild(InternalAddDataInfo(Value, this), NewIndex);
    }
    const int current = SubDataIndex(Value);
    // The last slot is excluded, so with 5 children NewIndex 4 or -1 leaves the child where it is.
    if (NewIndex != current && NewIndex >= 0 && NewIndex < int(DataList().size()) - 1)
        MoveChild(current, NewIndex, false);
    Value->SetTempTag(0);
    return Value;
}

TQZDataInfo* TQZProjectBaseInfo::ChildTwin(const TQZDataInfo& AInfo) const
{
    TQZDataInfo* registered = DataRegistrationList().FindDataInfo(AInfo.Bookmark());
    // Only a different object that is already among the children counts; a registered data info
    // elsewhere in the tree is not a twin.
    return registered && registered != &AInfo && SubDataIndex(registered) >= 0 ? registered : nullptr;
}

TQZDataInfo* TQZProjectBaseInfo::PlaceNewChild(TQZDataInfo* AHeld, int NewIndex)
{
    const int count = int(DataList().size());
    // count - 1 is the new child's own slot, so NewIndex -1, count - 1 or beyond leaves it last.
    if (NewIndex >= 0 && NewIndex < count - 1)
        MoveChild(count - 1, NewIndex, false);
    AHeld->AddParent(this);
    AHeld->SetTempTag(0);
    return AHeld;
}

TQZDataInfo* TQZProjectBaseInfo::_AddAndDisplayDI(std::unique_ptr<TQZDataInfo> Value)
{
    TQZDataInfo* result = _AddDI(std::move(Value), -1);
    RefreshAll(nmRefreshDisplay, nullptr);
    // ExploreDataInfo raises when no hook is installed, after the child has already been added and
    // refreshed.
    ExploreDataInfo(result, this, 2);
    return result;
}

void TQZProjectBaseInfo::ReadSubData(void*)
{
    // FDataRead makes the build happen once; ReleaseSubData(true) clears it for the next read.
    if (FDataRead)
        return;
    RequireDAL();
    // Clears any children left from before, so BuildSubData starts from an empty list; false tells
    // it this is the first build, while RereadSubData passes true.
    InternalReleaseSubData(true);
    BuildSubData(false);
    FDataRead = true;
}

void TQZProjectBaseInfo::ReleaseSubData(bool AForceReread)
{
    // Without AForceReread the children are freed but FDataRead stays true, so a later ReadSubData
    // does not rebuild them.
    if (AForceReread)
        FDataRead = false;
    InternalReleaseSubData(true);
}

void TQZProjectBaseInfo::DataNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo,
                                    void* AUserData)
{
    TQZDataInfo::DataNotify(ANotifyMode, AData, DataInfo, AUserData);
    // After the base notify, a child that reports its own removal is dropped from the children,
    // unless LockChildren holds the list.
    if (ANotifyMode == nmRemoved && FLockChildren == 0 && SubDataIndex(DataInfo) >= 0)
        InternalRemoveDataInfo(DataInfo);
}

void TQZProjectBaseInfo::RefreshAll(TQZNotifyMode ANotifyMode, void* AData)
{
    // The lock wraps the broadcast, so FNew is cleared only after the nmAdded notification has
    // gone out.
    Lock();
    TQZDataInfo::RefreshAll(ANotifyMode, AData);
    if (ANotifyMode == nmAdded)
        FNew = false;
    Unlock();
}

void TQZProjectBaseInfo::BroadcastCMD(TQZDataInfo*, const QString& ACommand, void*)
{
    // The command is UPDATEPERMISSION: followed by the store's address in decimal, compared
    // case-insensitively; broadcasts about other stores are ignored.
    if (FDAL && ACommand.compare(QStringLiteral("UPDATEPERMISSION:") + QString::number(quintptr(FDAL)),
                                 Qt::CaseInsensitive) == 0)
        UpdatePermissions();
}

bool TQZProjectBaseInfo::IsActive()
{
    // MasterDAL is reached only when a store is present.
    return FDAL && FDAL->MasterDAL()->IsActiveProject();
}

QString TQZProjectBaseInfo::GetTreeText()
{
    // Name and folder both come from the store's project name.
    RequireDAL();
    const QString projectFile = FDAL->ProjectName();
    return delphi::Format(QStringLiteral("%s in %s"),
                          {ExtractFileNameEx(projectFile), ExtractFileDirEx(projectFile)});
}

QString TQZProjectBaseInfo::GetListHeaders(int AIndex)
{
    return AIndex == 0 ? QStringLiteral("Name") : QString();
}

int TQZProjectBaseInfo::GetListHeaderWidths(int AIndex)
{
    return SavedOrDefaultWidth(AIndex, 200);
}

QString TQZProjectBaseInfo::GetListColumns(int AIndex)
{
    return AIndex == 0 ? GetTreeText() : QString();
}

int TQZProjectBaseInfo::GetImageIndex()
{
    // In structure mode both images are the closed folder; in data mode the selected image equals
    // GetImageIndex, i.e. FImageIndex2.
    return DisplayMode() == dmStructure ? FFolderClosed : FImageIndex2;
}

int TQZProjectBaseInfo::GetSelectedIndex()
{
    return DisplayMode() == dmStructure ? FFolderClosed : GetImageIndex();
}

bool TQZProjectBaseInfo::GetVisible()
{
    // The override modes win over FVisible.
    switch (FVisibleMode) {
    case qznvmOverrideVisible:
        return true;
    case qznvmOverrideHidden:
        return false;
    default:
        return FVisible;
    }
}

bool TQZProjectBaseInfo::CommandExecute(TQZDataInfoCommand Command)
{
    // Answers true for any command, not only qzcExplore.
    if (Command == qzcExplore)
        ExploreDataInfo(this, nullptr, 0);
    return true;
}

void TQZProjectBaseInfo::UpdateBookmark()
{
    // The address keeps each instance's bookmark distinct, e.g. TQZProjectBaseInfo|$ followed by
    // 16 hex digits, so two project infos of one class never meet as twins in the registration
    // list.
    SetBookmark(GetDataClassName() + QStringLiteral("|$") + AddressText(this));
}

void TQZProjectBaseInfo::UpdatePermissions()
{
    if (!FDAL) {
        SetPermissions({});
        return;
    }
    // The same rule as SetDAL: read and write, minus write when the project cannot be modified.
    TQZPermissions permissions{pmRead, pmWrite};
    if (!FDAL->ProjectCanModify())
        permissions.Exclude(pmWrite);
    SetPermissions(permissions);
}

TQZProjectDescriptor& TQZProjectBaseInfo::Project() const
{
    RequireDAL();
    return FDAL->Project();
}

bool TQZProjectBaseInfo::ProjectCanModify() const
{
    return FDAL && FDAL->ProjectCanModify();
}

void TQZProjectBaseInfo::RequireDAL() const
{
    QZAssert(FDAL != nullptr, kUnitName,
             QStringLiteral("Internal error: DataAbstractionLayer is not assigned"));
}

int TQZProjectBaseInfo::SavedOrDefaultWidth(int AIndex, int ADefault)
{
    const int saved = TQZDataInfo::GetListHeaderWidths(AIndex);
    // A saved width of 0 or less counts as unset, and the default, e.g. 200, is scaled to the
    // screen resolution.
    return saved > 0 ? saved : ScaleToScreenDPI(ADefault);
}
