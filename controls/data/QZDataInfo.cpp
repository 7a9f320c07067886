#include "controls/data/QZDataInfo.h"

#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZDataSystem.h"
#include "controls/data/QZPopupMenu.h"
#include "core/QZHooks.h"
#include "core/delphi/DateTime.h"

#include <algorithm>

TQZDataInfo::TQZDataInfo() : FID(NewDataInfoID()) {}

TQZDataInfo::~TQZDataInfo()
{
    FDestroying = true;
    InternalReleaseSubData(false);
    for (TQZDataInfo* parent : std::as_const(FParentList))
        parent->FFreeNotifies.removeOne(this);
    for (TQZDataInfo* child : std::as_const(FFreeNotifies))
        child->FParentList.removeAll(this);
    FDestroyed = true;
}

const TQZDataInfo::TExtras& TQZDataInfo::Extras() const
{
    static const TExtras none;
    return FExtras ? *FExtras : none;
}

TQZDataInfo::TExtras& TQZDataInfo::WritableExtras()
{
    if (!FExtras)
        FExtras = std::make_unique<TExtras>();
    return *FExtras;
}

const IQZNamedValues& TQZDataInfo::NamedValues() const
{
    if (!FNamedValues)
        FNamedValues = TQZNamedValues::Create();
    return FNamedValues;
}

std::unique_ptr<TQZDataInfo> TQZDataInfo::Clone() const
{
    std::unique_ptr<TQZDataInfo> clone = NewInstance();
    clone->Assign(*this);
    return clone;
}

void TQZDataInfo::Assign(const TQZDataInfo& Source)
{
    FTreeText = Source.FTreeText;
    FImageIndex = Source.FImageIndex;
    FSelectedIndex = Source.FSelectedIndex;
    FTag = Source.FTag;
    if (Source.FExtras || FExtras) {
        WritableExtras().DataClassName = Source.Extras().DataClassName;
        WritableExtras().DetailClassName = Source.Extras().DetailClassName;
        WritableExtras().ReportCaption = Source.Extras().ReportCaption;
    }
}

void TQZDataInfo::SetBookmark(const QString& Value)
{
    if (Value == FBookmark)
        return;
    if (FRegistered && FRegisterList)
        FRegisterList->Rename(this, FBookmark, Value);
    FBookmark = Value;
}

void TQZDataInfo::SetDisplayMode(TQZDisplayMode Value)
{
    if (Value == FDisplayMode)
        return;
    FDisplayMode = Value;
    FDisplayTag = Value == dmStructure ? 1 : 0;
    BookmarkChanged();
}

void TQZDataInfo::Unlock()
{
    if (FLockCount <= 0)
        throw EQZException(QStringLiteral("unlock count exceeds lock count!"));
    if (--FLockCount > 0)
        return;
    TQZDataRegistrationList& list = DataRegistrationList();
    const std::lock_guard guard(list.Lock());
    list.CheckRemove(this);
}

void TQZDataInfo::RegisterNotify(TQZDataNotify ANotify)
{
    FNotifyList.push_back(std::move(ANotify));
}

void TQZDataInfo::UnRegisterNotify(const TQZDataNotifyEvent& ANotify, const void* AData)
{
    for (auto it = FNotifyList.end(); it != FNotifyList.begin();) {
        --it;
        if (it->Matches(ANotify, AData))
            it = FNotifyList.erase(it);
    }
}

TQZDataNotify* TQZDataInfo::GetNotify(int AIndex)
{
    return AIndex >= 0 && AIndex < GetNotifyCount() ? &FNotifyList[std::size_t(AIndex)] : nullptr;
}

int TQZDataInfo::Index() const
{
    const TQZDataInfo* parent = FirstParent();
    return parent ? parent->SubDataIndex(this) : -1;
}

void TQZDataInfo::AddParent(TQZDataInfo* AParent)
{
    if (!AParent || FParentList.contains(AParent))
        return;
    FParentList.append(AParent);
    AParent->FFreeNotifies.append(this);
}

void TQZDataInfo::RemoveParent(TQZDataInfo* AParent)
{
    if (FParentList.removeOne(AParent))
        AParent->FFreeNotifies.removeOne(this);
}

TQZDataInfoArray TQZDataInfo::GetParentArray() const
{
    TQZDataInfoArray result;
    for (TQZDataInfo* parent : FParentList) {
        result.push_back(parent);
        const TQZDataInfoArray ancestors = parent->GetParentArray();
        result.insert(result.end(), ancestors.begin(), ancestors.end());
    }
    return result;
}

