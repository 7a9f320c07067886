/*
 * Keeps a store's registered notification handlers, each with its instance and type filter, and
 * calls one of them when its filter admits the notification type.
 */
#include "project/store/QZDALNotification.h"

TQZDALNotificationItem::TQZDALNotificationItem()
{
    // Every type from qzntSimpleStatus through qzntMessageBox starts in the filter.
    for (int type = qzntSimpleStatus; type <= qzntMessageBox; ++type)
        FNotificationFilter.Include(TQZNotificationType(type));
}

void TQZDALNotificationItem::Dispatch(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                                      const TQZNotificationParams& AParams,
                                      TQZNotificationResult& AResult) const
{
    if (!FNotificationFilter.Contains(AType) || !FNotify)
        return;
    // A copy, because the handler may unregister this item and so free it.
    const TQZNotificationEvent handler = FNotify;
    handler(Sender, AType, AParams, AResult);
}

TQZDALNotificationItem& TQZDALNotificationCollection::Add()
{
    FItems.push_back(std::make_unique<TQZDALNotificationItem>());
    return *FItems.back();
}

void TQZDALNotificationCollection::Delete(int Index)
{
    // Deleting frees the item, so any reference obtained from Add or Items for it no longer holds.
    FItems.erase(FItems.begin() + Index);
}

int TQZDALNotificationCollection::IndexOf(const void* AInstance, const TQZNotificationEvent& ANotify) const
{
    for (int index = 0; index < Count(); ++index) {
        const TQZDALNotificationItem& item = Items(index);
        // Both the instance and the handler must match, so one instance may register several
        // different handlers.
        if (item.Instance() == AInstance && item.Notify() == ANotify)
            return index;
    }
    return -1;
}
