/*
 * Computes the alpha of each picture pixel while keeping its colour. ApplyTransparency takes a
 * starting value from the mask's red channel, fitting a mask of another size with AlignedMask, or
 * uses 255 without a mask. When transparency values are given, FadedValue reshapes every nonzero
 * value by the style, with ShapeDitherPicture built beforehand for the shape-dither style. The
 * result is clamped to 0 to 255 and either replaces the alpha or scales it.
 */
#include "formats/PITransparencyOps.h"

#include "formats/PIPixelOps.h"

#include <algorithm>
#include <cmath>

namespace {

// A mask of another size laid over a picture of the given size; uncovered pixels are black.
QImage AlignedMask(const QImage& mask, TPIMaskAlign align, int width, int height)
{
    QImage aligned = NewPIPicture(width, height);
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    if (mask.isNull())
        return aligned;
    switch (align) {
    case maNone:
    case maTile:
        // The inclusive bounds add one more tile to cover any remainder: width 100 and mask 30
        // give tiles at 0, 30, 60 and 90. maNone tiles the same way.
        for (int j = 0; j <= height / maskHeight; ++j)
            for (int i = 0; i <= width / maskWidth; ++i)
                CopyPictureAt(aligned, mask, i * maskWidth, j * maskHeight);
        break;
    case maStretchXY:
        StretchPIPicture(mask, mask.rect(), aligned, aligned.rect());
        break;
    case maStretchX:
        // Stretched to the full width, then repeated every mask height down the picture.
        for (int j = 0; j <= height / maskHeight; ++j)
            StretchPIPicture(mask, mask.rect(), aligned, QRect(0, j * maskHeight, width, maskHeight));
        break;
    case maStretchY:
        for (int i = 0; i <= width / maskWidth; ++i)
            StretchPIPicture(mask, mask.rect(), aligned, QRect(i * maskWidth, 0, maskWidth, height));
        break;
    case maAlignTopLeft:
        CopyPictureAt(aligned, mask, 0, 0);
        break;
    case maAlignBottomLeft:
        CopyPictureAt(aligned, mask, 0, height - maskHeight);
        break;
    case maAlignTopRight:
        CopyPictureAt(aligned, mask, width - maskWidth, 0);
        break;
    case maAlignBottomRight:
        CopyPictureAt(aligned, mask, width - maskWidth, height - maskHeight);
        break;
    }
    return aligned;
}

// The alpha source shrunk into an inner rectangle and blurred, so the shape's edge fades.
QImage ShapeDitherPicture(const QImage& alphaSource, bool valueInAlpha, int offset, int width, int height)
{
    // Offset 50 on a 200×100 picture gives inset 10, so the source fills (10, 10, 180, 80),
    // followed by 5 blur passes of radius 1. The inset never drops below 2.
    const int inset = IntMax(IntMin(IntMin(offset / 5, width / 2), height / 2), 2);
    QImage dither = NewPIPicture(width, height);
    StretchPIPicture(alphaSource, alphaSource.rect(), dither,
                     QRect(inset, inset, width - 2 * inset, height - 2 * inset));
    // Without a mask the source is the picture itself, so its alpha becomes 255 or 0 in bits 16 to
    // 23, which the caller reads with PIRed.
    if (valueInAlpha) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<quint32*>(dither.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = (row[x] & 0xFF00FFFF) | (PIAlpha(row[x]) != 0 ? 0x00FF0000u : 0u);
        }
    }
    for (int pass = IntMax(offset / 10, 1); pass > 0; --pass)
        BlurPIPicture(dither, 1);
    return dither;
}

int LimitFade(int value, int low, int high)
{
    return IntMax(IntMin(value, high), low);
}

