/*
 * Cuts picture strips into image-list cells and rebuilds lists at new sizes or resolutions.
 * AddImageStrip picks, cell by cell, between a mask glyph, a colour key and the cell's own alpha,
 * then hands the cell to TCustomImageList::Add, which scales it to the cell size. ResizeImageList
 * copies the images out before SetSize, because SetSize empties the list; RescaleImageListToDPI
 * builds on it.
 */
#include "gfx/QZImageListUtils.h"

#include "core/delphi/Rounding.h"

namespace {

QImage maskedByColor(QImage cell)
{
    cell.convertTo(QImage::Format_ARGB32);
    // The key colour is compared as a whole ARGB value after the conversion, so only pixels
    // exactly equal to it are cleared.
    const QRgb transparentColor = cell.pixel(0, cell.height() - 1);
    for (int row = 0; row < cell.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(row));
        for (int column = 0; column < cell.width(); ++column) {
            if (line[column] == transparentColor)
                line[column] = qRgba(0, 0, 0, 0);
        }
    }
    return cell;
}

QImage maskedByGlyph(QImage cell, const QImage& mask)
{
    cell.convertTo(QImage::Format_ARGB32);
    // Bounding the loops by both sizes leaves cell pixels outside a smaller mask as they are.
    for (int row = 0; row < cell.height() && row < mask.height(); ++row) {
        for (int column = 0; column < cell.width() && column < mask.width(); ++column) {
            // White means transparent here, the same convention as the mask that
            // TCustomImageList::Draw produces for itMask.
            if (qGray(mask.pixel(column, row)) > 127)
                cell.setPixel(column, row, qRgba(0, 0, 0, 0));
        }
    }
    return cell;
}

} // namespace

void AddImageStrip(TCustomImageList& List, const QImage& Strip, const QImage* MaskGlyph)
{
    const int width = List.Width();
    const int height = List.Height();
    // Example: a 40×16 strip with 16×16 cells gives two cells at left 0 and 16; the last 8 columns
    // are dropped.
    for (int top = 0; top + height <= Strip.height(); top += height) {
        for (int left = 0; left + width <= Strip.width(); left += width) {
            const QImage cell = Strip.copy(left, top, width, height);
            if (MaskGlyph)
                List.Add(maskedByGlyph(cell, MaskGlyph->copy(left, top, width, height)));
            else if (!Strip.hasAlphaChannel())
                List.Add(maskedByColor(cell));
            else
                List.Add(cell);
        }
    }
}

void ResizeImageList(TCustomImageList& List, int AWidth, int AHeight)
{
    QList<QImage> images;
    images.reserve(List.Count());
    for (int index = 0; index < List.Count(); ++index)
        images.append(List.Image(index));
    List.SetSize(AWidth, AHeight);
    for (const QImage& image : images)
        List.Add(image);
}

void RescaleImageListToDPI(TCustomImageList& List, int Value)
{
    // Equal resolutions return early, so the images are not re-added and no change is signalled.
    if (Value == List.SourceDPI())
        return;
    // Example: a 16×16 list at 96 rescaled to 144 becomes 24×24 (16 × 144 ÷ 96).
    ResizeImageList(List, delphi::MulDiv(List.Width(), Value, List.SourceDPI()),
                    delphi::MulDiv(List.Height(), Value, List.SourceDPI()));
    // The resolution is stored only after resizing, so both MulDiv calls above still read the old
    // one.
    List.SetSourceDPI(Value);
}