void TQZDataInfo::MoveChild(int CurIndex, int NewIndex, bool DoNotification)
{
    FDataList.move(CurIndex, NewIndex);
    if (DoNotification)
        RefreshAllParents(nmSortSequenceChanged, nullptr);
}

void TQZDataInfo::MoveMySelf(int CurIndex, int NewIndex, bool DoNotification)
{
    for (TQZDataInfo* parent : std::as_const(FParentList)) {
        QList<TQZDataInfo*>& siblings = parent->FDataList;
        if (CurIndex >= 0 && CurIndex < siblings.size())
            siblings.move(CurIndex, std::clamp(NewIndex, 0, int(siblings.size()) - 1));
    }
    if (DoNotification)
        RefreshAllParents(nmSortSequenceChanged, nullptr);
}

int TQZDataInfo::GetListColumnImages(int AIndex)
{
    if (AIndex == 0)
        return GetImageIndex();
    const QList<int>& images = Extras().ColumnImages;
    return AIndex < 0 || AIndex >= images.size() ? -1 : images[AIndex];
}

void TQZDataInfo::SetListColumnImages(int AIndex, int Value)
{
    if (AIndex <= 0) {
        SetImageIndex(Value);
        return;
    }
    QList<int>& images = WritableExtras().ColumnImages;
    while (images.size() <= AIndex)
        images.append(-1);
    images[AIndex] = Value;
}

void TQZDataInfo::DoMainVerb(TQZViewMode AViewMode, void* Sender, int)
{
    const TQZPopupMenu* menu = GetPopupMenu(AViewMode);
    if (!menu || menu->Items().isEmpty())
        return;
    const QAction* chosen = menu->Items().first();
    for (const QAction* item : menu->Items()) {
        if (menu->IsDefault(item))
            chosen = item;
    }
    menu->Click(chosen, Sender);
}

int TQZDataInfo::GetListHeaderWidths(int AIndex)
{
    const QList<int>& widths = HeaderWidthTable()[GetDataInfoType()];
    return AIndex >= 0 && AIndex < widths.size() ? widths[AIndex] : 0;
}

