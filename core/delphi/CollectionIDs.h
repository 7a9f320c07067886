#pragma once

#include <memory>
#include <vector>

namespace delphi {

// The IDs a platform collection gives the items it adds: a counter per
// collection that starts at 0 and never hands out a number twice, so an ID
// stays valid as a key after items move, go or come.
class TCollectionIDs
{
public:
    int Next() { return FNextID++; }

    // The item whose ID() is AID, or null.
    template <class Item> static Item* Find(const std::vector<std::unique_ptr<Item>>& AItems, int AID)
    {
        for (const auto& item : AItems) {
            if (item->ID() == AID)
                return item.get();
        }
        return nullptr;
    }

private:
    int FNextID = 0;
};

} // namespace delphi
