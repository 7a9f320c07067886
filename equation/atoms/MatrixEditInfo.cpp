/*
 * Gives a matrix atom its caret behaviour. The cells become the children the base class walks, and
 * the row geometry that layout hands over through SetLines drives position lookup. RowIndexAt
 * turns a y coordinate into a row of cells by comparing each row's bottom with the point, and
 * FindNearestStop then offers only that row's cells. Moving up or down from a cell finds its row
 * and column and searches the cell at the same column in the neighbouring row. Until SetLines is
 * called, or after Clear, position lookup finds only the matrix's own stops.
 */
#include "equation/atoms/MatrixEditInfo.h"

#include "equation/atoms/MatrixAtom.h"

#include <algorithm>

std::unique_ptr<TCustomMathEditInfo> TMathMatrixAtom::CreateEditInfo()
{
    return std::make_unique<TMathMatrixEditInfo>(this);
}

TMathMatrixEditInfo::TMathMatrixEditInfo(TMathMatrixAtom* AAtom) : TMathChildrenEditInfo(AAtom) {}

TMathMatrixEditInfo::~TMathMatrixEditInfo() = default;

const TMathMatrixAtom& TMathMatrixEditInfo::Matrix() const
{
    // FAtom is the atom given to the constructor, which CreateEditInfo always passes as a matrix,
    // so the downcast holds.
    return static_cast<const TMathMatrixAtom&>(*FAtom);
}

std::vector<TMathAtom*> TMathMatrixEditInfo::Children() const
{
    std::vector<TMathAtom*> cells;
    // Rule entries carry no cells and are skipped, and empty cell slots are dropped, so the cells
    // come out row by row with no gaps.
    for (const TMathMatrixBaseRowPtr& entry : Matrix().Rows()) {
        if (!entry->IsRow())
            continue;
        for (const TMathAtomPtr& cell : static_cast<const TMathMatrixRow&>(*entry).Columns()) {
            if (cell)
                cells.push_back(cell.get());
        }
    }
    return cells;
}

int TMathMatrixEditInfo::RowIndexAt(int AY) const
{
    const TCustomMathViewInfo* view = FAtom->ViewInfo();
    if (!FLines || !view)
        return -1;
    // Line offsets were recorded before the vertical alignment applied Shift, so Shift is taken
    // back off the view's top before the rows are compared with AY.
    const int top = view->OffsetY() - FLines->Shift;
    const std::vector<TMathMatrixBaseRowPtr>& rows = Matrix().Rows();
    // The rows and the stored lines can differ in length between a model edit and the next layout,
    // so only indices present in both are read.
    const int count = std::min(int(rows.size()), int(FLines->Lines.size()));
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (!rows[i]->IsRow())
            continue;
        const TMathMatrixLineInfo& line = FLines->Lines[i];
        // A row is chosen once its bottom (baseline plus depth) is at or below the point. For
        // example, top 100, offset 20 and depth 5 give a bottom of 125, so AY 120 picks this row
        // and AY 130 goes on to the next.
        if (top + line.Offset + line.Depth >= AY)
            return i;
        last = i;
    }
    // Below every row the last row of cells answers; the result is -1 only when no row of cells
    // was seen.
    return last;
}

void TMathMatrixEditInfo::FindNearestStop(int AX, int AY, TStopProperties& AStop, int& ADistance,
                                          bool AWithAfterItem, bool AWithScripts, bool AScriptsAllowed)
{
    // The base search runs first, so the matrix's own stops compete with the cells by distance.
    TCustomMathEditInfo::FindNearestStop(AX, AY, AStop, ADistance, AWithAfterItem, AWithScripts,
                                         AScriptsAllowed);
    const int rowIndex = RowIndexAt(AY);
    if (rowIndex < 0)
        return;
    // RowIndexAt returns only indices of row entries, so this cast holds.
    for (const TMathAtomPtr& cell : static_cast<const TMathMatrixRow&>(*Matrix().Rows()[rowIndex]).Columns())
        OfferChildStop(cell.get(), AX, AY, AStop, ADistance, AWithScripts, AScriptsAllowed);
}

bool TMathMatrixEditInfo::GetStopVertFromChild(bool AUp, int AX, TStopProperties& AStop, TMathAtom* AChild,
                                               int AY)
{
    const TMathMatrixAtom& matrix = Matrix();
    const std::vector<TMathMatrixBaseRowPtr>& rows = matrix.Rows();
    // A null child skips the loop, and the base class decides.
    for (int i = 0; AChild && i < int(rows.size()); ++i) {
        if (!rows[i]->IsRow())
            continue;
        const int cellIndex = static_cast<const TMathMatrixRow&>(*rows[i]).IndexOfCell(AChild);
        if (cellIndex < 0)
            continue;
        const TMathMatrixRow* target = AUp ? matrix.GetPrevRow(i) : matrix.GetNextRow(i);
        const TMathAtom* cell = target ? target->Cell(cellIndex) : nullptr;
        TCustomMathEditInfo* info = cell ? cell->EditInfo() : nullptr;
        // With no row in that direction, no cell at that column, or a cell that is not laid out,
        // the loop ends and the base class decides.
        if (!info || !cell->ViewInfo())
            break;
        const TRect rect = cell->ViewInfo()->GetFullRect();
        int distance = 0;
        // Aims at the target cell's near edge: its last pixel row when moving up, its top when
        // moving down. The distance found is local and is dropped.
        info->FindNearestStop(AX, AUp ? rect.Bottom - 1 : rect.Top, AStop, distance, true, false, false);
        return true;
    }
    return TCustomMathEditInfo::GetStopVertFromChild(AUp, AX, AStop, AChild, AY);
}

void TMathMatrixEditInfo::Clear()
{
    TMathChildrenEditInfo::Clear();
    // The line geometry belongs to the layout being cleared.
    FLines.reset();
}

void TMathMatrixEditInfo::SetLines(std::unique_ptr<TMathMatrixLinesInfo> ALines)
{
    FLines = std::move(ALines);
}

bool TMathMatrixEditInfo::TryGetLineInfo(int ALineIndex, int& AShift, TMathMatrixLineInfo& ALineInfo) const
{
    if (!FLines || ALineIndex < 0 || ALineIndex >= int(FLines->Lines.size()))
        return false;
    AShift = FLines->Shift;
    ALineInfo = FLines->Lines[ALineIndex];
    return true;
}
