#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVParaBorder.h"

#include <memory>
#include <vector>

namespace rv {

enum TRVTableBorderStyle
{
    rvtbRaised,
    rvtbLowered,
    rvtbColor,
    rvtbRaisedColor,
    rvtbLoweredColor
};

enum TRVItemBackgroundStyle
{
    rvbsColor,
    rvbsStretched,
    rvbsTiled,
    rvbsCentered
};

enum TRVCellVAlign
{
    rvcTop,
    rvcMiddle,
    rvcBottom,
    rvcVDefault
};

enum TRVTableOption
{
    rvtoHalftoneBorders,
    rvtoRowsSplit
};
using TRVTablePrintOptions = TQZSet<TRVTableOption, 2>;

enum TRVDocRotation
{
    rvrotNone,
    rvrot90,
    rvrot180,
    rvrot270
};

class TRVTableItemInfo;
class TRVFWriter;
class TRVFReader;

// A table cell: a document of its own with the cell's settings.
class TRVTableCellData : public TCustomRVData
{
public:
    explicit TRVTableCellData(TCustomRVData* tableData) : TCustomRVData(tableData) {}
    bool IsCell() const override { return true; }

    TColor Color = clNone;
    // Pixels or units; a negative value is a percentage, 0 automatic.
    int BestWidth = 0;
    int BestHeight = 0;
    TRVCellVAlign VAlign = rvcVDefault;
    TRVBooleanRect VisibleBorders;
    TColor BorderColor = clNone;
    QString Hint;
    TRVDocRotation Rotation = rvrotNone;
    // The cell covers this many columns and rows from its own position on.
    int ColSpan = 1;
    int RowSpan = 1;
};

// Cells taken out of a table and kept alive (by an undo step).
using TRVTableCells = std::vector<std::unique_ptr<TRVTableCellData>>;

// The arrangement of a table's cells: which cell stands where with its spans, and
// the rows' settings. A recorded change of rows or columns keeps the shapes before
// and after it, and its undo puts the very same cells back.
struct TRVTableShape
{
    struct TCell
    {
        TRVTableCellData* Cell = nullptr;
        int ColSpan = 1;
        int RowSpan = 1;
    };
    int ColCount = 0;
    int HeadingRowCount = 0;
    std::vector<TRVCellVAlign> RowVAligns;
    // Row by row; a missing cell is null.
    std::vector<std::vector<TCell>> Cells;
};

class TRVTableRow
{
public:
    // Rows and their cell lists are made and dropped with their tables by the thousand.
    static void* operator new(std::size_t size) { return delphi::smallblocks::TakeObject(size); }
    static void operator delete(void* row, std::size_t size) noexcept { delphi::smallblocks::GiveObject(row, size); }

    TRVCellVAlign VAlign = rvcVDefault;

    int Count() const { return int(FCells.size()); }
    // A cell covered by a merge is missing (null).
    TRVTableCellData* Cell(int col) const { return FCells.at(std::size_t(col)).get(); }

private:
    friend class TRVTableItemInfo;
    class TRVFWriter;
    class TRVFReader;
    std::vector<std::unique_ptr<TRVTableCellData>,
                delphi::TSmallBlockAllocator<std::unique_ptr<TRVTableCellData>>>
        FCells;
};

// What the cells of a new table hold. A reader that fills every cell itself has them made
// without items; each cell must then have one before the table is used.
enum class TRVNewCells
{
    EmptyParagraph,
    NoItems
};

// A table: rows by columns of cells, each cell a document.
class TRVTableItemInfo : public TCustomRVItemInfo
{
public:
    TRVTableItemInfo(int rows, int cols, TCustomRVData* data,
                     TRVNewCells newCells = TRVNewCells::EmptyParagraph);
    QString ClassName() const override { return QStringLiteral("TRVTableItemInfo"); }

    TCustomRVData* GetData() const { return FData; }
    int RowCount() const { return int(FRows.size()); }
    int ColCount() const { return FColCount; }
    TRVTableRow& Row(int row) { return *FRows.at(std::size_t(row)); }
    const TRVTableRow& Row(int row) const { return *FRows.at(std::size_t(row)); }
    TRVTableCellData* Cells(int row, int col) const { return FRows.at(std::size_t(row))->Cell(col); }
    // The cell that shows at a position: the cell itself or the merged cell covering it.
    TRVTableCellData* GetMainCell(int row, int col, int& mainRow, int& mainCol) const;
    // Finds a cell document of this table; false when it is none of its cells.
    bool GetCellPosition(const TCustomRVData* cell, int& row, int& col) const;

