#pragma once

#include "controls/data/QZDataNotify.h"
#include "core/QZChangeNotifier.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

class TQZDataInfo;

// The process-wide list that keeps one data info per bookmark and frees a data info once
// no holder and no lock keeps it. Bookmarks compare exactly; a bookmark is in the list
// once.
class TQZDataRegistrationList
{
public:
    ~TQZDataRegistrationList();

    // The registered data info of ADataInfo's bookmark when there is one: with AddToList a
    // different, unlocked and unheld ADataInfo is then freed. Otherwise, with AddToList,
    // ADataInfo is entered under its bookmark.
    TQZDataInfo* RegisterData(TQZDataInfo* ADataInfo, bool AddToList);
    // A held data info stays. Otherwise its entry goes and, unlocked, it is freed (null).
    TQZDataInfo* UnRegisterData(TQZDataInfo* ADataInfo);
    // Frees a data info that no holder and no lock keeps.
    void CheckRemove(TQZDataInfo* ADataInfo);

    TQZDataInfo* FindDataInfo(const QString& ABookmark) const;
    bool ExistsDataInfo(const TQZDataInfo* ADataInfo) const;
    int Count() const { return int(FItems.size()); }
    // Replaces the entry of AOldBookmark by ANewBookmark; raises when the old one is
    // missing or the new one taken.
    void Rename(TQZDataInfo* ADataInfo, const QString& AOldBookmark, const QString& ANewBookmark);

    // Every data info gets the command; once the list changes meanwhile, only those still
    // registered under their bookmark. Exceptions of a data info are logged and passed by.
    void SafeBroadcastCommand(TQZDataInfo* ASender, const QString& ACommand, void* AData);

    void RegisterChangeNotification(const TQZChangeNotifyEvent& ACallback);
    void UnRegisterChangeNotification(const TQZChangeNotifyEvent& ACallback);

    std::recursive_mutex& Lock() { return FLock; }
    // The list frees the data info from now on; its creator lets go of it.
    TQZDataInfo* TakeOver(std::unique_ptr<TQZDataInfo> ADataInfo);

private:
    void Insert(const QString& ABookmark, TQZDataInfo* ADataInfo);
    void Remove(const QString& ABookmark);
    void Changed();
    void Free(TQZDataInfo* ADataInfo);

    std::map<QString, TQZDataInfo*> FItems;
    bool FListChanged = false;
    TQZChangeNotifier FNotificationList;
    std::recursive_mutex FLock;
};

// The one registration list of the process.
TQZDataRegistrationList& DataRegistrationList();

// A holder starts to follow a new data info. The answer is the data info the holder uses
// from then on: an already registered one with the same bookmark wins, and the new one is
// then freed.
[[nodiscard]] TQZDataInfo* RegisterDataInfoNotify(std::unique_ptr<TQZDataInfo> ADataInfo, void* AData,
                                                  const TQZDataNotifyEvent& AOnNotify);
// A further holder of a data info the list already manages.
TQZDataInfo* RegisterDataInfoNotify(TQZDataInfo* ADataInfo, void* AData, const TQZDataNotifyEvent& AOnNotify);
// The holder stops following: its entries (same method, same data) go. Answers the data
// info, or null when it has been freed.
TQZDataInfo* UnregisterDataInfoNotify(TQZDataInfo* ADataInfo, void* AData,
                                      const TQZDataNotifyEvent& AOnNotify);

inline bool IsDataInfoAssigned(const TQZDataInfo* ADataInfo)
{
    return ADataInfo != nullptr;
}
