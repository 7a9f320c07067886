/*
 * Declares the stream-property tables and editing behaviour of each drawing object kept in a
 * TPIImage, and registers every class by name for reading. Each StreamProperties builds a
 * function-local static table once from BaseProperties plus the class's own entries, wired to
 * getters and setters or straight to fields. Setters go through StoreObjectChange and call
 * RepaintSelf only when the value really changed, while SetBounds decides per class how moves and
 * resizes are taken. Hit tests and bounds combine the object rectangle, its shadow and the alpha
 * of DrawDIB.
 */
#include "formats/PIObjects.h"

#include "core/delphi/Rounding.h"
#include "formats/PIImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <cstring>

namespace {

using Kind = TStreamPropertyKind;

// Wraps a getter and setter pair in lambdas, so a value applied from a stream goes through the
// setter and its repaint; ADefault and the enumeration names ANames pass through untouched.
template <class C, class V>
TStreamProperty ObjectProperty(const char* AName, Kind AKind, V (C::*AGet)() const, void (C::*ASet)(V),
                               std::optional<qint64> ADefault = std::nullopt, QByteArrayList ANames = {})
{
    return StreamProperty<C, V>(
        AName, AKind, [AGet](const C& AObject) { return (AObject.*AGet)(); },
        [ASet](C& AObject, V AValue) { (AObject.*ASet)(AValue); }, ADefault, std::move(ANames));
}

// Reads and writes the member directly, so applying such a value neither calls a setter nor
// repaints.
template <class C, class V>
TStreamProperty ObjectField(const char* AName, Kind AKind, V C::*AField,
                            std::optional<qint64> ADefault = std::nullopt)
{
    return StreamProperty<C, V>(
        AName, AKind, [AField](const C& AObject) { return AObject.*AField; },
        [AField](C& AObject, V AValue) { AObject.*AField = AValue; }, ADefault);
}

// The accessor gets a const object; the cast hands back the non-const picture pointer the nested
// property takes.
template <class C> TStreamProperty PictureProperty(const char* AName, TDIBData C::*AField)
{
    return StreamObjectProperty<C>(
        AName, [AField](const C& AObject) { return const_cast<TDIBData*>(&(AObject.*AField)); });
}

TStreamProperty DrawDIBProperty()
{
    return PictureProperty<TPIBase>("DrawDIB", &TPIBase::DrawDIB);
}

TStreamProperty WidthProperty()
{
    return ObjectProperty("Width", Kind::Integer, &TPIBase::Width, &TPIBase::SetWidth);
}

TStreamProperty HeightProperty()
{
    return ObjectProperty("Height", Kind::Integer, &TPIBase::Height, &TPIBase::SetHeight);
}

// Nested records live behind the pointers CreateRecords fills; each class's table names only
// records its constructor created.
TStreamProperty RecordOf(const char* AName, TStreamObject* (*AGet)(const TPIBase&))
{
    return StreamObjectProperty<TPIBase>(AName, AGet);
}

TStreamProperty ShapeProperty()
{
    return RecordOf("Shape", [](const TPIBase& AObject) -> TStreamObject* { return AObject.Shape(); });
}

TStreamProperty BrushProperty()
{
    return RecordOf("Brush", [](const TPIBase& AObject) -> TStreamObject* { return AObject.Brush(); });
}

TStreamProperty TransparencyProperty()
{
    return RecordOf("Transparency",
                    [](const TPIBase& AObject) -> TStreamObject* { return AObject.Transparency(); });
}

TStreamProperty ShadowProperty()
{
    return RecordOf("Shadow", [](const TPIBase& AObject) -> TStreamObject* { return AObject.Shadow(); });
}

template <class C> TStreamProperty FontProperty(TStreamFont C::*AField)
{
    return StreamObjectProperty<C>(
        "Font", [AField](const C& AObject) { return const_cast<TStreamFont*>(&(AObject.*AField)); });
}

template <class C> TStreamProperty LinesProperty(TStreamWideStrings C::*AField)
{
    return StreamObjectProperty<C>(
        "Lines", [AField](const C& AObject) { return const_cast<TStreamWideStrings*>(&(AObject.*AField)); });
}

// Shared by the text and callout Alignment properties.
const QByteArrayList AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};

// Base entries come first, then the class's own in the order given.
TStreamProperties JoinedProperties(TStreamProperties ABase, std::initializer_list<TStreamProperty> AOwn)
{
    for (const TStreamProperty& property : AOwn)
        ABase.append(property);
    return ABase;
}

