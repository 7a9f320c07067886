#pragma once

#include <QByteArray>
#include <QImage>

namespace delphi {
class TStream;
}

// A BMP stream, read from its current position, as the two blocks printing wants: the
// info header with its colour table, and the pixel rows. Core (12-byte) and info (40-byte)
// headers are taken. Every failure gives false with all outputs cleared: another header,
// no size, too few pixel bytes for the rows, or a stream that ends early.
bool LoadDIBFromStream(delphi::TStream* AStream, QByteArray& AHeader, QByteArray& ABits, int& AWidth,
                       int& AHeight);

// The graphic written as a BMP and read back as above.
bool GraphicToDIB(const QImage& AGraphic, QByteArray& AHeader, QByteArray& ABits, int& AWidth, int& AHeight);
