/*
 * Copies table formatting between a style template and a rich-text table, in both directions.
 * TableFromTemplate fills in only the property groups that the table has not changed itself, so
 * local edits to a table survive when its style is applied again. TemplateFromTable does the
 * reverse and stores only the groups that the table did change. The template holds widths, border
 * widths, padding and spacing in pixels, and the table holds them in units. Both directions read
 * the set of changed groups from a TQZRVTableProperties that wraps the table.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVUnits.h"

using namespace rv;

namespace {

// A negative width is a percentage and stays as it is.
int WidthToUnits(int pixels)
{
    // Example: a width of -50 passes through unchanged as 50 percent, while a positive pixel width
    // is converted to units.
    return pixels < 0 ? pixels : PixelsToUnits(pixels);
}
int WidthToPixels(int units)
{
    return units < 0 ? units : UnitsToPixels(units);
}

} // namespace

void TQZRVStyleTemplate::TableFromTemplate(TRVTableItemInfo& ATable, TQZRVStyleMode AMode)
{
    // The mode is set before any of the reads below, all of which run on this template in that
    // mode.
    SetMode(AMode);
    TQZRVTableProperties properties(ATable);
    // Tags the table with this template's name, FName.
    properties.SetStyleclass(FName);
    // The set of changed groups is read once, so the updates below do not change which groups get
    // applied.
    const TQZRVTableInfoProperties modified = properties.GetModifiedProperties();
    if (!modified.Contains(qzrvtiWidth))
        ATable.BestWidth = WidthToUnits(GetIntValue(piTableWidth));
    if (!modified.Contains(qzrvtiBackground))
        properties.UpdateBackground(TRVItemBackgroundStyle(GetIntValue(piTableBackgroundStyle)),
                                    GetIntValue(piTableColor), GetValue(piTableBackgroundImageFileName));
    if (!modified.Contains(qzrvtiBorders))
        properties.UpdateBordersAndSpacing(PixelsToUnits(GetIntValue(piTableBorderWidth)),
                                           PixelsToUnits(GetIntValue(piTableCellBorderWidth)),
                                           ATable.CellHSpacing, GetIntValue(piTableBorderColor),
                                           TRVTableBorderStyle(GetIntValue(piTableBorderStyle)));
    if (!modified.Contains(qzrvtiPagebreak)) {
        // Only the exact text "1" turns row splitting on; an empty or any other value clears it.
        if (GetValue(piTableRowSplit) == QLatin1String("1"))
            ATable.PrintOptions.Include(rvtoRowsSplit);
        else
            ATable.PrintOptions.Exclude(rvtoRowsSplit);
    }
    if (!modified.Contains(qzrvtiRowColors)) {
        properties.SetHeadRowBackgroundColor(GetIntValue(piTableHeadRowBackgroundColor));
        properties.SetAltRowBackgroundColor(GetIntValue(piTableAltRowBackgroundColor));
    }
    if (!modified.Contains(qzrvtiPadding))
        ATable.CellPadding = PixelsToUnits(GetIntValue(piTableCellPadding));
    if (!modified.Contains(qzrvtiSpacing))
        properties.UpdateBordersAndSpacing(ATable.BorderWidth, ATable.CellBorderWidth,
                                           PixelsToUnits(GetIntValue(piTableCellSpacing)), ATable.BorderColor,
                                           ATable.BorderStyle);
}

void TQZRVStyleTemplate::TemplateFromTable(TRVTableItemInfo& ATable)
{
    const TQZRVTableProperties properties(ATable);
    const TQZRVTableInfoProperties modified = properties.GetModifiedProperties();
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
        SetIntValue(piTableHeadRowBackgroundColor, properties.HeadRowBackgroundColor());
        SetIntValue(piTableAltRowBackgroundColor, properties.AltRowBackgroundColor());
    }
    if (modified.Contains(qzrvtiPadding))
        SetIntValue(piTableCellPadding, UnitsToPixels(ATable.CellPadding));
    if (modified.Contains(qzrvtiSpacing))
        SetIntValue(piTableCellSpacing, UnitsToPixels(ATable.CellHSpacing));
}
