/*
 * Stretches a glyph's draw info to a requested vertical or horizontal size. Each entry point first
 * asks the manager for a size variant and, if there is one, changes the glyph id in place.
 * Otherwise it asks for an assembly of parts and replaces the owned draw info with a
 * TAssemblyDrawInfo, which starts from a copy of the base glyph's measurements. A missing draw
 * info, glyph 0, or a glyph with neither a variant nor an assembly leaves AInfo unchanged.
 */
#include "equation/foundations/DrawInfo.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationManager.h"

#include <algorithm>
#include <limits>

namespace {

// The measured glyph a stretch starts from: a glyph draw info's, or the base glyph of an
// assembly stretched again.
const TGlyphInfo* StretchBaseInfo(const TMathDrawInfo& AInfo)
{
    // Because an assembly also yields a base, a draw info that has already been stretched into an
    // assembly can be stretched again.
    if (const auto* glyph = dynamic_cast<const TGlyphDrawInfo*>(&AInfo))
        return &glyph->Info();
    if (const auto* assembly = dynamic_cast<const TAssemblyDrawInfo*>(&AInfo))
        return &assembly->Info();
    return nullptr;
}

// A size variant replaces the glyph; true when one was found.
bool StretchToVariant(bool AVertical, int ASize, TMathStyle AStyle, TMathSize AMathSize,
                      const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                      TEquationManager& AManager, TMathDrawInfo& AInfo)
{
    quint16 variant = 0;
    int realSize = 0;
    bool canAssembly = false;
    if (!AManager.FindGlyphBySize(ALayout.PixelsPerInch, ALayout.FontsizeDouble(), AStyle, AMathSize,
                                  AMathSizeEx, AInfo.GetGlyphId(), AVertical, ASize, variant, realSize,
                                  canAssembly))
        return false;
    // FindGlyphBySize returns false when the construction needs an assembly and has one, so that
    // case goes on to the assembly path. When no assembly exists, the variant it found is used as
    // it is.
    if (variant != 0)
        AInfo.UpdateGlyphId(variant, AStyle, AMathSize, AMathSizeEx, ALayout, AManager);
    return true;
}

} // namespace

void StretchGlyphVert(int ASize, int AShift, TMathStyle AStyle, TMathSize AMathSize,
                      const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                      TEquationManager& AManager, std::unique_ptr<TMathDrawInfo>& AInfo)
{
    if (!AInfo || AInfo->GetGlyphId() == 0)
        return;
    // A variant wins, so an assembly is built only when no usable variant was found.
    if (StretchToVariant(true, ASize, AStyle, AMathSize, AMathSizeEx, ALayout, AManager, *AInfo))
        return;
    const int ppi = ALayout.PixelsPerInch;
    const int fontsize = ALayout.FontsizeDouble();
    int realSize = 0;
    int italicCorrection = 0;
    std::vector<TGlyphAssemblyPosition> parts;
    const TGlyphInfo* base = StretchBaseInfo(*AInfo);
    // GetAssembly fails when there is no construction, when it cannot assemble, or when it yields
    // no parts. In each of these cases AInfo is kept.
    if (!base || !AManager.GetAssembly(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, AInfo->GetGlyphId(),
                                       true, ASize, realSize, italicCorrection, parts))
        return;
    TGlyphInfo info = *base;
    info.ItalicCorrection = italicCorrection;
    // The assembly's horizontal advance is its first part's cell advance. parts is not empty here
    // because GetAssembly succeeded only with parts.
    info.NextBaselinePoint.setX(
        AManager.GetGlyphMetric(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, parts.front().Glyph)
            .gmCellIncX);
    for (TGlyphAssemblyPosition& part : parts) {
        // A part whose ink reaches below its own baseline is lifted so that its ink bottom
        // sits on the assembly position.
        const TGlyphMetrics m =
            AManager.GetGlyphMetric(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, part.Glyph);
        // Example: origin y 5 and black box height 12 give Delta -7. A part whose box height is at
        // most its origin y gets 0.
        part.Delta = std::min(m.gmptGlyphOrigin.y() - m.gmBlackBoxY, 0);
    }
    // The assembly is centred on the requested size. Example: ASize 100 and realSize 90 lower
    // AShift by 5. A difference of 5 lowers it by 2, because integer division truncates.
    if (realSize != ASize)
        AShift -= (ASize - realSize) / 2;
    AInfo = std::make_unique<TAssemblyDrawInfo>(info, true, AShift, realSize, std::move(parts));
}

void StretchGlyphHorz(int ASize, TMathStyle AStyle, TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                      const TEquationLayoutInfo& ALayout, TEquationManager& AManager,
                      std::unique_ptr<TMathDrawInfo>& AInfo)
{
    if (!AInfo || AInfo->GetGlyphId() == 0)
        return;
    if (StretchToVariant(false, ASize, AStyle, AMathSize, AMathSizeEx, ALayout, AManager, *AInfo))
        return;
    const int ppi = ALayout.PixelsPerInch;
    const int fontsize = ALayout.FontsizeDouble();
    int realSize = 0;
    int italicCorrection = 0;
    std::vector<TGlyphAssemblyPosition> parts;
    const TGlyphInfo* base = StretchBaseInfo(*AInfo);
    if (!base || !AManager.GetAssembly(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, AInfo->GetGlyphId(),
                                       false, ASize, realSize, italicCorrection, parts))
        return;
    TGlyphInfo info = *base;
    info.ItalicCorrection = italicCorrection;
    // A horizontal assembly does not advance vertically.
    info.NextBaselinePoint.setY(0);
    // Start at the extremes, so the first part sets both bounds.
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const TGlyphAssemblyPosition& part : parts) {
        const TGlyphMetrics m =
            AManager.GetGlyphMetric(ppi, fontsize, AStyle, AMathSize, AMathSizeEx, part.Glyph);
        // In screen coordinates y grows downward, so the ink top is the negated origin y. Example:
        // origin y 10 and box height 14 give top -10 and bottom 4.
        top = std::min(top, -m.gmptGlyphOrigin.y());
        bottom = std::max(bottom, -m.gmptGlyphOrigin.y() + m.gmBlackBoxY);
    }
    // Centres the parts on the requested width. The offset is negative when the assembly came out
    // wider than ASize.
    const int offset = realSize != ASize ? (ASize - realSize) / 2 : 0;
    // The black box spans the assembly's real width at the offset, and the union of the parts' ink
    // heights.
    info.BlackboxRect = TRect(offset, top, offset + realSize, bottom);
    AInfo = std::make_unique<TAssemblyDrawInfo>(info, false, offset, realSize, std::move(parts));
}
