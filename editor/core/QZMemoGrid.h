#pragma once

#include "editor/core/QZMemoTextCell.h"

#include <QPoint>

// The character grid of the memo's visible page: one cell's size in pixels and the blank
// margins; cells are counted from the page's top-left cell, as screen rows and columns.
struct TQZMemoGrid
{
    int FontWidth = 1;
    int FontHeight = 1;
    int LeftMargin = 2;
    int TopMargin = 0;

    // A point snaps to the nearest character boundary.
    TTextCell ScrPointToScrCell(const QPoint& P) const
    {
        return {(P.y() - TopMargin) / FontHeight + 1, (P.x() + FontWidth / 2 - LeftMargin) / FontWidth + 1};
    }
    QPoint ScrCellToScrPoint(const TTextCell& Cell) const
    {
        return {(Cell.Col - 1) * FontWidth + LeftMargin, (Cell.Row - 1) * FontHeight + TopMargin};
    }
};
