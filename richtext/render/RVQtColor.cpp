/*
 * Maps a TColor through ColorToRGB to an opaque QColor, or to fallback for clNone.
 */
#include "richtext/render/RVQtColor.h"

namespace rv {

QColor QColorOf(TColor color, const QColor& fallback)
{
    if (color == clNone)
        return fallback;
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

} // namespace rv
