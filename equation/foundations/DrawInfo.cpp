/*
 * Implements the four drawing kinds: one glyph, a stretched assembly, one shaped string, and a
 * string shaped item by item. It also chooses among them and exports a drawn outline as SVG path
 * data. Creation asks the manager for a glyph first, then for a string, then for items, and moves
 * on only when the status says so. When the font lacks a glyph, the same chain runs on each
 * fallback manager. Layout comes from the measured baseline points and black box; GetSVGPath
 * redirects Draw into a recorded QPainterPath and converts it.
 */
#include "equation/foundations/DrawInfo.h"

#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"

#include <QPainterPath>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>

namespace {

// ABC widths below zero reach into the neighbour and give no space.
void NonNegativeSpaces(const TABC& ALeftABC, const TABC& ARightABC, int& ALeft, int& ARight)
{
    // Callers with one record pass its ABC twice; the item kind passes the first and last items'
    // ABCs.
    ALeft = std::max(ALeftABC.abcA, 0);
    ARight = std::max(ARightABC.abcC, 0);
}

int SumOfAdvances(const TStringItemInfo& AItem, int ACount)
{
    // The count is clamped to the advances held, so a count past the end sums all and a negative
    // count gives 0. For example, advances {5, 6, 7} give 11 for 2 and 18 for 9.
    const auto end = AItem.piAdvances.begin() + std::clamp(ACount, 0, int(AItem.piAdvances.size()));
    return std::accumulate(AItem.piAdvances.begin(), end, 0);
}

// The count PartialDraw draws from AStart: up to AEnd, or all that follow when AEnd < 0.
int PartialDrawCount(int AStart, int AEnd, int AGlyphsCount)
{
    // AEnd is inclusive: AStart 2 and AEnd 4 give 3. With 10 glyphs, AStart 2 and AEnd -1 give 8.
    // A result of zero or less is skipped by the callers.
    return AEnd < 0 ? AGlyphsCount - AStart : AEnd - AStart + 1;
}

// One coordinate to a hundredth of a pixel, without trailing zeros: whole pixels would bend
// small glyphs out of shape.
char* AppendSvgCoordinate(char* ABuffer, char* ALimit, qreal AValue)
{
    // The value is rounded once to hundredths and split by integer division, which truncates
    // toward zero. For example, 3.07 gives 307, then whole 3 and fraction 7; -1.5 gives -150, then
    // whole -1 and fraction 50.
    const qint64 hundredths = qRound64(AValue * 100);
    const qint64 whole = hundredths / 100;
    int fraction = int(std::abs(hundredths % 100));
    // Between -1 and 0 the whole part is 0, which to_chars writes without a sign. For example,
    // -0.25 needs its minus written here to come out as "-0.25".
    if (hundredths < 0 && whole == 0)
        *ABuffer++ = '-';
    char* end = std::to_chars(ABuffer, ALimit, whole).ptr;
    if (fraction == 0)
        return end;
    *end++ = '.';
    *end++ = char('0' + fraction / 10);
    // The trailing zero is dropped: a fraction of 50 writes "5", so 1.5 gives "1.5" and not
    // "1.50".
    if (fraction % 10 != 0)
        *end++ = char('0' + fraction % 10);
    return end;
}

// Paths of long equations run to millions of characters: no formatting temporaries per point.
void AppendSvgPoint(QString& AData, const QPointF& APoint)
{
    char buffer[64];
    // The widest qint64 with a sign is 20 characters, plus point and two digits, which fits in 28.
    // The blank and the second coordinate then end at most at 60, inside the 64-byte buffer.
    char* end = AppendSvgCoordinate(buffer, buffer + 28, APoint.x());
    *end++ = ' ';
    end = AppendSvgCoordinate(end, buffer + 60, APoint.y());
    // Only ASCII digits, signs, points and blanks reach the buffer, so Latin-1 appending is exact.
    AData += QLatin1String(buffer, end - buffer);
}

// The cheapest draw info of AText in AManager's font; AMissing tells whether the font
// lacks a glyph of it.
std::unique_ptr<TMathDrawInfo> CreateInfoInFont(bool AShapeDtls, const QString& AText, TMathStyle AStyle,
                                                TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                                const TEquationLayoutInfo& ALayout,
                                                TEquationManager& AManager, bool& AMissing)
{
    const int ppi = ALayout.PixelsPerInch;
    const int fontsize = ALayout.FontsizeDouble();
    TGlyphInfo glyph =
        AManager.GetGlyphInfo(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, AShapeDtls, AText);
    // Only gsNeedStringInfo moves on to string measuring; any other status keeps the single glyph,
    // missing glyph included.
    if (glyph.Status != gsNeedStringInfo) {
        AMissing = glyph.Status == gsNotSymbolInFont;
        return std::make_unique<TGlyphDrawInfo>(glyph);
    }
    TStringInfo string =
        AManager.GetStringInfo(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, AShapeDtls, AText);
    // Only ssTooComplex moves on; the item-by-item kind is the last resort and is always returned.
    if (string.Status != ssTooComplex) {
        AMissing = string.Status == ssNotSymbolInFont;
        return std::make_unique<TStringDrawInfo>(std::move(string));
    }
    TStringItemsInfo items =
        AManager.GetStringItemsInfo(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, AShapeDtls, AText);
    // AMissing is set on every path, so callers may reuse one flag across calls.
    AMissing = items.Status == sisNotSymbolInFont;
    return std::make_unique<TStringItemsDrawInfo>(std::move(items));
}

} // namespace

