/*
 * Implements the pixel routines the object renderers share, working row by row on raw 32-bit scan
 * lines of non-premultiplied ARGB32 images, with blue in the low byte and alpha in the high one.
 * Pictures come from NewPIPicture, and the copy, blend, stretch and resize steps clip to their
 * targets. The file also holds a process-wide beep hook and swaps the screen cursor.
 */
#include "formats/PIPixelOps.h"

#include "formats/PIDIBData.h"
#include "gfx/SystemColors.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

// Returns the cursor that was showing, so the caller can pass it back to restore it.
TCursor SwapScreenCursor(TCursor cursor)
{
    const TCursor previous = GetScreenCursor();
    SetScreenCursor(cursor);
    return previous;
}

namespace {

// The hook is a function-local static, created on first use and shared by SetPIBeepHook and
// PIBeep.
std::function<void()>& PIBeepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void SetPIBeepHook(std::function<void()> beep)
{
    PIBeepHook() = std::move(beep);
}

void PIBeep()
{
    // An empty hook makes PIBeep do nothing.
    if (PIBeepHook())
        PIBeepHook()();
}

QImage NewPIPicture(qint64 width, qint64 height)
{
    // A zero, negative or disallowed size gives a null image. It has no rows, so the routines here
    // that loop over rows do nothing on it.
    if (width <= 0 || height <= 0 || !PIPictureSizeAllowed(width, height))
        return {};
    QImage picture(int(width), int(height), QImage::Format_ARGB32);
    // Filling with 0 makes every pixel transparent black.
    picture.fill(0);
    return picture;
}

quint32 PIPixelOf(qint32 color)
{
    // colorToRGB resolves system colours. Red sits in the low byte of the result, so 0x0000FF
    // becomes the pixel 0x00FF0000.
    const qint32 rgb = gfx::colorToRGB(color);
    return PIPixel(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, 0);
}

void FillPIPicture(QImage& picture, qint32 color)
{
    picture.fill(PIPixelOf(color));
}

void SetAlphaChannel(QImage& picture, int alpha)
{
    // Only the low byte counts, so 256 sets alpha 0.
    const quint32 alphaBits = quint32(alpha & 0xFF) << 24;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = PIColorBits(row[x]) | alphaBits;
    }
}

void PaintColorsOnly(QImage& picture, const std::function<void(QPainter&)>& paint)
{
    if (picture.isNull())
        return;
    // The work copy is opaque, so QPainter composes over the stored colours even where the
    // picture's alpha is 0.
    QImage work = picture.copy();
    SetAlphaChannel(work, 255);
    {
        // The painter lives in its own scope, so it has finished before the painted pixels are
        // read back.
        QPainter painter(&work);
        painter.setRenderHint(QPainter::Antialiasing, false);
        paint(painter);
    }
    // Each pixel keeps its own alpha and takes the colour painted on the copy.
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        const auto* painted = reinterpret_cast<const quint32*>(work.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = (row[x] & 0xFF000000) | PIColorBits(painted[x]);
    }
}

QImage MakeKeyMask(const QImage& picture, qint32 key, int tolerance)
{
    // The mask has the source's size; a null source gives a null mask, and the loops then do
    // nothing.
    QImage mask = NewPIPicture(picture.width(), picture.height());
    const quint32 keyPixel = PIPixelOf(key);
    for (int y = 0; y < mask.height(); ++y) {
        const auto* source = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<quint32*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // The tolerance applies to each channel separately. Against a key of red 10, green 20
            // and blue 30 with tolerance 1, blue 32 differs and blue 31 does not.
            const bool differs = std::abs(PIBlue(source[x]) - PIBlue(keyPixel)) > tolerance ||
                                 std::abs(PIGreen(source[x]) - PIGreen(keyPixel)) > tolerance ||
                                 std::abs(PIRed(source[x]) - PIRed(keyPixel)) > tolerance;
            row[x] = differs ? 0x00FFFFFFu : 0xFF000000u;
        }
    }
    return mask;
}

