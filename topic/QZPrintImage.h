#pragma once

#include "gfx/MetafileComments.h"
#include "gfx/TPicture.h"
#include "topic/QZPrintObject.h"

#include <functional>
#include <memory>

enum TQZDrawMode
{
    dmDrawAutosize,
    dmDraw,
    dmDrawCenter,
    dmStretch,
    dmStretchRatio,
    dmStretchRatioCenter,
    dmTile,
    dmFill
};

class TQZPrintImage;
// The layout's host may hand over a picture to draw instead of the object's own.
using TQZRequestPictureEvent =
    std::function<void(TQZPrintImage* Sender, std::unique_ptr<TPicture>& APicture)>;

// A picture of a print layout, placed in its rectangle by the draw mode.
class TQZPrintImage : public TQZPrintObject
{
public:
    using TQZPrintObject::TQZPrintObject;
    QString ClassName() const override { return QStringLiteral("TQZPrintImage"); }

    bool IsFeatureImage = false;
    QString PictureName;
    TQZDrawMode DrawMode = dmStretchRatio;
    TQZRequestPictureEvent OnRequestPicture;
    // Where PNG pictures go in the embedding mode; none drops them.
    IQZMetafileCommentSink* CommentSink = nullptr;

    TPicture& Picture() { return FPicture; }
    // Autosized objects take the picture's size.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    int PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing) override;

    // Where a picture of the size (device pixels) goes in the target by the draw mode.
    static QRect PlacePicture(TQZDrawMode Mode, const QSize& APicture, const QRect& ATarget);

private:
    void DrawPicture(QPainter& aCanvas, const TPicture& APicture, const QRect& aRect);

    TPicture FPicture;
};
