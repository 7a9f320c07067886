/*
 * Puts picture items and picture helpers on the canvas. DrawPictureGraphic clips to a rounded
 * border when needed, then DrawGraphicClass uses the graphic's file kind and the display mode to
 * choose the output. It either draws the graphic, flattens it onto a background for print, or
 * hands data to the PDF writer as comments. Drawing on screen ends with CopyDestOntoItself for the
 * selection tint and, when zoomed in the editor, a size note. Bitmaps reach the screen unscaled,
 * through a kept scaled copy, or smoothly stretched, depending on their size and zoom.
 */
#include "topic/QZLinkDrawer.h"

#include "core/delphi/Rounding.h"
#include "gfx/MetafileComments.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"
#include "gfx/TQZGDIPPicture.h"
#include "gfx/TQZSVGImageFile.h"
#include "richtext/render/RVPaintContext.h"
#include "topic/QZLink.h"
#include "topic/QZPictureConversions.h"
#include "topic/QZRVUnits.h"
#include "topic/QZTopicDocument.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int SizeInfoMinimum = 32;
constexpr int SizeInfoFontPoints = 8;
constexpr QRgb SizeInfoBackground = 0x80000000;
// Larger zoomed pictures are scaled on each repaint: keeping them would cost more
// memory than the scaling costs time.
constexpr qint64 MaxKeptScaledPixels = 1920 * 1080;

enum TGraphicClass
{
    gcPNG,
    gcJPEG,
    gcBitmap,
    gcSVG,
    gcOther
};

// The class a picture file came as: the bytes it was read from tell. Bitmap is the
// graphic as a bitmap, null for other kinds.
TGraphicClass GraphicClass(const TGraphic& graphic, const TBitmapGraphic* bitmap)
{
    // Only bitmap-backed graphics are sorted by the leading bytes of their data; other graphics
    // are SVG when they are the SVG file class, and other kinds otherwise.
    if (!bitmap)
        return dynamic_cast<const TQZSVGImageFile*>(&graphic) ? gcSVG : gcOther;
    const QByteArray& data = bitmap->Data();
    // An empty data buffer counts as a plain bitmap.
    if (data.isEmpty() || data.startsWith("BM"))
        return gcBitmap;
    if (data.startsWith("\x89PNG"))
        return gcPNG;
    if (data.startsWith("\xFF\xD8"))
        return gcJPEG;
    return gcOther;
}

bool IsZoomed(double zoom)
{
    // Zoom is a percentage; anything that rounds to 100, such as 99.6, counts as unzoomed.
    return delphi::Round(zoom) != 100;
}

} // namespace

// An opaque bitmap counts as the 24-bit one; others are put on white first.
void TQZLinkDrawer::StretchGraphicAsDIB(QPainter& Canvas, const QRect& ARect, const QImage& Graphic)
{
    if (Graphic.isNull())
        return;
    QImage bitmap = Graphic;
    // Transparent images are drawn onto white in an RGB32 copy, so the stretched image has no
    // alpha.
    if (Graphic.hasAlphaChannel()) {
        bitmap = QImage(Graphic.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, Graphic);
    }
    // The target shrinks by one pixel at the top and left: a 100x50 rectangle at (10,10) becomes
    // 99x49 at (11,11).
    Canvas.drawImage(QRect(ARect.left() + 1, ARect.top() + 1, ARect.width() - 1, ARect.height() - 1), bitmap);
}

void TQZLinkDrawer::DrawBitmapHighQuality(QPainter& Canvas, const QImage& Bitmap, const QRect& ARect)
{
    Canvas.save();
    // The smooth-transform hint is set inside save and restore, so later drawing on the canvas is
    // unaffected.
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    Canvas.drawImage(ARect, Bitmap);
    Canvas.restore();
}

