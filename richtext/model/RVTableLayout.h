#pragma once

#include <QRect>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rv {

class TRVDataLayout;
struct TRVItemHit;
class TRVLayoutContext;
class TRVTableCellData;
class TRVTableItemInfo;

// A table laid out in the width its paragraph offers: column widths from the cells'
// best widths (automatic columns share what is left; a table without a width of its
// own and without automatic columns is as wide as its columns), rows as high as their
// highest cell, merged cells across their columns and rows, each cell a document of
// its own.
class TRVTableLayout
{
public:
    explicit TRVTableLayout(const TRVTableItemInfo& table);
    ~TRVTableLayout();

    const TRVTableItemInfo& Table() const { return FTable; }
    void Format(int availableWidth, TRVLayoutContext& context);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The cell's outer rectangle (borders included) relative to the table's top left;
    // empty for a missing cell.
    QRect CellRect(int row, int col) const;
    // Where the cell's own document starts, relative to the table's top left.
    QPoint CellContentOrigin(int row, int col) const;
    // The item under a point of the table's coordinates inside a cell's document;
    // false between cells.
    bool GetItemAt(QPoint point, TRVItemHit& hit, TRVLayoutContext& context) const;
    TRVDataLayout* CellLayout(const TRVTableCellData* cell) const;

private:
    struct TCellBox
    {
        QRect Outer;
        QPoint ContentOrigin;
        int ContentHeight = 0;
        const TRVTableCellData* Cell = nullptr;
    };

    // Stretching widens fixed columns to the content width when no column is automatic.
    // Automatic columns keep room for the minimum widths of their cells' objects.
    std::vector<int> ColumnWidths(int contentWidth, bool stretch, int inset, TRVLayoutContext& context) const;
    TRVDataLayout& CellLayoutFor(const TRVTableCellData& cell);
    void FormatCell(const TRVTableCellData& cell, int row, int col, const std::vector<int>& lefts,
                    int spacingH, int inset, std::vector<int>& rowHeights, TRVLayoutContext& context);
    void GrowSpannedRows(const TCellBox& box, int row, int rowSpan, int spacingV,
                         std::vector<int>& rowHeights) const;
    void PlaceRow(int row, int top, int spacingV, const std::vector<int>& rowHeights);
    void DropRemovedCells();

    const TRVTableItemInfo& FTable;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::vector<TCellBox>> FBoxes;
    std::unordered_map<const TRVTableCellData*, std::unique_ptr<TRVDataLayout>> FCells;
};

} // namespace rv
