#pragma once

#include "richtext/model/RVItem.h"

#include <functional>
#include <memory>

namespace rv {

// Makes an empty item of one class for the document that will hold it.
using TRVItemFactory = std::function<std::unique_ptr<TCustomRVItemInfo>(TCustomRVData* data)>;

// Registers (or replaces) the class streamed under a non-text style number. The
// built-in kinds (break, picture, control, list marker, tab, table) are present
// from the start.
void RegisterItemClass(int styleNo, TRVItemFactory factory);
// A text item for style numbers of 0 or more; null for an unknown negative number.
std::unique_ptr<TCustomRVItemInfo> CreateItemOfStyle(int styleNo, TCustomRVData* data);

} // namespace rv
