/*
 * Keeps owned entries of change handlers and calls them in registration order. Identity comes from
 * the handler's equality, so the same handler is kept once, while a different object or lambda
 * makes a new entry.
 */
#include "core/QZChangeNotifier.h"

#include <algorithm>

void TQZChangeNotifier::RegisterNotificationEvent(const TQZChangeNotifyEvent& ANotification)
{
    // Registering an equal handler again leaves the list unchanged.
    const bool registered = std::any_of(FItems.rbegin(), FItems.rend(),
                                        [&](const auto& item) { return item->IsSame(ANotification); });
    if (!registered)
        FItems.push_back(std::make_unique<TQZChangeNotifyObject>(ANotification));
}

void TQZChangeNotifier::UnRegisterNotificationEvent(const TQZChangeNotifyEvent& ANotification)
{
    // Walks backwards so erasing an entry does not shift entries not yet checked. Every matching
    // entry goes, including duplicates added through RegisterNotify.
    for (auto i = FItems.size(); i-- > 0;) {
        if (FItems[i]->IsSame(ANotification))
            FItems.erase(FItems.begin() + std::ptrdiff_t(i));
    }
}

void TQZChangeNotifier::RegisterNotify(std::unique_ptr<TQZChangeNotifyObject> ANotify)
{
    FItems.push_back(std::move(ANotify));
}

void TQZChangeNotifier::UnRegisterNotify(const TQZChangeNotifyObject& ANotify)
{
    // The entry may be one of ours, so its handler is copied before entries are freed.
    const TQZChangeNotifyEvent notification = ANotify.OnNotify();
    UnRegisterNotificationEvent(notification);
}

bool TQZChangeNotifier::Contains(const TQZChangeNotifyObject* AItem) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == AItem; });
}

void TQZChangeNotifier::NotifyAll(void* Sender, TQZChangeKind AKind, void* AUserData) const
{
    // Handlers may add or free entries during the loop, so pointers are taken first. Entries added
    // meanwhile wait for the next call.
    std::vector<const TQZChangeNotifyObject*> snapshot;
    snapshot.reserve(FItems.size());
    for (const auto& item : FItems)
        snapshot.push_back(item.get());
    for (const TQZChangeNotifyObject* item : snapshot) {
        // An entry freed by an earlier handler is no longer in FItems and is skipped before it is
        // used. Entries without a handler are skipped as well.
        if (!Contains(item) || !item->OnNotify())
            continue;
        // A copy: the handler may free its own entry while it runs.
        const TQZChangeNotifyEvent handler = item->OnNotify();
        handler(Sender, AKind, AUserData);
    }
}
