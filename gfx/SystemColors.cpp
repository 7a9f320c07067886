/*
 * Resolves system colour indexes to packed RGB through a replaceable resolver, which defaults to a
 * built-in classic table, and converts packed or system colours to QColor.
 */
#include "gfx/SystemColors.h"

#include <array>

namespace gfx {
namespace {

constexpr qint32 rgb(int red, int green, int blue)
{
    // Red fills bits 0–7, green bits 8–15 and blue bits 16–23, so bit 31 stays clear and a packed
    // colour is never negative.
    return qint32(red | (green << 8) | (blue << 16));
}

// The classic desktop colours by system colour index.
constexpr std::array<qint32, 31> kClassicColors = {
    rgb(200, 200, 200), rgb(0, 0, 0),       rgb(153, 180, 209), rgb(191, 205, 219), rgb(240, 240, 240),
    rgb(255, 255, 255), rgb(100, 100, 100), rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(0, 0, 0),
    rgb(180, 180, 180), rgb(244, 247, 252), rgb(171, 171, 171), rgb(51, 153, 255),  rgb(255, 255, 255),
    rgb(240, 240, 240), rgb(160, 160, 160), rgb(109, 109, 109), rgb(0, 0, 0),       rgb(0, 0, 0),
    rgb(255, 255, 255), rgb(105, 105, 105), rgb(227, 227, 227), rgb(0, 0, 0),       rgb(255, 255, 225),
    rgb(0, 0, 0),       rgb(0, 102, 204),   rgb(185, 209, 234), rgb(215, 228, 242), rgb(51, 153, 255),
    rgb(240, 240, 240)};

qint32 classicColor(int index)
{
    // Indexes outside the table give 0, which is black.
    if (index < 0 || index >= int(kClassicColors.size()))
        return 0;
    return kClassicColors[std::size_t(index)];
}

SystemColorResolver& resolver()
{
    // A function-local static, built on first use with the classic table.
    static SystemColorResolver installed = classicColor;
    return installed;
}

} // namespace

qint32 systemColor(int index)
{
    return resolver()(index);
}

QColor systemQColor(int index)
{
    return qColorOf(systemColor(index));
}

qint32 colorToRGB(qint32 color)
{
    // Only the low byte of a negative colour is the index: a negative value whose low byte is 15
    // looks up index 15.
    return color >= 0 ? color : systemColor(color & 0xFF);
}

QColor qColorOf(qint32 color)
{
    color = colorToRGB(color);
    // Unpacks in the same byte order that rgb() packs.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void setSystemColorResolver(SystemColorResolver installed)
{
    // Calling an empty std::function throws, so an empty resolver is replaced by the classic
    // table.
    resolver() = installed ? std::move(installed) : SystemColorResolver(classicColor);
}

} // namespace gfx
