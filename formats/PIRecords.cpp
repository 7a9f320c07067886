/*
 * Defines the streamed property tables and the setters of the shape, brush, transparency, effect
 * and shadow records that an object owns. Each table is a function-local static built on first
 * use. It binds a property name to a getter and setter pair or to a plain field, with a default
 * and, for enumerations, a list of names. Shape, brush and transparency setters report through
 * Changed to the owning object's ShapeChanged, BrushChanged or TransparencyChanged, most of them
 * only when the stored value actually differs. Effect and shadow setters store their value without
 * notifying, and the shadow's SetStyle also loads presets.
 */
#include "formats/PIObjects.h"

#include "core/delphi/Rounding.h"

#include <cmath>

namespace {

using Kind = TStreamPropertyKind;

// The member pointers are wrapped in lambdas for StreamProperty. The default is 0 and the name
// list is empty unless the caller gives them.
template <class C, class V>
TStreamProperty RecordProperty(const char* AName, Kind AKind, V (C::*AGet)() const, void (C::*ASet)(V),
                               std::optional<qint64> ADefault = 0, QByteArrayList ANames = {})
{
    return StreamProperty<C, V>(
        AName, AKind, [AGet](const C& ARecord) { return (ARecord.*AGet)(); },
        [ASet](C& ARecord, V AValue) { (ARecord.*ASet)(AValue); }, ADefault, std::move(ANames));
}

// Like RecordProperty, but it reads and writes the field directly, so no setter or notification
// runs.
template <class C, class V>
TStreamProperty RecordField(const char* AName, Kind AKind, V C::*AField, std::optional<qint64> ADefault = 0)
{
    return StreamProperty<C, V>(
        AName, AKind, [AField](const C& ARecord) { return ARecord.*AField; },
        [AField](C& ARecord, V AValue) { ARecord.*AField = AValue; }, ADefault);
}

// Returns whether the field changed, so the setters call Changed only on a real change.
template <class T> bool StoreRecordChange(T& AField, T AValue)
{
    if (AField == AValue)
        return false;
    AField = AValue;
    return true;
}

} // namespace

TPIShape::TPIShape(TPIBase& AObject) : TPIRecord(AObject)
{
    // The mask starts as a 0x0 image, the same state that ClearCustomMask restores.
    Mask.SetDIB(QImage(0, 0, QImage::Format_ARGB32));
}

const TStreamProperties& TPIShape::StreamProperties() const
{
    static const TStreamProperties properties = {
        RecordProperty("Style", Kind::Enumeration, &TPIShape::Style, &TPIShape::SetStyle, pssRectangle,
                       {"pssRectangle", "pssSquare", "pssRoundRect", "pssRoundSquare", "pssEllipse",
                        "pssCircle", "pssMask"}),
        RecordProperty("PenWidth", Kind::Integer, &TPIShape::PenWidth, &TPIShape::SetPenWidth),
        RecordProperty("PenColor", Kind::Color, &TPIShape::PenColor, &TPIShape::SetPenColor),
        RecordProperty("InvertMask", Kind::Boolean, &TPIShape::InvertMask, &TPIShape::SetInvertMask),
        RecordProperty("MaskAlign", Kind::Enumeration, &TPIShape::MaskAlign, &TPIShape::SetMaskAlign, maNone,
                       {"maNone", "maTile", "maStretchXY", "maStretchX", "maStretchY", "maAlignTopLeft",
                        "maAlignBottomLeft", "maAlignTopRight", "maAlignBottomRight"}),
        StreamObjectProperty<TPIShape>(
            "Mask", [](const TPIShape& AShape) { return const_cast<TDIBData*>(&AShape.Mask); }),
        RecordProperty("Offset", Kind::Integer, &TPIShape::Offset, &TPIShape::SetOffset),
        RecordProperty("RotationAngle", Kind::Integer, &TPIShape::RotationAngle, &TPIShape::SetRotationAngle),
    };
    return properties;
}

void TPIShape::Changed()
{
    fObject.ShapeChanged();
}

void TPIShape::SetStyle(TPIShapeStyle AValue)
{
    if (FStyle == AValue)
        return;
    // Any style change drops the custom mask and its alignment. Styles listed before pssRoundRect,
    // the rectangle and the square, also clear InvertMask.
    ClearCustomMask();
    if (AValue < pssRoundRect)
        FInvertMask = false;
    FStyle = AValue;
    Changed();
}

void TPIShape::SetPenWidth(int AValue)
{
    if (StoreRecordChange(FPenWidth, AValue))
        Changed();
}