QString SvgPathData(const QPainterPath& APath)
{
    QString data;
    const int count = APath.elementCount();
    // The reservation is an estimate of ten characters per element to limit regrowth on large
    // paths.
    data.reserve(count * 10);
    int figureStart = 0;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = APath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // The start is remembered so the closing test below can compare the figure's last
            // point with it.
            figureStart = i;
            data += QLatin1Char('M');
            AppendSvgPoint(data, e);
            data += QLatin1Char(' ');
            break;
        case QPainterPath::LineToElement:
            data += QLatin1Char('L');
            AppendSvgPoint(data, e);
            data += QLatin1Char(' ');
            break;
        case QPainterPath::CurveToElement:
            // A cubic curve is one CurveToElement followed by two CurveToDataElements, so three
            // elements are needed. If fewer remain, the text so far is returned without its
            // trailing blank.
            if (i + 2 >= count)
                return data.trimmed();
            data += QLatin1Char('C');
            AppendSvgPoint(data, e);
            data += QLatin1Char(',');
            AppendSvgPoint(data, APath.elementAt(i + 1));
            data += QLatin1Char(',');
            AppendSvgPoint(data, APath.elementAt(i + 2));
            data += QLatin1Char(' ');
            // This skips the two data elements just written, so i rests on the curve's end point
            // for the closing test.
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            // Data elements are consumed with their CurveToElement, so one met on its own is
            // ignored.
            break;
        }
        const bool figureEnds = i + 1 == count || APath.elementAt(i + 1).type == QPainterPath::MoveToElement;
        // A figure is closed only when it has more than its move and its last point equals its
        // start. For example, M(0,0) L(10,0) L(10,10) L(0,0) ends in "Z".
        if (figureEnds && i > figureStart &&
            QPointF(APath.elementAt(i)) == QPointF(APath.elementAt(figureStart)))
            data += QStringLiteral("Z ");
    }
    // Each command leaves a trailing blank; the last one is removed, and an empty path gives an
    // empty string.
    data.chop(data.endsWith(QLatin1Char(' ')) ? 1 : 0);
    return data;
}

// Kinds without one replaceable glyph ignore a new id.
void TMathDrawInfo::UpdateGlyphId(quint16, TMathStyle, TMathSize, const TMathSizeEx&,
                                  const TEquationLayoutInfo&, TEquationManager&)
{}

int TMathDrawInfo::GetHeight() const
{
    const TLayoutData layout = GetLayout();
    // The full vertical extent: Height 12 and Depth 4 give 16.
    return layout.Height + layout.Depth;
}

