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

class TRVTableItemInfo;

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
};

class TRVTableRow
{
public:
    TRVCellVAlign VAlign = rvcVDefault;

    int Count() const { return int(FCells.size()); }
    // A cell covered by a merge is missing (null).
    TRVTableCellData* Cell(int col) const { return FCells.at(std::size_t(col)).get(); }

private:
    friend class TRVTableItemInfo;
    std::vector<std::unique_ptr<TRVTableCellData>> FCells;
};

// A table: rows by columns of cells, each cell a document.
class TRVTableItemInfo : public TCustomRVItemInfo
{
public:
    // Every cell starts empty but for one empty paragraph.
    TRVTableItemInfo(int rows, int cols, TCustomRVData* data);
    QString ClassName() const override { return QStringLiteral("TRVTableItemInfo"); }

    TCustomRVData* GetData() const { return FData; }
    int RowCount() const { return int(FRows.size()); }
    int ColCount() const { return FColCount; }
    TRVTableRow& Row(int row) { return *FRows.at(std::size_t(row)); }
    const TRVTableRow& Row(int row) const { return *FRows.at(std::size_t(row)); }
    TRVTableCellData* Cells(int row, int col) const { return FRows.at(std::size_t(row))->Cell(col); }

    // Negative: percent; 0: automatic.
    int BestWidth = 0;
    TRVTablePrintOptions PrintOptions{rvtoHalftoneBorders, rvtoRowsSplit};
    int HeadingRowCount = 0;

    TColor Color = clNone;
    TRVItemBackgroundStyle BackgroundStyle = rvbsColor;
    QString BackgroundImageFileName;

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

private:
    TCustomRVData* FData;
    int FColCount;
    std::vector<std::unique_ptr<TRVTableRow>> FRows;
};

} // namespace rv
