/*
 * Connects the object records to the pixel operations. It copies a shape's or a transparency's
 * settings into the value structs those operations take, chooses the order of the shape and
 * transparency steps, turns stored fonts and alignments into their Qt forms, and composites an
 * object, with its shadow first, into a parent image.
 */
#include "formats/PIObjectsPaintSupport.h"

#include "formats/PIPixelOps.h"
#include "formats/PIShadowOps.h"

#include <algorithm>
#include <cstdlib>

TPIShapeValues PIShapeValuesOf(const TPIShape& AShape)
{
    return {AShape.Style(), AShape.PenWidth(), AShape.PenColor(), AShape.InvertMask(),
            AShape.RotationAngle()};
}

void ApplyObjectTransparency(QImage& APicture, const QImage* AMask, TPIMaskAlign AAlign, TPIAlphaMode AMode,
                             const TPIBase& AObject)
{
    // An object without a transparency record still goes through ApplyTransparency, with null
    // values, so the mask and mode are applied.
    const TPITransparency* transparency = AObject.Transparency();
    if (!transparency) {
        ApplyTransparency(APicture, AMask, AAlign, AMode, nullptr);
        return;
    }
    // The values are copied from the record at each call, so a change to the record shows at the
    // next repaint.
    const TPITransparencyValues values{transparency->Style(), transparency->Bias(), transparency->EndValue(),
                                       transparency->Offset(), transparency->Direction()};
    ApplyTransparency(APicture, AMask, AAlign, AMode, &values);
}

void ApplyPictureShape(QImage& APicture, const TPIBase& AObject, qint32 AMaskColor)
{
    const TPIShape* shape = AObject.Shape();
    // For a style other than mask, ApplyShape always fills and uses the object's antialias
    // setting, then transparency multiplies into the result. Without a shape record, only the
    // transparency step runs.
    if (!shape || shape->Style() != pssMask) {
        if (shape)
            ApplyShape(APicture, PIShapeValuesOf(*shape), true, AObject.AntiAlias());
        ApplyObjectTransparency(APicture, nullptr, maNone, pamMultiply, AObject);
        return;
    }
    // A custom mask replaces the alpha through its own alignment in set mode, and the key colour
    // is then ignored.
    if (shape->HasCustomMask()) {
        ApplyObjectTransparency(APicture, &shape->Mask.DIB(), shape->MaskAlign(), pamSet, AObject);
        return;
    }
    // A null picture has no bottom row from which to read the key, so nothing is applied.
    if (APicture.isNull())
        return;
    // The first pixel in the bottom-up memory of the stored form.
    const qint32 key =
        AMaskColor == -1
            ? PIColorOf(reinterpret_cast<const quint32*>(APicture.constScanLine(APicture.height() - 1))[0])
            : AMaskColor;
    // The key mask is opaque black where a pixel matches the key and transparent white elsewhere.
    // It is applied with no alignment, in set mode.
    const QImage keyMask = MakeKeyMask(APicture, key);
    ApplyObjectTransparency(APicture, &keyMask, maNone, pamSet, AObject);
}

QFont PIFontOf(const TStreamFont& AFont, int AFactor)
{
    // Only the name is passed to the constructor; size, weight and styles are set on the font
    // below.
    QFont font(AFont.Name);
    // A height beyond any picture's side draws nothing more and is kept from overflowing.
    font.setPixelSize(int(std::clamp<qint64>(std::abs(qint64(AFont.Height)) * AFactor, 1, 16384)));
    // Weight is set only for bold; otherwise the font keeps its default weight.
    if (AFont.Style & fsBold)
        font.setWeight(QFont::Bold);
    font.setItalic(AFont.Style & fsItalic);
    font.setUnderline(AFont.Style & fsUnderline);
    font.setStrikeOut(AFont.Style & fsStrikeOut);
    return font;
}

int PIHorizontalAlignment(TPIAlignment AAlignment)
{
    // Left justification and any other value both give Qt::AlignLeft.
    switch (AAlignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

void CompositeObject(const TPIBase& AObject, TDIBData& AParentDIB, int AXOfs, int AYOfs, bool AAlphaBlend)
{
    QImage& parent = AParentDIB.DIB();
    const QImage& picture = AObject.DrawDIB.DIB();
    // Offset and position are summed in 64 bits and clamped, so stored extremes cannot overflow
    // the int coordinates.
    const int x = PIClampCoordinate(qint64(AXOfs) + AObject.Left());
    const int y = PIClampCoordinate(qint64(AYOfs) + AObject.Top());
    const TPIShadow* shadow = AObject.Shadow();
    // The shadow is painted first so the picture lands on top of it.
    if (shadow && shadow->Style() != pssNone)
        PaintShadow(picture, parent, x, y,
                    TPIShadowValues{shadow->GetXY(), shadow->Color, shadow->Intensity, shadow->Dither});
    if (AAlphaBlend)
        AlphaBlendAt(parent, picture, x, y);
    else
        CopyPictureAt(parent, picture, x, y);
}

QImage FinishSupersampledPicture(const QImage& AWork, int AFactor, qint32 AColor, const TPIBase& AObject)
{
    // The base picture has the object's size, and every pixel is AColor at alpha 0.
    QImage picture = NewPIPicture(AObject.Width(), AObject.Height());
    FillPIPicture(picture, AColor);
    // With a factor above 1, for example 3, a 30x30 work picture is reduced to 10x10. With a
    // factor of 1 or less the work picture is copied as it is, alpha included.
    if (AFactor > 1)
        DownsampleInto(AWork, picture, AFactor);
    else
        CopyPictureAt(picture, AWork, 0, 0);
    ApplyObjectTransparency(picture, nullptr, maNone, pamMultiply, AObject);
    return picture;
}