// True only when the value differed and was stored; the setters below repaint only then, so
// setting the same value twice repaints once.
template <class T> bool StoreObjectChange(T& AField, T AValue)
{
    if (AField == AValue)
        return false;
    AField = AValue;
    return true;
}

// The reader is told the data is BMP, so other formats and empty input yield a null image.
QImage ReadBMPPicture(const QByteArray& ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

// All four bytes of every pixel, clipped to the target.
void CopyPictureToOrigin(const TDIBData& ASource, TDIBData& ATarget)
{
    const QImage& source = ASource.DIB();
    QImage& target = ATarget.DIB();
    // Only the overlap is copied: a 100 x 50 source into an 80 x 60 target copies 80 x 50 pixels
    // to the target's top-left corner, leaving the rest of the target as it was. Both pictures
    // must hold four bytes per pixel.
    const int width = qMin(source.width(), target.width());
    const int height = qMin(source.height(), target.height());
    for (int y = 0; y < height; ++y)
        std::memcpy(target.scanLine(y), source.constScanLine(y), size_t(width) * 4);
}

QByteArray ReadPictureFileBytes(const QString& AFileName)
{
    QFile file(AFileName);
    // A file that cannot be opened yields empty bytes, which the loaders then turn into a false
    // result.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TPIBase::TPIBase() = default;

TPIBase::~TPIBase() = default;

TStreamProperties TPIBase::BaseProperties()
{
    // ObjectID is written straight to the field; Left and Top go through their setters and so
    // through SetBounds.
    return {
        ObjectField("ObjectID", Kind::Integer, &TPIBase::ObjectID),
        ObjectProperty("Left", Kind::Integer, &TPIBase::Left, &TPIBase::SetLeft),
        ObjectProperty("Top", Kind::Integer, &TPIBase::Top, &TPIBase::SetTop),
        StreamProperty<TPIBase, QByteArray>(
            "DisplayName", Kind::AnsiString, [](const TPIBase& AObject) { return AObject.DisplayName(); },
            [](TPIBase& AObject, QByteArray AValue) { AObject.SetDisplayName(AValue); }),
        ObjectProperty("Locked", Kind::Boolean, &TPIBase::Locked, &TPIBase::SetLocked, 0),
        ObjectProperty("AntiAlias", Kind::Enumeration, &TPIBase::AntiAlias, &TPIBase::SetAntiAlias, paaNone,
                       {"paaNone", "paaDouble", "paaTriple", "paaQuadruple"}),
        StreamReadOnlyProperty("Visible"),
        StreamReadOnlyProperty("Sizeable"),
        StreamReadOnlyProperty("Hint"),
    };
}

const TStreamProperties& TPIBase::StreamProperties() const
{
    // Built on the first call and kept for the program's life; each subclass builds its own table
    // the same way.
    static const TStreamProperties properties = BaseProperties();
    return properties;
}

void TPIBase::CreateRecords(bool AShape, bool ABrush, bool ATransparency, bool AShadow)
{
    // Each flag creates one record, owned by the object and given the object itself.
    if (AShape)
        FShape = std::make_unique<TPIShape>(*this);
    if (ABrush)
        FBrush = std::make_unique<TPIBrush>(*this);
    if (ATransparency)
        FTransparency = std::make_unique<TPITransparency>(*this);
    if (AShadow)
        FShadow = std::make_unique<TPIShadow>(*this);
}

void TPIBase::SetLeft(int AValue)
{
    // The four position and size setters each call SetBounds with the other three values
    // unchanged.
    SetBounds(AValue, FTop, FWidth, FHeight);
}

void TPIBase::SetTop(int AValue)
{
    SetBounds(FLeft, AValue, FWidth, FHeight);
}

void TPIBase::SetWidth(int AValue)
{
    SetBounds(FLeft, FTop, AValue, FHeight);
}

void TPIBase::SetHeight(int AValue)
{
    SetBounds(FLeft, FTop, FWidth, AValue);
}

void TPIBase::SetAntiAlias(TPIAntiAlias AValue)
{
    if (StoreObjectChange(FAntiAlias, AValue))
        RepaintSelf();
}

void TPIBase::StoreBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

bool TPIBase::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Moving alone stores the position without repainting: (0, 0, 65, 65) to (10, 0, 65, 65)
    // returns false, while a width change to 70 repaints and returns true.
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    StoreBounds(ALeft, ATop, AWidth, AHeight);
    if (!resized)
        return false;
    RepaintSelf();
    return true;
}

bool TPIBase::HasProperty(const QByteArray& AName) const
{
    try {
        return HasStreamProperty(*this, AName);
    } catch (...) {
        // Answers no rather than failing, whatever the table does.
        return false;
    }
}

bool TPIBase::HitTest(int AX, int AY) const
{
    // The rectangle is the object's own, without its shadow.
    return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight).Contains(QPoint(AX, AY));
}

