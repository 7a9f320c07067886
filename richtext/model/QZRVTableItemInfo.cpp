/*
 * Gives engine tables the topic's properties in two ways. Values such as ID, caption and row
 * colours are kept as pairs in the table's packed tag and read or written by index. Layout
 * settings such as width, borders, spacing, rules and background are set directly on the table's
 * fields. TQZRVTableItemInfo joins the engine table and these properties, binding the properties
 * to itself, and CreateEx applies the standard properties once with every cell border reset.
 * GetFmt finds the table's own entry in a layout of its document.
 */
#include "richtext/model/QZRVTableItemInfo.h"

#include "core/delphi/FloatText.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVDataLayout.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVTableLayout.h"

#include <array>

using namespace rv;

namespace {

// Indexed by the pi enum of TQZRVTableProperties, so the order here must match it: piID is 0 and
// piFigureListInclude is 8.
const std::array<QString, 9> TagNames = {
    QStringLiteral("ID"),       QStringLiteral("STYLECLASS"), QStringLiteral("HEADROWBG"),
    QStringLiteral("ALTROWBG"), QStringLiteral("BCOLLAPSE"),  QStringLiteral("MODPROP"),
    QStringLiteral("CAPTION"),  QStringLiteral("TITLE"),      QStringLiteral("FIGURELISTINCLUDE")};

bool IsKnownIndex(int Index)
{
    // Any index outside 0 to 8 is refused, so a value cast from an unrelated number neither reads
    // nor writes the tag.
    return Index >= 0 && Index < int(TagNames.size());
}

TRVTableBorderStyle CellBorderStyleFor(TRVTableBorderStyle tableStyle, TRVTableBorderStyle current)
{
    // Cell borders follow a plain colour table style, and a raised table gets lowered cells and
    // the reverse; any other table style keeps the cell style as it is.
    switch (tableStyle) {
    case rvtbColor:
        return rvtbColor;
    case rvtbRaisedColor:
        return rvtbLoweredColor;
    case rvtbLoweredColor:
        return rvtbRaisedColor;
    default:
        return current;
    }
}

// Each channel moves three quarters of the way to 255.
TColor LightTint(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    const auto tint = [](int channel) {
        // For example a channel of 0 becomes 255 - 255/4 = 192, and one of 128 becomes 255 - 127/4
        // = 224.
        return 255 - (255 - channel) / 4;
    };
    // clNone is positive and so passes ColorToRGB unchanged; its three low bytes are all 0xFF, so
    // it tints to white.
    return RGBColor(tint(GetRValue(rgb)), tint(GetGValue(rgb)), tint(GetBValue(rgb)));
}

} // namespace

void TQZRVTableProperties::ApplyStandardProperties(bool ResetBorders)
{
    // Width, heading rows, borders, spacing, rules and background are all reset; print options are
    // set to halftone borders with rows allowed to split.
    FTable.BestWidth = 0;
    FTable.PrintOptions = TRVTablePrintOptions{rvtoHalftoneBorders, rvtoRowsSplit};
    FTable.HeadingRowCount = 0;

    FTable.BorderWidth = 0;
    FTable.BorderStyle = rvtbColor;
    FTable.BorderColor = clNone;
    FTable.BorderLightColor = clNone;
    FTable.BorderHSpacing = 0;
    FTable.BorderVSpacing = 0;
    FTable.CellHSpacing = 0;
    FTable.CellVSpacing = 0;
    FTable.CellPadding = 0;
    FTable.CellBorderWidth = 0;
    FTable.CellBorderColor = clNone;
    FTable.CellBorderLightColor = clNone;
    FTable.CellBorderStyle = rvtbColor;

    FTable.HRuleWidth = 0;
    FTable.VRuleWidth = 0;
    FTable.HRuleColor = clNone;
    FTable.VRuleColor = clNone;
    FTable.HOutermostRule = false;
    FTable.VOutermostRule = false;

    FTable.BackgroundStyle = rvbsColor;
    FTable.Color = clNone;

    if (FTable.Tag.isEmpty()) {
        // A new table: the tag the three settings below give, made at once.
        const QString none = delphi::IntToStr(clNone);
        const TQZPackedPair pairs[] = {{QLatin1String("ALTROWBG"), none},
                                       {QLatin1String("HEADROWBG"), none},
                                       {QLatin1String("MODPROP"), u"0"}};
        // Setting MODPROP, then HEADROWBG, then ALTROWBG puts each pair first, so the setters give
        // this same order.
        FTable.Tag = PackedTag(pairs, {});
    } else {
        // The same order as the packed tag above, so an existing tag ends with the same three
        // pairs first; the empty set is written as its bits.
        SetModifiedProperties({});
        SetHeadRowBackgroundColor(clNone);
        SetAltRowBackgroundColor(clNone);
    }

    if (!ResetBorders)
        return;
    // Each cell gets all four borders visible and no colour of its own; a null cell is skipped.
    for (int row = 0; row < FTable.RowCount(); ++row) {
        for (int col = 0; col < FTable.Row(row).Count(); ++col) {
            TRVTableCellData* cell = FTable.Cells(row, col);
            if (!cell)
                continue;
            cell->VisibleBorders.SetAll(true);
            cell->BorderColor = clNone;
        }
    }
}

QString TQZRVTableProperties::GetByIndex(int Index) const
{
    if (!IsKnownIndex(Index))
        return QString();
    // A pair that is missing reads as an empty string.
    return GetPackedTagValue(FTable, TagNames[std::size_t(Index)]);
}

