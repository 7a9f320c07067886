#pragma once

#include "core/QZStreamClasses.h"

#include <QImage>

// The largest picture a stored file may ask for: a side of 16,384 pixels and 256 MiB of
// 32-bit pixels.
constexpr int PIMaxPictureSide = 16384;
constexpr qint64 PIMaxPictureBytes = qint64(256) * 1024 * 1024;
bool PIPictureSizeAllowed(qint64 AWidth, qint64 AHeight);

// The picture holder of screenshot-editor records: one 32-bit picture (QImage::Format_ARGB32,
// not premultiplied, rows top-down in memory; bottom-up only in the stored form), stored
// through the defined property "DIB" as a bitmap file with a storage flag.
class TDIBData : public TStreamObject
{
public:
    TDIBData() = default;

    const TStreamProperties& StreamProperties() const override;

    const QImage& DIB() const { return FDIB; }
    QImage& DIB() { return FDIB; }
    // Takes the picture, converted to 32 bits when it has another format.
    void SetDIB(const QImage& APicture);
    // A 32-bit picture of that size, every byte 0.
    void SetSize(int AWidth, int AHeight);
    void Assign(const TDIBData& ASource);
    int Width() const { return FDIB.width(); }
    int Height() const { return FDIB.height(); }
    bool IsEmpty() const { return FDIB.isNull(); }

    // The stored form: file header, 40-byte information header, flag 0 and the pixels.
    QByteArray WriteDIB() const;
    // Reads 40- and 12-byte headers, palettes, 1 to 32 bits per pixel, RLE8, RLE4 and
    // zlib-compressed pixels into a 32-bit picture. Raises EReadError for a picture it
    // cannot read or that is too large; never writes outside the picture.
    void ReadDIB(const QByteArray& AValue);

private:
    QImage FDIB;
    // Kept from a read picture so that a save writes them back.
    qint32 FXPelsPerMeter = 0;
    qint32 FYPelsPerMeter = 0;
};