    // Raw structure changes (no undo): each clears the undo stack of the editor,
    // whose steps may point at cells by row and column. The editor's recorded
    // changes pass removed instead: cells taken out go there, the stack stays.

    // Merges the rectangle into its top-left cell, whose document takes the items
    // of the others. False (and nothing changes) when the rectangle leaves the
    // table or cuts through another merge.
    bool MergeCells(int topRow, int leftCol, int colSpan, int rowSpan);
    // Gives every position of a merged cell a cell of its own again.
    void UnmergeCell(int row, int col);
    // New rows and columns of empty cells; one inside a merge widens the merge.
    void InsertRows(int index, int count, TRVTableCells* removed = nullptr);
    void InsertCols(int index, int count, TRVTableCells* removed = nullptr);
    // Removes rows and columns; merges across them shrink and keep their content.
    void DeleteRows(int index, int count, TRVTableCells* removed = nullptr);
    void DeleteCols(int index, int count, TRVTableCells* removed = nullptr);

    TRVTableShape Shape() const;
    // Arranges the cells as the shape says: cells the shape leaves out go to spare,
    // cells it names that the table does not hold come from spare.
    void SetShape(const TRVTableShape& shape, TRVTableCells& spare);

    // The selected cells of the table (in the editor of its document), widened to
    // whole merged cells; false, with -1 everywhere, when none are selected.
    bool GetNormalizedSelectionBounds(int& topRow, int& leftCol, int& colSpan, int& rowSpan) const;
    bool IsCellSelected(int row, int col) const;
    // A copy of the cells of a rectangle as a table of their own (merges clipped),
    // for the document data; cells are copied through the document stream.
    std::unique_ptr<TRVTableItemInfo> CopyCells(int topRow, int leftCol, int bottomRow, int rightCol,
                                                TCustomRVData& data) const;

    // Negative: percent; 0: automatic.
    int BestWidth = 0;
    TRVTablePrintOptions PrintOptions{rvtoHalftoneBorders, rvtoRowsSplit};
    int HeadingRowCount = 0;

    TColor Color = clNone;
    TRVItemBackgroundStyle BackgroundStyle = rvbsColor;
    QString BackgroundImageFileName;
    QByteArray BackgroundImage;

    int BorderWidth = 0;
    TRVTableBorderStyle BorderStyle = rvtbColor;
    TColor BorderColor = clNone;
    TColor BorderLightColor = clNone;
    int BorderHSpacing = 0;
    int BorderVSpacing = 0;

    int CellBorderWidth = 0;
    TRVTableBorderStyle CellBorderStyle = rvtbColor;
    TColor CellBorderColor = clNone;
    TColor CellBorderLightColor = clNone;
    // A negative spacing makes adjacent cell borders overlap.
    int CellHSpacing = 0;
    int CellVSpacing = 0;
    int CellPadding = 0;

    int HRuleWidth = 0;
    int VRuleWidth = 0;
    TColor HRuleColor = clNone;
    TColor VRuleColor = clNone;
    bool HOutermostRule = false;
    bool VOutermostRule = false;

    bool GetBoolValue(TRVItemBoolProperty prop) const override;
    // Cells follow the document that holds the table.
    void Inserted(TCustomRVData* data, int itemNo) override;
    void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const override;
    void UpdateStyles(const TRVDeleteUnusedStylesData& data) override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
    // Rows from firstRow on; the stream of a table part.
    void SaveRVFSubData(TRVFWriter& writer) const override { SaveRowsRVF(writer, 0); }
    void SaveRowsRVF(TRVFWriter& writer, int firstRow) const;
    void ReadRVFSubData(TRVFReader& reader) override;

private:
    std::unique_ptr<TRVTableCellData> NewCell() const;
    std::unique_ptr<TRVTableCellData>& Slot(int row, int col);
    void MoveCellContent(TRVTableCellData& source, TRVTableCellData& target);
    void CheckMergeCoverage() const;
    // A raw change clears the undo stack; a recorded one only marks the layout.
    void CellsChanged(const TRVTableCells* removed);

    TCustomRVData* FData;
    int FColCount;
    std::vector<std::unique_ptr<TRVTableRow>, delphi::TSmallBlockAllocator<std::unique_ptr<TRVTableRow>>>
        FRows;
};

// The table at item itemNo of data; null when there is no such item or it is no table.
TRVTableItemInfo* TableItemAt(TCustomRVData& data, int itemNo);
const TRVTableItemInfo* TableItemAt(const TCustomRVData& data, int itemNo);

} // namespace rv
