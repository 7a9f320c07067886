#pragma once

#include <memory>
#include <vector>

namespace rv {

// The styles of one kind in a style collection (text, paragraph or list styles),
// addressed by style number from 0. A style is a plain value with Assign, IsEqual
// and a Standard flag; each lives at its own address, so references to it stay
// valid while others are added.
template <class TInfo> class TRVStyleInfoCollection
{
public:
    int Count() const { return int(FItems.size()); }
    TInfo& operator[](int index) { return *FItems.at(std::size_t(index)); }
    const TInfo& operator[](int index) const { return *FItems.at(std::size_t(index)); }

    TInfo& Add()
    {
        FItems.push_back(std::make_unique<TInfo>());
        return *FItems.back();
    }

    // Appends a copy marked non-standard and returns its number.
    int AddNewStyle(const TInfo& style)
    {
        TInfo& added = Add();
        added.Assign(style);
        added.Standard = false;
        return Count() - 1;
    }

    // The number of the first style equal to style in every property; -1 when none is.
    int IndexOf(const TInfo& style) const
    {
        for (int index = 0; index < Count(); ++index)
            if (FItems[std::size_t(index)]->IsEqual(style))
                return index;
        return -1;
    }

    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Clear() { FItems.clear(); }

    void Assign(const TRVStyleInfoCollection& Source)
    {
        FItems.clear();
        for (const auto& item : Source.FItems)
            Add().Assign(*item);
    }

private:
    std::vector<std::unique_ptr<TInfo>> FItems;
};

} // namespace rv
