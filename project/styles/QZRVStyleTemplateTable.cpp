#include "project/styles/QZRVStyleTemplate.h"

#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVUnits.h"

using namespace rv;

namespace {

// A negative width is a percentage and stays as it is.
int WidthToUnits(int pixels)
{
    return pixels < 0 ? pixels : PixelsToUnits(pixels);
}
int WidthToPixels(int units)
{
    return units < 0 ? units : UnitsToPixels(units);
}

} // namespace

void TQZRVStyleTemplate::TableFromTemplate(TQZRVTableItemInfo& ATable, TQZRVStyleMode AMode)
{
    SetMode(AMode);
    ATable.SetStyleclass(FName);
    const TQZRVTableInfoProperties modified = ATable.GetModifiedProperties();
    if (!modified.Contains(qzrvtiWidth))
        ATable.BestWidth = WidthToUnits(GetIntValue(piTableWidth));
    if (!modified.Contains(qzrvtiBackground))
        ATable.UpdateBackground(TRVItemBackgroundStyle(GetIntValue(piTableBackgroundStyle)),
                                GetIntValue(piTableColor), GetValue(piTableBackgroundImageFileName));
    if (!modified.Contains(qzrvtiBorders))
        ATable.UpdateBordersAndSpacing(PixelsToUnits(GetIntValue(piTableBorderWidth)),
                                       PixelsToUnits(GetIntValue(piTableCellBorderWidth)),
                                       ATable.CellHSpacing, GetIntValue(piTableBorderColor),
                                       TRVTableBorderStyle(GetIntValue(piTableBorderStyle)));
    if (!modified.Contains(qzrvtiPagebreak)) {
        if (GetValue(piTableRowSplit) == QLatin1String("1"))
            ATable.PrintOptions.Include(rvtoRowsSplit);
        else
            ATable.PrintOptions.Exclude(rvtoRowsSplit);
    }
    if (!modified.Contains(qzrvtiRowColors)) {
        ATable.SetHeadRowBackgroundColor(GetIntValue(piTableHeadRowBackgroundColor));
        ATable.SetAltRowBackgroundColor(GetIntValue(piTableAltRowBackgroundColor));
    }
    if (!modified.Contains(qzrvtiPadding))
        ATable.CellPadding = PixelsToUnits(GetIntValue(piTableCellPadding));
    if (!modified.Contains(qzrvtiSpacing))
        ATable.UpdateBordersAndSpacing(ATable.BorderWidth, ATable.CellBorderWidth,
                                       PixelsToUnits(GetIntValue(piTableCellSpacing)), ATable.BorderColor,
                                       ATable.BorderStyle);
}

void TQZRVStyleTemplate::TemplateFromTable(const TQZRVTableItemInfo& ATable)
{
    const TQZRVTableInfoProperties modified = ATable.GetModifiedProperties();
    if (modified.Contains(qzrvtiWidth))
        SetIntValue(piTableWidth, WidthToPixels(ATable.BestWidth));
    if (modified.Contains(qzrvtiBackground)) {
        SetIntValue(piTableBackgroundStyle, ATable.BackgroundStyle);
        SetIntValue(piTableColor, ATable.Color);
        SetValue(piTableBackgroundImageFileName, ATable.BackgroundImageFileName);
    }
    if (modified.Contains(qzrvtiBorders)) {
        SetIntValue(piTableBorderWidth, UnitsToPixels(ATable.BorderWidth));
        SetIntValue(piTableCellBorderWidth, UnitsToPixels(ATable.CellBorderWidth));
        SetIntValue(piTableBorderColor, ATable.BorderColor);
        SetIntValue(piTableBorderStyle, ATable.BorderStyle);
    }
    if (modified.Contains(qzrvtiPagebreak))
        SetBoolValue(piTableRowSplit, ATable.PrintOptions.Contains(rvtoRowsSplit));
    if (modified.Contains(qzrvtiRowColors)) {
        SetIntValue(piTableHeadRowBackgroundColor, ATable.HeadRowBackgroundColor());
        SetIntValue(piTableAltRowBackgroundColor, ATable.AltRowBackgroundColor());
    }
    if (modified.Contains(qzrvtiPadding))
        SetIntValue(piTableCellPadding, UnitsToPixels(ATable.CellPadding));
    if (modified.Contains(qzrvtiSpacing))
        SetIntValue(piTableCellSpacing, UnitsToPixels(ATable.CellHSpacing));
}