bool TPIBase::HitTestAlpha(int AX, int AY) const
{
    // A 3 x 3 block is checked, so a point next to an opaque pixel still hits. u and v are
    // one-based: with Left 10 and AX 12 the middle column is u = 2, pixel column 1, so the block
    // covers columns 0 to 2. Points outside the picture are skipped.
    const QImage& picture = DrawDIB.DIB();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = AX + dx - FLeft;
            const int v = AY + dy - FTop;
            if (u >= 1 && u <= picture.width() && v >= 1 && v <= picture.height() &&
                qAlpha(picture.pixel(u - 1, v - 1)) != 0)
                return true;
        }
    }
    return false;
}

TRect TPIBase::ShadowBounds() const
{
    const TRect rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    if (!FShadow || FShadow->Style() == pssNone)
        return rect;
    const QPoint offset = FShadow->GetXY();
    // The shadow rectangle is the object's, shifted by the shadow's offset and widened on every
    // side: Dither 5 and Intensity 50 give a margin of 6 + 2 = 8.
    const int margin = int(FShadow->Dither * 1.2) + int(delphi::Round(FShadow->Intensity / 25.0));
    return TRect(rect.Left + offset.x() - margin, rect.Top + offset.y() - margin,
                 rect.Right + offset.x() + margin, rect.Bottom + offset.y() + margin);
}

TRect TPIBase::RectWithShadow() const
{
    const TRect rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    // Without a shadow record the plain rectangle; with a pssNone shadow ShadowBounds returns it
    // too, so the union is unchanged.
    if (!FShadow)
        return rect;
    const TRect shadow = ShadowBounds();
    return TRect(qMin(rect.Left, shadow.Left), qMin(rect.Top, shadow.Top), qMax(rect.Right, shadow.Right),
                 qMax(rect.Bottom, shadow.Bottom));
}

TRect TPIBase::Bounds() const
{
    return RectWithShadow();
}

TRect TPIBase::NarrowToOpaque(const TRect& ARect) const
{
    const QImage& picture = DrawDIB.DIB();
    // Scanning starts from the centre, so the result keeps the centre even when nothing is opaque.
    // For a 100-wide object whose opaque columns are 20 to 59, x0 = 20 and x1 = 60: left moves in
    // by 20 and right by 100 - 60 = 40. Only the part shared by FWidth x FHeight and the picture
    // is scanned.
    int x0 = FWidth / 2;
    int y0 = FHeight / 2;
    int x1 = x0;
    int y1 = y0;
    const int width = qMin(FWidth, picture.width());
    const int height = qMin(FHeight, picture.height());
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            x0 = qMin(x0, x);
            y0 = qMin(y0, y);
            x1 = qMax(x1, x + 1);
            y1 = qMax(y1, y + 1);
        }
    }
    return TRect(ARect.Left + x0, ARect.Top + y0, ARect.Right + x1 - FWidth, ARect.Bottom + y1 - FHeight);
}

// Draws nothing; bitmap and shape objects copy their DrawDIB instead.
void TPIBase::PaintDrawDIB(TDIBData&) const {}

void TPIBase::Invalidate()
{
    // An object not placed in an image does nothing; otherwise the whole image is rebuilt and
    // marked as changed.
    if (!Picture)
        return;
    Picture->Repaint();
    Picture->SetChanged();
}

TPIBitmap::TPIBitmap()
{
    FDisplayName = "Picture1";
    // Shape, transparency and shadow records, no brush.
    CreateRecords(true, false, true, true);
}

