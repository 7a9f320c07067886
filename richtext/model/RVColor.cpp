#include "richtext/model/RVColor.h"

#include <array>

namespace rv {
namespace {

// The classic desktop colours by system colour index.
constexpr std::array<TColor, 31> DefaultSystemColors = {
    RGBColor(200, 200, 200), RGBColor(0, 0, 0),       RGBColor(153, 180, 209), RGBColor(191, 205, 219),
    RGBColor(240, 240, 240), RGBColor(255, 255, 255), RGBColor(100, 100, 100), RGBColor(0, 0, 0),
    RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(180, 180, 180), RGBColor(244, 247, 252),
    RGBColor(171, 171, 171), RGBColor(51, 153, 255),  RGBColor(255, 255, 255), RGBColor(240, 240, 240),
    RGBColor(160, 160, 160), RGBColor(109, 109, 109), RGBColor(0, 0, 0),       RGBColor(0, 0, 0),
    RGBColor(255, 255, 255), RGBColor(105, 105, 105), RGBColor(227, 227, 227), RGBColor(0, 0, 0),
    RGBColor(255, 255, 225), RGBColor(0, 0, 0),       RGBColor(0, 102, 204),   RGBColor(185, 209, 234),
    RGBColor(215, 228, 242), RGBColor(51, 153, 255),  RGBColor(240, 240, 240)};

TColor DefaultSystemColor(int index)
{
    if (index < 0 || index >= int(DefaultSystemColors.size()))
        return clBlack;
    return DefaultSystemColors[std::size_t(index)];
}

TSystemColorResolver& Resolver()
{
    static TSystemColorResolver resolver = DefaultSystemColor;
    return resolver;
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    return Resolver()(color & 0xFF);
}

void SetSystemColorResolver(TSystemColorResolver resolver)
{
    Resolver() = resolver ? std::move(resolver) : TSystemColorResolver(DefaultSystemColor);
}

} // namespace rv
