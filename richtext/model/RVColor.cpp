/*
 * Turns a colour into its RGB value, resolving negative system colours through the graphics layer
 * by their low byte.
 */
#include "richtext/model/RVColor.h"

#include "gfx/SystemColors.h"

namespace rv {

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    return gfx::systemColor(color & 0xFF);
}

void SetSystemColorResolver(TSystemColorResolver resolver)
{
    gfx::setSystemColorResolver(std::move(resolver));
}

} // namespace rv
