/*
 * Clips a picture to a drawn outline by painting the shape into a work picture, optionally
 * supersampled and rotated, then reading each picture pixel back from its block of work samples.
 * ApplyShape fills the work picture with a background colour and has PaintOutline draw the pen
 * ring with the inverse-coloured inside. RotatedWork may then turn it, and ClassifySample sorts
 * each sample by its exact colour into outline, inside or outside. The averaged samples give each
 * pixel its colour and alpha.
 */
#include "formats/PIShapeOps.h"

#include "formats/PIPixelOps.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The three colours of the work picture: the outline, the inside and the background.
struct OutlineColors
{
    quint32 pen;
    quint32 inside;
    quint32 background;
};

// Drops the pixel's alpha, so the painter fills opaque colours only.
QColor OutlineQColor(quint32 pixel)
{
    return QColor(PIRed(pixel), PIGreen(pixel), PIBlue(pixel));
}

void PaintShapeArea(QPainter& painter, TPIShapeStyle style, const QRectF& area, double cornerRadius,
                    quint32 color)
{
    // Empty or inverted areas paint nothing, such as the inner area when the pen is at least half
    // the shape's width; pssMask paints nothing either.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    painter.setBrush(OutlineQColor(color));
    switch (style) {
    case pssRectangle:
    case pssSquare:
        painter.drawRect(area);
        break;
    case pssRoundRect:
    case pssRoundSquare:
        painter.drawRoundedRect(area, cornerRadius, cornerRadius, Qt::AbsoluteSize);
        break;
    case pssEllipse:
    case pssCircle:
        painter.drawEllipse(area);
        break;
    case pssMask:
        break;
    }
}

// Paints the outline in the pen colour with the inside in the inverse colour. The pen is
// centred on the outline's path, so its pixels reach half a pen width beyond it.
void PaintOutline(QImage& work, TPIShapeStyle style, qint64 penWidth, const OutlineColors& colors)
{
    // For a 100×60 work picture and pen 4: right 97, bottom 57, side 57, half 2. A square style
    // gets outer (20, 0, 60, 60), centred horizontally, and inner (24, 4, 52, 52); other styles
    // fill the whole 100×60.
    const qint64 right = work.width() - penWidth + 1;
    const qint64 bottom = work.height() - penWidth + 1;
    const qint64 side = std::min(right, bottom);
    const qint64 half = penWidth / 2;
    const bool squared = style == pssSquare || style == pssRoundSquare || style == pssCircle;
    const qint64 left = squared ? half + (right - side) / 2 : half;
    const qint64 top = squared ? half + (bottom - side) / 2 : half;
    const qint64 extentX = squared ? side : right;
    const qint64 extentY = squared ? side : bottom;
    const QRectF outer(double(left - half), double(top - half), double(extentX + penWidth - 1),
                       double(extentY + penWidth - 1));
    const QRectF inner =
        outer.adjusted(double(penWidth), double(penWidth), -double(penWidth), -double(penWidth));
    // Integer division comes first: side 57 gives 14 / 2 = 7. The inner area's radius shrinks by
    // the pen width, but not below 0.
    const double cornerRadius = double(side / 4) / 2;
    PaintColorsOnly(work, [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        // The inner area is painted over the outer one, so the pen colour is left only in a ring
        // one pen width wide.
        PaintShapeArea(painter, style, outer, cornerRadius, colors.pen);
        PaintShapeArea(painter, style, inner, std::max(0.0, cornerRadius - double(penWidth)), colors.inside);
    });
}

// The work picture turned counter-clockwise by the angle into a picture just large enough;
// the uncovered corners are black.
QImage RotatedWork(const QImage& work, int degrees, bool smooth)
{
    const double angle = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double width = work.width();
    const double height = work.height();
    // Bounding box of the turned picture, e.g. 100×60 at 90 degrees gives 60×100. The small
    // subtraction keeps sums that are whole numbers up to rounding from rising by one.
    const qint64 rotatedWidth = qint64(std::ceil(std::abs(width * cosine) + std::abs(height * sine) - 1e-9));
    const qint64 rotatedHeight = qint64(std::ceil(std::abs(width * sine) + std::abs(height * cosine) - 1e-9));
    QImage rotated = NewPIPicture(rotatedWidth, rotatedHeight);
    auto at = [&work](int x, int y) {
        return reinterpret_cast<const quint32*>(
            work.constScanLine(std::clamp(y, 0, work.height() - 1)))[std::clamp(x, 0, work.width() - 1)];
    };
    for (int y = 0; y < rotated.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(rotated.scanLine(y));
        for (int x = 0; x < rotated.width(); ++x) {
            // Each target pixel centre is mapped back into the source around both centres; targets
            // that land outside the source are left as they are.
            const double u = x + 0.5 - rotated.width() / 2.0;
            const double v = y + 0.5 - rotated.height() / 2.0;
            const double sourceX = u * cosine - v * sine + width / 2 - 0.5;
            const double sourceY = u * sine + v * cosine + height / 2 - 0.5;
            if (sourceX < -0.5 || sourceY < -0.5 || sourceX >= width - 0.5 || sourceY >= height - 0.5)
                continue;
            if (!smooth) {
                // Takes the nearest sample without smoothing. With smoothing it uses a bilinear
                // mix of the four neighbours, read clamped to the edge, with alpha 0.
                row[x] = PIColorBits(at(int(std::lround(sourceX)), int(std::lround(sourceY))));
                continue;
            }
            const int x0 = int(std::floor(sourceX));
            const int y0 = int(std::floor(sourceY));
            const double wx = sourceX - x0;
            const double wy = sourceY - y0;
            auto channel = [&](int (*of)(quint32)) {
                const double upper = of(at(x0, y0)) * (1 - wx) + of(at(x0 + 1, y0)) * wx;
                const double lower = of(at(x0, y0 + 1)) * (1 - wx) + of(at(x0 + 1, y0 + 1)) * wx;
                return int(upper * (1 - wy) + lower * wy + 0.5);
            };
            row[x] = PIPixel(channel(PIRed), channel(PIGreen), channel(PIBlue), 0);
        }
    }
    return rotated;
}

