#pragma once

#include <QByteArray>
#include <QImage>

namespace delphi {
class TStream;
}

// The most pixels a picture may have, as 16384 x 16384.
constexpr qint64 kMaxDIBPixels = qint64(1) << 28;

// A BMP stream, read from its current position, as the two blocks printing wants: the
// info header with its colour table, and the pixel rows. Core (12-byte) and info (40-byte)
// headers are taken. Every failure gives false with all outputs cleared: another header,
// no size, more than kMaxDIBPixels pixels, too few pixel bytes for the rows, or a stream
// that ends early.
bool LoadDIBFromStream(delphi::TStream* AStream, QByteArray& AHeader, QByteArray& ABits, int& AWidth,
                       int& AHeight);

// The graphic written as a BMP and read back as above.
bool GraphicToDIB(const QImage& AGraphic, QByteArray& AHeader, QByteArray& ABits, int& AWidth, int& AHeight);
