#pragma once

#include "core/QZScreenCursor.h"
#include "core/delphi/Rounding.h"

#include <QImage>
#include <QRect>
#include <functional>

class QPainter;

// Integer routines of the screenshot-editor images, also used by their dialogs.
inline int IntMin(int a, int b)
{
    return a < b ? a : b;
}
inline int IntMax(int a, int b)
{
    return a > b ? a : b;
}
// a x b / c, halves away from zero; -1 when c is 0 or the quotient does not fit.
inline int IntMulDiv(int a, int b, int c)
{
    return delphi::MulDiv(a, b, c);
}

// A position summed from stored values, kept far outside any picture so that sums and
// shifts of it cannot overflow.
inline int PIClampCoordinate(qint64 value)
{
    constexpr qint64 limit = qint64(1) << 24;
    return int(value < -limit ? -limit : value > limit ? limit : value);
}

// Shows the cursor on the screen and answers the one it replaces; used in pairs around
// long work.
TCursor SwapScreenCursor(TCursor cursor);

// Rendering answers a failure it swallows with the system beep, which a GUI layer installs;
// an empty hook stays silent.
void SetPIBeepHook(std::function<void()> beep);
void PIBeep();

// The objects' pictures are QImage::Format_ARGB32, not premultiplied: a pixel keeps its
// colour at alpha 0, because the key-colour steps read colours of transparent pixels.
// Coordinates are top-down; where the objects' rules count rows from the bottom, the
// functions say so.

// A picture with all bytes 0; a null picture for a size without pixels or beyond
// PIPictureSizeAllowed.
QImage NewPIPicture(qint64 width, qint64 height);

// A colour value (red in the low byte, system colours resolved) as a pixel of alpha 0.
quint32 PIPixelOf(qint32 color);
// The pixel's colour as a colour value, red in the low byte.
inline qint32 PIColorOf(quint32 pixel)
{
    return qint32(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}
inline int PIBlue(quint32 pixel)
{
    return pixel & 0xFF;
}
inline int PIGreen(quint32 pixel)
{
    return (pixel >> 8) & 0xFF;
}
inline int PIRed(quint32 pixel)
{
    return (pixel >> 16) & 0xFF;
}
inline int PIAlpha(quint32 pixel)
{
    return pixel >> 24;
}
inline quint32 PIPixel(int red, int green, int blue, int alpha)
{
    return quint32(alpha) << 24 | quint32(red) << 16 | quint32(green) << 8 | quint32(blue);
}
inline quint32 PIColorBits(quint32 pixel)
{
    return pixel & 0xFFFFFF;
}

// Every pixel gets the colour with alpha 0.
void FillPIPicture(QImage& picture, qint32 color);
void SetAlphaChannel(QImage& picture, int alpha);

// Draws with QPainter on a copy whose alpha is 255, then takes the colours back and keeps
// the picture's alpha, so painting changes colours only. Painting is not antialiased
// unless the callback turns it on.
void PaintColorsOnly(QImage& picture, const std::function<void(QPainter&)>& paint);

// White with alpha 0 where a colour channel differs from the key's by more than the
// tolerance, black with alpha 255 elsewhere.
QImage MakeKeyMask(const QImage& picture, qint32 key, int tolerance = 0);

// Reduces the supersampled work picture into the picture, factor x factor blocks counted
// from the bottom-left. Transparent samples contribute the picture's own colour.
void DownsampleInto(const QImage& work, QImage& picture, int factor);

// Pixels of the key colour become transparent, the others take an alpha from their
// distance to the text colour; every pixel then takes the text colour.
void TextColorToAlpha(QImage& work, qint32 key, qint32 textColor);

// In place, rows from the bottom up: blue, green and red become the mean of the four
// diagonal neighbours at the radius (clamped to the picture); alpha stays.
void BlurPIPicture(QImage& picture, int radius);

// All four bytes of the source replace the target at (x, y), clipped.
void CopyPictureAt(QImage& target, const QImage& source, int x, int y);
// Straight alpha blend at (x, y): opaque source pixels are copied, partly transparent ones
// mix their colour into the target's, which keeps its alpha.
void AlphaBlendAt(QImage& target, const QImage& source, int x, int y);

// Nearest-neighbour stretch of all four bytes from a source rectangle into a target
// rectangle; pixels that map outside the source or the target are left alone.
void StretchPIPicture(const QImage& source, const QRect& sourceRect, QImage& target, const QRect& targetRect);
// Bilinear resize of the colour channels over the whole target; its alpha stays.
void ResizePIPicture(const QImage& source, QImage& target);
