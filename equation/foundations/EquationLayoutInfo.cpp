/*
 * Builds layout contexts and answers their font questions. When no properties are attached it
 * falls back to a fixed size and the default math font. Create copies the draw context and takes
 * its resolution. Math constants are looked up through a manager, at the context's resolution and
 * its font size.
 */
#include "equation/foundations/EquationLayoutInfo.h"

#include "equation/foundations/EquationManagerRegistry.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathFontLookup.h"
#include "gfx/ScreenDPI.h"

namespace {

// Used when no properties are attached. With the divisor of 144 in GetNormalPixelsPerEm, 20 at 96
// ppi gives 13 pixels per em.
constexpr int LayoutDefaultFontsizeDouble = 20;

} // namespace

TDrawContext::TDrawContext(QPainter* APainter) : Painter(APainter), PixelsPerInch(ScreenPixelsPerInch()) {}

TEquationLayoutInfo TEquationLayoutInfo::Create(const TDrawContext& ADC, TEquationProperties* AProperties)
{
    TEquationLayoutInfo info;
    info.DC = ADC;
    info.PixelsPerInch = ADC.PixelsPerInch;
    info.Properties = AProperties;
    return info;
}

int TEquationLayoutInfo::FontsizeDouble() const
{
    return Properties ? Properties->FontsizeDouble() : LayoutDefaultFontsizeDouble;
}

QString TEquationLayoutInfo::Fontname() const
{
    return Properties ? Properties->Fontname() : DefaultMathFontName();
}

TEquationManager* TEquationLayoutInfo::GetManager(const QString& AFontname) const
{
    // An empty name means the properties' own font, with no fallback.
    if (AFontname.isEmpty())
        return GetEquationManager(Fontname());
    return GetEquationManagerWithFallback(AFontname, Fontname());
}

int TEquationLayoutInfo::GetMathConst(TEquationManager& AManager, TMathConst AConst, TMathStyle AStyle,
                                      TMathSize AMathSize, const TMathSizeEx& AMathSizeEx) const
{
    return AManager.GetMathConst(AConst, PixelsPerInch, FontsizeDouble(), AStyle, AMathSize, AMathSizeEx);
}

int TEquationLayoutInfo::GetMathConstDefault(TMathConst AConst) const
{
    // Uses the manager of the properties' font, in display style, at normal size, with a custom
    // size of 1 em.
    return GetMathConst(*GetManager(QString()), AConst, msDisplayStyle, msNormal, MathSizeEx(1, sdEm));
}

int TEquationLayoutInfo::GetMathConst2(TEquationManager& AManager, TMathConst2 AConst) const
{
    return AManager.GetMathConst2(AConst);
}
