/*
 * Converts between CSS-like style text and table, row and cell settings, in both directions. The
 * readers walk the declarations with ForEachDeclaration and set fields from each known tag. For
 * tables they also record which property groups were touched, and DeriveTableSettings then fills
 * the fields that follow from others. The writers emit "name:value; " pairs, for tables only those
 * of the recorded groups, turning document units back into pixels with "px". In both directions a
 * width below zero is a percentage.
 */
#include "project/styles/QZTableStyleText.h"

#include "core/QZStrUtils.h"
#include "core/QZTrim.h"
#include "project/styles/QZAttrParser.h"
#include "project/styles/QZStyleColors.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "richtext/model/RVUnits.h"

#include <algorithm>
#include <charconv>

using namespace rv;

namespace {

// Text without a leading integer counts as 0 pixels.
int Length(const QByteArray& AValue)
{
    return PixelsToUnits(ParseIntDef(AValue, 0));
}

// Rounded half to even, so "12.5%" gives 12.
int Percent(const QByteArray& AValue, int ADefault)
{
    return RoundToInt(ParsePercentDef(AValue, ADefault));
}

// Any other keyword, "solid" among them, falls to rvtbColor, which the writer prints as "solid".
TRVTableBorderStyle StrToTableBorderStyle(const QByteArray& AValue)
{
    if (SameKeyword(AValue, "raised"))
        return rvtbRaised;
    if (SameKeyword(AValue, "lowered"))
        return rvtbLowered;
    if (SameKeyword(AValue, "raised-color"))
        return rvtbRaisedColor;
    if (SameKeyword(AValue, "lowered-color"))
        return rvtbLoweredColor;
    return rvtbColor;
}

// Each channel three quarters of the way from the colour to white.
TColor LightColor(TColor AColor)
{
    const TColor color = ColorToRGB(AColor);
    const auto light = [](int AChannel) {
        // Integer division: channel 0 gives 255 - 255/4 = 192, and 255 stays 255.
        return 255 - (255 - AChannel) / 4;
    };
    return RGBColor(light(GetRValue(color)), light(GetGValue(color)), light(GetBValue(color)));
}

// Sets one table field per known tag and adds that field's group to AGroups; unknown tags are
// ignored.
void ApplyTableDeclaration(TQZRVTableItemInfo& ATable, quint32 ATagID, const QByteArray& AValue,
                           int ADefaultWidth, TQZRVTableInfoProperties& AGroups)
{
    switch (ATagID) {
    case xa::Width:
        // "auto" stores 0, which DeriveTableSettings turns into ADefaultWidth. "50%" stores -50,
        // the sign marking a percentage. Other values are pixels converted to units.
        if (SameKeyword(AValue, "auto"))
            ATable.BestWidth = 0;
        else if (AValue.contains('%'))
            ATable.BestWidth = -Percent(AValue, ADefaultWidth);
        else
            ATable.BestWidth = Length(AValue);
        AGroups.Include(qzrvtiWidth);
        return;
    case xa::BackgroundColor:
        ATable.Color = StrToColorDef(AValue, clNone);
        ATable.BackgroundStyle = rvbsColor;
        AGroups.Include(qzrvtiBackground);
        return;
    case xa::BackgroundImage:
        // "url('back.png')" becomes "back.png"; the replacements apply anywhere in the text, not
        // only at its ends.
        ATable.BackgroundImageFileName =
            AnsiToUnicode(TrimControls(QByteArray(AValue).replace("url('", "").replace("')", "")));
        // Only a plain colour background is switched to tiled, so a stretched or centered style
        // set earlier stays.
        if (ATable.BackgroundStyle == rvbsColor)
            ATable.BackgroundStyle = rvbsTiled;
        AGroups.Include(qzrvtiBackground);
        return;
    case xa::BackgroundPosition:
        // Any value holding "center" in any case gives centered; all other values give tiled.
        ATable.BackgroundStyle = AValue.toUpper().contains("CENTER") ? rvbsCentered : rvbsTiled;
        AGroups.Include(qzrvtiBackground);
        return;
    case xa::PageBreakInside:
        // "avoid" keeps rows from splitting across pages; any other value lets them split.
        if (SameKeyword(AValue, "avoid"))
            ATable.PrintOptions.Exclude(rvtoRowsSplit);
        else
            ATable.PrintOptions.Include(rvtoRowsSplit);
        AGroups.Include(qzrvtiPagebreak);
        return;
    case xa::BorderColor:
        ATable.BorderColor = StrToColorDef(AValue, clBlack);
        AGroups.Include(qzrvtiBorders);
        return;
    case xa::BorderStyle:
        ATable.BorderStyle = StrToTableBorderStyle(AValue);
        AGroups.Include(qzrvtiBorders);
        return;
    case xa::BorderWidth:
        ATable.BorderWidth = Length(AValue);
        AGroups.Include(qzrvtiBorders);
        return;
    case xa::CellPadding:
        ATable.CellPadding = Length(AValue);
        AGroups.Include(qzrvtiPadding);
        return;
    case xa::CellSpacing:
        ATable.CellHSpacing = Length(AValue);
        AGroups.Include(qzrvtiSpacing);
        return;
    case xa::CellBorderWidth:
        ATable.CellBorderWidth = Length(AValue);
        AGroups.Include(qzrvtiBorders);
        return;
    case xa::BorderCollapse:
        // This declaration records no property group.
        ATable.SetBorderCollapse(SameKeyword(AValue, "collapse") ? 1 : 0);
        return;
    case xa::HeadRowBackgroundColor:
        ATable.SetHeadRowBackgroundColor(StrToColorDef(AValue, clNone));
        AGroups.Include(qzrvtiRowColors);
        return;
    case xa::AltRowBackgroundColor:
        ATable.SetAltRowBackgroundColor(StrToColorDef(AValue, clNone));
        AGroups.Include(qzrvtiRowColors);
        return;
    default:
        return;
    }
}

// The cell borders follow the table border; cell spacing is one value for both directions.
void DeriveTableSettings(TQZRVTableItemInfo& ATable, int ADefaultWidth)
{
    // Runs after all declarations, so the width and border colour it reads are final. A width of
    // 0, from "auto" or never set, becomes ADefaultWidth.
    if (ATable.BestWidth == 0)
        ATable.BestWidth = ADefaultWidth;
    ATable.BorderLightColor = LightColor(ATable.BorderColor);
    ATable.CellBorderColor = ATable.BorderColor;
    ATable.CellBorderLightColor = ATable.BorderLightColor;
    // Cells get the opposite coloured bevel of the table: raised-color gives lowered-color cells
    // and the reverse. Every other table style gives plain colour cells.
    if (ATable.BorderStyle == rvtbRaisedColor)
        ATable.CellBorderStyle = rvtbLoweredColor;
    else if (ATable.BorderStyle == rvtbLoweredColor)
        ATable.CellBorderStyle = rvtbRaisedColor;
    else
        ATable.CellBorderStyle = rvtbColor;
    // All four spacing fields end up equal to CellHSpacing, which is read from "cell-spacing".
    ATable.BorderHSpacing = ATable.CellHSpacing;
    ATable.BorderVSpacing = ATable.BorderHSpacing;
    ATable.CellVSpacing = ATable.CellHSpacing;
}

void ApplyCellDeclaration(TRVTableCellData& ACell, quint32 ATagID, const QByteArray& AValue,
                          int ADefaultWidth)
{
    switch (ATagID) {
    case xa::Width:
        // Percentages are stored negated, as for tables. Otherwise a missing number means
        // ADefaultWidth pixels, converted to units like a given value.
        if (AValue.contains('%'))
            ACell.BestWidth = Percent(AValue, ADefaultWidth) * -1;
        else
            ACell.BestWidth = PixelsToUnits(ParseIntDef(AValue, ADefaultWidth));
        return;
    case xa::Height:
        ACell.BestHeight = Length(AValue);
        return;
    case xa::BackgroundColor: {
        ACell.Color = StrToColorDef(AValue, clNone);
        // TColor keeps red in the low byte, and the swap gives 0xRRGGBB for the hint. Blue,
        // 0xFF0000 as a TColor, is written "#0000FF" after padding to six digits.
        const quint32 low = quint32(ACell.Color) & 0xFFFFFF;
        const quint32 rgb = (low & 0xFF) << 16 | (low & 0xFF00) | low >> 16;
        // An empty hint tells TableCellToStyleText that the colour need not be written when the
        // table has a style class.
        ACell.Hint = ACell.Color == clNone ? QString()
                                           : QLatin1String("background-color: #") +
                                                 QString::number(rgb, 16).toUpper().rightJustified(6, u'0');
        return;
    }
    case xa::Border:
        // Other values of "border" leave the visible sides as they are.
        if (SameKeyword(AValue, "none"))
            ACell.VisibleBorders.SetAll(false);
        return;
    case xa::VerticalAlign:
        ACell.VAlign = StrToCellVAlign(AValue);
        return;
    default:
        break;
    }
    // Reached only for tags that no case handled; HideBorderSide clears a side for
    // "border-left:none" and the like and ignores the rest.
    HideBorderSide(ATagID, AValue, ACell.VisibleBorders);
}

// "name:value unit; " written into the text's room at once: each append of its own
// would check and grow the array.
void AddDeclaration(QByteArray& AText, QByteArrayView AName, QByteArrayView AValue, QByteArrayView AUnit)
{
    const qsizetype start = AText.size();
    // Three bytes beyond the parts hold ':', ';' and ' '. Example: "width", "50" and "%" grow the
    // text by 11 bytes into "width:50%; ".
    AText.resize(start + AName.size() + AValue.size() + AUnit.size() + 3);
    char* out = std::copy(AName.begin(), AName.end(), AText.data() + start);
    *out++ = ':';
    out = std::copy(AValue.begin(), AValue.end(), out);
    out = std::copy(AUnit.begin(), AUnit.end(), out);
    *out++ = ';';
    *out = ' ';
}

void Add(QByteArray& AText, const char* AName, QByteArrayView AValue)
{
    AddDeclaration(AText, AName, AValue, {});
}

// The number as QByteArray::number writes it, without a byte array of its own.
void AddNumber(QByteArray& AText, const char* AName, int AValue, const char* AUnit)
{
    // Sixteen bytes hold any int, which is at most eleven characters with the sign, so to_chars
    // cannot run out of room.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, AValue);
    AddDeclaration(AText, AName, QByteArrayView(digits, end.ptr - digits), AUnit);
}

void AddPixels(QByteArray& AText, const char* AName, int AUnits)
{
    AddNumber(AText, AName, UnitsToPixels(AUnits), "px");
}

void AddColor(QByteArray& AText, const char* AName, TColor AColor)
{
    char text[kCSSColorLength];
    if (AColor != clNone)
        WriteCSSColor(AColor, text);
    // clNone gives an empty value, "name:; ", and the unfilled buffer is not read.
    Add(AText, AName, QByteArrayView(text, AColor == clNone ? 0 : kCSSColorLength));
}

void AddColorOrNone(QByteArray& AText, const char* AName, TColor AColor)
{
    if (AColor == clNone)
        Add(AText, AName, "none");
    else
        AddColor(AText, AName, AColor);
}

// The file name alone; stored names may use either delimiter or a drive.
QString BareFileName(const QString& AFileName)
{
    // The cut falls after the last '\\', '/' or ':'; with none of them, every index is -1 and the
    // whole name is kept. Both "C:\\img\\a.png" and "C:a.png" give "a.png".
    const qsizetype cut =
        std::max({AFileName.lastIndexOf(u'\\'), AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u':')});
    return AFileName.mid(cut + 1);
}

