#pragma once

#include <QFont>

// The font object buttons measure and draw their labels with: the system's user-interface
// font once CreateSystemUIFont ran, else Qt's default font.
const QFont& QZSystemUIFont();
// Takes the system's user-interface font; needs a GUI application, without one the font
// stays as it is.
void CreateSystemUIFont();
