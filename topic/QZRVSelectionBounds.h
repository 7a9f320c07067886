#pragma once

// What the selection of a topic document covers, for the editors' bridge and the plug-ins.
enum TQZRVSelectionKind
{
    skNormal,
    skTable
};

// Linear start and length over the whole document; for a selection at a table its cell
// rectangle (top row, left column, row and column span) and the table's item number.
struct TQZRVSelectionBounds
{
    TQZRVSelectionKind SelKind = skNormal;
    int SelStart = 0;
    int SelLen = 0;
    int StartRow = -1;
    int StartCol = -1;
    int OffsRow = -1;
    int OffsCol = -1;
    int TableItemNo = -1;
};

enum TQZRVSelectionExKind
{
    skeNormal,
    skeTableCells,
    skeAllTableCells,
    skeWholeTable
};
