#pragma once

#include <QtGlobal>
#include <functional>

class QFont;

// The screen resolution that design sizes (given at 96 pixels per inch) are scaled to.
// Qt 6 scales the display itself, so the program keeps 96; tests and tools set 144, 192
// or 240 to see the layouts of high-resolution screens.
int ScreenPixelsPerInch();
// Tells every change link when the value changes.
void SetScreenPixelsPerInch(int pixelsPerInch);

// Keeps a holder of resolution-bound things (image lists) informed while it lives: OnChange
// gets the new resolution after it changed. Main thread only.
class TScreenDPIChangeLink
{
public:
    explicit TScreenDPIChangeLink(std::function<void(int PixelsPerInch)> OnChange);
    ~TScreenDPIChangeLink();
    TScreenDPIChangeLink(const TScreenDPIChangeLink&) = delete;
    TScreenDPIChangeLink& operator=(const TScreenDPIChangeLink&) = delete;

private:
    friend void SetScreenPixelsPerInch(int pixelsPerInch);

    std::function<void(int PixelsPerInch)> FOnChange;
};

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

// Font sizes in points at the screen resolution. The program sizes its fonts in pixels, so
// a size in points is set and read through the screen resolution.
void SetFontPoints(QFont& font, double points);
double FontPoints(const QFont& font);
