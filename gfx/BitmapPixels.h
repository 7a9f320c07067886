#pragma once

#include <QImage>
#include <vector>

// Raw 32-bit pixels: one value per pixel, bytes blue, green, red, alpha in memory (the
// value 0xAARRGGBB), rows of the bitmap's width. Bitmaps are switched to ARGB32 first.
using TRGBColors = std::vector<quint32>;

// The pixel as a colour value with red in the low byte and alpha in the top byte; 0 for
// a null bitmap or a pixel outside it.
quint32 GetBitmapPixelColor(QImage& bitmap, int column, int row);

// Array row 0 is the top row when topDown is set, otherwise the bottom row. False for a
// bitmap without width or height, and on writing for too few pixels.
bool ReadBitmapPixels(const QImage& bitmap, TRGBColors& pixels, bool topDown);
bool WriteBitmapPixels(QImage& bitmap, const TRGBColors& pixels, bool topDown);

// Sets the alpha byte of every pixel.
void SetBitmapAlpha(QImage& bitmap, quint8 alpha);