void TQZLinkDrawer::DrawPictureSizeInfo(QPainter& Canvas, int W, int H, int Resolution, double FlexWidth,
                                        const QRect& ARect)
{
    // A picture without size has no zoom to show.
    if (FlexWidth > 0 || W <= 0 || H <= 0)
        return;
    // Zoom is the displayed width over the pixel width: a 200-pixel-wide picture shown 150 wide
    // gives 75%, and the shown height is H scaled by the same ratio.
    const double zoom = double(ARect.width()) / W * 100;
    const int minimum = ScaleRVUnitsByDPI(SizeInfoMinimum, Resolution);
    // The note is skipped when the rectangle is no bigger than 32 units, scaled to the resolution,
    // in either direction.
    if (minimum >= ARect.width() || minimum >= ARect.height())
        return;
    QString text = QStringLiteral("%1 x %2 px (displayed at %3 x %4 = %5%)")
                       .arg(W)
                       .arg(H)
                       .arg(delphi::Round(W * zoom / 100))
                       .arg(delphi::Round(H * zoom / 100))
                       .arg(delphi::Round(zoom));
    Canvas.save();
    QFont font(QStringLiteral("Arial"));
    // The font is 8 points converted at 72 points to the inch for the given resolution, at least 1
    // pixel.
    font.setPixelSize(std::max(1, delphi::MulDiv(SizeInfoFontPoints, Resolution, 72)));
    Canvas.setFont(font);
    const QRect room = ARect.adjusted(1, 1, -1, -1);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QRect measured = Canvas.fontMetrics().boundingRect(room, flags, text);
    // When the full text is wider than the rectangle or taller than half its height, only the
    // percentage is shown.
    if (measured.width() > ARect.width() || measured.height() > ARect.height() / 2) {
        text = QString::number(delphi::Round(zoom)) + QLatin1Char('%');
        measured = Canvas.fontMetrics().boundingRect(room, flags, text);
    }
    // The backing box is one pixel larger than the measured text on each side.
    Canvas.fillRect(measured.adjusted(-1, -1, 1, 1), QColor::fromRgba(SizeInfoBackground));
    Canvas.setPen(Qt::white);
    Canvas.drawText(measured, flags, text);
    Canvas.restore();
}

void TQZLinkDrawer::DrawPictureGraphic(TGraphic& Graphic, const QRect& P, int Radius, double Zoom)
{
    // Only a rounded clip needs the painter's state kept; the screen's unscaled pictures go fast.
    const bool clipped = Radius > 0;
    if (clipped) {
        FCanvas.save();
        QPainterPath clip;
        // The clip is widened by one pixel, so it takes in P's last row and column; intersecting
        // keeps any clip already set.
        clip.addRoundedRect(QRectF(P.adjusted(0, 0, 1, 1)), Radius, Radius);
        FCanvas.setClipPath(clip, Qt::IntersectClip);
    }
    DrawGraphicClass(Graphic, P, Zoom);
    if (clipped)
        FCanvas.restore();
}

