#pragma once

namespace rv {

class TCustomRVItemInfo;

// Caret offsets inside an item: a text item runs from 1 (before its first
// character) to its length + 1; any other item from 0 (before) to 1 (after).
int OffsBeforeItem(const TCustomRVItemInfo& item);
int OffsAfterItem(const TCustomRVItemInfo& item);

} // namespace rv