void TPIShape::SetPenColor(qint32 AValue)
{
    if (StoreRecordChange(FPenColor, AValue))
        Changed();
}

void TPIShape::SetInvertMask(bool AValue)
{
    if (!StoreRecordChange(FInvertMask, AValue))
        return;
    // Inverting every channel of an existing mask, alpha included, keeps the mask in line with the
    // flag; toggling twice gives the mask back.
    QImage& mask = Mask.DIB();
    if (!mask.isNull())
        mask.invertPixels(QImage::InvertRgba);
    Changed();
}

void TPIShape::SetMaskAlign(TPIMaskAlign AValue)
{
    if (StoreRecordChange(FMaskAlign, AValue))
        Changed();
}

void TPIShape::SetOffset(int AValue)
{
    if (StoreRecordChange(FOffset, AValue))
        Changed();
}

void TPIShape::SetRotationAngle(quint16 AValue)
{
    if (StoreRecordChange(FRotationAngle, AValue))
        Changed();
}

void TPIShape::ClearCustomMask()
{
    // No Changed call here; SetStyle reports once after storing the new style.
    Mask.SetDIB(QImage(0, 0, QImage::Format_ARGB32));
    FMaskAlign = maNone;
}

const TStreamProperties& TPIBrush::StreamProperties() const
{
    static const TStreamProperties properties = {
        RecordProperty("Style", Kind::Enumeration, &TPIBrush::Style, &TPIBrush::SetStyle, pbsClear,
                       {"pbsClear", "pbsSolid", "pbsGradient", "pbsBitmap"}),
        RecordProperty("StartColor", Kind::Color, &TPIBrush::StartColor, &TPIBrush::SetStartColor, 0xFFFFFF),
        RecordProperty("EndColor", Kind::Color, &TPIBrush::EndColor, &TPIBrush::SetEndColor, 0xFFFFFF),
        StreamObjectProperty<TPIBrush>(
            "Bitmap", [](const TPIBrush& ABrush) { return const_cast<TDIBData*>(&ABrush.FBitmap); }),
        RecordProperty("GradPercent", Kind::Integer, &TPIBrush::GradPercent, &TPIBrush::SetGradPercent),
        RecordProperty("GradDirection", Kind::Integer, &TPIBrush::GradDirection, &TPIBrush::SetGradDirection),
        RecordProperty("Intensity", Kind::Integer, &TPIBrush::Intensity, &TPIBrush::SetIntensity),
    };
    return properties;
}

void TPIBrush::Changed()
{
    fObject.BrushChanged();
}

void TPIBrush::SetStyle(TPIBrushStyle AValue)
{
    if (StoreRecordChange(FStyle, AValue))
        Changed();
}

void TPIBrush::SetStartColor(qint32 AValue)
{
    if (StoreRecordChange(FStartColor, AValue))
        Changed();
}

void TPIBrush::SetEndColor(qint32 AValue)
{
    if (StoreRecordChange(FEndColor, AValue))
        Changed();
}

void TPIBrush::SetBitmap(const TDIBData& AValue)
{
    // The bitmap is assigned and reported without any comparison.
    FBitmap.Assign(AValue);
    Changed();
}

void TPIBrush::SetGradPercent(quint8 AValue)
{
    if (StoreRecordChange(FGradPercent, AValue))
        Changed();
}

void TPIBrush::SetGradDirection(quint16 AValue)
{
    if (StoreRecordChange(FGradDirection, AValue))
        Changed();
}

void TPIBrush::SetIntensity(quint8 AValue)
{
    if (StoreRecordChange(FIntensity, AValue))
        Changed();
}

const TStreamProperties& TPITransparency::StreamProperties() const
{
    static const TStreamProperties properties = {
        RecordProperty("Style", Kind::Enumeration, &TPITransparency::Style, &TPITransparency::SetStyle,
                       ptsNone, {"ptsNone", "ptsFlat", "ptsLinear", "ptsCircular", "ptsShapeDither"}),
        RecordProperty("Bias", Kind::Integer, &TPITransparency::Bias, &TPITransparency::SetBias),
        RecordProperty("EndValue", Kind::Integer, &TPITransparency::EndValue, &TPITransparency::SetEndValue),
        RecordProperty("Offset", Kind::Integer, &TPITransparency::Offset, &TPITransparency::SetOffset),
        RecordProperty("Direction", Kind::Integer, &TPITransparency::Direction,
                       &TPITransparency::SetDirection),
    };
    return properties;
}