const TStreamProperties& TPIBitmap::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(),
        {PictureProperty("OriginalDIB", &TPIBitmap::OriginalDIB), DrawDIBProperty(),
         ObjectProperty("DrawStyle", Kind::Enumeration, &TPIBitmap::DrawStyle, &TPIBitmap::SetDrawStyle,
                        std::nullopt, {"pdsStretch", "pdsAutosize", "pdsTile"}),
         ObjectProperty("MaskColor", Kind::Integer, &TPIBitmap::MaskColor, &TPIBitmap::SetMaskColor),
         WidthProperty(), HeightProperty(), ShapeProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

void TPIBitmap::SetDrawStyle(TDrawStyle AValue)
{
    if (StoreObjectChange(FDrawStyle, AValue))
        RepaintSelf();
}

void TPIBitmap::SetMaskColor(qint32 AValue)
{
    if (StoreObjectChange(FMaskColor, AValue))
        RepaintSelf();
}

bool TPIBitmap::LoadFromStream(const QByteArray& ABytes)
{
    // On failure OriginalDIB keeps its earlier picture and nothing repaints.
    const QImage picture = ReadBMPPicture(ABytes);
    if (picture.isNull())
        return false;
    OriginalDIB.SetDIB(picture);
    RepaintSelf();
    return true;
}

bool TPIBitmap::LoadFromFile(const QString& AFileName)
{
    return LoadFromStream(ReadPictureFileBytes(AFileName));
}

void TPIBitmap::FlipImage(bool AHorizontal, bool AVertical)
{
    // With both flags false the picture is unchanged but still repainted.
    OriginalDIB.SetDIB(OriginalDIB.DIB().mirrored(AHorizontal, AVertical));
    RepaintSelf();
}

bool TPIBitmap::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    FLeft = ALeft;
    FTop = ATop;
    // While loading, the size is stored without a repaint. Otherwise an autosize bitmap keeps its
    // size: a request for 200 x 100 only moves it and returns false.
    if (IsLoading()) {
        FWidth = AWidth;
        FHeight = AHeight;
        return false;
    }
    if (FDrawStyle == pdsAutosize || (AWidth == FWidth && AHeight == FHeight))
        return false;
    FWidth = AWidth;
    FHeight = AHeight;
    RepaintSelf();
    return true;
}

bool TPIBitmap::HitTest(int AX, int AY) const
{
    if (!TPIBase::HitTest(AX, AY))
        return false;
    // FShape exists from the constructor; a rectangle shape hits anywhere in the rectangle, any
    // other style needs an opaque pixel nearby.
    return FShape->Style() == pssRectangle || HitTestAlpha(AX, AY);
}

TRect TPIBitmap::Bounds() const
{
    const TRect bounds = RectWithShadow();
    // A mask shape shrinks the bounds by the transparent margins of DrawDIB.
    return FShape->Style() == pssMask ? NarrowToOpaque(bounds) : bounds;
}

void TPIBitmap::PaintDrawDIB(TDIBData& AParentDIB) const
{
    // Copied to the parent's top-left corner, not to Left and Top.
    CopyPictureToOrigin(DrawDIB, AParentDIB);
}

TPICursorBitmap::TPICursorBitmap()
{
    FDisplayName = "Cursor1";
    CreateRecords(true, false, true, true);
    // The system's icon size.
    FWidth = 32;
    FHeight = 32;
    // DrawDIB gets its size at once; SetBounds below never changes it.
    DrawDIB.SetSize(FWidth, FHeight);
}

