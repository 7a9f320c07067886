#include "richtext/model/QZRVTableItemInfo.h"

#include "core/delphi/FloatText.h"
#include "richtext/model/QZPackedTag.h"

#include <array>

using namespace rv;

namespace {

const std::array<QString, 9> TagNames = {
    QStringLiteral("ID"),       QStringLiteral("STYLECLASS"), QStringLiteral("HEADROWBG"),
    QStringLiteral("ALTROWBG"), QStringLiteral("BCOLLAPSE"),  QStringLiteral("MODPROP"),
    QStringLiteral("CAPTION"),  QStringLiteral("TITLE"),      QStringLiteral("FIGURELISTINCLUDE")};

bool IsKnownIndex(int Index)
{
    return Index >= 0 && Index < int(TagNames.size());
}

TRVTableBorderStyle CellBorderStyleFor(TRVTableBorderStyle tableStyle, TRVTableBorderStyle current)
{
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
        return 255 - (255 - channel) / 4;
    };
    return RGBColor(tint(GetRValue(rgb)), tint(GetGValue(rgb)), tint(GetBValue(rgb)));
}

} // namespace

TQZRVTableItemInfo::TQZRVTableItemInfo(int nRows, int nCols, TCustomRVData* AMainRVData)
    : TRVTableItemInfo(nRows, nCols, AMainRVData)
{}

std::unique_ptr<TQZRVTableItemInfo> TQZRVTableItemInfo::CreateEx(int nRows, int nCols,
                                                                 TCustomRVData* AMainRVData)
{
    auto table = std::make_unique<TQZRVTableItemInfo>(nRows, nCols, AMainRVData);
    table->ApplyStandardProperties(true);
    return table;
}

void TQZRVTableItemInfo::ApplyStandardProperties(bool ResetBorders)
{
    BestWidth = 0;
    PrintOptions = TRVTablePrintOptions{rvtoHalftoneBorders, rvtoRowsSplit};
    HeadingRowCount = 0;

    BorderWidth = 0;
    BorderStyle = rvtbColor;
    BorderColor = clNone;
    BorderLightColor = clNone;
    BorderHSpacing = 0;
    BorderVSpacing = 0;
    CellHSpacing = 0;
    CellVSpacing = 0;
    CellPadding = 0;
    CellBorderWidth = 0;
    CellBorderColor = clNone;
    CellBorderLightColor = clNone;
    CellBorderStyle = rvtbColor;

    HRuleWidth = 0;
    VRuleWidth = 0;
    HRuleColor = clNone;
    VRuleColor = clNone;
    HOutermostRule = false;
    VOutermostRule = false;

    BackgroundStyle = rvbsColor;
    Color = clNone;

    SetModifiedProperties({});
    SetHeadRowBackgroundColor(clNone);
    SetAltRowBackgroundColor(clNone);

    if (!ResetBorders)
        return;
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < Row(row).Count(); ++col) {
            TRVTableCellData* cell = Cells(row, col);
            if (!cell)
                continue;
            cell->VisibleBorders.SetAll(true);
            cell->BorderColor = clNone;
        }
    }
}

QString TQZRVTableItemInfo::GetByIndex(int Index) const
{
    if (!IsKnownIndex(Index))
        return QString();
    return GetPackedTagValue(*this, TagNames[std::size_t(Index)]);
}

void TQZRVTableItemInfo::SetByIndex(int Index, const QString& Value)
{
    if (!IsKnownIndex(Index))
        return;
    SetPackedTagValue(*this, TagNames[std::size_t(Index)], Value);
}

int TQZRVTableItemInfo::GetIntByIndex(int Index, int Default) const
{
    return delphi::StrToIntDef(GetByIndex(Index), Default);
}

void TQZRVTableItemInfo::SetIntByIndex(int Index, int Value)
{
    SetByIndex(Index, delphi::IntToStr(Value));
}

TQZRVTableInfoProperties TQZRVTableItemInfo::GetModifiedProperties() const
{
    return TQZRVTableInfoProperties::FromBits(quint32(GetIntByIndex(piModifiedProperties, 0)));
}

void TQZRVTableItemInfo::SetModifiedProperties(const TQZRVTableInfoProperties& Value)
{
    SetIntByIndex(piModifiedProperties, int(Value.Bits()));
}

void TQZRVTableItemInfo::UpdateBackground(TRVItemBackgroundStyle aBackgroundStyle, TColor aColor,
                                          const QString& aBackgroundImage)
{
    Color = aColor;
    BackgroundImageFileName = aBackgroundImage;
    BackgroundStyle = aBackgroundStyle;
}

void TQZRVTableItemInfo::UpdateBordersAndSpacing(int aBorderWidth, int aCellBorderWidth, int aCellSpacing,
                                                 TColor aBorderColor, TRVTableBorderStyle aBorderStyle)
{
    CellBorderStyle = CellBorderStyleFor(BorderStyle, CellBorderStyle);
    BorderWidth = aBorderWidth;
    BorderColor = aBorderColor;
    CellBorderColor = aBorderColor;
    BorderLightColor = LightTint(aBorderColor);
    CellBorderLightColor = BorderLightColor;
    BorderStyle = aBorderStyle;
    CellBorderWidth = aCellBorderWidth;

    BorderHSpacing = aCellSpacing;
    BorderVSpacing = aCellSpacing;
    CellHSpacing = aCellSpacing;
    // Adjacent single-colour cell borders then overlap into one line.
    if (aCellSpacing == 0 && BorderStyle == rvtbColor && CellBorderWidth > 0)
        CellHSpacing = -CellBorderWidth;
    CellVSpacing = CellHSpacing;

    HRuleWidth = 0;
    VRuleWidth = 0;
    HRuleColor = clNone;
    VRuleColor = clNone;
    HOutermostRule = false;
    VOutermostRule = false;
}

void TQZRVTableItemInfo::UpdateRowVAlign(TRVCellVAlign aVAlign)
{
    for (int row = 0; row < RowCount(); ++row)
        Row(row).VAlign = aVAlign;
}
