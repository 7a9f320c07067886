#pragma once

#include "controls/data/QZDataSystemTypes.h"
#include "core/QZBoundHandler.h"

// A holder's handler: the mode, the data the holder registered with, the data info that
// tells and the value passed to RefreshAll.
using TQZDataNotifyEvent =
    TQZBoundHandler<void(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData)>;

// One notify entry of a data info; the data info's notify list owns it.
class TQZDataNotify
{
public:
    TQZDataNotify(TQZDataNotifyEvent AOnNotify, void* AData)
        : FOnNotify(std::move(AOnNotify)), FData(AData), FSerial(NextSerial())
    {}

    const TQZDataNotifyEvent& OnNotify() const { return FOnNotify; }
    void* Data() const { return FData; }
    void* UserData() const { return FUserData; }
    void SetUserData(void* Value) { FUserData = Value; }
    quint64 Serial() const { return FSerial; }

    // The entry a holder registered: the same method, whatever object it is bound to, and
    // the same data.
    bool Matches(const TQZDataNotifyEvent& AOnNotify, const void* AData) const
    {
        return FData == AData && SameMethod(FOnNotify, AOnNotify);
    }

private:
    // Entries are made under the registration lock.
    static quint64 NextSerial()
    {
        static quint64 serial = 0;
        return ++serial;
    }

    TQZDataNotifyEvent FOnNotify;
    void* FData;
    void* FUserData = nullptr;
    quint64 FSerial;
};
