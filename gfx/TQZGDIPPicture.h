#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace delphi {
class TStream;
}

// A 32-bit picture with alpha, drawn smoothly.
class TQZGDIPPicture
{
public:
    TQZGDIPPicture() = default;
    explicit TQZGDIPPicture(QImage image);
    virtual ~TQZGDIPPicture() = default;

    bool Empty() const { return FImage.isNull(); }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    const QImage& Image() const { return FImage; }

    // Stretched into Rect at full opacity; an empty picture draws nothing.
    virtual void Draw(QPainter& ACanvas, const QRect& Rect) const;
    // The part ASource at its own size with its top left at (X, Y).
    virtual void DrawPart(QPainter& ACanvas, int X, int Y, const QRect& ASource) const;

    // False, leaving the picture as it was, when the data is no picture.
    bool LoadFromData(const QByteArray& AData);
    // A resource the program does not hold leaves the picture as it was.
    void LoadFromResourceName(const QString& ResName);
    // Streams of stored forms start with the picture's class name as a short string; a first
    // byte above 64 cannot be such a length and is taken as the picture's own first byte.
    void LoadFromObjectStream(delphi::TStream* Stream);

private:
    QImage FImage;
};