int TMathDrawInfo::GetKernHeight(int AHeight, TMathKernArea AArea, TMathStyle AStyle, TMathSize AMathSize,
                                 const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                 TEquationManager& AManager) const
{
    const quint16 glyph = GetGlyphId();
    // Glyph id 0 means no single glyph, so there is no kern.
    if (glyph == 0)
        return 0;
    return AManager.GetKernShift(glyph, AArea, AHeight, ALayout.PixelsPerInch, ALayout.FontsizeDouble(),
                                 AStyle, AMathSize, AMathSizeEx);
}

QString TMathDrawInfo::GetSVGPath(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                                  const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                  TEquationManager& AManager)
{
    QPainterPath path;
    // Drawing a copy of the layout leaves the caller's DC unrecorded. FSVGMode is on only during
    // the Draw call, so the assembly kind draws its parts unclipped there.
    TEquationLayoutInfo recording = ALayout;
    recording.DC.RecordedPath = &path;
    FSVGMode = true;
    Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, recording, AManager);
    FSVGMode = false;
    return SvgPathData(path);
}

std::unique_ptr<TMathDrawInfo> TMathDrawInfo::CreateInfoByChar(bool AShapeDtls, quint32 AChar,
                                                               TMathStyle AStyle, TMathSize AMathSize,
                                                               const TMathSizeEx& AMathSizeEx,
                                                               const TEquationLayoutInfo& ALayout,
                                                               TEquationManager& AManager)
{
    // A character goes through the same chain as a string of its code point.
    return CreateInfoByString(AShapeDtls, CodePointText(AChar), AStyle, AMathSize, AMathSizeEx, ALayout,
                              AManager);
}

std::unique_ptr<TMathDrawInfo> TMathDrawInfo::CreateInfoByString(bool AShapeDtls, const QString& AText,
                                                                 TMathStyle AStyle, TMathSize AMathSize,
                                                                 const TMathSizeEx& AMathSizeEx,
                                                                 const TEquationLayoutInfo& ALayout,
                                                                 TEquationManager& AManager)
{
    bool missing = false;
    auto info =
        CreateInfoInFont(AShapeDtls, AText, AStyle, AMathSize, AMathSizeEx, ALayout, AManager, missing);
    // Fallbacks are tried in the manager's order; the first that lacks nothing is wrapped so it is
    // drawn in its own font.
    if (!missing)
        return info;
    for (TEquationManager* fallback : AManager.FallbackManagers()) {
        auto candidate =
            CreateInfoInFont(AShapeDtls, AText, AStyle, AMathSize, AMathSizeEx, ALayout, *fallback, missing);
        if (!missing)
            return std::make_unique<TFallbackDrawInfo>(std::move(candidate), *fallback);
    }
    // When every fallback also lacks glyphs, the primary font's record is kept.
    return info;
}

TLayoutData TGlyphDrawInfo::GetLayout() const
{
    const TGlyphInfo& i = FDrawInfo;
    TLayoutData layout;
    layout.Width = i.NextBaselinePoint.x() - i.BaselinePoint.x();
    // Y grows downwards and the black box top lies above the baseline. For example, baseline y 0,
    // Top -10, Bottom 3 and FOffsetY 2 give Height 12 and Depth 1.
    layout.Height = i.NextBaselinePoint.y() + FOffsetY - i.BlackboxRect.Top;
    layout.Depth = i.BlackboxRect.Bottom - i.NextBaselinePoint.y() - FOffsetY;
    layout.ItalicCorrection = i.ItalicCorrection;
    return layout;
}

void TGlyphDrawInfo::GetSpaces(int& ALeft, int& ARight) const
{
    NonNegativeSpaces(FDrawInfo.ABC, FDrawInfo.ABC, ALeft, ARight);
}

void TGlyphDrawInfo::UpdateGlyphId(quint16 AId, TMathStyle AStyle, TMathSize AMathSize,
                                   const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                   TEquationManager& AManager)
{
    // Id 0 or the current id changes nothing; otherwise the manager remeasures FDrawInfo in place.
    if (AId == 0 || AId == FDrawInfo.GlyphID)
        return;
    FDrawInfo.GlyphID = AId;
    AManager.UpdateGlyphInfo(ALayout.PixelsPerInch, ALayout.FontsizeDouble(), AStyle, AMathSize, AMathSizeEx,
                             FDrawInfo);
}