void TPITransparency::Changed()
{
    fObject.TransparencyChanged();
}

void TPITransparency::SetStyle(TPITransparencyStyle AValue)
{
    // Setting the same style returns early and keeps any tuned values.
    if (FStyle == AValue)
        return;
    FStyle = AValue;
    // Each style loads its own presets. ptsFlat sets only the bias to 50 and keeps the rest, and
    // ptsNone leaves the offset alone.
    switch (AValue) {
    case ptsNone:
        FBias = 0;
        FDirection = 0;
        FEndValue = 0;
        break;
    case ptsFlat:
        FBias = 50;
        break;
    case ptsLinear:
    case ptsCircular:
        FBias = 0;
        FOffset = 125;
        FDirection = 0;
        FEndValue = 255;
        break;
    case ptsShapeDither:
        FBias = 0;
        FOffset = 30;
        FEndValue = 255;
        break;
    }
    Changed();
}

void TPITransparency::SetBias(quint8 AValue)
{
    if (StoreRecordChange(FBias, AValue))
        Changed();
}

void TPITransparency::SetEndValue(quint8 AValue)
{
    if (StoreRecordChange(FEndValue, AValue))
        Changed();
}

void TPITransparency::SetOffset(quint8 AValue)
{
    if (StoreRecordChange(FOffset, AValue))
        Changed();
}

void TPITransparency::SetDirection(quint16 AValue)
{
    if (StoreRecordChange(FDirection, AValue))
        Changed();
}

void TPITransparency::Assign(const TPITransparency& ASource)
{
    // Copies every field without calling Changed.
    FStyle = ASource.FStyle;
    FBias = ASource.FBias;
    FEndValue = ASource.FEndValue;
    FOffset = ASource.FOffset;
    FDirection = ASource.FDirection;
}

const TStreamProperties& TPIEffect::StreamProperties() const
{
    static const TStreamProperties properties = {
        RecordProperty("Style", Kind::Enumeration, &TPIEffect::Style, &TPIEffect::SetStyle, pesNone,
                       {"pesNone", "pesButtonize", "pesSoftBevel", "pesInset"}),
        RecordField("Intensity", Kind::Integer, &TPIEffect::Intensity),
    };
    return properties;
}

void TPIEffect::SetStyle(TPIEffectStyle AValue)
{
    // The style is stored without comparison or notification.
    FStyle = AValue;
}

const TStreamProperties& TPIShadow::StreamProperties() const
{
    static const TStreamProperties properties = {
        RecordProperty("Style", Kind::Enumeration, &TPIShadow::Style, &TPIShadow::SetStyle, pssNone,
                       {"pssNone", "pssDropShadow", "pssSunShadow", "pssGlow"}),
        RecordField("Color", Kind::Color, &TPIShadow::Color),
        RecordField("Intensity", Kind::Integer, &TPIShadow::Intensity),
        RecordField("Dither", Kind::Integer, &TPIShadow::Dither),
        RecordField("Offset", Kind::Integer, &TPIShadow::Offset),
        RecordField("Direction", Kind::Integer, &TPIShadow::Direction),
    };
    return properties;
}

void TPIShadow::SetStyle(TPIShadowStyle AValue)
{
    FStyle = AValue;
    // Drop and sun shadows load preset colour, intensity, offset, direction and dither; other
    // styles keep the current values.
    if (AValue == pssDropShadow) {
        Color = 0;
        Intensity = 50;
        Offset = 4;
        Direction = 315;
        Dither = 2;
    } else if (AValue == pssSunShadow) {
        Color = 0;
        Intensity = 50;
        Offset = 6;
        Direction = 270;
        Dither = 5;
    }
}

QPoint TPIShadow::GetXY() const
{
    // The angle is 360 minus the direction, in degrees, and rows grow downward. Direction 315 with
    // offset 4 gives (3, 3), right and down; direction 270 with offset 6 gives (0, 6), straight
    // down.
    const double angle = (360 - int(Direction)) * M_PI / 180.0;
    return QPoint(int(delphi::Round(Offset * std::cos(angle))), int(delphi::Round(Offset * std::sin(angle))));
}

void TPIShadow::Assign(const TPIShadow& ASource)
{
    // Copies the style and every value without loading the style's presets.
    FStyle = ASource.FStyle;
    Color = ASource.Color;
    Intensity = ASource.Intensity;
    Dither = ASource.Dither;
    Offset = ASource.Offset;
    Direction = ASource.Direction;
}
