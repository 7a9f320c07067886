/*
 * Reads and writes a QImage's pixels as 32-bit ARGB values, converting bitmaps taken by non-const
 * reference to ARGB32 in place. Reading and writing copy one whole scan line per array row, and
 * topDown picks whether array row 0 is the image's top or bottom line. SetBitmapAlpha reads and
 * writes back in the same order, so the order cancels out.
 */
#include "gfx/BitmapPixels.h"

#include <cstring>

namespace {

void switchToArgb32(QImage& bitmap)
{
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_ARGB32);
}

int scanLineOfRow(const QImage& bitmap, int row, bool topDown)
{
    return topDown ? row : bitmap.height() - 1 - row;
}

} // namespace

quint32 GetBitmapPixelColor(QImage& bitmap, int column, int row)
{
    if (!bitmap.valid(column, row))
        return 0;
    switchToArgb32(bitmap);
    const QRgb pixel = bitmap.pixel(column, row);
    // Reorders the channels so red sits in the low byte: an opaque pure red pixel, QRgb
    // 0xFFFF0000, comes back as 0xFF0000FF.
    return (quint32(qAlpha(pixel)) << 24) | (quint32(qBlue(pixel)) << 16) | (quint32(qGreen(pixel)) << 8) |
           quint32(qRed(pixel));
}

bool ReadBitmapPixels(const QImage& bitmap, TRGBColors& pixels, bool topDown)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return false;
    // Converts a copy, so the caller's bitmap keeps its format.
    const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    const size_t width = size_t(source.width());
    pixels.resize(width * size_t(source.height()));
    for (int row = 0; row < source.height(); ++row)
        std::memcpy(pixels.data() + size_t(row) * width,
                    source.constScanLine(scanLineOfRow(source, row, topDown)), width * sizeof(quint32));
    return true;
}

bool WriteBitmapPixels(QImage& bitmap, const TRGBColors& pixels, bool topDown)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return false;
    const size_t width = size_t(bitmap.width());
    // A longer array is accepted; only its first width × height values are written.
    if (pixels.size() < width * size_t(bitmap.height()))
        return false;
    switchToArgb32(bitmap);
    for (int row = 0; row < bitmap.height(); ++row)
        std::memcpy(bitmap.scanLine(scanLineOfRow(bitmap, row, topDown)), pixels.data() + size_t(row) * width,
                    width * sizeof(quint32));
    return true;
}

void SetBitmapAlpha(QImage& bitmap, quint8 alpha)
{
    TRGBColors pixels;
    if (!ReadBitmapPixels(bitmap, pixels, false))
        return;
    for (quint32& pixel : pixels)
        pixel = (pixel & 0x00FFFFFFu) | (quint32(alpha) << 24);
    WriteBitmapPixels(bitmap, pixels, false);
}
