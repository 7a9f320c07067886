#pragma once

#include "core/QZBoundHandler.h"
#include "core/QZSystemEnums.h"

#include <memory>
#include <vector>

// A change handler of the model: sender, kind of change and the caller's data.
using TQZChangeNotifyEvent = TQZBoundHandler<void(void* Sender, TQZChangeKind AKind, void* AUserData)>;

// Holds one registered change handler.
class TQZChangeNotifyObject
{
public:
    TQZChangeNotifyObject() = default;
    explicit TQZChangeNotifyObject(TQZChangeNotifyEvent ANotify) : FOnNotify(std::move(ANotify)) {}

    const TQZChangeNotifyEvent& OnNotify() const { return FOnNotify; }
    void SetOnNotify(TQZChangeNotifyEvent AValue) { FOnNotify = std::move(AValue); }

    // Same method on the same object.
    bool IsSame(const TQZChangeNotifyEvent& ANotify) const { return FOnNotify == ANotify; }

private:
    TQZChangeNotifyEvent FOnNotify;
};

// The handlers of one change source. A handler is one registration per method
// and object: two objects of one class that register the same method are two
// entries, and unregistering one leaves the other.
class TQZChangeNotifier
{
public:
    void RegisterNotificationEvent(const TQZChangeNotifyEvent& ANotification);
    void UnRegisterNotificationEvent(const TQZChangeNotifyEvent& ANotification);
    // Appends without a duplicate test.
    void RegisterNotify(std::unique_ptr<TQZChangeNotifyObject> ANotify);
    void UnRegisterNotify(const TQZChangeNotifyObject& ANotify);
    // Handlers may unregister themselves or others while it runs; an entry
    // removed meanwhile is not called.
    void NotifyAll(void* Sender, TQZChangeKind AKind, void* AUserData) const;

    int Count() const { return int(FItems.size()); }
    TQZChangeNotifyObject& Items(int Index) const { return *FItems.at(Index); }

private:
    bool Contains(const TQZChangeNotifyObject* AItem) const;

    std::vector<std::unique_ptr<TQZChangeNotifyObject>> FItems;
};
