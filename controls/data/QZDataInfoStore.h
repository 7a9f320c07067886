#pragma once

#include "controls/data/QZDataSystemTypes.h"

#include <memory>
#include <vector>

// A tree of stores, each holding at most one data info: the data infos of a drag or a
// selection with their children. The top store of a drag holds none itself.
class TQZDataInfoStore
{
public:
    TQZDataInfoStore() = default;
    ~TQZDataInfoStore();
    TQZDataInfoStore(const TQZDataInfoStore&) = delete;
    TQZDataInfoStore& operator=(const TQZDataInfoStore&) = delete;

    TQZDataInfo* DataInfo() const { return FDataInfo; }
    // The store holds its data info as a holder; the old one is released.
    void SetDataInfo(TQZDataInfo* Value);

    int Count() const { return int(FItems.size()); }
    TQZDataInfoStore* Items(int AIndex) const { return FItems[std::size_t(AIndex)].get(); }
    TQZDataInfo* ItemDataInfo(int AIndex) const;
    // A new child store holding ADataInfo.
    TQZDataInfoStore* AddDataInfo(TQZDataInfo* ADataInfo);
    void Clear();
    int LockCount() const { return FLockCount; }
    TQZDataInfoStore* OwnedBy() const { return FOwnedBy; }

    // Locks the store, its data info and every child store; Lock and Unlock pair up and do
    // not nest on one store.
    void Lock();
    void Unlock();

    // The child stores' data infos in order, each followed by its descendants' with
    // WithChildren; the top store's own is not included.
    TQZDataInfoArray AsDataInfoArray(bool WithChildren) const;
    bool ContainsDataInfo(const TQZDataInfo* ADataInfo) const;
    bool ContainsAnyDataInfo(const TQZDataInfoArray& ADataInfos) const;
    bool ContainsAnyParentDataInfo(const TQZDataInfoArray& ADataInfos) const;
    bool AnyDataInfoHasParent(const TQZDataInfo* ADataInfo) const;
    TQZDataInfo* FirstDataInfo() const { return FItems.empty() ? nullptr : FItems.front()->FDataInfo; }
    bool HoldsDataInfos() const { return FirstDataInfo() != nullptr; }
    // Every store below the top holds a data info of the first one's class or a descendant
    // of it; an empty store is homogeneous.
    bool IsHomogeneous() const;

private:
    void StoreNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData);
    void RemoveItem(TQZDataInfoStore* AItem);
    template <class Test> bool AnyInTree(Test ATest) const;

    int FLockCount = 0;
    TQZDataInfo* FDataInfo = nullptr;
    TQZDataInfoStore* FOwnedBy = nullptr;
    std::vector<std::unique_ptr<TQZDataInfoStore>> FItems;
};

// A store whose only entry holds AInfo.
std::unique_ptr<TQZDataInfoStore> CreateSelfStore(TQZDataInfo* AInfo);