void TQZRVTableProperties::SetByIndex(int Index, const QString& Value)
{
    if (!IsKnownIndex(Index))
        return;
    const QString& name = TagNames[std::size_t(Index)];
    // Setting the first pair to the value it has gives the same tag: writing a table sets
    // its modified properties every time.
    const QStringView tag(FTable.Tag);
    const qsizetype pairSize = name.size() + 1 + Value.size();
    // An empty value would remove the pair and an ESC would be dropped from it, so either one
    // always goes through the full set.
    if (!Value.isEmpty() && !Value.contains(QChar(0x1B)) && tag.size() >= pairSize &&
        (tag.size() == pairSize || tag[pairSize] == QChar(0x1B)) && tag.startsWith(name) &&
        tag[name.size()] == u'=' && tag.sliced(name.size() + 1, Value.size()) == Value)
        return;
    SetPackedTagValue(FTable, name, Value);
}

int TQZRVTableProperties::GetIntByIndex(int Index, int Default) const
{
    // A missing pair or one that is not a number gives Default.
    return delphi::StrToIntDef(GetByIndex(Index), Default);
}

void TQZRVTableProperties::SetIntByIndex(int Index, int Value)
{
    SetByIndex(Index, delphi::IntToStr(Value));
}

TQZRVTableInfoProperties TQZRVTableProperties::GetModifiedProperties() const
{
    // The int read is reinterpreted as unsigned bits, so a stored negative number keeps its bit
    // pattern.
    return TQZRVTableInfoProperties::FromBits(quint32(GetIntByIndex(piModifiedProperties, 0)));
}

void TQZRVTableProperties::SetModifiedProperties(const TQZRVTableInfoProperties& Value)
{
    SetIntByIndex(piModifiedProperties, int(Value.Bits()));
}

void TQZRVTableProperties::UpdateBackground(TRVItemBackgroundStyle aBackgroundStyle, TColor aColor,
                                            const QString& aBackgroundImage)
{
    FTable.Color = aColor;
    FTable.BackgroundImageFileName = aBackgroundImage;
    FTable.BackgroundStyle = aBackgroundStyle;
}

void TQZRVTableProperties::UpdateBordersAndSpacing(int aBorderWidth, int aCellBorderWidth, int aCellSpacing,
                                                   TColor aBorderColor, TRVTableBorderStyle aBorderStyle)
{
    FTable.CellBorderStyle = CellBorderStyleFor(FTable.BorderStyle, FTable.CellBorderStyle);
    FTable.BorderWidth = aBorderWidth;
    FTable.BorderColor = aBorderColor;
    FTable.CellBorderColor = aBorderColor;
    // The light colour is tinted from the border colour and shared with the cells, so raised and
    // lowered styles shade from the same colour.
    FTable.BorderLightColor = LightTint(aBorderColor);
    FTable.CellBorderLightColor = FTable.BorderLightColor;
    FTable.BorderStyle = aBorderStyle;
    FTable.CellBorderWidth = aCellBorderWidth;

    // One spacing value serves the outer border and the cells in both directions.
    FTable.BorderHSpacing = aCellSpacing;
    FTable.BorderVSpacing = aCellSpacing;
    FTable.CellHSpacing = aCellSpacing;
    // Adjacent single-colour cell borders then overlap into one line.
    if (aCellSpacing == 0 && FTable.BorderStyle == rvtbColor && FTable.CellBorderWidth > 0)
        FTable.CellHSpacing = -FTable.CellBorderWidth;
    // For example, a colour style with a cell border width of 1 and spacing 0 gives both cell
    // spacings -1.
    FTable.CellVSpacing = FTable.CellHSpacing;

    FTable.HRuleWidth = 0;
    FTable.VRuleWidth = 0;
    FTable.HRuleColor = clNone;
    FTable.VRuleColor = clNone;
    FTable.HOutermostRule = false;
    FTable.VOutermostRule = false;
}

void TQZRVTableProperties::UpdateRowVAlign(TRVCellVAlign aVAlign)
{
    for (int row = 0; row < FTable.RowCount(); ++row)
        FTable.Row(row).VAlign = aVAlign;
}

// The engine table is the first base, so it is built before the properties keep a reference to it.
TQZRVTableItemInfo::TQZRVTableItemInfo(int nRows, int nCols, TCustomRVData* AMainRVData, TRVNewCells NewCells)
    : TRVTableItemInfo(nRows, nCols, AMainRVData, NewCells),
      TQZRVTableProperties(static_cast<TRVTableItemInfo&>(*this))
{}

std::unique_ptr<TQZRVTableItemInfo>
TQZRVTableItemInfo::CreateEx(int nRows, int nCols, TCustomRVData* AMainRVData, TRVNewCells NewCells)
{
    auto table = std::make_unique<TQZRVTableItemInfo>(nRows, nCols, AMainRVData, NewCells);
    // Borders are reset too, so each new cell starts with visible uncoloured borders.
    table->ApplyStandardProperties(true);
    return table;
}

const TRVTableLayout* TQZRVTableItemInfo::GetFmt(const TRVLayout& Layout) const
{
    // Without owning data, or without a layout for that data, the table has no layout.
    const TRVDataLayout* data = GetData() ? Layout.DataLayout(*GetData()) : nullptr;
    if (!data)
        return nullptr;
    // The data's tables are scanned for the entry whose table is this object.
    for (const TRVTableLayout* table : data->Tables())
        if (&table->Table() == this)
            return table;
    return nullptr;
}