void WriteTableBorders(const TRVTableItemInfo& ATable, QByteArray& AText)
{
    AddPixels(AText, "border-width", ATable.BorderWidth);
    // A negative horizontal spacing is written as collapsed borders with zero spacing instead of a
    // number.
    if (ATable.CellHSpacing < 0)
        AText += "border-spacing:0px; border-collapse:collapse; ";
    else
        AddPixels(AText, "border-spacing", ATable.CellHSpacing);
    AddPixels(AText, "cell-border-width", ATable.CellBorderWidth);
    // When neither the table nor the cell borders are wider than 0, colour and style are left out.
    if (ATable.BorderWidth <= 0 && ATable.CellBorderWidth <= 0) {
        AText += "border-style:none; ";
        return;
    }
    // The array is indexed by the BorderStyle value. "solid" stands at rvtbColor's place, and
    // StrToTableBorderStyle reads it back as rvtbColor.
    static const char* const styleNames[] = {"raised", "lowered", "solid", "raised-color", "lowered-color"};
    AddColor(AText, "border-color", ATable.BorderColor);
    Add(AText, "border-style", styleNames[ATable.BorderStyle]);
}

void WriteTableBackground(const TRVTableItemInfo& ATable, QByteArray& AText)
{
    AddColorOrNone(AText, "background-color", ATable.Color);
    if (ATable.BackgroundImageFileName.isEmpty())
        return;
    Add(AText, "background-image",
        "url('" + UnicodeToAnsi(BareFileName(ATable.BackgroundImageFileName)) + "')");
    // Stretched and centered are both written as centered; reading the text back gives
    // rvbsCentered.
    if (ATable.BackgroundStyle == rvbsStretched || ATable.BackgroundStyle == rvbsCentered)
        AText += "background-position: center center; background-repeat: no-repeat; ";
}