void TGlyphDrawInfo::Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                          const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                          TEquationManager& AManager) const
{
    // Subtracting FOffsetY moves the glyph up by that many pixels, matching the layout above.
    AManager.DrawGlyphInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY - FOffsetY, ALayout.FontsizeDouble(),
                           AStyle, AMathSize, AMathSizeEx, FDrawInfo);
}

void TGlyphDrawInfo::PartialDraw(int AX, int AY, int, int, TMathStyle AStyle, TMathSize AMathSize,
                                 const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                 TEquationManager& AManager) const
{
    // A single glyph cannot be split, so the range is ignored and the whole glyph is drawn.
    Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

TAssemblyDrawInfo::TAssemblyDrawInfo(const TGlyphInfo& AInfo, bool AIsVertical, int AOffset, int AFullSize,
                                     std::vector<TGlyphAssemblyPosition> AAssembly)
    : FDrawInfo(AInfo), FIsVertical(AIsVertical), FOffset(AOffset), FFullSize(AFullSize),
      FAssembly(std::move(AAssembly))
{}

TLayoutData TAssemblyDrawInfo::GetLayout() const
{
    const TGlyphInfo& i = FDrawInfo;
    TLayoutData layout;
    layout.ItalicCorrection = i.ItalicCorrection;
    // Vertical: the width is the base glyph's advance, and FOffset is the part below the baseline.
    // For example, FFullSize 40 and FOffset 8 give Height 32 and Depth 8.
    if (FIsVertical) {
        layout.Width = i.NextBaselinePoint.x() - i.BaselinePoint.x();
        layout.Height = FFullSize - FOffset;
        layout.Depth = FOffset;
    } else {
        // Horizontal: the full size is the width, and the vertical extent is the base glyph's.
        layout.Width = FFullSize;
        layout.Height = i.NextBaselinePoint.y() - i.BlackboxRect.Top;
        layout.Depth = i.BlackboxRect.Bottom - i.NextBaselinePoint.y();
    }
    return layout;
}

void TAssemblyDrawInfo::GetSpaces(int& ALeft, int& ARight) const
{
    NonNegativeSpaces(FDrawInfo.ABC, FDrawInfo.ABC, ALeft, ARight);
}

TRect TAssemblyDrawInfo::GetBlackboxRect() const
{
    const TGlyphInfo& i = FDrawInfo;
    // With the numbers above the box runs from y -32 to 8, matching GetLayout.
    if (FIsVertical)
        return TRect(0, FOffset - FFullSize, i.NextBaselinePoint.x() - i.BaselinePoint.x(), FOffset);
    return TRect(0, i.BlackboxRect.Top, FFullSize, i.BlackboxRect.Bottom);
}

void TAssemblyDrawInfo::Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                             const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                             TEquationManager& AManager) const
{
    // The outline of overlapping parts cannot be clipped, so SVG gets every part whole.
    if (FSVGMode)
        AManager.DrawAssemblyInfoNoClip(ALayout.DC, ALayout.PixelsPerInch, AX, AY, FOffset,
                                        ALayout.FontsizeDouble(), AStyle, AMathSize, AMathSizeEx, FDrawInfo,
                                        FIsVertical, FAssembly);
    else
        AManager.DrawAssemblyInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY, FOffset,
                                  ALayout.FontsizeDouble(), AStyle, AMathSize, AMathSizeEx, FDrawInfo,
                                  FIsVertical, FAssembly);
}

void TAssemblyDrawInfo::PartialDraw(int AX, int AY, int, int, TMathStyle AStyle, TMathSize AMathSize,
                                    const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                    TEquationManager& AManager) const
{
    // An assembly is drawn whole, like a single glyph.
    Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
}

