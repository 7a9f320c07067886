#pragma once

#include "core/delphi/Persistent.h"

#include <functional>
#include <memory>
#include <vector>

class TFastObjectContainer;

// An item that belongs to at most one container; the container owns it, and freeing the
// item takes it out of its container.
class TFastContainerItem : public delphi::TPersistent
{
public:
    using TActionNotifyEvent = std::function<void(TFastContainerItem* Sender, int Action, void* Obj)>;

    TFastContainerItem() = default;
    ~TFastContainerItem() override;

    QString ClassName() const override { return QStringLiteral("TFastContainerItem"); }

    TFastObjectContainer* Collection() const { return FCollection; }
    TFastObjectContainer* Owner() const { return FCollection; }
    // Leaves the old container and joins the end of the new one.
    void SetCollection(TFastObjectContainer* Value);

    // The position in the container; -1 without one.
    int Index() const;
    void SetIndex(int Value);

    const TActionNotifyEvent& OnAction() const { return FOnAction; }
    void SetOnAction(TActionNotifyEvent Value) { FOnAction = std::move(Value); }
    void ActionNotification(int Action, void* Obj);

private:
    friend class TFastObjectContainer;

    TFastObjectContainer* FCollection = nullptr;
    int FSlot = -1;
    TActionNotifyEvent FOnAction;
};

// Owns items of one item class. Items leave in any order, so the list keeps holes where
// items left and closes them only when positions are asked for: a container of many
// thousand items loses one in constant time.
class TFastObjectContainer
{
public:
    using TItemClass = std::function<std::unique_ptr<TFastContainerItem>()>;

    TFastObjectContainer(void* AOwner, TItemClass AItemClass);
    TFastObjectContainer(const TFastObjectContainer&) = delete;
    TFastObjectContainer& operator=(const TFastObjectContainer&) = delete;
    virtual ~TFastObjectContainer();

    void* Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()) - FHoles; }
    const TItemClass& ItemClass() const { return FItemClass; }
    void SetItemClass(TItemClass Value) { FItemClass = std::move(Value); }

    // A new item of the item class at the end of the container.
    TFastContainerItem* Add();
    // A new item of the item class, moved to Index.
    TFastContainerItem* Insert(int Index);
    TFastContainerItem* GetItem(int Index) const;
    // Frees the last item until none is left.
    void Clear();

    // The action notification of every item, from the last to the first.
    virtual void PerformItemAction(int Action, void* Obj);

protected:
    // An item joined or is about to leave; it is fully built and not yet destroyed.
    virtual void ItemAttached(TFastContainerItem& AItem) { (void)AItem; }
    virtual void ItemDetached(TFastContainerItem& AItem) { (void)AItem; }
    // Container order of two of its items.
    static int SlotOf(const TFastContainerItem& AItem) { return AItem.FSlot; }

private:
    friend class TFastContainerItem;

    void Attach(TFastContainerItem& AItem);
    void Detach(TFastContainerItem& AItem);
    void Move(TFastContainerItem& AItem, int Index);
    void CloseHoles() const;

    void* FOwner;
    TItemClass FItemClass;
    mutable std::vector<TFastContainerItem*> FItems;
    mutable int FHoles = 0;
    int FWalking = 0;
};
