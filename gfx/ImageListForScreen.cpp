/*
 * Scales image list images from their design resolution to the screen's. The sizes are the list's
 * width and height times screen pixels per inch over the list's design resolution, so a 16-pixel
 * list made for 96 and shown at 144 becomes 24 pixels. Drawing uses the plain Draw when both
 * resolutions match, and otherwise renders the image at design size and stretches it into the
 * scaled rectangle.
 */
#include "gfx/ImageListForScreen.h"

#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"

#include <QPainter>

int ImageListWidthForScreen(const TCustomImageList& imageList)
{
    return delphi::MulDiv(imageList.Width(), ScreenPixelsPerInch(), imageList.SourceDPI());
}

int ImageListHeightForScreen(const TCustomImageList& imageList)
{
    return delphi::MulDiv(imageList.Height(), ScreenPixelsPerInch(), imageList.SourceDPI());
}

void DrawImageListImageForScreen(const TCustomImageList& imageList, QPainter& painter, int x, int y,
                                 int index, TDrawingStyle drawingStyle, TImageType imageType, bool enabled)
{
    if (imageList.SourceDPI() == ScreenPixelsPerInch()) {
        imageList.Draw(painter, x, y, index, drawingStyle, imageType, enabled);
        return;
    }
    // Premultiplied and cleared to transparent, so pixels the list leaves untouched stay
    // see-through after scaling.
    QImage design(imageList.Width(), imageList.Height(), QImage::Format_ARGB32_Premultiplied);
    design.fill(Qt::transparent);
    {
        QPainter designPainter(&design);
        imageList.Draw(designPainter, 0, 0, index, drawingStyle, imageType, enabled);
    }
    // save and restore keep the smoothing hint from staying set on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(x, y, ImageListWidthForScreen(imageList), ImageListHeightForScreen(imageList)),
                      design);
    painter.restore();
}