QString TQZDataInfo::GetInfoByName(const QString& AName)
{
    if (AName.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
        return delphi::FormatDateTime(QStringLiteral("c"), delphi::Date());
    if (AName.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0)
        return delphi::FormatDateTime(QStringLiteral("t"), delphi::Time());
    return QString();
}

void TQZDataInfo::FillInfoByNameList(QStringList& AList)
{
    AList << QStringLiteral("Date") << QStringLiteral("Time");
}

TQZDataInfo* TQZDataInfo::GetSubData(int AIndex)
{
    return AIndex >= 0 && AIndex < FDataList.size() ? FDataList[AIndex] : nullptr;
}

void TQZDataInfo::DataNotify(TQZNotifyMode ANotifyMode, void*, TQZDataInfo*, void*)
{
    if (ANotifyMode == nmReloadParent)
        RefreshAll(nmReload, nullptr);
}

void TQZDataInfo::SortSubData(int Column, TQZSortDirection Direction)
{
    for (TQZDataInfo* child : std::as_const(FDataList)) {
        child->FTempSortColumn = Column;
        child->FTempSortDirection = Direction;
    }
    std::stable_sort(FDataList.begin(), FDataList.end(),
                     [](TQZDataInfo* a, TQZDataInfo* b) { return CompareDataInfos(a, b) < 0; });
}

QString TQZDataInfo::ParentDragGroup() const
{
    if (const TQZDataInfo* parent = FirstParent())
        return parent->DragGroupName();
    return QLatin1Char('$') + AddressText(this);
}

void TQZDataInfo::InternalReleaseSubData(bool ForceRelease)
{
    if (!ForceRelease && !FDestroying && KeepSubData)
        return;
    while (!FDataList.isEmpty()) {
        TQZDataInfo* child = FDataList.takeLast();
        child->RemoveParent(this);
        UnregisterDataInfoNotify(child, this, TQZDataNotifyEvent::bind(this, &TQZDataInfo::DataNotify));
    }
}

TQZDataInfo* TQZDataInfo::DataInfoByName(const QString& AName)
{
    for (TQZDataInfo* child : std::as_const(FDataList)) {
        if (child->GetTreeText().compare(AName, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

void TQZDataInfo::RemoveAllChildren(bool ARecursive)
{
    const QList<TQZDataInfo*> snapshot = FDataList;
    for (TQZDataInfo* child : snapshot) {
        if (ARecursive && FDataList.contains(child))
            child->RemoveAllChildren(true);
        if (FDataList.contains(child))
            child->RefreshAll(nmRemoved, nullptr);
    }
}

TQZDataInfo* TQZDataInfo::InternalAddDataInfo(std::unique_ptr<TQZDataInfo> ADataInfo, void* AData)
{
    TQZDataInfo* held = RegisterDataInfoNotify(std::move(ADataInfo), AData,
                                               TQZDataNotifyEvent::bind(this, &TQZDataInfo::DataNotify));
    FDataList.append(held);
    return held;
}

TQZDataInfo* TQZDataInfo::InternalAddDataInfo(TQZDataInfo* ADataInfo, void* AData)
{
    TQZDataInfo* held =
        RegisterDataInfoNotify(ADataInfo, AData, TQZDataNotifyEvent::bind(this, &TQZDataInfo::DataNotify));
    FDataList.append(held);
    return held;
}

void TQZDataInfo::InternalRemoveDataInfo(TQZDataInfo* ADataInfo)
{
    if (!ADataInfo)
        return;
    FDataList.removeOne(ADataInfo);
    UnregisterDataInfoNotify(ADataInfo, this, TQZDataNotifyEvent::bind(this, &TQZDataInfo::DataNotify));
}

TQZDataInfo* TQZDataInfo::AddParentedDataInfo(TQZDataInfo* ADataInfo, int AIndex)
{
    if (AIndex < 0 || AIndex >= FDataList.size())
        FDataList.append(ADataInfo);
    else
        FDataList.insert(AIndex, ADataInfo);
    ADataInfo->AddParent(this);
    return ADataInfo;
}

void TQZDataInfo::RemoveParentedDataInfo(TQZDataInfo* ADataInfo)
{
    ADataInfo->RemoveParent(this);
    FDataList.removeOne(ADataInfo);
}

TQZDataInfo* TQZDataInfo::InsertHeldDataInfo(TQZDataInfo* ADataInfo, int AIndex)
{
    TQZDataInfo* held = InternalAddDataInfo(ADataInfo, this);
    if (AIndex >= 0 && AIndex < FDataList.size() - 1)
        FDataList.move(FDataList.size() - 1, AIndex);
    held->AddParent(this);
    return held;
}

void TQZDataInfo::RefreshAll(TQZNotifyMode ANotifyMode, void* AData)
{
    // A holder may let go of this data info during the pass; the lock keeps it alive
    // until the pass is over.
    Lock();
    std::vector<quint64> snapshot;
    snapshot.reserve(FNotifyList.size());
    for (const TQZDataNotify& entry : FNotifyList)
        snapshot.push_back(entry.Serial());
    for (const quint64 serial : snapshot) {
        const auto entry =
            std::find_if(FNotifyList.begin(), FNotifyList.end(),
                         [serial](const TQZDataNotify& item) { return item.Serial() == serial; });
        if (entry == FNotifyList.end() || !entry->OnNotify())
            continue;
        // The holder may let go of its entry, or others may join, while its handler runs.
        const TQZDataNotifyEvent handler = entry->OnNotify();
        void* const data = entry->Data();
        try {
            handler(ANotifyMode, data, this, AData);
        } catch (const std::exception& e) {
            // One failing holder must not keep the others from hearing of the change.
            DoLogMessage(this, QZKindError,
                         QStringLiteral("Data info notification failed: ") + QString::fromUtf8(e.what()), 0,
                         0);
        }
    }
    Unlock();
}

void TQZDataInfo::RefreshAllParents(TQZNotifyMode ANotifyMode, void* AData)
{
    const QList<TQZDataInfo*> snapshot = FParentList;
    for (TQZDataInfo* parent : snapshot) {
        if (FParentList.contains(parent))
            parent->RefreshAll(ANotifyMode, AData);
    }
}

void TQZDataInfo::RemoveFromParents(bool DoRefresh)
{
    // The last parent may be the last holder; stay alive until every parent is left.
    Lock();
    while (!FParentList.isEmpty()) {
        TQZDataInfo* parent = FParentList.last();
        parent->Lock();
        parent->InternalRemoveDataInfo(this);
        if (DoRefresh)
            parent->RefreshAll(nmRemovedChild, this);
        RemoveParent(parent);
        parent->Unlock();
    }
    Unlock();
}

void TQZDataInfo::DoPopup()
{
    if (OnPopup())
        OnPopup()(this);
}
