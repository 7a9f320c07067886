#pragma once

#include <QtGlobal>

// Pictures larger than these are refused before their pixels are made: a side of more than
// 16,384 pixels, or more than 256 MiB of 32-bit pixels.
constexpr qint64 QZMaxPictureSide = 16384;
constexpr qint64 QZMaxPictureBytes = 256 * 1024 * 1024;

inline bool IsPictureSizeAllowed(qint64 AWidth, qint64 AHeight)
{
    return AWidth > 0 && AHeight > 0 && AWidth <= QZMaxPictureSide && AHeight <= QZMaxPictureSide &&
           AWidth * AHeight * 4 <= QZMaxPictureBytes;
}
