/*
 * Builds the tree of stores behind a drag or a selection. Each store owns its child stores and is
 * a registered holder of one data info, so it hears when that data info is removed. On a removal
 * notice, a child store drops itself from its owner, while the top store only lets go of its data
 * info; a locked store ignores the notice. The queries walk the tree in preorder and include the
 * top store's own data info.
 */
#include "controls/data/QZDataInfoStore.h"

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataRegistrationList.h"

#include <algorithm>
#include <typeinfo>

namespace {

TQZDataNotifyEvent StoreHandler(TQZDataInfoStore* AStore,
                                void (TQZDataInfoStore::*AMethod)(TQZNotifyMode, void*, TQZDataInfo*, void*))
{
    return TQZDataNotifyEvent::bind(AStore, AMethod);
}

} // namespace

TQZDataInfoStore::~TQZDataInfoStore()
{
    SetDataInfo(nullptr);
    FItems.clear();
}

void TQZDataInfoStore::SetDataInfo(TQZDataInfo* Value)
{
    if (Value == FDataInfo)
        return;
    // Registering and unregistering must use the same bound method, because notify entries are
    // matched by method and data.
    const TQZDataNotifyEvent handler = StoreHandler(this, &TQZDataInfoStore::StoreNotify);
    TQZDataInfo* old = FDataInfo;
    // The field is cleared first, so nothing reaches the old data info through this store while it
    // is being unregistered and possibly freed.
    FDataInfo = nullptr;
    if (old)
        UnregisterDataInfoNotify(old, this, handler);
    // The registry may hand back an already registered data info with the same bookmark instead of
    // Value, and the store keeps that one.
    FDataInfo = RegisterDataInfoNotify(Value, this, handler);
}

TQZDataInfo* TQZDataInfoStore::ItemDataInfo(int AIndex) const
{
    const TQZDataInfoStore* item = Items(AIndex);
    return item ? item->FDataInfo : nullptr;
}

TQZDataInfoStore* TQZDataInfoStore::AddDataInfo(TQZDataInfo* ADataInfo)
{
    auto item = std::make_unique<TQZDataInfoStore>();
    // The back pointer lets the child remove itself from this store when it gets a removal notice.
    item->FOwnedBy = this;
    item->SetDataInfo(ADataInfo);
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TQZDataInfoStore::Clear()
{
    FItems.clear();
}

void TQZDataInfoStore::Lock()
{
    // Only the first Lock takes effect; a second call leaves the count at 1.
    if (FLockCount != 0)
        return;
    FLockCount = 1;
    if (FDataInfo)
        FDataInfo->Lock();
    for (const auto& item : FItems)
        item->Lock();
}

void TQZDataInfoStore::Unlock()
{
    if (--FLockCount != 0)
        return;
    for (const auto& item : FItems)
        item->Unlock();
    if (FDataInfo)
        FDataInfo->Unlock();
}

TQZDataInfoArray TQZDataInfoStore::AsDataInfoArray(bool WithChildren) const
{
    TQZDataInfoArray result;
    for (const auto& item : FItems) {
        // The walk is preorder: children A (holding A1) and B give A, A1, B with children and A, B
        // without. A child that holds nothing adds a null.
        result.push_back(item->FDataInfo);
        if (!WithChildren)
            continue;
        const TQZDataInfoArray below = item->AsDataInfoArray(true);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

template <class Test> bool TQZDataInfoStore::AnyInTree(Test ATest) const
{
    if (FDataInfo && ATest(FDataInfo))
        return true;
    return std::any_of(FItems.begin(), FItems.end(),
                       [&](const auto& item) { return item->AnyInTree(ATest); });
}

bool TQZDataInfoStore::ContainsDataInfo(const TQZDataInfo* ADataInfo) const
{
    return AnyInTree([ADataInfo](const TQZDataInfo* held) { return held == ADataInfo; });
}

bool TQZDataInfoStore::ContainsAnyDataInfo(const TQZDataInfoArray& ADataInfos) const
{
    return AnyInTree([&](const TQZDataInfo* held) {
        return std::find(ADataInfos.begin(), ADataInfos.end(), held) != ADataInfos.end();
    });
}

bool TQZDataInfoStore::ContainsAnyParentDataInfo(const TQZDataInfoArray& ADataInfos) const
{
    return AnyInTree([&](const TQZDataInfo* held) {
        return std::any_of(ADataInfos.begin(), ADataInfos.end(),
                           [held](const TQZDataInfo* candidate) { return held->HasParent(candidate); });
    });
}

bool TQZDataInfoStore::AnyDataInfoHasParent(const TQZDataInfo* ADataInfo) const
{
    return AnyInTree([ADataInfo](const TQZDataInfo* held) { return held->HasParent(ADataInfo); });
}

bool TQZDataInfoStore::IsHomogeneous() const
{
    if (FItems.empty())
        return true;
    const TQZDataInfo* first = FirstDataInfo();
    if (!first)
        return false;
    // The lambda is passed itself so it can recurse through every level, comparing each data info
    // with the top's first.
    const auto sameKind = [first](const TQZDataInfoStore& store, const auto& self) -> bool {
        for (const auto& item : store.FItems) {
            const TQZDataInfo* held = item->FDataInfo;
            if (!held || !first->ClassIncludes(*held) || !self(*item, self))
                return false;
        }
        return true;
    };
    return sameKind(*this, sameKind);
}

void TQZDataInfoStore::StoreNotify(TQZNotifyMode ANotifyMode, void*, TQZDataInfo*, void*)
{
    // Only removals matter, and none while the store is locked, so a drag in progress keeps its
    // entries.
    if (ANotifyMode != nmRemoved || FLockCount > 0)
        return;
    if (FOwnedBy) {
        // RemoveItem destroys this store, so nothing may touch it after the call.
        FOwnedBy->RemoveItem(this);
        return;
    }
    SetDataInfo(nullptr);
}

void TQZDataInfoStore::RemoveItem(TQZDataInfoStore* AItem)
{
    const auto found =
        std::find_if(FItems.begin(), FItems.end(), [AItem](const auto& item) { return item.get() == AItem; });
    if (found != FItems.end())
        FItems.erase(found);
}

std::unique_ptr<TQZDataInfoStore> CreateSelfStore(TQZDataInfo* AInfo)
{
    auto store = std::make_unique<TQZDataInfoStore>();
    store->AddDataInfo(AInfo);
    return store;
}
