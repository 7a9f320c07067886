/*
 * Builds TRVItemChange closures that edits run on items in place; each keeps its own copy of its
 * value, so it can run after the call returns. The text setters check the item's kind and leave
 * other items alone. Both chains two changes.
 */
#include "richtext/model/RVItemChanges.h"

#include "richtext/model/RVItem.h"

namespace rv {

TRVItemChange SetText(const QString& text)
{
    return [text](TCustomRVItemInfo& item) {
        if (auto* textItem = dynamic_cast<TRVTextItemInfo*>(&item))
            textItem->Text = text;
    };
}

TRVItemChange SetParaStart(bool start)
{
    return [start](TCustomRVItemInfo& item) {
        if (start)
            item.ItemOptions.Exclude(rvioSameAsPrev);
        else
            item.ItemOptions.Include(rvioSameAsPrev);
    };
}

TRVItemChange SetParaNo(int paraNo)
{
    return [paraNo](TCustomRVItemInfo& item) {
        item.ParaNo = paraNo;
    };
}

TRVItemChange SetTextStyle(int styleNo)
{
    return [styleNo](TCustomRVItemInfo& item) {
        if (item.IsText())
            item.StyleNo = styleNo;
    };
}

TRVItemChange Both(TRVItemChange first, TRVItemChange second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    // First runs before second, so a later change to the same field wins.
    return [first, second](TCustomRVItemInfo& item) {
        first(item);
        second(item);
    };
}

} // namespace rv
