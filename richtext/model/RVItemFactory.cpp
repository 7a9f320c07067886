/*
 * Maps negative style numbers to functions that build empty items of the matching class, so a
 * reader can create the item named by a style number. The registry is a function-local static
 * holding the built-in kinds from its first use; RegisterItemClass adds or replaces entries and
 * CreateItemOfStyle looks them up, with every number of 0 or more giving a text item.
 */
#include "richtext/model/RVItemFactory.h"

#include "core/delphi/Exceptions.h"

#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVTable.h"

#include <map>

namespace rv {
namespace {

template <typename Item> TRVItemFactory Plain()
{
    return [](TCustomRVData*) {
        return std::make_unique<Item>();
    };
}

std::map<int, TRVItemFactory>& Registry()
{
    static std::map<int, TRVItemFactory> registry = {
        {rvsBreak, Plain<TRVBreakItemInfo>()},
        {rvsPicture, Plain<TRVGraphicItemInfo>()},
        {rvsComponent, Plain<TRVControlItemInfo>()},
        {rvsListMarker, Plain<TRVMarkerItemInfo>()},
        {rvsTab, Plain<TRVTabItemInfo>()},
        {rvsTable,
         [](TCustomRVData* data) {
             // Of the built-in kinds, only the table uses the document passed in.
             return std::make_unique<TRVTableItemInfo>(0, 0, data);
         }},
    };
    return registry;
}

} // namespace

void RegisterItemClass(int styleNo, TRVItemFactory factory)
{
    // Numbers of 0 or more always make text items, so registering one could never take effect.
    QZAssert(styleNo < 0 && bool(factory), QStringLiteral("RVItemFactory"),
             QStringLiteral("Only non-text style numbers take an item class"));
    Registry()[styleNo] = std::move(factory);
}

std::unique_ptr<TCustomRVItemInfo> CreateItemOfStyle(int styleNo, TCustomRVData* data)
{
    if (styleNo >= 0)
        return std::make_unique<TRVTextItemInfo>(styleNo);
    const auto found = Registry().find(styleNo);
    if (found == Registry().end())
        return nullptr;
    return found->second(data);
}

} // namespace rv