enum class OutlinePart
{
    Outline,
    Inside,
    Outside
};

// Sorts a sample by its exact colour. Samples beyond the work picture count as outside, and
// inverting swaps inside and outside but leaves the outline.
OutlinePart ClassifySample(const QImage& work, int column, int row, const OutlineColors& colors, bool invert)
{
    if (column < 0 || row < 0 || column >= work.width() || row >= work.height())
        return invert ? OutlinePart::Inside : OutlinePart::Outside;
    const quint32 color = PIColorBits(reinterpret_cast<const quint32*>(work.constScanLine(row))[column]);
    if (color == colors.pen)
        return OutlinePart::Outline;
    if (color == colors.inside)
        return invert ? OutlinePart::Outside : OutlinePart::Inside;
    return invert ? OutlinePart::Inside : OutlinePart::Outside;
}

} // namespace

void ApplyShape(QImage& picture, const TPIShapeValues& shape, bool keepInside, TPIAntiAlias antiAlias)
{
    // With no pen, no inside to keep and no rotation, the picture is left as it is.
    if (shape.PenWidth <= 0 && !keepInside && shape.RotationAngle == 0)
        return;
    if (picture.isNull())
        return;
    // Only pssRoundRect and later styles are supersampled: paaTriple gives factor 3, so each pixel
    // reads 9 samples.
    const int factor = shape.Style >= pssRoundRect ? std::clamp(int(antiAlias), 0, 3) + 1 : 1;
    // A pen wider than the work picture paints all of it; the bound keeps the sums small.
    const qint64 limit = qint64(std::max(picture.width(), picture.height())) * factor + 2;
    // The pen is at least one picture pixel wide: PenWidth 0 at factor 2 becomes 2 samples.
    const qint64 penWidth = std::clamp<qint64>(qint64(shape.PenWidth) * factor, factor, limit);

    OutlineColors colors;
    colors.pen = PIPixelOf(shape.PenColor);
    colors.inside = PIColorBits(~colors.pen);
    // The inside is the inverse of the pen. The background is grey only when the pen is 0, which
    // keeps it apart from the pen.
    colors.background = colors.pen == 0 ? PIPixel(128, 128, 128, 0) : 0;
    QImage work = NewPIPicture(qint64(picture.width()) * factor, qint64(picture.height()) * factor);
    work.fill(colors.background);
    PaintOutline(work, shape.Style, penWidth, colors);
    if (shape.RotationAngle != 0) {
        work = RotatedWork(work, 360 - shape.RotationAngle, factor > 1);
        // Pixels left black by the rotation become background, so they classify as outside, or as
        // inside when inverted.
        for (int y = 0; y < work.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(work.scanLine(y));
            for (int x = 0; x < work.width(); ++x)
                if (PIColorBits(row[x]) == 0)
                    row[x] = colors.background;
        }
    }

    const int samples = factor * factor;
    const bool ownColors = shape.PenWidth < 1;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        // Blocks are laid from the bottom row up, as the rows lie in memory.
        const int firstWorkRow = work.height() - (picture.height() - y) * factor;
        for (int x = 0; x < picture.width(); ++x) {
            const quint32 own = row[x];
            const quint32 edge = ownColors ? own : colors.pen;
            int blue = 0, green = 0, red = 0, opaque = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const OutlinePart part =
                        ClassifySample(work, x * factor + dx, firstWorkRow + dy, colors, shape.InvertMask);
                    // Outside samples still add the edge colour, so they lower only the alpha: at
                    // factor 2, three outline samples and one outside give 255 * 3 / 4 = 191.
                    quint32 sample = edge;
                    if (part == OutlinePart::Outline) {
                        ++opaque;
                    } else if (part == OutlinePart::Inside && keepInside) {
                        sample = own;
                        ++opaque;
                    }
                    blue += PIBlue(sample);
                    green += PIGreen(sample);
                    red += PIRed(sample);
                }
            }
            row[x] = PIPixel(red / samples, green / samples, blue / samples, 255 * opaque / samples);
        }
    }
}