void TQZLinkDrawer::DrawGraphicClass(TGraphic& Graphic, const QRect& P, double Zoom)
{
    // PDF output records the picture's file name as a comment first, whatever the graphic's kind.
    if (FMode == dmPrintPDF)
        WriteComment(QZMetafileCommentFileName, FLink.CurrentPictureFile().toLatin1(), P);
    const bool isPicture = FLink.ObjectType() == otPicture;
    // The size note appears only in the editor at a zoom other than 100. PNG, SVG and other kinds
    // show it only on picture items, while JPEG shows it on any item.
    auto sizeInfo = [&] {
        if (FMode == dmEdit && IsZoomed(Zoom))
            DrawPictureSizeInfo(FCanvas, Graphic.Size().width(), Graphic.Size().height(), R, FLink.FlexWidth,
                                P);
    };
    auto* bitmap = dynamic_cast<TBitmapGraphic*>(&Graphic);
    switch (GraphicClass(Graphic, bitmap)) {
    case gcPNG:
        if (FMode == dmPrintPDF) {
            // The writer embeds the PNG itself.
            WriteComment(QZMetafileCommentPNGData, bitmap->Data(), P);
            break;
        }
        // Ordinary print flattens a PNG onto the item's background color, rather than onto the
        // white StretchGraphicAsDIB would use.
        if (FMode == dmPrint) {
            QImage flat(bitmap->Image().size(), QImage::Format_RGB32);
            flat.fill(BackgroundColor());
            {
                QPainter painter(&flat);
                painter.drawImage(0, 0, bitmap->Image());
            }
            StretchGraphicAsDIB(FCanvas, P, flat);
            break;
        }
        DrawScreenBitmap(*bitmap, P);
        // PNG, SVG and other kinds invert when selected; JPEG and scaled bitmaps take the
        // highlight mode instead.
        CopyDestOntoItself(FSelected ? scmInvert : scmSourceCopy);
        if (isPicture)
            sizeInfo();
        break;
    case gcJPEG:
        if (IsPrintMode())
            StretchGraphicAsDIB(FCanvas, P, bitmap->Image());
        else
            DrawScreenBitmap(*bitmap, P);
        CopyDestOntoItself(FSelected ? scmHighlight : scmSourceCopy);
        sizeInfo();
        break;
    case gcBitmap:
        DrawBitmapPicture(bitmap->Image(), P, Zoom);
        break;
    case gcSVG: {
        auto& svg = static_cast<TQZSVGImageFile&>(Graphic);
        // Complex SVGs in print are rasterized at their own size and flattened for ordinary print.
        // For PDF they are turned into PNG data at the item's pixel size. Other SVGs, and every
        // SVG on screen, are drawn as vectors.
        if (IsPrintMode() && svg.IsComplexImage()) {
            if (FMode == dmPrint) {
                QImage image;
                svg.PaintToBitmap(image, svg.Size().width(), svg.Size().height());
                QImage flat(image.size(), QImage::Format_RGB32);
                flat.fill(BackgroundColor());
                {
                    QPainter painter(&flat);
                    painter.drawImage(0, 0, image);
                }
                StretchGraphicAsDIB(FCanvas, P, flat);
            } else if (auto png = GraphicToPNGImage(svg, RVUnitsToPixels(FLink.Width()),
                                                    RVUnitsToPixels(FLink.Height()))) {
                WriteComment(QZMetafileCommentPNGData, ImageToPNG(png->Image()), P);
            }
            break;
        }
        svg.Draw(FCanvas, P);
        CopyDestOntoItself(FSelected ? scmInvert : scmSourceCopy);
        if (isPicture)
            sizeInfo();
        break;
    }
    case gcOther:
        // Pictures of unknown kinds may fail in any way; they then show nothing.
        try {
            Graphic.Draw(FCanvas, P);
        } catch (const std::exception&) {
        }
        CopyDestOntoItself(FSelected ? scmInvert : scmSourceCopy);
        if (isPicture)
            sizeInfo();
        break;
    }
}

void TQZLinkDrawer::DrawScreenBitmap(const TBitmapGraphic& Bitmap, const QRect& P)
{
    // Equal sizes copy the screen image directly, and targets up to 1920x1080 pixels use the kept
    // scaled copy. Larger targets are smoothly scaled on each paint.
    if (P.size() == Bitmap.Size())
        FCanvas.drawImage(P.topLeft(), Bitmap.ScreenImage());
    else if (qint64(P.width()) * P.height() <= MaxKeptScaledPixels)
        FCanvas.drawImage(P.topLeft(), Bitmap.ScaledImage(P.size()));
    else
        DrawBitmapHighQuality(FCanvas, Bitmap.Image(), P);
}