const TStreamProperties& TPICursorBitmap::StreamProperties() const
{
    static const TStreamProperties properties =
        JoinedProperties(BaseProperties(), {DrawDIBProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

void TPICursorBitmap::LoadFromHandle(const QImage& ACursor)
{
    const QImage cursor = ACursor.convertToFormat(QImage::Format_ARGB32);
    // The cursor is drawn over white into a picture of the fixed size, clipping anything larger.
    QImage picture(FWidth, FHeight, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(0, 0, cursor);
    DrawDIB.SetDIB(picture);
    Shape()->SetStyle(pssMask);

    // The AND mask: set where the screen shows through.
    QImage mask(FWidth, FHeight, QImage::Format_ARGB32);
    mask.fill(Qt::black);
    // Collects the distinct mask colours; a cursor with no transparent pixel, or only transparent
    // ones, gives a single colour.
    QSet<QRgb> colours;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const bool through =
                x >= cursor.width() || y >= cursor.height() || qAlpha(cursor.pixel(x, y)) == 0;
            mask.setPixel(x, y, through ? 0xFFFFFFFF : 0xFF000000);
            colours.insert(mask.pixel(x, y));
        }
    // With a single colour the cursor's own colours drawn over black serve as the mask instead.
    if (colours.size() <= 1) {
        mask.fill(Qt::black);
        QPainter(&mask).drawImage(0, 0, cursor);
    }
    // The colour bits are inverted and alpha kept opaque: a see-through pixel stored as 0xFFFFFFFF
    // becomes 0xFF000000.
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            mask.setPixel(x, y, 0xFF000000 | (~mask.pixel(x, y) & 0x00FFFFFF));
    Shape()->Mask.SetDIB(mask);
    RepaintSelf();
}

bool TPICursorBitmap::LoadFromFile(const QString& AFileName)
{
    QImage cursor;
    if (!cursor.loadFromData(ReadPictureFileBytes(AFileName)))
        return false;
    LoadFromHandle(cursor);
    return true;
}

// Only the position is taken; the size stays 32 x 32 and nothing repaints.
bool TPICursorBitmap::SetBounds(int ALeft, int ATop, int, int)
{
    FLeft = ALeft;
    FTop = ATop;
    return false;
}

bool TPICursorBitmap::HitTest(int AX, int AY) const
{
    if (!TPIBase::HitTest(AX, AY))
        return false;
    return FShape->Style() == pssRectangle || HitTestAlpha(AX, AY);
}

TRect TPICursorBitmap::Bounds() const
{
    // Unlike TPIBitmap, always narrowed to the opaque pixels, whatever the shape style.
    return NarrowToOpaque(RectWithShadow());
}

TPIShapeObject::TPIShapeObject()
{
    FDisplayName = "Shape1";
    FWidth = 65;
    FHeight = 65;
    // All four records; the only class here with a brush.
    CreateRecords(true, true, true, true);
}

const TStreamProperties& TPIShapeObject::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(), {DrawDIBProperty(), WidthProperty(), HeightProperty(), ShapeProperty(),
                           BrushProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

bool TPIShapeObject::HitTest(int AX, int AY) const
{
    // A hit needs both the rectangle and an opaque pixel nearby.
    return TPIBase::HitTest(AX, AY) && HitTestAlpha(AX, AY);
}

void TPIShapeObject::PaintDrawDIB(TDIBData& AParentDIB) const
{
    CopyPictureToOrigin(DrawDIB, AParentDIB);
}

TPICallout::TPICallout()
{
    FDisplayName = "Callout1";
    FWidth = 200;
    FHeight = 100;
    FAntiAlias = paaNone;
    FLines.Lines = {QStringLiteral("Callout text")};
    // Edits to the lines or the font repaint through these callbacks, which capture this.
    FLines.OnChange = [this] {
        RepaintSelf();
    };
    FFont.OnChange = [this] {
        RepaintSelf();
    };
    // No shape or brush record, and the table lists neither.
    CreateRecords(false, false, true, true);
}

const TStreamProperties& TPICallout::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(),
        {DrawDIBProperty(),
         ObjectProperty("CalloutShape", Kind::Enumeration, &TPICallout::CalloutShape,
                        &TPICallout::SetCalloutShape, std::nullopt,
                        {"csRectangle", "csRoundRect", "csEllipse", "csBubble"}),
         ObjectProperty("FillColor", Kind::Color, &TPICallout::FillColor, &TPICallout::SetFillColor),
         ObjectProperty("BorderColor", Kind::Color, &TPICallout::BorderColor, &TPICallout::SetBorderColor),
         ObjectProperty("BorderWidth", Kind::Integer, &TPICallout::BorderWidth, &TPICallout::SetBorderWidth),
         ObjectProperty("PointerDirection", Kind::Integer, &TPICallout::PointerDirection,
                        &TPICallout::SetPointerDirection),
         ObjectProperty("PointerOffset", Kind::Integer, &TPICallout::PointerOffset,
                        &TPICallout::SetPointerOffset),
         LinesProperty(&TPICallout::FLines),
         ObjectProperty("Alignment", Kind::Enumeration, &TPICallout::Alignment, &TPICallout::SetAlignment,
                        std::nullopt, AlignmentNames),
         FontProperty(&TPICallout::FFont), WidthProperty(), HeightProperty(), TransparencyProperty(),
         ShadowProperty()});
    return properties;
}

void TPICallout::SetCalloutShape(TPICalloutShape AValue)
{
    if (StoreObjectChange(FCalloutShape, AValue))
        RepaintSelf();
}

void TPICallout::SetFillColor(qint32 AValue)
{
    // Pure black would be taken for the key colour of the body's mask.
    if (StoreObjectChange(FFillColor, AValue == 0 ? 0x010000 : AValue))
        RepaintSelf();
}

void TPICallout::SetBorderColor(qint32 AValue)
{
    if (StoreObjectChange(FBorderColor, AValue))
        RepaintSelf();
}

void TPICallout::SetBorderWidth(int AValue)
{
    // Clamped to 0..10 before comparing: 15 is stored as 10, and a later 12 changes nothing.
    if (StoreObjectChange(FBorderWidth, qBound(0, AValue, 10)))
        RepaintSelf();
}

void TPICallout::SetPointerDirection(int AValue)
{
    if (StoreObjectChange(FPointerDirection, AValue))
        RepaintSelf();
}

void TPICallout::SetPointerOffset(int AValue)
{
    if (StoreObjectChange(FPointerOffset, AValue))
        RepaintSelf();
}

void TPICallout::SetAlignment(TPIAlignment AValue)
{
    if (StoreObjectChange(FAlignment, AValue))
        RepaintSelf();
}

bool TPICallout::HitTest(int AX, int AY) const
{
    return TPIBase::HitTest(AX, AY) && HitTestAlpha(AX, AY);
}

TPILine::TPILine()
{
    FDisplayName = "Line1";
    FWidth = 65;
    FHeight = 65;
    FAntiAlias = paaNone;
    CreateRecords(false, false, true, true);
}

const TStreamProperties& TPILine::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(),
        {DrawDIBProperty(),
         ObjectProperty("Rotation", Kind::Integer, &TPILine::Rotation, &TPILine::SetRotation),
         ObjectProperty("LineWidth", Kind::Integer, &TPILine::LineWidth, &TPILine::SetLineWidth),
         ObjectProperty("StartCap", Kind::Integer, &TPILine::StartCap, &TPILine::SetStartCap),
         ObjectProperty("EndCap", Kind::Integer, &TPILine::EndCap, &TPILine::SetEndCap),
         ObjectProperty("Color", Kind::Color, &TPILine::Color, &TPILine::SetColor), WidthProperty(),
         HeightProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

void TPILine::SetRotation(int AValue)
{
    // 360 is stored as 0, so both draw the same line; PlaceLineEnds draws only 0, 45, ..., 315.
    if (StoreObjectChange(FRotation, AValue == 360 ? 0 : AValue))
        RepaintSelf();
}

void TPILine::SetLineWidth(int AValue)
{
    if (StoreObjectChange(FLineWidth, AValue))
        RepaintSelf();
}

void TPILine::SetStartCap(int AValue)
{
    if (StoreObjectChange(FStartCap, AValue))
        RepaintSelf();
}

void TPILine::SetEndCap(int AValue)
{
    if (StoreObjectChange(FEndCap, AValue))
        RepaintSelf();
}

void TPILine::SetColor(qint32 AValue)
{
    if (StoreObjectChange(FColor, AValue))
        RepaintSelf();
}

bool TPILine::HitTest(int AX, int AY) const
{
    return TPIBase::HitTest(AX, AY) && HitTestAlpha(AX, AY);
}

TPIText::TPIText()
{
    FDisplayName = "Text1";
    FWidth = 100;
    FHeight = 60;
    FAntiAlias = paaNone;
    FLines.OnChange = [this] {
        RepaintSelf();
    };
    FFont.OnChange = [this] {
        RepaintSelf();
    };
    CreateRecords(false, false, true, true);
}

const TStreamProperties& TPIText::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(),
        {DrawDIBProperty(), LinesProperty(&TPIText::FLines),
         ObjectProperty("Alignment", Kind::Enumeration, &TPIText::Alignment, &TPIText::SetAlignment,
                        std::nullopt, AlignmentNames),
         FontProperty(&TPIText::FFont),
         ObjectProperty("WordWrap", Kind::Boolean, &TPIText::WordWrap, &TPIText::SetWordWrap),
         ObjectProperty("Margin", Kind::Integer, &TPIText::Margin, &TPIText::SetMargin),
         ObjectProperty("LeftOffset", Kind::Integer, &TPIText::LeftOffset, &TPIText::SetLeftOffset),
         ObjectProperty("TopOffset", Kind::Integer, &TPIText::TopOffset, &TPIText::SetTopOffset),
         ObjectProperty("Orientation", Kind::Integer, &TPIText::Orientation, &TPIText::SetOrientation),
         WidthProperty(), HeightProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

void TPIText::SetAlignment(TPIAlignment AValue)
{
    if (StoreObjectChange(FAlignment, AValue))
        RepaintSelf();
}

void TPIText::SetWordWrap(bool AValue)
{
    if (StoreObjectChange(FWordWrap, AValue))
        RepaintSelf();
}

void TPIText::SetMargin(int AValue)
{
    if (StoreObjectChange(FMargin, AValue))
        RepaintSelf();
}

void TPIText::SetLeftOffset(int AValue)
{
    if (StoreObjectChange(FLeftOffset, AValue))
        RepaintSelf();
}

void TPIText::SetTopOffset(int AValue)
{
    if (StoreObjectChange(FTopOffset, AValue))
        RepaintSelf();
}

void TPIText::SetOrientation(int AValue)
{
    if (StoreObjectChange(FOrientation, AValue))
        RepaintSelf();
}

bool TPIText::HitTest(int AX, int AY) const
{
    // Text hits anywhere in its rectangle, transparent or not.
    return TPIBase::HitTest(AX, AY);
}

TPIButton::TPIButton()
{
    FDisplayName = "Button1";
    FWidth = 75;
    FHeight = 25;
    FFont.OnChange = [this] {
        RepaintSelf();
    };
    CreateRecords(false, false, true, true);
}

const TStreamProperties& TPIButton::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(),
        {DrawDIBProperty(),
         StreamProperty<TPIButton, QString>(
             "Caption", Kind::WideString, [](const TPIButton& AButton) { return AButton.Caption(); },
             [](TPIButton& AButton, QString AValue) { AButton.SetCaption(AValue); }),
         FontProperty(&TPIButton::FFont),
         ObjectProperty("Down", Kind::Boolean, &TPIButton::Down, &TPIButton::SetDown),
         ObjectProperty("Disabled", Kind::Boolean, &TPIButton::Disabled, &TPIButton::SetDisabled),
         ObjectProperty("Focused", Kind::Boolean, &TPIButton::Focused, &TPIButton::SetFocused),
         WidthProperty(), HeightProperty(), TransparencyProperty(), ShadowProperty()});
    return properties;
}

void TPIButton::SetCaption(const QString& AValue)
{
    if (StoreObjectChange(FCaption, AValue))
        RepaintSelf();
}

void TPIButton::SetDown(bool AValue)
{
    if (StoreObjectChange(FDown, AValue))
        RepaintSelf();
}

void TPIButton::SetDisabled(bool AValue)
{
    if (StoreObjectChange(FDisabled, AValue))
        RepaintSelf();
}

void TPIButton::SetFocused(bool AValue)
{
    if (StoreObjectChange(FFocused, AValue))
        RepaintSelf();
}

TPIDazzle::TPIDazzle()
{
    FDisplayName = "Dazzle1";
    // Transparency only: no shadow record and no Shadow property.
    CreateRecords(false, false, true, false);
}

const TStreamProperties& TPIDazzle::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(), {PictureProperty("OriginalDIB", &TPIDazzle::OriginalDIB), DrawDIBProperty(),
                           ObjectProperty("Color", Kind::Color, &TPIDazzle::Color, &TPIDazzle::SetColor),
                           WidthProperty(), HeightProperty(), TransparencyProperty()});
    return properties;
}

