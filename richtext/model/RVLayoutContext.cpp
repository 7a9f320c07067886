#include "richtext/model/RVLayoutContext.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"

namespace rv {
namespace {

constexpr int PointsPerInch = 72;
constexpr int TwipsPerInch = 1440;
constexpr int PixelUnitsPerInch = 96;

QFont FontOfMarker(const TRVMarkerFont& marker, int pixelsPerInch)
{
    QFont font(marker.Name);
    // Pixel sizes keep the layout independent of the screen's logical resolution.
    font.setPixelSize(std::max(1, delphi::MulDiv(marker.Size, pixelsPerInch, PointsPerInch)));
    font.setBold(marker.Style.Contains(fsBold));
    font.setItalic(marker.Style.Contains(fsItalic));
    font.setUnderline(marker.Style.Contains(fsUnderline));
    font.setStrikeOut(marker.Style.Contains(fsStrikeOut));
    return font;
}

} // namespace

TRVLayoutContext::TRVLayoutContext(const TRVStyle& style, int pixelsPerInch)
    : FStyle(style), FPixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : PixelUnitsPerInch)
{}

int TRVLayoutContext::UnitsToDocPixels(int units) const
{
    const int unitsPerInch = GlobalUnits() == rvuTwips ? TwipsPerInch : PixelUnitsPerInch;
    return delphi::MulDiv(units, FPixelsPerInch, unitsPerInch);
}

const QFont& TRVLayoutContext::TextStyleFont(int styleNo)
{
    if (styleNo < 0 || styleNo >= FStyle.TextStyles().Count())
        styleNo = 0;
    auto found = FFonts.find(styleNo);
    if (found != FFonts.end())
        return found->second;
    // The painter draws with the same font. A collection without text styles lays
    // out in the default font.
    const QFont font = FStyle.TextStyles().Count() > 0 ? FStyle.CreateFont(styleNo, FPixelsPerInch) : QFont();
    return FFonts.emplace(styleNo, font).first->second;
}

const QTextCharFormat& TRVLayoutContext::TextStyleFormat(int styleNo)
{
    auto found = FFormats.find(styleNo);
    if (found != FFormats.end())
        return found->second;
    QTextCharFormat format;
    format.setFont(TextStyleFont(styleNo));
    return FFormats.emplace(styleNo, format).first->second;
}

QFont TRVLayoutContext::MarkerFont(int listNo, int level)
{
    if (listNo < 0 || listNo >= FStyle.ListStyles().Count())
        return TextStyleFont(0);
    const TRVListInfo& list = FStyle.ListStyles()[listNo];
    if (list.Levels.empty())
        return TextStyleFont(0);
    const TRVListLevel& info = list.Levels[std::size_t(std::clamp(level, 0, int(list.Levels.size()) - 1))];
    return FontOfMarker(info.Font, FPixelsPerInch);
}

} // namespace rv
