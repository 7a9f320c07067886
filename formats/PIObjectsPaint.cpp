/*
 * Renders bitmap, cursor-bitmap, shape, dazzle and lens objects into their DrawDIB pictures, then
 * composites those pictures into a parent image. Each RepaintSelf here returns early when
 * CanRepaint refuses. Most of them build a new ARGB picture with NewPIPicture, apply the object's
 * shape and transparency through the support functions, and only then assign it to DrawDIB, so
 * anything thrown before that point leaves the previous picture in place. PaintToParent hands
 * DrawDIB to CompositeObject and asks for alpha blending wherever transparency, a non-rectangular
 * shape or a clear brush can leave pixels that are not fully opaque. A lens renders inside
 * PaintToParent, because it samples the parent image.
 */
#include "formats/PIImage.h"
#include "formats/PIObjectsPaintSupport.h"
#include "formats/PIPixelOps.h"

#include <exception>

// Rendering and compositing of the picture-based objects; callouts, lines, texts and
// buttons render in their own files.

void TPIBase::RepaintSelf() {}

// The base object puts nothing into the parent; the drawable classes below override this.
void TPIBase::PaintToParent(TDIBData&, int, int) {}

void TPIBitmap::RepaintSelf()
{
    if (!CanRepaint())
        return;
    // The hourglass shows while the picture is built. The previous cursor is restored after the
    // try block, so it also comes back when an exception is swallowed.
    const TCursor previousCursor = SwapScreenCursor(crHourGlass);
    try {
        const QImage& original = OriginalDIB.DIB();
        if (FDrawStyle == pdsAutosize)
            StoreBounds(FLeft, FTop, original.width(), original.height());
        QImage picture = NewPIPicture(FWidth, FHeight);
        // Stretching runs in two passes, first across to the final width and then down. For
        // example, a 100x50 original into 300x200 goes to 300x50 and then to 300x200. When the
        // sizes already match, the plain copy below is used instead.
        if (FDrawStyle == pdsStretch && original.size() != picture.size()) {
            QImage across = NewPIPicture(FWidth, original.height());
            ResizePIPicture(original, across);
            ResizePIPicture(across, picture);
        } else if (FDrawStyle == pdsTile && !original.isNull()) {
            // The loops run to FWidth / width inclusive, so a partial last tile is drawn and
            // clipped by CopyPictureAt. With a width of 250 and a 100-pixel tile, the columns land
            // at 0, 100 and 200, and the last one keeps 50 pixels. The isNull test keeps the
            // divisions away from a zero size.
            for (int row = 0; row <= FHeight / original.height(); ++row)
                for (int column = 0; column <= FWidth / original.width(); ++column)
                    CopyPictureAt(picture, original, column * original.width(), row * original.height());
        } else {
            // Every other case, including a stretch of equal sizes, copies the original to the
            // top-left corner, clipped to the picture.
            CopyPictureAt(picture, original, 0, 0);
        }
        // A copy keeps the original's alpha and a resize keeps the new picture's alpha of 0.
        // Forcing 255 makes every pixel opaque before the shape and transparency lower it.
        SetAlphaChannel(picture, 255);
        // FMaskColor picks the key colour for a mask shape without a custom mask; -1 keys the
        // bottom-left pixel.
        ApplyPictureShape(picture, *this, FMaskColor);
        DrawDIB.DIB() = picture;
    } catch (const std::exception&) {
        // On failure the beep hook sounds, and DrawDIB keeps its earlier picture.
        PIBeep();
    }
    SwapScreenCursor(previousCursor);
}

void TPIBitmap::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    // The picture is copied straight in only when nothing in it can be partly transparent.
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs,
                    Transparency()->Style() != ptsNone || Shape()->Style() != pssRectangle);
}

void TPICursorBitmap::TransparencyChanged()
{
    // The picture is rebuilt as soon as the transparency changes, because RepaintSelf is the only
    // step that applies it.
    RepaintSelf();
}

void TPICursorBitmap::RepaintSelf()
{
    if (!CanRepaint())
        return;
    // The current DrawDIB is changed in place rather than rebuilt from an original. The shape's
    // mask is used when the object has a shape record, in the set mode.
    ApplyObjectTransparency(DrawDIB.DIB(), Shape() ? &Shape()->Mask.DIB() : nullptr, maNone, pamSet, *this);
}

void TPICursorBitmap::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    // Always blended, whatever the transparency and shape say.
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, true);
}