void TPIDazzle::SetColor(qint32 AValue)
{
    if (StoreObjectChange(FColor, AValue))
        RepaintSelf();
}

bool TPIDazzle::LoadFromStream(const QByteArray& ABytes)
{
    // As for TPIBitmap: a BMP into OriginalDIB, and on failure the old picture stays.
    const QImage picture = ReadBMPPicture(ABytes);
    if (picture.isNull())
        return false;
    OriginalDIB.SetDIB(picture);
    RepaintSelf();
    return true;
}

bool TPIDazzle::LoadFromFile(const QString& AFileName)
{
    return LoadFromStream(ReadPictureFileBytes(AFileName));
}

bool TPIDazzle::SetBounds(int ALeft, int ATop, int, int)
{
    // The size always comes from DrawDIB; the requested width and height are ignored and nothing
    // repaints.
    StoreBounds(ALeft, ATop, DrawDIB.Width(), DrawDIB.Height());
    return false;
}

bool TPIDazzle::HitTest(int AX, int AY) const
{
    return TPIBase::HitTest(AX, AY) && HitTestAlpha(AX, AY);
}

TPIHotspot::TPIHotspot()
{
    FDisplayName = "Hotspot1";
    FWidth = 25;
    FHeight = 25;
    // Hidden and without records.
    FVisible = false;
    FAntiAlias = paaNone;
}

