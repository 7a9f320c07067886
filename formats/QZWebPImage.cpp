/*
 * Decodes WebP bytes with libwebp into a QImage. The header is read first, so an oversized picture
 * is refused before any pixels are decoded. The BGRA rows are then copied into the image and
 * libwebp's buffer is freed.
 */
#include "formats/QZWebPImage.h"

#include "formats/QZPictureLimits.h"

#include <cstring>
#include <webp/decode.h>

QImage DecodeWebP(const QByteArray& AData)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(AData.constData());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytes, size_t(AData.size()), &width, &height) || !IsPictureSizeAllowed(width, height))
        return QImage();
    uint8_t* pixels = WebPDecodeBGRA(bytes, size_t(AData.size()), &width, &height);
    if (!pixels)
        return QImage();
    // Blue, green, red, alpha in memory is ARGB32 on a little-endian machine.
    QImage image(width, height, QImage::Format_ARGB32);
    if (!image.isNull())
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), pixels + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    WebPFree(pixels);
    return image;
}
