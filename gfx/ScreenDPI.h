#pragma once

#include <QtGlobal>

// The screen resolution that design sizes (given at 96 pixels per inch) are scaled to.
// Qt 6 scales the display itself, so the program keeps 96; tests and tools set 144, 192
// or 240 to see the layouts of high-resolution screens.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

// Picks one of three glyph and picture variants: 0 below 144, 1 from 144 to 169, 2 from 170.
quint8 DPISizeClass();
// Picks one of three image lists: 0 below 144, 1 from 144 to 191, 2 from 192.
quint8 DPIImageListClass();
// The names the image lists of the data views and the buttons pick their sizes by.
inline quint8 ImageSizeClass()
{
    return DPISizeClass();
}
inline quint8 ButtonSizeClass()
{
    return DPIImageListClass();
}

// value × screen resolution ÷ 96 and back, to the nearest integer.
int ScaleToScreenDPI(int value);
int ScaleFromScreenDPI(int value);