const TStreamProperties& TPIHotspot::StreamProperties() const
{
    // The link fields are applied straight to the members, with no repaint.
    static const TStreamProperties properties =
        JoinedProperties(BaseProperties(), {ObjectField("MetaPos", Kind::Integer, &TPIHotspot::MetaPos),
                                            ObjectField("MetaLen", Kind::Integer, &TPIHotspot::MetaLen),
                                            ObjectField("HLPType", Kind::Integer, &TPIHotspot::HLPType),
                                            ObjectField("HLPData", Kind::AnsiString, &TPIHotspot::HLPData),
                                            ObjectField("HTMLData", Kind::AnsiString, &TPIHotspot::HTMLData),
                                            WidthProperty(), HeightProperty()});
    return properties;
}

QByteArray TPIHotspot::GetHint() const
{
    return FDisplayName + ", target = " + HLPData;
}

TPILens::TPILens()
{
    FDisplayName = "Lens1";
    FWidth = 50;
    FHeight = 50;
    CreateRecords(true, false, true, true);
}

const TStreamProperties& TPILens::StreamProperties() const
{
    static const TStreamProperties properties = JoinedProperties(
        BaseProperties(), {ObjectProperty("Zoom", Kind::Integer, &TPILens::Zoom, &TPILens::SetZoom),
                           ObjectProperty("OffsetX", Kind::Integer, &TPILens::OffsetX, &TPILens::SetOffsetX),
                           ObjectProperty("OffsetY", Kind::Integer, &TPILens::OffsetY, &TPILens::SetOffsetY),
                           ObjectProperty("AbsoluteOffset", Kind::Boolean, &TPILens::AbsoluteOffset,
                                          &TPILens::SetAbsoluteOffset),
                           DrawDIBProperty(), WidthProperty(), HeightProperty(), TransparencyProperty(),
                           ShadowProperty(), ShapeProperty()});
    return properties;
}