void TQZLinkDrawer::DrawBitmapPicture(const QImage& Bitmap, const QRect& P, double Zoom)
{
    const bool transparent = Bitmap.hasAlphaChannel();
    if (B) {
        QImage image = Bitmap;
        // On the bitmap path, transparent bitmaps are flattened onto the background color. PDF
        // output then records a file name with that color appended as one number, with red in the
        // low byte, then green, then blue. Copies flattened onto different colors therefore get
        // different names.
        if (transparent) {
            // The item's own picture stays as it is; the copy is flattened.
            const QColor background = BackgroundColor();
            image = QImage(Bitmap.size(), QImage::Format_RGB32);
            image.fill(background);
            QPainter painter(&image);
            painter.drawImage(0, 0, Bitmap);
            if (FMode == dmPrintPDF)
                WriteComment(QZMetafileCommentFileName,
                             (FLink.CurrentPictureFile() + QStringLiteral("bg") +
                              QString::number(qint32(background.red() | background.green() << 8 |
                                                     background.blue() << 16)))
                                 .toLatin1(),
                             P);
        }
        StretchGraphicAsDIB(FCanvas, P, image);
        return;
    }
    // DPI scaling or zoom takes the smooth path and may add the size note; otherwise the bitmap is
    // drawn at its own pixel size.
    if (NeedsDPIScaling(FLink.Editor()) || IsZoomed(Zoom)) {
        DrawBitmapHighQuality(FCanvas, Bitmap, P);
        CopyDestOntoItself(FSelected ? scmHighlight : scmSourceCopy);
        if (FMode == dmEdit && IsZoomed(Zoom))
            DrawPictureSizeInfo(FCanvas, Bitmap.width(), Bitmap.height(), R, FLink.FlexWidth, P);
        return;
    }
    FCanvas.drawImage(P.topLeft(), Bitmap);
    // Selected transparent bitmaps invert, while opaque ones take the highlight.
    CopyDestOntoItself(FSelected ? (transparent ? scmInvert : scmHighlight) : scmSourceCopy);
}

void TQZLinkDrawer::DrawGeneratedPicture(const QRect& ARect, bool Stretch)
{
    const TPicture* picture = FLink.Picture(QStringLiteral("*TMP"));
    auto* bitmap = picture ? dynamic_cast<const TBitmapGraphic*>(picture->Graphic()) : nullptr;
    // A missing, non-bitmap or empty preview draws nothing.
    if (!bitmap || bitmap->Empty())
        return;
    // Without stretching, the preview keeps its own pixel size at ARect's top left.
    const QRect target = Stretch ? ARect : QRect(ARect.topLeft(), bitmap->Size());
    if (B)
        StretchGraphicAsDIB(FCanvas, target, bitmap->Image());
    else
        FCanvas.drawImage(target, bitmap->Image());
}

void TQZLinkDrawer::PaintSVGPath(QPainter& Cnv, int SourceDPI, const QRect& DestRect,
                                 const TQZSVGPathShape& AShape)
{
    // Empty paths and a source dpi of zero or less draw nothing, which also keeps the scale below
    // from dividing by zero.
    if (AShape.Path.isEmpty() || SourceDPI <= 0)
        return;
    // Without a device the source dpi is used on both axes, giving a scale of 1.
    const int deviceX = Cnv.device() ? Cnv.device()->logicalDpiX() : SourceDPI;
    const int deviceY = Cnv.device() ? Cnv.device()->logicalDpiY() : SourceDPI;
    QTransform transform;
    transform.translate(DestRect.left(), DestRect.top());
    // Points are scaled by device dpi over source dpi and then moved to DestRect's corner; a
    // 96-dpi path on a 300-dpi device grows by 3.125.
    transform.scale(double(deviceX) / SourceDPI, double(deviceY) / SourceDPI);
    QPainterPath path = transform.map(AShape.Path);
    Cnv.save();
    Cnv.setRenderHint(QPainter::Antialiasing);
    const QColor color = QColor::fromRgb(AShape.Color);
    if (AShape.Outline) {
        const double half = AShape.OutlineThickness / 2.0;
        // An outline is shifted by half its thickness, so the stroke's outer edge starts at the
        // path's own coordinates instead of half outside them.
        path.translate(half, half);
        Cnv.strokePath(path, QPen(color, AShape.OutlineThickness));
    } else {
        Cnv.fillPath(path, color);
    }
    Cnv.restore();
}
