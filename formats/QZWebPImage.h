#pragma once

#include <QByteArray>
#include <QImage>

// A WebP picture as 32-bit pixels with its alpha (QImage::Format_ARGB32); a null image when
// the data is no WebP picture or is too large.
QImage DecodeWebP(const QByteArray& AData);