void DownsampleInto(const QImage& work, QImage& picture, int factor)
{
    // A factor below 1 leaves the picture as it was.
    if (factor < 1)
        return;
    const int samples = factor * factor;
    const int pictureHeight = picture.height();
    const int workHeight = work.height();
    for (int y = 0; y < pictureHeight; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        // Blocks are laid from the bottom row up, as the rows lie in memory.
        const int firstWorkRow = workHeight - (pictureHeight - y) * factor;
        for (int x = 0; x < picture.width(); ++x) {
            int blue = 0, green = 0, red = 0, opaque = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const int workRow = firstWorkRow + dy;
                for (int dx = 0; dx < factor; ++dx) {
                    const int workColumn = x * factor + dx;
                    // A sample outside the work picture, or one with alpha 0, counts as the
                    // picture's own pixel.
                    quint32 sample = row[x];
                    if (workRow >= 0 && workRow < workHeight && workColumn < work.width()) {
                        const quint32 worked =
                            reinterpret_cast<const quint32*>(work.constScanLine(workRow))[workColumn];
                        if (PIAlpha(worked) != 0) {
                            sample = worked;
                            ++opaque;
                        }
                    }
                    blue += PIBlue(sample);
                    green += PIGreen(sample);
                    red += PIRed(sample);
                }
            }
            // Alpha is the share of opaque samples. With a factor of 3, three opaque samples out
            // of nine give 255 * 3 / 9 = 85.
            row[x] = PIPixel(red / samples, green / samples, blue / samples, 255 * opaque / samples);
        }
    }
}

void TextColorToAlpha(QImage& work, qint32 key, qint32 textColor)
{
    const quint32 keyBits = PIPixelOf(key);
    const quint32 text = PIPixelOf(textColor);
    for (int y = 0; y < work.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x) {
            int alpha = 0;
            // Pixels of exactly the key colour get alpha 0. Others lose a third of their channel
            // distance to the text colour, so an exact match gives 255 and the farthest colour
            // (distance 765) gives 0.
            if (PIColorBits(row[x]) != keyBits) {
                const int distance = std::abs(PIBlue(row[x]) - PIBlue(text)) +
                                     std::abs(PIGreen(row[x]) - PIGreen(text)) +
                                     std::abs(PIRed(row[x]) - PIRed(text));
                alpha = 255 - distance / 3;
            }
            row[x] = text | quint32(alpha) << 24;
        }
    }
}

void BlurPIPicture(QImage& picture, int radius)
{
    const int width = picture.width();
    const int height = picture.height();
    // Reads past an edge are clamped to the nearest edge pixel.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return reinterpret_cast<const quint32*>(picture.constScanLine(y))[x];
    };
    // In place and bottom row first: later pixels read the blurred values below them.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // The four samples sit diagonally at the radius; a radius of 0 reads the pixel itself
            // four times and leaves it unchanged.
            const quint32 corners[4] = {at(x - radius, y - radius), at(x + radius, y - radius),
                                        at(x - radius, y + radius), at(x + radius, y + radius)};
            int blue = 0, green = 0, red = 0;
            for (quint32 corner : corners) {
                blue += PIBlue(corner);
                green += PIGreen(corner);
                red += PIRed(corner);
            }
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            // Shifting by 2 divides each channel sum by the four samples.
            row[x] = PIPixel(red >> 2, green >> 2, blue >> 2, PIAlpha(row[x]));
        }
    }
}

namespace {

// The part of the source at (x, y) that lies inside the target, in source coordinates.
QRect ClippedSourceRect(const QImage& target, const QImage& source, int x, int y)
{
    // With a source 30 wide placed at x = -10, only source columns 10 to 29 fall inside a target
    // that starts at 0.
    return source.rect().intersected(target.rect().translated(-x, -y));
}

} // namespace

void CopyPictureAt(QImage& target, const QImage& source, int x, int y)
{
    const QRect area = ClippedSourceRect(target, source, x, y);
    for (int sy = area.top(); sy <= area.bottom(); ++sy) {
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<quint32*>(target.scanLine(sy + y));
        std::copy(from + area.left(), from + area.right() + 1, to + area.left() + x);
    }
}

