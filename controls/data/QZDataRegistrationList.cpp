/*
 * Keeps a process-wide map from bookmark to data info. The map decides which data info stands for
 * a bookmark and when one is freed. Registering a holder registers its data info, or hands back
 * the one already under that bookmark. Removing the last holder unregisters the data info and
 * frees it unless it is locked. Every change to the map sets a flag that broadcasts check and
 * tells the change observers.
 */
#include "controls/data/QZDataRegistrationList.h"

#include "controls/data/QZDataInfo.h"
#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"

TQZDataRegistrationList::~TQZDataRegistrationList() = default;

TQZDataRegistrationList& DataRegistrationList()
{
    // Never freed: data infos still held at exit must not find it gone.
    static auto* list = new TQZDataRegistrationList();
    return *list;
}

TQZDataInfo* TQZDataRegistrationList::RegisterData(TQZDataInfo* ADataInfo, bool AddToList)
{
    if (!ADataInfo)
        return nullptr;
    // A single lower_bound search finds an existing entry, or the insertion hint when there is
    // none.
    const auto place = FItems.lower_bound(ADataInfo->FBookmark);
    if (place != FItems.end() && place->first == ADataInfo->FBookmark) {
        TQZDataInfo* registered = place->second;
        // A second data info with an already registered bookmark is freed when it is neither
        // locked nor held, and the caller gets the registered one.
        if (AddToList && registered != ADataInfo && ADataInfo->FLockCount == 0 &&
            ADataInfo->FNotifyList.empty())
            Free(ADataInfo);
        return registered;
    }
    if (AddToList) {
        FItems.emplace_hint(place, ADataInfo->FBookmark, ADataInfo);
        Changed();
        ADataInfo->FRegistered = true;
        ADataInfo->FRegisterList = this;
    }
    return ADataInfo;
}

TQZDataInfo* TQZDataRegistrationList::UnRegisterData(TQZDataInfo* ADataInfo)
{
    // A data info that still has holders stays as it is.
    if (!ADataInfo->FNotifyList.empty())
        return ADataInfo;
    const auto entry = ADataInfo->FRegistered ? FItems.find(ADataInfo->FBookmark) : FItems.end();
    if (entry == FItems.end() || entry->second != ADataInfo) {
        // A data info that is not the entry registered for its bookmark is freed only when it is
        // system-owned and unlocked.
        if (ADataInfo->FLockCount > 0 || !ADataInfo->FOwnedBySystem)
            return ADataInfo;
        Free(ADataInfo);
        return nullptr;
    }
    FItems.erase(entry);
    Changed();
    ADataInfo->FRegistered = false;
    ADataInfo->FRegisterList = nullptr;
    // Once out of the map, a locked data info survives, and an unlocked one is freed whoever
    // created it.
    if (ADataInfo->FLockCount > 0)
        return ADataInfo;
    Free(ADataInfo);
    return nullptr;
}

void TQZDataRegistrationList::CheckRemove(TQZDataInfo* ADataInfo)
{
    if (!ADataInfo || !ADataInfo->FNotifyList.empty() || ADataInfo->FLockCount > 0 ||
        !ADataInfo->FOwnedBySystem)
        return;
    // The map entry is removed only when this data info is the one registered there.
    if (ADataInfo->FRegistered && FindDataInfo(ADataInfo->FBookmark) == ADataInfo) {
        Remove(ADataInfo->FBookmark);
        ADataInfo->FRegistered = false;
    }
    Free(ADataInfo);
}

TQZDataInfo* TQZDataRegistrationList::FindDataInfo(const QString& ABookmark) const
{
    const auto found = FItems.find(ABookmark);
    return found == FItems.end() ? nullptr : found->second;
}

bool TQZDataRegistrationList::ExistsDataInfo(const TQZDataInfo* ADataInfo) const
{
    return ADataInfo && FItems.contains(ADataInfo->FBookmark);
}

void TQZDataRegistrationList::Rename(TQZDataInfo* ADataInfo, const QString& AOldBookmark,
                                     const QString& ANewBookmark)
{
    const std::lock_guard guard(FLock);
    // Throws when the old bookmark maps to another data info or the new bookmark is already taken;
    // the map is left unchanged in both cases.
    if (FindDataInfo(AOldBookmark) != ADataInfo)
        throw EQZException(QStringLiteral("can't find old registration. (TQZDataInfo.InternalSetBookmark)"));
    if (FItems.contains(ANewBookmark))
        throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    Remove(AOldBookmark);
    Insert(ANewBookmark, ADataInfo);
}

