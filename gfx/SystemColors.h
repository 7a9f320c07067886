#pragma once

#include <QColor>
#include <functional>

// The desktop's system colours. Colours are stored with red in the low byte, green in the
// next and blue in the third; a negative colour names a system colour by its low byte.
namespace gfx {

enum SystemColorIndex
{
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The current value of a system colour (red in the low byte); black for an unknown index.
qint32 systemColor(int index);
QColor systemQColor(int index);
// A system colour resolved to its current value; any other colour unchanged.
qint32 colorToRGB(qint32 color);
// The colour as Qt draws it, system colours resolved.
QColor qColorOf(qint32 color);

// Installs the live colours; an empty resolver puts back the classic desktop table.
using SystemColorResolver = std::function<qint32(int index)>;
void setSystemColorResolver(SystemColorResolver resolver);

} // namespace gfx
