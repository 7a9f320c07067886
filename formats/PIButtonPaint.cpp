#include "formats/PIObjectsPaintSupport.h"
#include "formats/PIPixelOps.h"
#include "gfx/SystemColors.h"

#include <QPainter>

// The button draws its frame itself, in the desktop's system colours.

namespace {

// One ring of a bevel: the top and left lines in one colour, the bottom and right in another.
void DrawBevelRing(QPainter& painter, const QRect& ring, int topLeftColor, int bottomRightColor)
{
    if (ring.width() <= 0 || ring.height() <= 0)
        return;
    const QColor topLeft = gfx::systemQColor(topLeftColor);
    const QColor bottomRight = gfx::systemQColor(bottomRightColor);
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), topLeft);
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height() - 1), topLeft);
}

// The raised frame of a push button, or the sunken one when pushed, with the face filled;
// answers the content area inside it.
QRect DrawPushButtonFrame(QPainter& painter, const QRect& face, bool pushed)
{
    const QRect inner = face.adjusted(1, 1, -1, -1);
    if (pushed) {
        DrawBevelRing(painter, face, gfx::COLOR_BTNSHADOW, gfx::COLOR_BTNHIGHLIGHT);
        DrawBevelRing(painter, inner, gfx::COLOR_3DDKSHADOW, gfx::COLOR_3DLIGHT);
    } else {
        DrawBevelRing(painter, face, gfx::COLOR_BTNHIGHLIGHT, gfx::COLOR_3DDKSHADOW);
        DrawBevelRing(painter, inner, gfx::COLOR_3DLIGHT, gfx::COLOR_BTNSHADOW);
    }
    const QRect content = face.adjusted(2, 2, -2, -2);
    if (content.isValid())
        painter.fillRect(content, gfx::systemQColor(gfx::COLOR_BTNFACE));
    return content;
}

// Every other pixel in the highlight colour, the rest in the face colour: a pushed face.
QBrush PushedFaceBrush()
{
    QImage pattern(8, 8, QImage::Format_ARGB32);
    const QRgb highlight = gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT).rgb();
    const QRgb face = gfx::systemQColor(gfx::COLOR_BTNFACE).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, x % 2 == y % 2 ? highlight : face);
    return QBrush(pattern);
}

} // namespace

void TPIButton::RepaintSelf()
{
    if (!CanRepaint())
        return;
    QImage picture = NewPIPicture(FWidth, FHeight);
    PaintColorsOnly(picture, [&](QPainter& APainter) {
        QRect face = FFocused ? QRect(1, 1, FWidth - 2, FHeight - 2) : QRect(0, 0, FWidth, FHeight);
        face = DrawPushButtonFrame(APainter, face, FDown);
        if (FFocused) {
            const QColor frame = gfx::systemQColor(gfx::COLOR_WINDOWFRAME);
            APainter.setPen(frame);
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(QRect(0, 0, FWidth - 1, FHeight - 1));
        }
        if (FDown) {
            APainter.fillRect(face, PushedFaceBrush());
            face.translate(1, 1);
        }
        APainter.setRenderHint(QPainter::TextAntialiasing, true);
        APainter.setFont(PIFontOf(FFont, 1));
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (FDisabled) {
            APainter.setPen(gfx::systemQColor(gfx::COLOR_BTNHIGHLIGHT));
            APainter.drawText(face.translated(1, 1), flags, FCaption);
            APainter.setPen(gfx::systemQColor(gfx::COLOR_GRAYTEXT));
        } else {
            APainter.setPen(gfx::systemQColor(gfx::COLOR_BTNTEXT));
        }
        APainter.drawText(face, flags, FCaption);
    });
    ApplyObjectTransparency(picture, nullptr, maNone, pamSet, *this);
    DrawDIB.DIB() = picture;
}

void TPIButton::TransparencyChanged()
{
    if (CanRepaint())
        ApplyObjectTransparency(DrawDIB.DIB(), nullptr, maNone, pamSet, *this);
}

void TPIButton::PaintToParent(TDIBData& AParentDIB, int AXOfs, int AYOfs)
{
    CompositeObject(*this, AParentDIB, AXOfs, AYOfs, Transparency()->Style() != ptsNone);
}