void TQZDataRegistrationList::SafeBroadcastCommand(TQZDataInfo* ASender, const QString& ACommand, void* AData)
{
    // Commands run over a copy, since a command may register or remove data infos. After any
    // change, each bookmark is looked up again, so removed entries are skipped and replaced ones
    // are reached.
    const std::map<QString, TQZDataInfo*> snapshot = FItems;
    FListChanged = false;
    for (const auto& [bookmark, dataInfo] : snapshot) {
        TQZDataInfo* target = FListChanged ? FindDataInfo(bookmark) : dataInfo;
        if (!target)
            continue;
        try {
            target->BroadcastCMD(ASender, ACommand, AData);
        } catch (const std::exception& e) {
            // The command goes on to the other data infos.
            DoLogMessage(
                this, QZKindError,
                QStringLiteral("Data info command %1 failed: %2").arg(ACommand, QString::fromUtf8(e.what())),
                0, 0);
        }
    }
}

void TQZDataRegistrationList::RegisterChangeNotification(const TQZChangeNotifyEvent& ACallback)
{
    FNotificationList.RegisterNotificationEvent(ACallback);
}

void TQZDataRegistrationList::UnRegisterChangeNotification(const TQZChangeNotifyEvent& ACallback)
{
    FNotificationList.UnRegisterNotificationEvent(ACallback);
}

void TQZDataRegistrationList::Insert(const QString& ABookmark, TQZDataInfo* ADataInfo)
{
    FItems.emplace(ABookmark, ADataInfo);
    Changed();
}

void TQZDataRegistrationList::Remove(const QString& ABookmark)
{
    FItems.erase(ABookmark);
    Changed();
}

void TQZDataRegistrationList::Changed()
{
    FListChanged = true;
    if (FNotificationList.Count() > 0)
        FNotificationList.NotifyAll(this, qzckProperties, nullptr);
}

TQZDataInfo* TQZDataRegistrationList::TakeOver(std::unique_ptr<TQZDataInfo> ADataInfo)
{
    // From here on, the list frees it once it has no holders and no lock.
    ADataInfo->FOwnedBySystem = true;
    return ADataInfo.release();
}

void TQZDataRegistrationList::Free(TQZDataInfo* ADataInfo)
{
    delete ADataInfo;
}

TQZDataInfo* RegisterDataInfoNotify(std::unique_ptr<TQZDataInfo> ADataInfo, void* AData,
                                    const TQZDataNotifyEvent& AOnNotify)
{
    if (!ADataInfo)
        return nullptr;
    return RegisterDataInfoNotify(DataRegistrationList().TakeOver(std::move(ADataInfo)), AData, AOnNotify);
}

TQZDataInfo* RegisterDataInfoNotify(TQZDataInfo* ADataInfo, void* AData, const TQZDataNotifyEvent& AOnNotify)
{
    if (!ADataInfo)
        return nullptr;
    TQZDataRegistrationList& list = DataRegistrationList();
    const std::lock_guard guard(list.Lock());
    // A data info that already has holders is used as is. Otherwise an already registered data
    // info with the same bookmark may be returned and ADataInfo freed, so callers must use the
    // result.
    TQZDataInfo* chosen = ADataInfo->GetNotifyCount() > 0 ? ADataInfo : list.RegisterData(ADataInfo, true);
    chosen->RegisterNotify(TQZDataNotify(AOnNotify, AData));
    return chosen;
}

TQZDataInfo* UnregisterDataInfoNotify(TQZDataInfo* ADataInfo, void* AData,
                                      const TQZDataNotifyEvent& AOnNotify)
{
    if (!ADataInfo)
        return nullptr;
    TQZDataRegistrationList& list = DataRegistrationList();
    const std::lock_guard guard(list.Lock());
    // Returns null when the data info was freed, so the caller must not use its pointer again.
    ADataInfo->UnRegisterNotify(AOnNotify, AData);
    return list.UnRegisterData(ADataInfo);
}