void TPIShapeObject::RepaintSelf()
{
    if (!CanRepaint())
        return;
    QImage picture = NewPIPicture(FWidth, FHeight);
    // Gradient and bitmap brushes paint as a solid brush of the start colour.
    FillPIPicture(picture, Brush()->StartColor());
    const TPIShape& shape = *Shape();
    // A clear brush passes false as the fill flag, so ApplyShape gets no request to fill the
    // inside.
    ApplyShape(picture, PIShapeValuesOf(shape), Brush()->Style() != pbsClear, FAntiAlias);
    // A mask style with a custom mask applies that mask with its alignment. A mask style without
    // one uses the set mode with no mask. Every other style multiplies the object's transparency
    // into the shape's alpha.
    if (shape.Style() == pssMask && shape.HasCustomMask())
        ApplyObjectTransparency(picture, &shape.Mask.DIB(), shape.MaskAlign(), pamSet, *this);
    else
        ApplyObjectTransparency(picture, nullptr, maNone, shape.Style() == pssMask ? pamSet : pamMultiply,
                                *this);
    DrawDIB.DIB() = picture;
}

void TPIShapeObject::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    // A clear brush also forces blending, since its inside is left unfilled.
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs,
                    Transparency()->Style() != ptsNone || Shape()->Style() != pssRectangle ||
                        Brush()->Style() == pbsClear);
}

void TPIDazzle::RepaintSelf()
{
    if (!CanRepaint())
        return;
    try {
        const QImage& original = OriginalDIB.DIB();
        // A dazzle always takes the original's size, whatever its draw style.
        StoreBounds(FLeft, FTop, original.width(), original.height());
        QImage picture = NewPIPicture(FWidth, FHeight);
        CopyPictureAt(picture, original, 0, 0);
        const quint32 glow = PIPixelOf(FColor);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // Brightness is the plain mean of the three channels; for example, red 90, green
                // 60 and blue 30 give 60.
                const int brightness = (PIBlue(row[x]) + PIGreen(row[x]) + PIRed(row[x])) / 3;
                quint32 color = PIColorBits(row[x]);
                // With a colour set, lit pixels take the glow colour and fully black ones colour
                // 0. With PIColorNone the original colour stays. In both cases the brightness
                // becomes the alpha, so the example pixel gets alpha 60 and black areas become
                // transparent.
                if (FColor != PIColorNone)
                    color = brightness > 0 ? glow : 0;
                row[x] = color | quint32(brightness) << 24;
            }
        }
        ApplyObjectTransparency(picture, nullptr, maNone, pamMultiply, *this);
        DrawDIB.DIB() = picture;
    } catch (const std::exception&) {
        PIBeep();
    }
}

void TPIDazzle::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, true);
}

void TPILens::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    // The content is what the objects below painted into the image, so it renders only there.
    if (Picture && &AParentDIB == &Picture->PaintDIB) {
        QImage picture = NewPIPicture(FWidth, FHeight);
        // The sampled point is either the absolute offset or the offset added to the lens
        // position, summed in 64 bits and clamped.
        const int originX = PIClampCoordinate(FAbsoluteOffset ? FOffsetX : qint64(FLeft) + FOffsetX);
        const int originY = PIClampCoordinate(FAbsoluteOffset ? FOffsetY : qint64(FTop) + FOffsetY);
        // A zoom of 0 would divide by zero; it shows the part unmagnified.
        const int zoom = qMax<int>(FZoom, 1);
        // across and down give the source span that fills the lens at the zoom. With FWidth 200
        // and zoom 4, across is 50, and the source rectangle starts 75 pixels in and is 51 wide.
        // It stretches to 204 columns, and the extra column is clipped by the picture.
        const int across = FWidth / zoom;
        const int down = FHeight / zoom;
        StretchPIPicture(
            AParentDIB.DIB(),
            QRect(originX + (FWidth - across) / 2, originY + (FHeight - down) / 2, across + 1, down + 1),
            picture, QRect(0, 0, zoom * (across + 1), zoom * (down + 1)));
        // The stretch copies the parent's alpha as well, so the picture is made fully opaque
        // before the shape is applied.
        SetAlphaChannel(picture, 255);
        // -1 keys the shape mask to the bottom-left pixel of the magnified picture.
        ApplyPictureShape(picture, *this, -1);
        DrawDIB.DIB() = picture;
    }
    // Compositing also runs for other parent images, using the DrawDIB from the last render into
    // PaintDIB.
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs,
                    Transparency()->Style() != ptsNone || Shape()->Style() != pssRectangle);
}
