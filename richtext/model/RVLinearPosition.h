#pragma once

namespace rv {

class TCustomRVData;

// Characters a paragraph or line break counts for in linear positions (CR LF).
constexpr int RVLinearParaBreakLength = 2;

// A caret place in a document of the tree: the root or a table cell.
struct TRVLinearLocation
{
    TCustomRVData* Data = nullptr;
    int ItemNo = -1;
    int Offs = 0;
};

// Linear positions count characters through the whole document from its root,
// cells included row by row, each paragraph or line start after the first
// adding RVLinearParaBreakLength. A table's offset 0 is before its first cell, offset 1
// after its last one.
int RVDataToLinear(const TCustomRVData& data, int itemNo, int offs);
// The first place at or after the position; beyond the end, the end of the last item.
TRVLinearLocation LinearToRVData(TCustomRVData& root, int linear);

} // namespace rv
