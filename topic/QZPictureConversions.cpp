/*
 * Converts pictures between forms for printing and export: a control's painting into a QPicture
 * recording, a bitmap or SVG graphic into a 32-bit picture with alpha, and an icon's colour and
 * mask images into a buffer of premultiplied pixels.
 */
#include "topic/QZPictureConversions.h"

#include "core/delphi/Rounding.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TQZGDIPPicture.h"
#include "gfx/TQZSVGImageFile.h"
#include "topic/QZLinkControl.h"

#include <QImage>
#include <QPainter>

QPicture ControlToMetafile(IQZLinkControl& Control)
{
    QPicture picture;
    bool painted = true;
    {
        QPainter painter(&picture);
        try {
            Control.PaintTo(painter);
        } catch (const std::exception&) {
            painted = false;
        }
    }
    // A painting that threw leaves a partial recording, which is replaced by an empty picture.
    if (!painted)
        picture = QPicture();
    // The bounds are set even when the picture is empty, so callers always get the control's size.
    picture.setBoundingRect(QRect(QPoint(), Control.Size()));
    return picture;
}

std::unique_ptr<TQZGDIPPicture> GraphicToPNGImage(const TGraphic& Graphic, int Width, int Height)
{
    try {
        if (const auto* bitmap = dynamic_cast<const TBitmapGraphic*>(&Graphic)) {
            if (bitmap->Empty())
                return nullptr;
            return std::make_unique<TQZGDIPPicture>(bitmap->Image().convertToFormat(QImage::Format_ARGB32));
        }
        if (const auto* svg = dynamic_cast<const TQZSVGImageFile*>(&Graphic)) {
            QImage image;
            // Raises the requested size to the SVG's own size; a Width of 50 for a 100 pixel wide
            // SVG draws 100 pixels wide.
            svg->PaintToBitmap(image, std::max(Width, svg->Size().width()),
                               std::max(Height, svg->Size().height()));
            if (image.isNull())
                return nullptr;
            return std::make_unique<TQZGDIPPicture>(image.convertToFormat(QImage::Format_ARGB32));
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}

void IconToPremultipliedBits(const QImage& ColourBitmap, const QImage& MaskBitmap,
                             std::vector<quint32>& Buffer)
{
    // A null colour image returns without clearing Buffer, so earlier contents stay.
    if (ColourBitmap.isNull())
        return;
    const QImage colour = ColourBitmap.convertToFormat(QImage::Format_ARGB32);
    Buffer.clear();
    bool hasAlpha = false;
    for (int y = 0; y < colour.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(colour.constScanLine(y));
        for (int x = 0; x < colour.width(); ++x) {
            Buffer.push_back(line[x]);
            // A single non-zero alpha anywhere makes the whole icon count as having alpha.
            hasAlpha = hasAlpha || qAlpha(line[x]) != 0;
        }
    }
    if (hasAlpha) {
        for (quint32& pixel : Buffer) {
            const int alpha = qAlpha(pixel);
            // Scales each channel by alpha / 255; red 200 with alpha 128 becomes 200 * 128 / 255,
            // about 100.
            pixel = qRgba(delphi::MulDiv(qRed(pixel), alpha, 255), delphi::MulDiv(qGreen(pixel), alpha, 255),
                          delphi::MulDiv(qBlue(pixel), alpha, 255), alpha);
        }
        return;
    }
    // Without a matching mask, every pixel keeps alpha 0, because no pixel had alpha.
    if (MaskBitmap.size() != colour.size())
        return;
    // RGB888 has 3 bytes per pixel; only the first byte of each is read.
    const QImage mask = MaskBitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < colour.height(); ++y) {
        const uchar* maskLine = mask.constScanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            quint32& pixel = Buffer[std::size_t(y * colour.width() + x)];
            // The mask value is inverted into alpha: black (0) becomes 255 and is opaque, white
            // (255) becomes 0. These colours stay unpremultiplied.
            pixel = (pixel & 0x00FFFFFF) | (quint32(255 - maskLine[x * 3]) << 24);
        }
    }
}