const char* VAlignName(TRVCellVAlign AVAlign)
{
    // Indexed by the alignment value; the callers never pass rvcVDefault, whose entry is empty.
    static const char* const names[] = {"top", "middle", "bottom", ""};
    return names[AVAlign];
}

} // namespace

void StyleTextToTableInfo(const QString& AStyleText, TQZRVTableItemInfo& ATable, int ADefaultWidth)
{
    // Starts from the groups already marked, so a partial style text keeps earlier marks; they are
    // stored back before the derived settings are filled.
    TQZRVTableInfoProperties groups = ATable.GetModifiedProperties();
    ForEachDeclaration(AStyleText, [&](quint32 ATagID, QStringView AValue) {
        ApplyTableDeclaration(ATable, ATagID, DeclarationBytes(AValue), ADefaultWidth, groups);
    });
    ATable.SetModifiedProperties(groups);
    DeriveTableSettings(ATable, ADefaultWidth);
}

void StyleTextToTableRow(const QString& AStyleText, TQZRVTableItemInfo&, TRVTableRow& ARow)
{
    ForEachDeclaration(AStyleText, [&ARow](quint32 ATagID, QStringView AValue) {
        // Only vertical-align is read for rows.
        if (ATagID == xa::VerticalAlign)
            ARow.VAlign = StrToCellVAlign(DeclarationBytes(AValue));
    });
}

