#pragma once

#include "equation/atoms/ChildrenEditInfo.h"

#include <memory>
#include <vector>

class TMathMatrixAtom;

// One row entry as the last layout placed it: the baseline before the vertical alignment
// moved the matrix, and the entry's height and depth (0 for a rule).
struct TMathMatrixLineInfo
{
    int Offset = 0;
    int Height = 0;
    int Depth = 0;
};

// The row entries of the last layout and the shift its vertical alignment applied.
struct TMathMatrixLinesInfo
{
    std::vector<TMathMatrixLineInfo> Lines;
    int Shift = 0;
};

// The caret stops of a matrix: before its base, every cell's stops row by row, after its
// base. Finding a stop by position and moving up and down go row by row.
class TMathMatrixEditInfo : public TMathChildrenEditInfo
{
public:
    explicit TMathMatrixEditInfo(TMathMatrixAtom* AAtom);
    ~TMathMatrixEditInfo() override;

    // Beside the matrix's own stops, those of the first row whose bottom is at or below the
    // point; a point below every row looks in the last row.
    void FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance, bool AWithAfterItem,
                         bool AWithScripts, bool AScriptsAllowed) override;
    // From a cell to the cell of the same index in the row above or below.
    bool GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild, int AY) override;
    void Clear() override;

    // Takes the row entries of the last layout; earlier ones are freed.
    void SetLines(std::unique_ptr<TMathMatrixLinesInfo> ALines);
    // False without a layout's lines or for an index out of range.
    bool TryGetLineInfo(int ALineIndex, int& AShift, TMathMatrixLineInfo& ALineInfo) const;

protected:
    std::vector<TMathAtom*> Children() const override;

private:
    const TMathMatrixAtom& Matrix() const;
    // The row of cells the point falls in by the lines of the last layout; -1 without them.
    int RowIndexAt(int AY) const;

    std::unique_ptr<TMathMatrixLinesInfo> FLines;
};