void TPILens::SetZoom(quint16 AValue)
{
    // Zoom is 16-bit, so it holds 0 to 65535.
    if (StoreObjectChange(FZoom, AValue))
        RepaintSelf();
}

void TPILens::SetOffsetX(int AValue)
{
    if (StoreObjectChange(FOffsetX, AValue))
        RepaintSelf();
}

void TPILens::SetOffsetY(int AValue)
{
    if (StoreObjectChange(FOffsetY, AValue))
        RepaintSelf();
}

void TPILens::SetAbsoluteOffset(bool AValue)
{
    if (StoreObjectChange(FAbsoluteOffset, AValue))
        RepaintSelf();
}

void RegisterPIClasses()
{
    // Static local initialisation runs this lambda once, on the first call, so later calls
    // register nothing again. TPIImage is made at 1 x 1.
    static const bool registered = [] {
        RegisterStreamClass("TPIImage", [] { return std::make_unique<TPIImage>(1, 1); });
        RegisterStreamClass("TPIBase", [] { return std::make_unique<TPIBase>(); });
        RegisterStreamClass("TPIBitmap", [] { return std::make_unique<TPIBitmap>(); });
        RegisterStreamClass("TPICursorBitmap", [] { return std::make_unique<TPICursorBitmap>(); });
        RegisterStreamClass("TPIShapeObject", [] { return std::make_unique<TPIShapeObject>(); });
        RegisterStreamClass("TPIButton", [] { return std::make_unique<TPIButton>(); });
        RegisterStreamClass("TPIText", [] { return std::make_unique<TPIText>(); });
        RegisterStreamClass("TPILine", [] { return std::make_unique<TPILine>(); });
        RegisterStreamClass("TPICallout", [] { return std::make_unique<TPICallout>(); });
        RegisterStreamClass("TPIDazzle", [] { return std::make_unique<TPIDazzle>(); });
        RegisterStreamClass("TPILens", [] { return std::make_unique<TPILens>(); });
        RegisterStreamClass("TPIHotspot", [] { return std::make_unique<TPIHotspot>(); });
        return true;
    }();
    Q_UNUSED(registered);
}
