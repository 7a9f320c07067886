#pragma once

#include <functional>

namespace rv {

class TCustomRVData;
class TRVTableItemInfo;

// Called for each item; return false to stop the walk.
using TRVItemVisitor = std::function<bool(TCustomRVData& data, int itemNo)>;

// Visits every item of a document in order; a table is visited before its cells,
// whose items follow row by row, left to right. False when a visitor stopped it.
bool WalkItems(TCustomRVData& data, const TRVItemVisitor& visit);
// The same for the items of a table's cells only.
bool WalkCells(TRVTableItemInfo& table, const TRVItemVisitor& visit);

} // namespace rv
