#pragma once

#include "core/QZBoundHandler.h"
#include "core/QZSystemRecords.h"

#include <memory>
#include <vector>

class TQZDataAbstractionLayer;

// A handler of store notifications; it fills the shared result record.
using TQZNotificationEvent =
    TQZBoundHandler<void(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                         const TQZNotificationParams& AParams, TQZNotificationResult& AResult)>;

// One registered handler. A new item has no handler, no instance and every
// notification type but qzntXMLSourceChanged in its filter.
class TQZDALNotificationItem
{
public:
    TQZDALNotificationItem();

    const TQZNotificationEvent& Notify() const { return FNotify; }
    void SetNotify(const TQZNotificationEvent& Value) { FNotify = Value; }
    const void* Instance() const { return FInstance; }
    void SetInstance(const void* Value) { FInstance = Value; }
    TQZNotificationTypes NotificationFilter() const { return FNotificationFilter; }
    void SetNotificationFilter(TQZNotificationTypes Value) { FNotificationFilter = Value; }

    // Calls the handler when AType passes the filter and a handler is assigned.
    void Dispatch(TQZDataAbstractionLayer* Sender, TQZNotificationType AType,
                  const TQZNotificationParams& AParams, TQZNotificationResult& AResult) const;

private:
    TQZNotificationEvent FNotify;
    const void* FInstance = nullptr;
    TQZNotificationTypes FNotificationFilter;
};

// The handlers registered with one store, in registration order.
class TQZDALNotificationCollection
{
public:
    TQZDALNotificationItem& Add();
    void Delete(int Index);
    int Count() const { return int(FItems.size()); }
    TQZDALNotificationItem& Items(int Index) const { return *FItems.at(size_t(Index)); }
    // The first item with that instance and handler; -1 when there is none.
    int IndexOf(const void* AInstance, const TQZNotificationEvent& ANotify) const;

private:
    std::vector<std::unique_ptr<TQZDALNotificationItem>> FItems;
};
