/*
 * Gives an item's caret range: a 4-character text item gives 1 and 5, any other item 0 and 1.
 */
#include "richtext/model/RVItemOffsets.h"

#include "richtext/model/RVItem.h"

namespace rv {

int OffsBeforeItem(const TCustomRVItemInfo& item)
{
    return item.IsText() ? 1 : 0;
}

int OffsAfterItem(const TCustomRVItemInfo& item)
{
    return OffsBeforeItem(item) + item.OffsetCount();
}

} // namespace rv