TLayoutData TStringDrawInfo::GetLayout() const
{
    const TStringInfo& i = FDrawInfo;
    TLayoutData layout;
    layout.Width = i.NextBaselinePoint.x() - i.BaselinePoint.x();
    layout.Height = i.NextBaselinePoint.y() - i.BlackboxRect.Top;
    layout.Depth = i.BlackboxRect.Bottom - i.NextBaselinePoint.y();
    layout.ItalicCorrection = i.ItalicCorrection;
    return layout;
}

void TStringDrawInfo::GetSpaces(int& ALeft, int& ARight) const
{
    NonNegativeSpaces(FDrawInfo.ABC, FDrawInfo.ABC, ALeft, ARight);
}

int TStringDrawInfo::GetShift(int AIndex) const
{
    // Index 0 and indices out of range give 0. Index GlyphsCount gives the whole advance sum, the
    // x just past the last glyph.
    if (AIndex < 1 || AIndex > FDrawInfo.GlyphsCount)
        return 0;
    return SumOfAdvances(FDrawInfo, AIndex);
}

void TStringDrawInfo::Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                           const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                           TEquationManager& AManager) const
{
    AManager.DrawStringInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY, ALayout.FontsizeDouble(), AStyle,
                            AMathSize, AMathSizeEx, FDrawInfo);
}

void TStringDrawInfo::PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle,
                                  TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                  const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const
{
    // Drawing starts at the requested glyph, offset by that glyph's shift from the start.
    const int count = PartialDrawCount(AStart, AEnd, GlyphsCount());
    if (count > 0)
        AManager.DrawPartialStringInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY, ALayout.FontsizeDouble(),
                                       AStyle, AMathSize, AMathSizeEx, FDrawInfo, GetShift(AStart), AStart,
                                       count);
}

TLayoutData TStringItemsDrawInfo::GetLayout() const
{
    const TStringItemsInfo& i = FDrawInfo;
    TLayoutData layout;
    layout.Width = i.NextBaselinePoint.x() - i.BaselinePoint.x();
    layout.Height = i.NextBaselinePoint.y() - i.BlackboxRect.Top;
    layout.Depth = i.BlackboxRect.Bottom - i.NextBaselinePoint.y();
    layout.ItalicCorrection = i.ItalicCorrection;
    return layout;
}

void TStringItemsDrawInfo::GetSpaces(int& ALeft, int& ARight) const
{
    ALeft = ARight = 0;
    // An empty record gives no space on either side.
    if (!FDrawInfo.Items.empty())
        NonNegativeSpaces(FDrawInfo.Items.front().ABC, FDrawInfo.Items.back().ABC, ALeft, ARight);
}

int TStringItemsDrawInfo::GetShift(int AIndex) const
{
    int shift = 0;
    int left = AIndex;
    // Each item adds advances up to the glyphs still to pass. For example, items with advances {4,
    // 5} and {6, 7, 8} give 9 + 6 = 15 for AIndex 3.
    for (const TStringItemInfo& item : FDrawInfo.Items) {
        // An index past the last glyph sums every advance, since nothing stops the loop earlier.
        if (left <= 0)
            break;
        shift += SumOfAdvances(item, left);
        left -= item.GlyphsCount;
    }
    return shift;
}

void TStringItemsDrawInfo::Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                                const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                                TEquationManager& AManager) const
{
    AManager.DrawStringItemsInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY, ALayout.FontsizeDouble(), AStyle,
                                 AMathSize, AMathSizeEx, FDrawInfo);
}

void TStringItemsDrawInfo::PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle,
                                       TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                       const TEquationLayoutInfo& ALayout, TEquationManager& AManager) const
{
    const int count = PartialDrawCount(AStart, AEnd, GlyphsCount());
    if (count > 0)
        AManager.DrawPartialStringItemsInfo(ALayout.DC, ALayout.PixelsPerInch, AX, AY,
                                            ALayout.FontsizeDouble(), AStyle, AMathSize, AMathSizeEx,
                                            FDrawInfo, GetShift(AStart), AStart, count);
}

int TStringItemsDrawInfo::GlyphsCount() const
{
    // The total is recomputed on each call by summing each item's glyph count.
    int count = 0;
    for (const TStringItemInfo& item : FDrawInfo.Items)
        count += item.GlyphsCount;
    return count;
}
