/*
 * Draws a layout picture into its rectangle. PaintToCanvas prefers a picture handed over by
 * OnRequestPicture and falls back to the object's own. If the result is empty, it frames the area
 * with a dotted line; otherwise it hands the picture to DrawPicture. DrawPicture scales the
 * picture's 96-dpi size to the target resolution and lets PlacePicture fit it by the draw mode. It
 * then embeds PNG bytes as a metafile comment, lets other graphic kinds draw themselves, tiles the
 * bitmap, or draws it once.
 */
#include "topic/QZPrintImage.h"

#include "core/delphi/Rounding.h"
#include "gfx/MetafileComments.h"
#include "gfx/TBitmapGraphic.h"

#include <QPainter>

void TQZPrintImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (DrawMode == dmDrawAutosize && !FPicture.Empty()) {
        // Picture pixels count as 96 per inch and are converted to layout pixels at
        // QZLayoutPixelsPerInch.
        AWidth = FPicture.Width() * QZLayoutPixelsPerInch / 96;
        AHeight = FPicture.Height() * QZLayoutPixelsPerInch / 96;
    }
    TQZPrintObject::SetBounds(ALeft, ATop, AWidth, AHeight);
}

QRect TQZPrintImage::PlacePicture(TQZDrawMode Mode, const QSize& APicture, const QRect& ATarget)
{
    const int width = APicture.width();
    const int height = APicture.height();
    switch (Mode) {
    case dmDrawAutosize:
    case dmDraw:
    case dmTile:
        return QRect(ATarget.topLeft(), APicture);
    case dmDrawCenter:
        // A 100×50 picture in a 300×200 target at (10,10) lands at (110,85); a larger picture gets
        // negative offsets and sticks out equally on both sides.
        return QRect(ATarget.left() + (ATarget.width() - width) / 2,
                     ATarget.top() + (ATarget.height() - height) / 2, width, height);
    case dmStretch:
        return ATarget;
    case dmStretchRatio:
    case dmStretchRatioCenter:
    case dmFill: {
        // A picture without area would divide by zero, so it gets the whole target.
        if (width <= 0 || height <= 0)
            return ATarget;
        const double ratioX = double(ATarget.width()) / width;
        const double ratioY = double(ATarget.height()) / height;
        // Fill covers the target with the larger ratio, the others fit inside with the smaller:
        // 200×100 into 300×300 gives ratios 1.5 and 3, so fit makes 300×150 (centred 75 down) and
        // fill makes 600×300 (150 to the left).
        const double scale = Mode == dmFill ? std::max(ratioX, ratioY) : std::min(ratioX, ratioY);
        const QSize size(int(delphi::Round(width * scale)), int(delphi::Round(height * scale)));
        if (Mode == dmStretchRatio)
            return QRect(ATarget.topLeft(), size);
        return QRect(ATarget.left() + (ATarget.width() - size.width()) / 2,
                     ATarget.top() + (ATarget.height() - size.height()) / 2, size.width(), size.height());
    }
    }
    // Reached only for a mode value outside the enumeration.
    return ATarget;
}

int TQZPrintImage::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool)
{
    if (!DoDraw)
        return 0;
    std::unique_ptr<TPicture> requested;
    if (OnRequestPicture) {
        OnRequestPicture(this, requested);
        // An empty or zero-sided picture from the handler is dropped so the object's own picture
        // is used instead.
        if (requested && (requested->Empty() || requested->Width() == 0 || requested->Height() == 0))
            requested.reset();
    }
    const TPicture& picture = requested ? *requested : FPicture;
    aCanvas.save();
    if (picture.Empty()) {
        aCanvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        aCanvas.setBrush(Qt::NoBrush);
        // Shrunk by one pixel because drawRect covers one pixel more than the rectangle's width
        // and height.
        aCanvas.drawRect(aRect.adjusted(0, 0, -1, -1));
    } else {
        DrawPicture(aCanvas, picture, aRect);
    }
    aCanvas.restore();
    return 0;
}

void TQZPrintImage::DrawPicture(QPainter& aCanvas, const TPicture& APicture, const QRect& aRect)
{
    // With the flag, the picture is sized at layout resolution; otherwise it uses the device's
    // logical dpi, so a 96-pixel picture becomes 600 pixels wide on a 600-dpi printer.
    const int resolutionX = QZPrintUseGDIPlus() ? QZLayoutPixelsPerInch : aCanvas.device()->logicalDpiX();
    const int resolutionY = QZPrintUseGDIPlus() ? QZLayoutPixelsPerInch : aCanvas.device()->logicalDpiY();
    const QSize size(int(delphi::Round(APicture.Width() / 96.0 * resolutionX)),
                     int(delphi::Round(APicture.Height() / 96.0 * resolutionY)));
    const QRect place = PlacePicture(DrawMode, size, aRect);
    auto* bitmap = dynamic_cast<const TBitmapGraphic*>(APicture.Graphic());
    // Pictures that fail to draw leave the page as it was.
    try {
        if (bitmap && QZPrintEmbedPNG() && bitmap->Data().startsWith("\x89PNG")) {
            WriteMetafileComment(CommentSink, QZMetafileCommentPNGData, place, int(bitmap->Data().size()),
                                 bitmap->Data().constData());
            return;
        }
        if (!bitmap) {
            APicture.Draw(aCanvas, place);
            return;
        }
        // Only the bitmap paths are clipped; IntersectClip keeps any clip already set, so tiles
        // and filled pictures cannot leave the rectangle.
        aCanvas.setClipRect(aRect, Qt::IntersectClip);
        if (DrawMode == dmTile) {
            // The step is at least one pixel so a zero-sized picture cannot loop forever; the last
            // row and column are cut by the clip.
            for (int y = aRect.top(); y <= aRect.bottom(); y += std::max(1, size.height()))
                for (int x = aRect.left(); x <= aRect.right(); x += std::max(1, size.width()))
                    aCanvas.drawImage(QRect(QPoint(x, y), size), bitmap->Image());
            return;
        }
        aCanvas.drawImage(place, bitmap->Image());
    } catch (const std::exception&) {
    }
}
