#pragma once

#include <vector>

namespace rv {

class TCustomRVData;

// Where a cell document sits below the root: for each level the table's item
// number and the cell's row and column. Undo steps keep paths rather than
// pointers, since an undone edit may move the table that holds a cell.
class TRVDataPath
{
public:
    struct TStep
    {
        int ItemNo;
        int Row;
        int Col;
        friend bool operator==(const TStep&, const TStep&) = default;
    };

    static TRVDataPath Of(const TCustomRVData& data);
    // Null when the path no longer leads to a cell.
    TCustomRVData* Resolve(TCustomRVData& root) const;
    bool IsRoot() const { return FSteps.empty(); }
    const std::vector<TStep>& Steps() const { return FSteps; }

    friend bool operator==(const TRVDataPath&, const TRVDataPath&) = default;

private:
    std::vector<TStep> FSteps;
};

} // namespace rv
