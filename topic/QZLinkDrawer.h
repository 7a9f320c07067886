#pragma once

#include "topic/QZObjectTypes.h"

#include <QColor>
#include <QRect>

class QImage;
class QPainter;
class TBitmapGraphic;
class TGraphic;
class TQZLink;
struct TQZSVGPathShape;
namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
class TRVMetafileCommentSink;
struct TRVPaintContext;
struct TRVScreenAndDevice;
} // namespace rv

// How a selected object tints what it copies onto itself: the highlight copy mode
// (brush or inverted destination) or plain inversion.
enum TQZSelectionCopyMode
{
    scmSourceCopy,
    scmHighlight,
    scmInvert
};

// One drawing of an object item: its rectangle, the resolutions, the selection and the
// display mode, and the routines of the looks and kinds. Made for one Paint or Print.
class TQZLinkDrawer
{
public:
    TQZLinkDrawer(TQZLink& ALink, QPainter& ACanvas, const QRect& ARect, const rv::TRVPaintContext& AContext,
                  bool APrinting);

    void DrawObject();
    // DrawObject leaving the canvas as it found it: the picture look on the screen does
    // so by itself, the other looks in a saved state.
    void PaintObject();
    void PaintEquation();
    void PrintEquation();

    // Copies a graphic through a 24-bit bitmap into the rectangle, one pixel in from its
    // top left.
    static void StretchGraphicAsDIB(QPainter& Canvas, const QRect& ARect, const QImage& Graphic);
    // Smooth (bicubic-like) scaling of a bitmap into the rectangle.
    static void DrawBitmapHighQuality(QPainter& Canvas, const QImage& Bitmap, const QRect& ARect);
    // "W x H px (displayed at ...)" in a dark box over a zoomed picture; nothing for a
    // picture without size or with a flexible width.
    static void DrawPictureSizeInfo(QPainter& Canvas, int W, int H, int Resolution, double FlexWidth,
                                    const QRect& ARect);
    // The background of a text hyperlink: variables (unless selected) show theirs.
    static void DrawTextObjectBackground(QPainter& Canvas, const QRect& ARect,
                                         const rv::TCustomRVItemInfo& Item, bool Selected);
    // A box with both diagonals in black, the pen 1 pixel at 96 dpi: an equation without layout.
    static void DrawCrossedBox(QPainter& Canvas, const QRect& ABox, int Resolution);
    // Draws the path shape scaled from SourceDPI to the painter's device into DestRect.
    static void PaintSVGPath(QPainter& Cnv, int SourceDPI, const QRect& DestRect,
                             const TQZSVGPathShape& AShape);

private:
    void DrawButton();
    void DrawPictureLook();
    void DrawCustom();
    void DrawVideo();
    void DrawAnchor();
    void DrawIfdef();
    void DrawHtmlCode();
    void DrawComment();
    void DrawEmbeddedTopic();
    void DrawSVGPath();
    void DrawOLE();
    void DrawFigureLabel();
    void DrawCommand();
    void DrawPrintCommand();
    void DrawLinkList(const QRect& D);
    void DrawPageReferrer(const QRect& D);
    void DrawHotspots();
    void DrawCaption(const QRect& ACaption);
    void DrawImageBorder(const QRect& D);
    void DrawPictureGraphic(TGraphic& Graphic, const QRect& P, int Radius, double Zoom);
    void DrawGraphicClass(TGraphic& Graphic, const QRect& P, double Zoom);
    // Unscaled when the sizes agree, else smoothly stretched.
    void DrawScreenBitmap(const TBitmapGraphic& Bitmap, const QRect& P);
    void DrawBitmapPicture(const QImage& Bitmap, const QRect& P, double Zoom);
    void DrawGeneratedPicture(const QRect& ARect, bool Stretch);

    // Dest inside the padding; ACaption takes the caption's part of it (empty without one).
    QRect PictureArea(QRect& ACaption) const;
    QRect InsideImageBorder(const QRect& ARect) const;
    bool HasImageBorder() const;
    int ImageBorderNetRadius() const;
    void CopyDestOntoItself(TQZSelectionCopyMode Mode);
    void ApplyCaptionStyle();
    QColor BackgroundColor() const;
    void WriteComment(int Identifier, const QByteArray& Payload, const QRect& ARect);
    int UnitsX(int Units) const;
    int UnitsY(int Units) const;
    bool IsPrintMode() const { return FMode != dmEdit; }

    TQZLink& FLink;
    QPainter& FCanvas;
    const rv::TRVPaintContext& FContext;
    TQZEditorDisplayMode FMode;
    // The item's resolution.
    int R;
    bool FSelected;
    // Drawn through a bitmap: the print modes, and the screen when its two resolutions differ.
    bool B;
    QRect Dest;
};