void StyleTextToTableCell(const QString& AStyleText, TQZRVTableItemInfo&, TRVTableCellData& ACell,
                          int ADefaultWidth)
{
    ForEachDeclaration(AStyleText, [&](quint32 ATagID, QStringView AValue) {
        ApplyCellDeclaration(ACell, ATagID, DeclarationBytes(AValue), ADefaultWidth);
    });
    // A cell still at width 0 takes ADefaultWidth as given, without unit conversion.
    if (ACell.BestWidth == 0)
        ACell.BestWidth = ADefaultWidth;
}

TRVCellVAlign StrToCellVAlign(const QByteArray& AText)
{
    if (SameKeyword(AText, "top"))
        return rvcTop;
    if (SameKeyword(AText, "middle"))
        return rvcMiddle;
    if (SameKeyword(AText, "bottom"))
        return rvcBottom;
    return rvcVDefault;
}

// The table supplies both its settings and its property flags.
void TableInfoToStyleText(const TQZRVTableItemInfo& ATable, QByteArray& AText)
{
    TableInfoToStyleText(ATable, ATable, AText);
}

void TableInfoToStyleText(const TRVTableItemInfo& ATable, const TQZRVTableProperties& AProperties,
                          QByteArray& AText)
{
    const TQZRVTableInfoProperties groups = AProperties.GetModifiedProperties();
    // Room for every declaration a table may have, bar a long image name.
    AText.reserve(AText.size() + 512);
    if (groups.Contains(qzrvtiWidth)) {
        // Negative widths are written as percentages, 0 as "auto" and positive units as pixels,
        // matching what ApplyTableDeclaration reads.
        if (ATable.BestWidth < 0)
            AddNumber(AText, "width", -ATable.BestWidth, "%");
        else if (ATable.BestWidth == 0)
            Add(AText, "width", "auto");
        else
            AddPixels(AText, "width", ATable.BestWidth);
    }
    if (groups.Contains(qzrvtiPadding))
        AddPixels(AText, "cell-padding", ATable.CellPadding);
    // A negative spacing is written as 0.
    if (groups.Contains(qzrvtiSpacing))
        AddPixels(AText, "cell-spacing", std::max(0, ATable.CellHSpacing));
    // "auto" when rows may split, else "avoid": the two values that ApplyTableDeclaration tells
    // apart.
    if (groups.Contains(qzrvtiPagebreak))
        Add(AText, "page-break-inside", ATable.PrintOptions.Contains(rvtoRowsSplit) ? "auto" : "avoid");
    if (groups.Contains(qzrvtiBorders))
        WriteTableBorders(ATable, AText);
    if (groups.Contains(qzrvtiBackground))
        WriteTableBackground(ATable, AText);
    if (groups.Contains(qzrvtiRowColors)) {
        AddColorOrNone(AText, "head-row-background-color", AProperties.HeadRowBackgroundColor());
        AddColorOrNone(AText, "alt-row-background-color", AProperties.AltRowBackgroundColor());
    }
}