void AlphaBlendAt(QImage& target, const QImage& source, int x, int y)
{
    const QRect area = ClippedSourceRect(target, source, x, y);
    for (int sy = area.top(); sy <= area.bottom(); ++sy) {
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<quint32*>(target.scanLine(sy + y));
        for (int sx = area.left(); sx <= area.right(); ++sx) {
            const quint32 pixel = from[sx];
            const int alpha = PIAlpha(pixel);
            quint32& under = to[sx + x];
            // Alpha 255 copies all four bytes, and alpha 0 leaves the target untouched. Between
            // them, the channels mix and are shifted by 8; for example, 255 over 255 at alpha 128
            // gives (32640 + 32385) >> 8 = 254.
            if (alpha == 255) {
                under = pixel;
            } else if (alpha != 0) {
                auto mix = [alpha](int top, int bottom) {
                    return (top * alpha + bottom * (255 - alpha)) >> 8;
                };
                under = PIPixel(mix(PIRed(pixel), PIRed(under)), mix(PIGreen(pixel), PIGreen(under)),
                                mix(PIBlue(pixel), PIBlue(under)), PIAlpha(under));
            }
        }
    }
}

void StretchPIPicture(const QImage& source, const QRect& sourceRect, QImage& target, const QRect& targetRect)
{
    // An empty rectangle on either side does nothing, which also keeps the row and column
    // divisions away from zero.
    if (sourceRect.isEmpty() || targetRect.isEmpty())
        return;
    const QRect area = targetRect.intersected(target.rect());
    for (int ty = area.top(); ty <= area.bottom(); ++ty) {
        // The target offset is scaled in 64 bits. In the lens case, row 7 of a 204-row target over
        // a 51-row source reads source row 1 past its top.
        const int sy =
            sourceRect.top() + int(qint64(ty - targetRect.top()) * sourceRect.height() / targetRect.height());
        if (sy < 0 || sy >= source.height())
            continue;
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<quint32*>(target.scanLine(ty));
        for (int tx = area.left(); tx <= area.right(); ++tx) {
            const int sx = sourceRect.left() +
                           int(qint64(tx - targetRect.left()) * sourceRect.width() / targetRect.width());
            if (sx >= 0 && sx < source.width())
                to[tx] = from[sx];
        }
    }
}

void ResizePIPicture(const QImage& source, QImage& target)
{
    if (source.isNull() || target.isNull())
        return;
    // The scales are source pixels per target pixel; a null image on either side has already
    // returned.
    const double scaleX = double(source.width()) / target.width();
    const double scaleY = double(source.height()) / target.height();
    auto at = [&source](int x, int y) {
        return reinterpret_cast<const quint32*>(source.constScanLine(y))[x];
    };
    for (int ty = 0; ty < target.height(); ++ty) {
        // Target pixel centres map to source positions, clamped to the source. With 100 source
        // columns and 300 target columns, column 0 maps to 0.5 / 3 - 0.5, which is below zero and
        // becomes 0.
        const double fy = std::clamp((ty + 0.5) * scaleY - 0.5, 0.0, double(source.height() - 1));
        const int y0 = int(fy);
        const int y1 = std::min(y0 + 1, source.height() - 1);
        const double wy = fy - y0;
        auto* row = reinterpret_cast<quint32*>(target.scanLine(ty));
        for (int tx = 0; tx < target.width(); ++tx) {
            const double fx = std::clamp((tx + 0.5) * scaleX - 0.5, 0.0, double(source.width() - 1));
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, source.width() - 1);
            const double wx = fx - x0;
            auto channel = [&](int (*of)(quint32)) {
                const double top = of(at(x0, y0)) * (1 - wx) + of(at(x1, y0)) * wx;
                const double bottom = of(at(x0, y1)) * (1 - wx) + of(at(x1, y1)) * wx;
                return int(top * (1 - wy) + bottom * wy + 0.5);
            };
            // Colours are rounded to the nearest value, and the target's own alpha stays.
            row[tx] = PIPixel(channel(PIRed), channel(PIGreen), channel(PIBlue), PIAlpha(row[tx]));
        }
    }
}
