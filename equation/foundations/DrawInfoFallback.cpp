/*
 * Forwards Draw and PartialDraw to the wrapped draw info, but always with the font manager given
 * at construction; the manager the caller passes is ignored. The manager is held by reference, so
 * it must outlive this object.
 */
#include "equation/foundations/DrawInfo.h"

TFallbackDrawInfo::TFallbackDrawInfo(std::unique_ptr<TMathDrawInfo> AInner, TEquationManager& AFontManager)
    : FInner(std::move(AInner)), FFontManager(AFontManager)
{}

void TFallbackDrawInfo::Draw(int AX, int AY, TMathStyle AStyle, TMathSize AMathSize,
                             const TMathSizeEx& AMathSizeEx, const TEquationLayoutInfo& ALayout,
                             TEquationManager&) const
{
    // The stored manager replaces the caller's, so the inner glyph is measured and drawn with that
    // manager's font.
    FInner->Draw(AX, AY, AStyle, AMathSize, AMathSizeEx, ALayout, FFontManager);
}

void TFallbackDrawInfo::PartialDraw(int AX, int AY, int AStart, int AEnd, TMathStyle AStyle,
                                    TMathSize AMathSize, const TMathSizeEx& AMathSizeEx,
                                    const TEquationLayoutInfo& ALayout, TEquationManager&) const
{
    FInner->PartialDraw(AX, AY, AStart, AEnd, AStyle, AMathSize, AMathSizeEx, ALayout, FFontManager);
}
