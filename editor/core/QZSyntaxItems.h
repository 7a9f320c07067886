#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// The owned items of a colouring's collection (word lists, custom styles): a change of any
// item, an added item or a cleared collection reports through OnChange, an Assign once.
template <typename TItem> class TSyntaxItems
{
public:
    using TChangeEvent = std::function<void()>;

    TItem& Add()
    {
        FItems.push_back(std::make_unique<TItem>());
        TItem& item = *FItems.back();
        item.SetOnChange([this] { Changed(); });
        Changed();
        return item;
    }
    int Count() const { return int(FItems.size()); }
    TItem& GetItem(int Index) const { return *FItems[std::size_t(Index)]; }
    void SetItem(int Index, const TItem& Value) { GetItem(Index).Assign(Value); }
    void Clear()
    {
        FItems.clear();
        Changed();
    }
    // Item by item, then one change.
    void Assign(const TSyntaxItems& Source)
    {
        FAssigning = true;
        FItems.clear();
        for (const auto& item : Source.FItems)
            Add().Assign(*item);
        FAssigning = false;
        Changed();
    }

    void SetOnChange(TChangeEvent Value) { FOnChange = std::move(Value); }

protected:
    std::vector<std::unique_ptr<TItem>> FItems;

private:
    void Changed() const
    {
        if (!FAssigning && FOnChange)
            FOnChange();
    }

    TChangeEvent FOnChange;
    bool FAssigning = false;
};
