#pragma once

#include "formats/PIObjects.h"
#include "formats/PIShapeOps.h"
#include "formats/PITransparencyOps.h"

#include <QFont>

// What the objects' rendering files share: the records' values as the pixel operations
// take them, fonts, and compositing into the parent.

TPIShapeValues PIShapeValuesOf(const TPIShape& AShape);

// The object's transparency (none where it has no record) applied to the picture.
void ApplyObjectTransparency(QImage& APicture, const QImage* AMask, TPIMaskAlign AAlign, TPIAlphaMode AMode,
                             const TPIBase& AObject);

// The shape and transparency steps of pictures and lenses; a mask colour of -1 keys the
// picture's bottom-left pixel.
void ApplyPictureShape(QImage& APicture, const TPIBase& AObject, qint32 AMaskColor);

// The object's picture from its drawing at AFactor times its size: every pixel in AColor,
// the drawing's alpha brought down to the object's size, then the object's transparency.
QImage FinishSupersampledPicture(const QImage& AWork, int AFactor, qint32 AColor, const TPIBase& AObject);

// The font at a supersampling factor; its height in pixels is the stored one times the factor.
QFont PIFontOf(const TStreamFont& AFont, int AFactor);
int PIHorizontalAlignment(TPIAlignment AAlignment);

// The object's shadow into the parent when it has one, then its picture, blended or copied.
void CompositeObject(const TPIBase& AObject, TDIBData& AParentDIB, int AXOfs, int AYOfs, bool AAlphaBlend);
