#pragma once

#include <QString>

namespace rv {

// The characters that end a word for word selection, unless an editor has its own.
QString DefaultWordDelimiters();

class TCustomRVData;

// A selection in one document: from (start item, offset) to (end item, offset).
// Raw bounds keep the direction the user selected in; normalised ones run forward.
struct TRVSelection
{
    int StartItemNo = -1;
    int StartOffs = 0;
    int EndItemNo = -1;
    int EndOffs = 0;

    bool IsValid() const { return StartItemNo >= 0 && EndItemNo >= 0; }
    bool IsEmpty() const { return StartItemNo == EndItemNo && StartOffs == EndOffs; }
    TRVSelection Normalized() const;

    friend bool operator==(const TRVSelection&, const TRVSelection&) = default;
};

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

// What the selection of an editor covers.
enum TRVSelectionKind
{
    // Text and items of one document.
    rvskNormal,
    // A rectangle of cells of one table.
    rvskTableCells,
    // Every cell of one table.
    rvskAllCells,
    // One table as an item of the document that holds it.
    rvskWholeTable
};

} // namespace rv
