/*
 * Supplies what one layout pass measures with, from a style collection at one resolution, caching
 * per text style number the font, the character format built on it and the baseline rise. Fonts
 * are sized in pixels from point sizes, so a layout depends only on its pixels per inch. The
 * caches belong to the context, so each new context measures afresh.
 */
#include "richtext/model/RVLayoutContext.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVUnits.h"

#include <QFontMetrics>

namespace rv {
namespace {

constexpr int PointsPerInch = 72;
constexpr int PixelUnitsPerInch = 96;
// Sub- and superscripts are drawn at two thirds of the style's size.
constexpr int ScriptSizeNumerator = 2;
constexpr int ScriptSizeDenominator = 3;

// Points to pixels at the given resolution, never below 1: a 10 pt marker at 96 dpi is 10*96/72,
// about 13 px.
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

// Zero or negative resolutions fall back to 96 dpi; the screen and device default to that same
// resolution.
TRVLayoutContext::TRVLayoutContext(const TRVStyle& style, int pixelsPerInch)
    : FStyle(style), FPixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : PixelUnitsPerInch),
      FScreenAndDevice(TRVScreenAndDevice::Uniform(FPixelsPerInch))
{}

int TRVLayoutContext::UnitsToDocPixels(int units) const
{
    return UnitsToDevicePixels(units, FPixelsPerInch, &FStyle);
}

int TRVLayoutContext::ValidTextStyle(int styleNo) const
{
    // Out-of-range numbers, such as -1 or the style count, map to style 0.
    return styleNo < 0 || styleNo >= FStyle.TextStyles().Count() ? 0 : styleNo;
}

const QFont& TRVLayoutContext::TextStyleFont(int styleNo)
{
    styleNo = ValidTextStyle(styleNo);
    auto found = FFonts.find(styleNo);
    if (found != FFonts.end())
        return found->second;
    // The painter draws with the same font. A collection without text styles lays
    // out in the default font.
    if (FStyle.TextStyles().Count() == 0)
        return FFonts.emplace(styleNo, QFont()).first->second;
    QFont font = FStyle.CreateFont(styleNo, FPixelsPerInch);
    if (FStyle.TextStyles()[styleNo].SubSuperScriptType != rvsssNormal)
        font.setPixelSize(std::max(1, font.pixelSize() * ScriptSizeNumerator / ScriptSizeDenominator));
    return FFonts.emplace(styleNo, font).first->second;
}

int TRVLayoutContext::TextStyleRise(int styleNo)
{
    styleNo = ValidTextStyle(styleNo);
    if (FStyle.TextStyles().Count() == 0)
        return 0;
    const TFontInfo& info = FStyle.TextStyles()[styleNo];
    // Unshifted normal styles return 0 without a cache entry.
    if (info.VShift == 0 && info.SubSuperScriptType == rvsssNormal)
        return 0;
    auto found = FRises.find(styleNo);
    if (found != FRises.end())
        return found->second;
    // Shifts are relative to the full-size font, whatever the script kind shrank.
    const QFontMetrics metrics(FStyle.CreateFont(styleNo, FPixelsPerInch));
    // VShift is a percentage of the font height: height 20 with VShift 50 gives 10; a superscript
    // with ascent 15 then adds 5, a subscript with descent 4 subtracts 4.
    int rise = metrics.height() * info.VShift / 100;
    if (info.SubSuperScriptType == rvsssSuperScript)
        rise += metrics.ascent() / 3;
    else if (info.SubSuperScriptType == rvsssSubscript)
        rise -= metrics.descent();
    return FRises.emplace(styleNo, rise).first->second;
}

bool TRVLayoutContext::IsTextStyleHidden(int styleNo) const
{
    return FStyle.TextStyles().Count() > 0 && FStyle.TextStyles()[ValidTextStyle(styleNo)].Hidden;
}

const QTextCharFormat& TRVLayoutContext::TextStyleFormat(int styleNo)
{
    // Cached under the number as given, while the font comes from the validated number.
    auto found = FFormats.find(styleNo);
    if (found != FFormats.end())
        return found->second;
    QTextCharFormat format;
    format.setFont(TextStyleFont(styleNo));
    return FFormats.emplace(styleNo, format).first->second;
}

QFont TRVLayoutContext::MarkerFont(int listNo, int level)
{
    // Unknown lists and lists without levels use text style 0's font; other levels clamp, so level
    // 5 of a three-level list uses level 2. The result is built anew on each call, not cached.
    if (listNo < 0 || listNo >= FStyle.ListStyles().Count())
        return TextStyleFont(0);
    const TRVListInfo& list = FStyle.ListStyles()[listNo];
    if (list.Levels.empty())
        return TextStyleFont(0);
    const TRVListLevel& info = list.Levels[std::size_t(std::clamp(level, 0, int(list.Levels.size()) - 1))];
    return FontOfMarker(info.Font, FPixelsPerInch);
}

} // namespace rv
