#pragma once

#include <QPicture>
#include <memory>
#include <vector>

class IQZLinkControl;
class QImage;
class TGraphic;
class TQZGDIPPicture;

// A recording of the control painting itself, as large as the control; empty when the
// painting fails.
QPicture ControlToMetafile(IQZLinkControl& Control);

// A 32-bit picture with alpha of a graphic: a bitmap as it is, an SVG picture drawn into
// Width × Height (raised to its own size); null for other kinds and on any failure.
std::unique_ptr<TQZGDIPPicture> GraphicToPNGImage(const TGraphic& Graphic, int Width, int Height);

// An icon's colour pixels as 32-bit values, row by row: premultiplied by their alpha when
// any pixel has one; otherwise opaque where the mask (of the same size) is black.
void IconToPremultipliedBits(const QImage& ColourBitmap, const QImage& MaskBitmap,
                             std::vector<quint32>& Buffer);