void TableRowToStyleText(const TRVTableItemInfo&, const TRVTableRow& ARow, QByteArray& AText)
{
    // AText is replaced, not appended to, and no trailing ";" is written; a row at rvcVDefault
    // leaves AText as it was.
    if (ARow.VAlign != rvcVDefault)
        AText = QByteArray("vertical-align:") + VAlignName(ARow.VAlign);
}

void TableCellToStyleText(const TQZRVTableItemInfo& ATable, const TRVTableCellData& ACell, QByteArray& AText)
{
    // The cast picks the TQZRVTableProperties overload, which uses only the table's style class.
    TableCellToStyleText(static_cast<const TQZRVTableProperties&>(ATable), ACell, AText);
}

void TableCellToStyleText(const TQZRVTableProperties& AProperties, const TRVTableCellData& ACell,
                          QByteArray& AText)
{
    if (ACell.VAlign != rvcVDefault)
        Add(AText, "vertical-align", VAlignName(ACell.VAlign));
    if (ACell.BestWidth > 0)
        AddPixels(AText, "width", ACell.BestWidth);
    else if (ACell.BestWidth < 0)
        AddNumber(AText, "width", -ACell.BestWidth, "%");
    if (ACell.BestHeight != 0)
        AddPixels(AText, "height", ACell.BestHeight);
    // Without a hint, a cell colour in a table with a style class came from that class.
    if (ACell.Color != clNone && (!ACell.Hint.isEmpty() || AProperties.Styleclass().isEmpty()))
        AddColor(AText, "background-color", ACell.Color);
    const TRVBooleanRect& sides = ACell.VisibleBorders;
    // All four sides hidden is written as one "border:none", which ApplyCellDeclaration reads back
    // as all sides hidden. Otherwise each hidden side gets its own declaration for HideBorderSide.
    if (!sides.Top && !sides.Right && !sides.Bottom && !sides.Left) {
        AText += "border:none; ";
        return;
    }
    if (!sides.Top)
        AText += "border-top:none; ";
    if (!sides.Right)
        AText += "border-right:none; ";
    if (!sides.Bottom)
        AText += "border-bottom:none; ";
    if (!sides.Left)
        AText += "border-left:none; ";
}
