#pragma once

#include "richtext/model/RVSelection.h"

namespace rv {

class TCustomRVData;

// A rectangle of selected cells of one table: the corner the selection started in
// and the one it reaches to.
struct TRVCellSelection
{
    // The document holding the table; null when no cells are selected.
    const TCustomRVData* Data = nullptr;
    int TableItemNo = -1;
    int AnchorRow = 0;
    int AnchorCol = 0;
    int EndRow = 0;
    int EndCol = 0;

    bool IsActive() const { return Data != nullptr; }
    int TopRow() const { return AnchorRow < EndRow ? AnchorRow : EndRow; }
    int BottomRow() const { return AnchorRow < EndRow ? EndRow : AnchorRow; }
    int LeftCol() const { return AnchorCol < EndCol ? AnchorCol : EndCol; }
    int RightCol() const { return AnchorCol < EndCol ? EndCol : AnchorCol; }
    bool Contains(const TCustomRVData& data, int tableItemNo, int row, int col) const
    {
        return &data == Data && tableItemNo == TableItemNo && row >= TopRow() && row <= BottomRow() &&
               col >= LeftCol() && col <= RightCol();
    }

    friend bool operator==(const TRVCellSelection&, const TRVCellSelection&) = default;
};

// What a drawing of a document shows besides the document itself.
struct TRVPaintOptions
{
    // The document the selection belongs to, null for none; its bounds run forward.
    const TCustomRVData* SelectionData = nullptr;
    TRVSelection Selection;
    TRVCellSelection Cells;
    bool Focused = true;
    bool SpecialCharacters = false;
    // Dotted lines where table cells have no borders of their own.
    bool GridLines = false;
    bool PageBreaks = true;
};

} // namespace rv
