/*
 * Treats a font as an outline font when it carries a 'glyf', 'CFF ' or 'CFF2' outline table.
 */
#include "gfx/TrueTypeFont.h"

#include <QRawFont>

namespace gfx {

bool isTrueTypeFont(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    return !raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty() ||
           !raw.fontTable("CFF2").isEmpty();
}

} // namespace gfx