// The linear fade by direction; column counted from 1 at the left, row from 1 at the bottom.
int LinearFade(int direction, int value, int column, int row, int width, int height)
{
    // Each fade runs from 255 to 0 across the picture: width 100 and column 25 give fromLeft about
    // 191 and fromRight about 64. Diagonal directions multiply two fades, and any other direction
    // keeps the value.
    const int fromLeft = IntMulDiv(255, width - column, width);
    const int fromBottom = IntMulDiv(255, height - row, height);
    const int fromRight = IntMulDiv(255, column, width);
    const int fromTop = IntMulDiv(255, row, height);
    switch (direction) {
    case 0:
    case 360:
        return fromLeft;
    case 90:
        return fromBottom;
    case 180:
        return fromRight;
    case 270:
        return fromTop;
    case 45:
        return IntMulDiv(fromLeft, fromBottom, 255);
    case 135:
        return IntMulDiv(fromBottom, fromRight, 255);
    case 225:
        return IntMulDiv(fromRight, fromTop, 255);
    case 315:
        return IntMulDiv(fromLeft, fromTop, 255);
    default:
        return value;
    }
}

int CircularFade(const TPITransparencyValues& transparency, int value, int column, int row, int width,
                 int height)
{
    const int half = height / 2;
    if (half <= 0)
        return value;
    // dx is scaled by height/width so the fade forms an ellipse over the picture, and the distance
    // is capped at half the height.
    const double dx = double(height) / width * (column - width / 2);
    const int dy = half - row;
    const qint64 distance = std::min<qint64>(delphi::Round(std::sqrt(dx * dx + double(dy) * dy)), half);
    // The centre gets EndValue and the cap gets 0: with height 100, distance 25 gives half of
    // EndValue.
    return int(delphi::Round((1 - double(distance) / half) * transparency.EndValue));
}

struct FadeRange
{
    int low;
    int high;
};

int FadedValue(const TPITransparencyValues& transparency, FadeRange range, int value, int column, int row,
               int width, int height, int ditherValue)
{
    // Offset 125 shifts nothing. The linear and circular fades are shifted by the difference and
    // then clamped to the range.
    const int shift = transparency.Offset - 125;
    switch (transparency.Style) {
    case ptsFlat:
        return IntMulDiv(value, range.high, 255);
    case ptsLinear:
        return LimitFade(LinearFade(transparency.Direction, value, column, row, width, height) + shift,
                         range.low, range.high);
    case ptsCircular:
        return LimitFade(CircularFade(transparency, value, column, row, width, height) + shift, range.low,
                         range.high);
    case ptsShapeDither:
        // The flat value is scaled again by the blurred shape, so the shape's edge fades out.
        return IntMulDiv(IntMulDiv(value, range.high, 255), ditherValue, 255);
    case ptsNone:
        break;
    }
    return value;
}

} // namespace

void ApplyTransparency(QImage& picture, const QImage* mask, TPIMaskAlign align, TPIAlphaMode mode,
                       const TPITransparencyValues* transparency)
{
    const int width = picture.width();
    const int height = picture.height();
    if (picture.isNull())
        return;
    QImage source;
    if (mask) {
        source = mask->convertToFormat(QImage::Format_ARGB32);
        if (source.size() != picture.size())
            source = AlignedMask(source, align, width, height);
    }
    FadeRange range{255, 255};
    QImage dither;
    if (transparency) {
        // Bias lowers the ceiling and EndValue lowers the floor, which never rises above the
        // ceiling: Bias 55 and EndValue 255 give the range 0 to 200.
        range.high = 255 - transparency->Bias;
        range.low = IntMin(255 - transparency->EndValue, range.high);
        if (transparency->Style == ptsShapeDither)
            dither = ShapeDitherPicture(mask ? source : picture, !mask, transparency->Offset, width, height);
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        const auto* values = mask ? reinterpret_cast<const quint32*>(source.constScanLine(y)) : nullptr;
        const auto* dithered =
            dither.isNull() ? nullptr : reinterpret_cast<const quint32*>(dither.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int value = values ? PIRed(values[x]) : 255;
            // Zero mask values stay 0. Rows are counted from 1 at the bottom, so y = height - 1 is
            // row 1.
            if (transparency && value != 0)
                value = FadedValue(*transparency, range, value, x + 1, height - y, width, height,
                                   dithered ? PIRed(dithered[x]) : 0);
            const int alpha = std::clamp(value, 0, 255);
            // Multiplying keeps part of the old alpha: 128 over an existing 128 gives about 64.
            const int written = mode == pamSet ? alpha : IntMulDiv(alpha, PIAlpha(row[x]), 255);
            row[x] = PIColorBits(row[x]) | quint32(written) << 24;
        }
    }
}
