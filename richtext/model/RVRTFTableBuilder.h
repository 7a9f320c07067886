#pragma once

#include <memory>
#include <set>
#include <vector>

namespace rv {

class TCustomRVData;
class TRVStyle;
class TRVTableItemInfo;

// One cell of an RTF row definition: its right edge (twips) and how it merges,
// 0 not, 1 first of a merge, 2 merged into the cell before (left or above).
struct TRVRTFCellDefinition
{
    int Right = 0;
    int HMerge = 0;
    int VMerge = 0;
};

struct TRVRTFRowDefinition
{
    std::vector<TRVRTFCellDefinition> Cells;
    bool Borders = false;
};

// The rows of an RTF table as they are read: each cell's items in a document of
// its own, each row with its definition. Columns are the distinct right edges of
// all rows, so cells that span several of them (merged or simply wider) span
// columns in the table built.
class TRVRTFTableBuilder
{
public:
    explicit TRVRTFTableBuilder(TRVStyle& style);
    ~TRVRTFTableBuilder();

    bool Active() const { return FActive; }
    // The document of the cell being read.
    TCustomRVData& CurrentCell();
    // The next cell of the row; false when the row would pass the cell bound.
    bool NextCell();
    // Ends the row with its definition; false (the row dropped) when the table
    // would pass the cell bound.
    bool EndRow(const TRVRTFRowDefinition& definition);
    // The table of the rows read (null when none was), its cells filled; empty cells
    // get an empty paragraph in the given styles. The builder starts again.
    std::unique_ptr<TRVTableItemInfo> Build(TCustomRVData& owner, int styleNo, int paraNo);

private:
    struct TRow
    {
        TRVRTFRowDefinition Definition;
        std::vector<std::unique_ptr<TCustomRVData>> Cells;
    };

    TRVStyle& FStyle;
    bool FActive = false;
    std::vector<TRow> FRows;
    std::vector<std::unique_ptr<TCustomRVData>> FCells;
    std::size_t FCellNo = 0;
    std::set<int> FEdges;
};

} // namespace rv
